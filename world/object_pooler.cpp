/*
 * Sets up what the pools share: the holder object, the parking of fresh copies and the
 * nearest-object queries. Awake publishes the pool and then calls the virtual FillObjectPool,
 * where a derived pool creates its holder and copies. The queries hand PooledObjects to the run's
 * swarm and return null when there is no swarm.
 */
#include "world/object_pooler.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "world/run_host.h"
#include "world/swarm_runner_controll.h"

using namespace engine;

namespace {
const auto regPooler = ComponentType<ObjectPooler>("ObjectPooler")
                           .Field("MutualizeWaitingPools", &ObjectPooler::MutualizeWaitingPools)
                           .Field("NestWaitingPool", &ObjectPooler::NestWaitingPool);
}  // namespace

void ObjectPooler::Awake() {
    Instance = Ref<ObjectPooler>(this);
    FillObjectPool();
}

void ObjectPooler::CreateWaitingPool() {
    if (!NestWaitingPool) return;
    const std::string poolName = DetermineObjectPoolName();
    if (MutualizeWaitingPools) {
        // The name joins the pool's kind and its object's name, so sharing happens between pools
        // of one kind on objects named alike, such as two giving "[ObjectPooler] Coins". The first
        // creates the holder and later ones find it.
        if (GameObject* existing = GameObject::Find(poolName)) {
            _waitingPool = Ref<GameObject>(existing);
            return;
        }
    }
    _waitingPool = Ref<GameObject>(GameObject::Create(poolName));
}

std::string ObjectPooler::DetermineObjectPoolName() {
    return "[" + KindName() + "] " + gameObject()->name();
}

const std::vector<Ref<GameObject>>& ObjectPooler::PooledObjects() const {
    // Static, so the returned reference stays valid after the call; a pool with objects overrides
    // this.
    static const std::vector<Ref<GameObject>> none;
    return none;
}

void ObjectPooler::Park(GameObject* object) {
    // Being inactive is what marks a copy as free, so this happens whether or not a holder is
    // used.
    object->SetActive(false);
    if (NestWaitingPool && _waitingPool) object->transform()->SetParent(_waitingPool->transform(), true);
}

GameObject* ObjectPooler::nearestObjectLessUsedHelper(const Vector3& position,
                                                      MetadataObjectSpawned* metadata) {
    SwarmRunnerControll* swarm = RunHost::Get().Swarm();
    return swarm ? swarm->nearestObjectLessUsedHelper(position, PooledObjects(), metadata) : nullptr;
}

GameObject* ObjectPooler::nearestObject(const Vector3& position) {
    Log::Info("1");
    SwarmRunnerControll* swarm = RunHost::Get().Swarm();
    return swarm ? swarm->nearestObject(position, PooledObjects()) : nullptr;
}

GameObject* ObjectPooler::nearestObjectRandomHelper(const Vector3& position) {
    Log::Info("2");
    SwarmRunnerControll* swarm = RunHost::Get().Swarm();
    return swarm ? swarm->nearestObjectRandomHelper(position, PooledObjects()) : nullptr;
}

GameObject* ObjectPooler::nearestHelper(const Vector3& position) {
    Log::Info("4");
    SwarmRunnerControll* swarm = RunHost::Get().Swarm();
    return swarm ? swarm->nearestHelper(position, PooledObjects()) : nullptr;
}
