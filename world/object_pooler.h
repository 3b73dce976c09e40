#pragma once
// ObjectPooler: the base of the object pools. A pool creates its objects when it is created,
// parks them inactive under a holder object (its waiting pool) and hands out free ones; the
// spawner on the same object places them. Objects are never destroyed during a run, only
// activated and deactivated.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class MetadataObjectSpawned;

class ObjectPooler : public engine::Component {
public:
    // The pool created last.
    inline static engine::Ref<ObjectPooler> Instance;
    // Pools with the same waiting-pool name share one holder object.
    bool MutualizeWaitingPools = false;
    // Pooled objects are parented under the holder.
    bool NestWaitingPool = true;
    engine::Ref<engine::GameObject> _waitingPool;

    void Awake() override;
    virtual void CreateWaitingPool();
    virtual std::string DetermineObjectPoolName();
    virtual void FillObjectPool() {}
    // A free (inactive) object, possibly a new one, or null; the caller places and activates it.
    virtual engine::GameObject* GetPooledGameObject() { return nullptr; }
    // The nearest active platform among this pool's objects (see SwarmRunnerControll); the
    // metadata is passed through.
    virtual engine::GameObject* nearestObjectLessUsedHelper(const engine::Vector3& position,
                                                            MetadataObjectSpawned* metadata);
    // Queries nothing in the game calls; kept with their log lines.
    engine::GameObject* nearestObject(const engine::Vector3& position);
    engine::GameObject* nearestObjectRandomHelper(const engine::Vector3& position);
    engine::GameObject* nearestHelper(const engine::Vector3& position);

    // The pool's objects, in pool order.
    virtual const std::vector<engine::Ref<engine::GameObject>>& PooledObjects() const;

protected:
    // The holder's name prefix ("[SimpleObjectPooler] " ...).
    virtual std::string KindName() const { return "ObjectPooler"; }
    // Parks a fresh copy: inactive, under the holder when nesting.
    void Park(engine::GameObject* object);
};
