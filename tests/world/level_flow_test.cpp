// Pools, spawners, anchoring, recycling and a hazard together under a real herd: saws ride the
// spawned platforms into the herd, kill through real contacts and go back to their pools.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "run/game_manager.h"
#include "tests/world/world_fixture.h"
#include "world/distance_spawner.h"
#include "world/kill_player.h"
#include "world/metadata_object_spawned.h"
#include "world/out_of_bounds_recycle.h"
#include "world/timed_spawner.h"

using namespace engine;

namespace world_test {
namespace {

class LevelFlowTest : public WorldTest {
protected:
    void SetUp() override { MakeRun(3); }

    GameObject* SpawnerObject(const std::string& name, const Vector3& at, GameObject* templ, int size) {
        GameObject* g = tw.Make(name);
        g->SetActive(false);
        g->transform()->SetPosition(at);
        auto* pool = g->AddComponent<SimpleObjectPooler>();
        pool->GameObjectToPool = Ref<GameObject>(templ);
        pool->PoolSize = size;
        pool->PoolCanExpand = false;
        return g;
    }
};

TEST_F(LevelFlowTest, SawsRideSpawnedPlatformsIntoTheHerdAndEverythingIsRecycled) {
    GameObject* platform = Template("Deck", 10);
    platform->AddComponent<OutOfBoundsRecycle>();
    GameObject* saw = Template("X_Blade", 1, false);
    saw->GetComponent<BoxCollider>()->size = Vector3(1, 2, 4);
    saw->AddComponent<OutOfBoundsRecycle>();
    saw->AddComponent<KillPlayer>();
    saw->AddComponent<MetadataObjectSpawned>()->forceGroundedOnX = true;

    // The first loss makes the herd invulnerable for the rest of the run, which goes on.
    lm->timeInvulnerability = 100;
    GameObject* decks = SpawnerObject("PlatformSpawner", Vector3(20, 0, 0), platform, 9);
    decks->AddComponent<DistanceSpawner>()->MinimumGap = Vector3::zero();
    decks->GetComponent<DistanceSpawner>()->MaximumGap = Vector3::zero();
    decks->SetActive(true);
    hub->_actualPlatformSpawners = {Ref<GameObject>(decks)};
    GameObject* saws = SpawnerObject("SawSpawner", Vector3(20, 1, 0), saw, 6);
    auto* timed = saws->AddComponent<TimedSpawner>();
    timed->MinSpawnTime = timed->MaxSpawnTime = 1;
    saws->SetActive(true);
    tw.Step();
    ASSERT_FALSE(saws->activeSelf());  // waits for the timeline
    saws->SetActive(true);             // as the timeline does
    int sawsOut = 0;
    for (auto& g : saws->GetComponent<SimpleObjectPooler>()->_pooledGameObjects)
        g->GetComponent<PoolableObject>()->OnSpawnComplete.Add(nullptr, [&sawsOut] { ++sawsOut; });

    GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    for (int second = 0; second < 12; ++second) {
        tw.RunFor(1);
        std::set<GameObject*> seen;
        for (const Ref<GameObject>& g : lm->activePlatforms) {
            ASSERT_TRUE(g);
            EXPECT_TRUE(g->activeInHierarchy()) << g->name();
            EXPECT_TRUE(seen.insert(g.get()).second) << g->name() << " listed twice";
        }
    }
    EXPECT_GE(PlayerPrefs::GetInt("SawCount", 0), 1);
    EXPECT_EQ(HerdSize(), 2u);
    // Nothing expands: more decks and saws went out than the pools hold, so they came back.
    EXPECT_EQ(decks->GetComponent<SimpleObjectPooler>()->_pooledGameObjects.size(), 9u);
    EXPECT_GE(decks->GetComponent<DistanceSpawner>()->clusterCount, 11);
    EXPECT_GE(sawsOut, 7);
    for (auto& g : saws->GetComponent<SimpleObjectPooler>()->_pooledGameObjects)
        if (!g->activeSelf()) EXPECT_FALSE(g->GetComponent<MovingObject>()->followTarget);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace world_test
