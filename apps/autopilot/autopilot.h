#pragma once
// Autopilot: a player for tests and soak runs. It starts the run when the game waits for one and
// presses jump when the leader's ground ray finds no platform a short way ahead, holding the press
// long enough for a full jump. It keeps what happened in a report that survives scene loads.
// `thundrove --autopilot` installs it; tests install it through Autopilot::Install.

#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
}
class LevelManager;
class PlayableCharacter;

struct AutopilotReport {
    std::string result = "running";  // "won", "lost" or "running"
    int level = 0;
    int herd = 0;
    int jumps = 0;
    int runsStarted = 0;

    // "result=won level=3 herd=5" for the headless summary line.
    std::string Summary() const;
};

class Autopilot : public engine::Component {
public:
    // Seconds of the run's speed ahead of the leader in which a missing platform asks for a jump.
    float lookAheadSeconds = 0.1f;
    // Nearest distance ahead that is checked (the leader's own platform edge lies behind it).
    float minLookAhead = 0.6f;
    // How long each jump press is held (a full-height jump).
    float holdSeconds = 0.35f;
    // Whether the autopilot starts runs that wait for the player.
    bool startRuns = true;

    void Update() override;

    // The report of the current process (reset by Install).
    static AutopilotReport& Report();
    // Creates the persistent "Autopilot" object in the world; returns its component.
    static Autopilot* Install(engine::World& world);

    // Whether the level ahead of this member has a gap within the look-ahead (exposed for tests).
    bool GapAhead(const PlayableCharacter& leader, float speed, bool gravityFlipped) const;

private:
    void StartRunIfWaiting(LevelManager& level);
    void Steer(LevelManager& level);
    void RecordOutcome(LevelManager& level);

    float holdLeft_ = 0;
    bool holding_ = false;
    bool runStartedHere_ = false;
};
