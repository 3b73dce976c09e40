#pragma once
// Spawner: puts objects from the pool on the same object into the world: scale, rotation, the
// activation gates (game status, initial delay, `Spawning`), intermittent on/off, and anchoring
// of a spawned object to the nearest active platform.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "world/object_pooler.h"

class Spawner : public engine::Component {
public:
    engine::Vector3 MinimumSize{1, 1, 1};
    engine::Vector3 MaximumSize{1, 1, 1};
    // Uniform scale drawn between MinimumSize.x and MaximumSize.x.
    bool PreserveRatio = false;
    // Euler angles in degrees.
    engine::Vector3 MinimumRotation;
    engine::Vector3 MaximumRotation;
    // Lift an anchored object that is not above its platform.
    bool ifNearPlatformSpawnOver = true;
    bool Spawning = true;
    // Alternates Spawning (timed and linked spawners only).
    bool isIntermitent = false;
    float intermitentTimeOn = 0;
    float intermitentTimeOff = 0;
    bool OnlySpawnWhileGameInProgress = true;
    // Seconds after the spawner was created before it spawns.
    float InitialDelay = 0;
    engine::Ref<ObjectPooler> _objectPooler;
    float _startTime = 0;

    void Awake() override;
    void OnEnable() override;
    // Takes, scales, places, rotates and activates one object; null when a gate is closed or the
    // pool has nothing.
    virtual engine::GameObject* Spawn(engine::Vector3 position, bool triggerObjectActivation = true);
    virtual void anchorToPlatform(engine::GameObject* object);

    engine::Routine IntermitentOn();
    engine::Routine IntermitentOff();

protected:
    // Raises OnSpawnComplete and shows the children marked ReactivateOnSpawn.
    static void CompleteSpawn(engine::GameObject* object);
};
