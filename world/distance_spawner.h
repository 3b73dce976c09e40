#pragma once
// DistanceSpawner: places each object right after the previous one, edge to edge, plus a random
// gap and within clamps; spawns when the previous one has travelled past the spawner. The
// platform spawners are distance spawners; the timeline hands the chain from one to the next.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "world/spawner.h"

enum class GapOrigins { Spawner = 0, LastSpawnedObject = 1 };
TB_ENUM_RANGE(GapOrigins, Spawner, LastSpawnedObject)

class DistanceSpawner : public Spawner {
public:
    GapOrigins GapOrigin = GapOrigins::Spawner;
    engine::Vector3 MinimumGap{1, 1, 1};
    engine::Vector3 MaximumGap{1, 1, 1};
    float MinimumYClamp = 0;
    float MaximumYClamp = 0;
    float MinimumZClamp = 0;
    float MaximumZClamp = 0;
    bool SpawnRotatedToDirection = true;
    // The object placed by hand that the chain starts after (level data).
    engine::Ref<engine::Transform> _lastManualTransform;
    // The platform an "introSpawner"/"firstSpawner" continues after.
    engine::Ref<engine::GameObject> _lastCluster;
    engine::Ref<engine::Transform> _lastSpawnedTransform;
    float _nextSpawnDistance = 0;
    engine::Vector3 _gap;
    bool firstTime = false;
    bool reactivate = false;
    int clusterCount = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    virtual void CheckSpawn();
    virtual void DistanceSpawn(engine::Vector3 position);
    virtual engine::Vector3 ClampedPosition(engine::Vector3 v);
    virtual engine::Vector3 ClampedPositionRelative(engine::Vector3 v, engine::Vector3 origin);
    void setLastSpawnedTransform(engine::Transform* t);
    engine::Transform* getLastSpawnedTransform() const { return _lastSpawnedTransform.get(); }

private:
    bool OpensChain() const;
    engine::GameObject* LastActivePlatform() const;
};
