#pragma once
// The level world's tests: a hub (with the nearest-platform queries), a level manager with a
// small herd standing on the ground, and builders for pooled templates and pools.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "tests/run/herd_fixture.h"
#include "world/moving_object.h"
#include "world/multiple_object_pooler.h"
#include "world/platform_objets_spawner.h"
#include "world/poolable_object.h"
#include "world/simple_object_pooler.h"
#include "world/swarm_runner_controll.h"

namespace world_test {

class WorldTest : public herd_test::HerdTest {
protected:
    // Hub, ground and a level manager with `players` members (0: no level manager).
    void MakeRun(int players = 2) {
        ProvideHerdAssets();
        MakeHub();
        swarm = tw.Make("SwarmRunnerControll")->AddComponent<SwarmRunnerControll>();
        hub->_swarmRunnerControll = engine::Ref<SwarmRunnerControll>(swarm);
        MakeGround();
        if (players > 0) {
            MakeLevelManager(players);
            lm->platformsSpawners = engine::Ref<engine::GameObject>(tw.Make("Spawners"));
            Settle();
        }
    }

    // A template (an asset, never updated) with a box of that width, PoolableObject and a
    // mover at the run speed; a platform also carries ground points.
    engine::GameObject* Template(const std::string& name, float width = 2, bool platform = true) {
        engine::GameObject* t = tw.world().CreateAssetObject(name);
        auto* box = t->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(width, 1, 4);
        box->isTrigger = true;
        t->AddComponent<PoolableObject>();
        t->AddComponent<MovingObject>()->Speed = 10;
        if (platform) {
            t->SetTag("Platform");
            t->AddComponent<PlatformObjetsSpawner>();
        }
        return t;
    }

    // A component on a new object that is first activated once `setup` has set its fields (so
    // its Awake sees them).
    template <typename T, typename F>
    T* MakeInactiveThen(const std::string& name, F setup) {
        engine::GameObject* g = tw.Make(name);
        g->SetActive(false);
        T* c = g->AddComponent<T>();
        setup(*c);
        g->SetActive(true);
        return c;
    }

    SimpleObjectPooler* SimplePool(const std::string& name, std::vector<engine::GameObject*> templates,
                                   int size, bool random = false) {
        return MakeInactiveThen<SimpleObjectPooler>(name, [&](SimpleObjectPooler& p) {
            for (auto* t : templates) p.GameObjectsToPool.emplace_back(t);
            p.PoolSize = size;
            p.randomSpawning = random;
        });
    }

    std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& list) {
        std::vector<std::string> out;
        for (auto& g : list) out.push_back(g ? g->name() : "<dead>");
        return out;
    }

    SwarmRunnerControll* swarm = nullptr;
};

}  // namespace world_test
