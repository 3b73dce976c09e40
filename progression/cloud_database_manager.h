#pragma once
// CloudDatabaseManager binds the realtime database's root reference into the hub when its scene
// starts; NotificationController is a component without behaviour. The game's cloud records do
// not go through this binding (they use the REST layer of DBClassManager).

#include <string>

#include "engine/core/component.h"
#include "engine/time/routine.h"

class CloudDatabaseManager : public engine::Component {
public:
    struct GemsByLevel {
        std::string level;
        std::string gems;
        GemsByLevel() = default;
        GemsByLevel(std::string l, std::string g) : level(std::move(l)), gems(std::move(g)) {}
    };

    void Start() override;

    // A logged read of the database path "levels" (the argument plays no part). Only with the
    // player's consent; the answer is logged by its size, never its contents.
    void getGemsOnLevel(const std::string& level);
    void writeGemsgoted(const std::string& level, const std::string& gems) {}
    // Logs, waits 3 s of game time, then reads.
    engine::Routine pruebaVerDatos();
};

class NotificationController : public engine::Component {};
