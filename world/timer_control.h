#pragma once
// TimerControl: a level's spawn timeline. Once a second of game time it switches the level's
// spawners and ambient effects on and off by per-group tables of whole seconds; a looping group
// repeats with its last second as the period. The platform group is evaluated first (at 0, 1,
// 2, ... seconds, while the run has started) and hands the platform chain from one distance
// spawner to the next; the other groups follow at 1, 2, 3, ...

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/time/routine.h"

class TimerControl : public engine::Component {
public:
    float time_ = 0;

    std::vector<engine::Ref<engine::GameObject>> itemSpawners;
    std::vector<int> secondsForItemSpawner;
    bool loopItems = false;

    std::vector<engine::Ref<engine::GameObject>> hazardSpawners;
    std::vector<int> secondsForHazardSpawner;
    bool loopHazards = false;

    std::vector<engine::Ref<engine::GameObject>> decoSpawners;
    std::vector<int> secondsForDecoSpawner;
    bool loopDecoratives = false;

    std::vector<engine::Ref<engine::GameObject>> platformSpawners;
    std::vector<int> secondsForPlatformSpawner;
    bool loopPlatforms = false;

    std::vector<engine::Ref<engine::GameObject>> matcherSpawners;
    std::vector<int> secondsForMatcherSpawner;
    bool loopMatchers = false;

    std::vector<engine::Ref<engine::GameObject>> ambientParticles;
    std::vector<int> secondsForAmbientParticles;
    bool loopAmbient = false;

    // Placed by hand in the level: the first platform spawner continues after it.
    engine::Ref<engine::Transform> lastManualPlatforn;

    // Starts the timeline; a chain already ticking is left alone.
    virtual void InitTimer();
    engine::Routine Tick();

    // The groups as the tick evaluates them at second T (public for tests and tools).
    void EvaluatePlatforms(float T);
    void EvaluateOthers(float T);

private:
    enum class Kind { Items, Hazards, Deco, Platforms, Matchers, Ambient };
    struct Group {
        std::vector<engine::Ref<engine::GameObject>>* objects;
        std::vector<int>* seconds;
        bool loop;
        Kind kind;
    };
    Group GroupOf(Kind kind);
    void Evaluate(Kind kind, float T);
    void SwitchOff(const Group& g, size_t j);
    void SwitchOn(const Group& g, size_t i);
    void HandOver(const Group& g, size_t i);

    engine::RoutineHandle tick_;
    // Each faulty looping group is reported once.
    bool reported_[6] = {};
};
