/*
 * Builds inactive copies of templates ahead of time and reuses them, so that a spawner rarely has
 * to instantiate during play. FillObjectPool must run before the first request to have copies
 * ready; AddOneObjectToThePool serves both that fill and later growth. A request returns a copy
 * that is still inactive, and nothing here activates it: until the caller does, a later request
 * can return the same one. The pool list, the search start and the template counter carry over
 * between calls.
 */
#include "world/simple_object_pooler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "world/run_host.h"

using namespace engine;

namespace {
const auto regSimple = ComponentType<SimpleObjectPooler>("SimpleObjectPooler", "ObjectPooler")
                           .Field("randomSpawning", &SimpleObjectPooler::randomSpawning)
                           .Field("GameObjectToPool", &SimpleObjectPooler::GameObjectToPool)
                           .Field("GameObjectsToPool", &SimpleObjectPooler::GameObjectsToPool)
                           .Field("priority", &SimpleObjectPooler::priority)
                           .Field("PoolSize", &SimpleObjectPooler::PoolSize)
                           .Field("PoolCanExpand", &SimpleObjectPooler::PoolCanExpand);
}  // namespace

// Weights {50, 30, 20} give the ranges 0..50, 50..80 and 80..100, so r = 50 picks entry 0 and r =
// 51 picks entry 1. Templates without a weight are never picked.
int SimpleObjectPooler::WeightedPick(const std::vector<int>& weights, size_t count, int r) {
    int sum = 0;
    const size_t n = std::min(count, weights.size());
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) sum += weights[i - 1];
        if (sum <= r && r <= sum + weights[i]) return static_cast<int>(i);
    }
    return -1;
}

void SimpleObjectPooler::FillObjectPool() {
    CreateWaitingPool();
    _pooledGameObjects.clear();
    for (int i = 0; i < PoolSize; ++i) AddOneObjectToThePool();
}

void SimpleObjectPooler::Start() {
    if (gameObject()->name() != "PlatformSpawner") gameObject()->SetActive(false);
    GameObject* spawners = RunHost::Get().PlatformsSpawners();
    if (spawners && _waitingPool) _waitingPool->transform()->SetParent(spawners->transform(), true);
}

GameObject* SimpleObjectPooler::AddOneObjectToThePool() {
    if (!GameObjectToPool && GameObjectsToPool.empty()) {
        Log::Warning("The " + gameObject()->name() +
                     " ObjectPooler doesn't have any GameObjectToPool defined.");
        return nullptr;
    }
    GameObject* templ = nullptr;
    if (GameObjectToPool) {
        templ = GameObjectToPool.get();
    } else if (randomSpawning) {
        const int r = Random::Range(0, 100);
        const int pick = WeightedPick(priority, GameObjectsToPool.size(), r);
        // Weights that add up to less than the draw give -1, for example {30, 30} with r = 75;
        // template 0 is used then.
        templ = GameObjectsToPool[pick < 0 ? 0 : pick].get();
    } else {
        const int count = static_cast<int>(GameObjectsToPool.size());
        // The counter is a public field and the array can shrink, so it is brought into range
        // before it is used as an index. The count is above zero here, since an empty array
        // returned earlier.
        if (SpawningOrderCounter < 0 || SpawningOrderCounter >= count) SpawningOrderCounter = 0;
        templ = GameObjectsToPool[SpawningOrderCounter].get();
        SpawningOrderCounter = (SpawningOrderCounter + 1) % count;
    }
    if (!templ) {
        Log::Warning("The " + gameObject()->name() + " ObjectPooler has an empty GameObjectsToPool entry.");
        return nullptr;
    }
    const std::string name = templ->name() + "-" + std::to_string(_pooledGameObjects.size());
    GameObject* copy = Instantiate(templ);
    if (!copy) return nullptr;
    Park(copy);
    copy->SetName(name);
    _pooledGameObjects.emplace_back(copy);
    return copy;
}

GameObject* SimpleObjectPooler::GetPooledGameObject() {
    const int count = static_cast<int>(_pooledGameObjects.size());
    for (int i = 0; i < count; ++i) {
        // The double modulo keeps the index within the list even for a negative start: with 5
        // objects, -1 becomes 4.
        const int index = ((lastIndex + i) % count + count) % count;
        GameObject* candidate = _pooledGameObjects[index].get();
        if (!candidate || candidate->activeInHierarchy()) continue;
        // The start moves by one per object handed out, not to the object found: from start 2 with
        // 2 and 3 busy, object 4 is returned and the next search begins at 3.
        lastIndex += 1;
        if (auto* active = RunHost::Get().ActivePlatforms()) {
            // Listed once; recycling and deactivation take it off again (PoolableObject).
            world_links::RemoveFrom(*active, candidate);
            active->emplace_back(candidate);
        }
        return candidate;
    }
    return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}
