#pragma once
// LinkedSpawner: at every physics step, joins objects end to end by their own exit and entry
// points (LinkedSpawnedObject, on the templates it spawns).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "world/spawner.h"

class LinkedSpawnedObject : public engine::Component {
public:
    // Offsets of the entry and exit points from the object's position.
    engine::Vector3 In;
    engine::Vector3 Out;
    bool InOutSetup = false;
};

class LinkedSpawner : public Spawner {
public:
    // Stored, not consulted.
    float SpawnDistanceFromPlayer = 0;
    engine::Ref<LinkedSpawnedObject> _lastLinkedSpawnedObject;
    engine::Ref<engine::Transform> _lastSpawnedTransform;
    float _nextSpawnDistance = 0;

    void Start() override;
    virtual void FirstSpawn();
    void FixedUpdate() override;
    virtual void LinkedSpawn(engine::Vector3 position);

private:
    bool reportedMissingLink_ = false;
};
