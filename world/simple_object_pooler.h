#pragma once
// SimpleObjectPooler: a pool of one template, or of several chosen by percentage weights or in
// turn (the fruit pool's templates are ordered by colour id). Every object it hands out is
// listed in the level manager's `activePlatforms` until it is recycled.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "world/object_pooler.h"

class SimpleObjectPooler : public ObjectPooler {
public:
    // With a template array: choose by weighted chance; otherwise in turn.
    bool randomSpawning = true;
    // Takes precedence over the array when set.
    engine::Ref<engine::GameObject> GameObjectToPool;
    std::vector<engine::Ref<engine::GameObject>> GameObjectsToPool;
    // One weight per template, in percent of a draw from 0 to 99 (data-driven).
    std::vector<int> priority;
    int PoolSize = 20;
    bool PoolCanExpand = true;
    std::vector<engine::Ref<engine::GameObject>> _pooledGameObjects;
    // Rotating start of the free-object search.
    int lastIndex = 0;
    // Next template index in sequential mode.
    int SpawningOrderCounter = 0;

    void Start() override;
    void FillObjectPool() override;
    engine::GameObject* GetPooledGameObject() override;
    virtual engine::GameObject* AddOneObjectToThePool();
    const std::vector<engine::Ref<engine::GameObject>>& PooledObjects() const override {
        return _pooledGameObjects;
    }

    // The weighted pick over `weights` for a draw r in 0..99: the first entry i whose range
    // [s, s + weight] holds r, the lower one on a shared boundary; -1 when none does.
    static int WeightedPick(const std::vector<int>& weights, size_t count, int r);

protected:
    std::string KindName() const override { return "SimpleObjectPooler"; }
};
