// Spawners: gates, scale and rotation, edge-to-edge placement with gaps and clamps, the intro
// chain, anchoring to platforms, the timed and linked kinds.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "run/game_manager.h"
#include "tests/world/world_fixture.h"
#include "world/distance_spawner.h"
#include "world/linked_spawner.h"
#include "world/metadata_object_spawned.h"
#include "world/reactivate_on_spawn.h"
#include "world/timed_spawner.h"

using namespace engine;

namespace world_test {
namespace {

// Sets up a run that is in progress. Spawners are held back in other states, so tests that pause
// or end the game call Play to let them go on.
class SpawnerTest : public WorldTest {
protected:
    void SetUp() override {
        MakeRun(1);
        Play();
    }
    void Play() { GameManager::Instance()->SetStatus(GameStatus::GameInProgress); }

    // A pool of the templates (in turn) and a spawner of kind T on one object at x; the object
    // is named "PlatformSpawner" so that the pool leaves it running.
    template <typename T>
    T* MakeSpawner(std::vector<GameObject*> templates, float x = 20, int poolSize = 6,
                   const std::string& tag = "Untagged", std::function<void(T&)> setup = {}) {
        GameObject* g = tw.Make("PlatformSpawner");
        // The object is inactive until the pool and the spawner are fully configured. The setup
        // callback therefore runs before either becomes active, and settings read on waking, such
        // as tags, gaps and delays, are already in place.
        g->SetActive(false);
        g->SetTag(tag);
        g->transform()->SetPosition(Vector3(x, 0, 0));
        auto* pool = g->AddComponent<SimpleObjectPooler>();
        for (auto* t : templates) pool->GameObjectsToPool.emplace_back(t);
        pool->PoolSize = poolSize;
        // Templates are handed out in list order, which lets a test say which width comes next.
        pool->randomSpawning = false;
        T* spawner = g->AddComponent<T>();
        if (setup) setup(*spawner);
        g->SetActive(true);
        return spawner;
    }

    // A template that does not move by itself (tests move objects by hand).
    GameObject* Still(const std::string& name, float width) {
        GameObject* t = Template(name, width);
        // With no speed of their own, the objects stay where the test puts them, and the distances
        // below can be exact.
        t->GetComponent<MovingObject>()->Speed = 0;
        return t;
    }

    static void ZeroGaps(DistanceSpawner& s) { s.MinimumGap = s.MaximumGap = Vector3::zero(); }
    static float X(Transform* t) { return t->position().x; }
};

// A platform follows once the previous one is further from the spawner than half the width of the
// platform concerned. The numbers below sit just on either side of that limit.
TEST_F(SpawnerTest, PlatformsTouchEdgeToEdgeAndTheNextWaitsForHalfTheNewWidth) {
    DistanceSpawner* spawner =
        MakeSpawner<DistanceSpawner>({Still("W10", 10), Still("W6", 6)}, 20, 4, "Untagged", ZeroGaps);
    tw.Step();
    Transform* first = spawner->getLastSpawnedTransform();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(X(first), 20);
    // The first platform is 10 wide, so its limit is 5; at 14.9 it is 5.1 from the spawner at 20,
    // and the next one comes.
    first->SetPosition(Vector3(14.9f, 0, 0));
    tw.Step();
    Transform* second = spawner->getLastSpawnedTransform();
    ASSERT_NE(second, first);
    // Half of 10 plus half of 6 is 8, so with zero gaps the edges meet exactly.
    EXPECT_NEAR(X(second) - X(first), 8, 1e-4);
    // The limit now follows the 6 wide platform and is 3. At 17.1 the distance is 2.9 and nothing
    // comes; at 16.9 it is 3.1 and the third platform appears.
    second->SetPosition(Vector3(17.1f, 0, 0));
    tw.Step();
    EXPECT_EQ(spawner->getLastSpawnedTransform(), second);
    second->SetPosition(Vector3(16.9f, 0, 0));
    tw.Step();
    EXPECT_NE(spawner->getLastSpawnedTransform(), second);
    EXPECT_EQ(spawner->clusterCount, 3);
}

TEST_F(SpawnerTest, GapsAreDrawnInTheirRangeAndClamped) {
    // The expected x is a range measured from the previous object's centre, because the gap is
    // random between its two bounds. The expected y is exact, since in these cases the clamp
    // decides it.
    struct Case {
        GapOrigins origin;
        Vector3 minGap, maxGap;
        float minY, maxY;
        float expectDx0, expectDx1, expectY;
    };
    const Case cases[] = {
        // x gap 2..3 on top of the 4 units edge to edge; y gap 5 clamped to 1.
        {GapOrigins::Spawner, {2, 5, 0}, {3, 5, 0}, -1, 1, 6, 7, 1},
        {GapOrigins::Spawner, {0, -5, 0}, {0, -5, 0}, -2, 2, 4, 4, -2},
        // Relative to the previous object's height, then clamped around the spawner.
        {GapOrigins::LastSpawnedObject, {1, 3, 0}, {1, 3, 0}, 0, 2, 5, 5, 2},
    };
    for (const Case& c : cases) {
        DistanceSpawner* spawner =
            MakeSpawner<DistanceSpawner>({Still("W4", 4)}, 20, 3, "Untagged", [&](DistanceSpawner& s) {
                s.GapOrigin = c.origin;
                s.MinimumGap = c.minGap;
                s.MaximumGap = c.maxGap;
                s.MinimumYClamp = c.minY;
                s.MaximumYClamp = c.maxY;
            });
        GameObject* manual = tw.Make("Manual");
        manual->transform()->SetPosition(Vector3(10, 0, 0));
        manual->AddComponent<BoxCollider>()->size = Vector3(4, 1, 1);
        // Makes a hand-placed object the previous one, so the distance starts from a known place.
        // It is 4 wide and 10 away from the spawner, far enough for the next step to spawn.
        spawner->setLastSpawnedTransform(manual->transform());
        tw.Step();
        Transform* placed = spawner->getLastSpawnedTransform();
        ASSERT_NE(placed, manual->transform());
        const float dx = X(placed) - 10;
        EXPECT_GE(dx, c.expectDx0 - 1e-4);
        EXPECT_LE(dx, c.expectDx1 + 1e-4);
        EXPECT_NEAR(placed->position().y, c.expectY, 1e-4);
        // The spawner is switched off and both objects destroyed, then a step is run, so that one
        // case leaves nothing active for the next.
        spawner->gameObject()->SetActive(false);
        Destroy(spawner->gameObject());
        Destroy(manual);
        tw.Step();
    }
}

TEST_F(SpawnerTest, OutOfPlayTheChainIsDroppedAndRestartsAtTheSpawnerPlusAGap) {
    DistanceSpawner* spawner =
        MakeSpawner<DistanceSpawner>({Still("W4", 4)}, 20, 4, "Untagged", [](DistanceSpawner& s) {
            s.MinimumGap = Vector3(1, 0, 0);
            s.MaximumGap = Vector3(2, 0, 0);
        });
    tw.Step();
    ASSERT_NE(spawner->getLastSpawnedTransform(), nullptr);
    GameManager::Instance()->SetStatus(GameStatus::Paused);
    // Read before the frames spent out of play, to show that pausing drops the previous object but
    // neither adds to the count nor resets it.
    const int count = spawner->clusterCount;
    tw.StepFrames(3);
    EXPECT_EQ(spawner->getLastSpawnedTransform(), nullptr);
    EXPECT_EQ(spawner->clusterCount, count);
    Play();
    tw.Step();
    Transform* restart = spawner->getLastSpawnedTransform();
    ASSERT_NE(restart, nullptr);
    // With no previous object, the new one starts from the spawner at 20 plus a gap of 1 to 2. The
    // old platform plays no part.
    EXPECT_GE(X(restart), 21 - 1e-4);
    EXPECT_LE(X(restart), 22 + 1e-4);
}

TEST_F(SpawnerTest, AnIntroSpawnerContinuesAfterTheLastActivePlatformOrStaysPutWithoutOne) {
    GameObject* cluster = tw.Make("Cluster");
    cluster->transform()->SetPosition(Vector3(100, 3, 1));
    cluster->AddComponent<BoxCollider>()->size = Vector3(20, 1, 15.5f);
    // The intro spawner looks here for the platform to continue from, so the list must be filled
    // before the spawner is made.
    lm->activePlatforms = {Ref<GameObject>(cluster)};
    DistanceSpawner* intro = MakeSpawner<DistanceSpawner>({Still("W4", 4)}, 20, 2, "introSpawner", ZeroGaps);
    tw.Step();
    Transform* first = intro->getLastSpawnedTransform();
    ASSERT_NE(first, nullptr);
    // The platform lands 17 beyond the cluster's centre and takes over its y and z. The spawner's
    // own place at x 20 has no influence.
    EXPECT_EQ(first->position(), Vector3(117, 3, 1));
    EXPECT_FALSE(intro->reactivate);
    EXPECT_TRUE(intro->firstTime);

    lm->activePlatforms.clear();
    DistanceSpawner* lone = MakeSpawner<DistanceSpawner>({Still("W4b", 4)}, 30, 2, "firstSpawner", ZeroGaps);
    // Checked before the first step: with the list empty, no cluster was picked up when the
    // spawner became active, so it falls back on its own position.
    EXPECT_FALSE(lone->_lastCluster);
    tw.Step();
    ASSERT_NE(lone->getLastSpawnedTransform(), nullptr);
    EXPECT_FLOAT_EQ(X(lone->getLastSpawnedTransform()), 30);
}

TEST_F(SpawnerTest, SpawnGatesAndScales) {
    GameObject* t = Still("S", 1);
    SimpleObjectPooler* pool = nullptr;
    Spawner* spawner = MakeSpawner<Spawner>({t}, 0, 8);
    pool = spawner->GetComponent<SimpleObjectPooler>();
    ASSERT_NE(pool, nullptr);

    // With the ratio kept, only the x range counts: one number between 0.5 and 2 is used on all
    // three axes. The 5 to 9 ranges of y and z are there to show up if they were used.
    spawner->PreserveRatio = true;
    spawner->MinimumSize = Vector3(0.5f, 5, 5);
    spawner->MaximumSize = Vector3(2, 9, 9);
    for (int i = 0; i < 4; ++i) {
        GameObject* g = spawner->Spawn(Vector3(1, 2, 3));
        ASSERT_NE(g, nullptr);
        const Vector3 s = g->transform()->localScale();
        EXPECT_FLOAT_EQ(s.y, s.x);
        EXPECT_FLOAT_EQ(s.z, s.x);
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 2);
        EXPECT_EQ(g->transform()->position(), Vector3(1, 2, 3));
        EXPECT_TRUE(g->activeSelf());
    }
    // Added to the template after the first pool was filled, and before the second spawner builds
    // its own, so the copies of that second pool carry the flag. They keep a scale of one although
    // the spawner asks for three.
    t->AddComponent<MetadataObjectSpawned>()->freezeScale = true;
    auto* frozen = MakeSpawner<Spawner>({t}, 0, 1, "Untagged",
                                        [](Spawner& s) { s.MinimumSize = s.MaximumSize = Vector3(3, 3, 3); });
    EXPECT_EQ(frozen->Spawn(Vector3::zero())->transform()->localScale(), Vector3::one());

    spawner->Spawning = false;
    EXPECT_EQ(spawner->Spawn(Vector3::zero()), nullptr);
    spawner->Spawning = true;
    // The game state blocks a spawn even with Spawning on. Turning off
    // OnlySpawnWhileGameInProgress lifts that block without a change of state.
    GameManager::Instance()->SetStatus(GameStatus::GameOver);
    EXPECT_EQ(spawner->Spawn(Vector3::zero()), nullptr);
    spawner->OnlySpawnWhileGameInProgress = false;
    EXPECT_NE(spawner->Spawn(Vector3::zero()), nullptr);

    Spawner* late = MakeSpawner<Spawner>({t}, 0, 2, "Untagged", [](Spawner& s) { s.InitialDelay = 3; });
    Play();
    // The delay is 3 seconds: at 2.9 Spawn still gives null, and at 3.1 it gives an object.
    tw.RunFor(2.9);
    EXPECT_EQ(late->Spawn(Vector3::zero()), nullptr);
    tw.RunFor(0.2);
    EXPECT_NE(late->Spawn(Vector3::zero()), nullptr);
}

TEST_F(SpawnerTest, ATemplateWithoutPoolableObjectIsReportedAndNothingIsPlaced) {
    // Made directly as an asset and not through Template, so that it lacks the component the
    // spawner needs.
    GameObject* bare = tw.world().CreateAssetObject("Bare");
    Spawner* spawner = MakeSpawner<Spawner>({bare}, 0, 1);
    EXPECT_EQ(spawner->Spawn(Vector3::zero()), nullptr);
    // The message starts with the spawner object's name, which MakeSpawner sets.
    EXPECT_TRUE(tw.log().Contains(
        "PlatformSpawner is trying to spawn objects that don't have a PoolableObject component."));
    EXPECT_TRUE(lm->activePlatforms.empty());
}

// Tests anchorToPlatform on its own: the platforms are placed by hand, and the anchor is a bare
// Spawner without a pool.
class AnchorTest : public SpawnerTest {
protected:
    // An active platform spawner with one platform at each position.
    void PlatformSpawnerWith(std::vector<Vector3> positions) {
        // The pool is exactly as large as the list, so each position has a pooled platform of its
        // own to index.
        auto* s = MakeSpawner<Spawner>({Still("Ground", 4)}, 0, static_cast<int>(positions.size()));
        auto* pool = s->GetComponent<SimpleObjectPooler>();
        for (size_t i = 0; i < positions.size(); ++i) {
            GameObject* p = pool->_pooledGameObjects[i].get();
            p->transform()->SetPosition(positions[i]);
            // The tilt gives the platform a rotation that a rider can be seen to take over.
            p->transform()->SetEulerAngles(Vector3(0, 0, 10));
            p->SetActive(true);
        }
        // The anchor searches the spawners in this list, so a spawner left out of it would not be
        // found.
        hub->_actualPlatformSpawners.emplace_back(s->gameObject());
    }
    GameObject* Item(const Vector3& at, bool onX = false, bool onY = false, bool withMeta = false) {
        GameObject* g = tw.Make("Item");
        g->transform()->SetPosition(at);
        g->AddComponent<MovingObject>();
        // An item gets metadata when a flag needs it or when asked for; a plain item has none,
        // which is a case of its own for the anchor.
        if (withMeta || onX || onY) {
            auto* m = g->AddComponent<MetadataObjectSpawned>();
            m->forceGroundedOnX = onX;
            m->forceGroundedOnY = onY;
        }
        return g;
    }
    Spawner* anchor = nullptr;
    void SetUp() override {
        SpawnerTest::SetUp();
        // Removes what the base setup may have listed, so only the platforms a test adds can be
        // found.
        hub->_actualPlatformSpawners.clear();
        anchor = tw.Make("Anchor")->AddComponent<Spawner>();
    }
};

TEST_F(AnchorTest, ObjectsBelowOrBesideThePlatformAreLiftedOrGrounded) {
    PlatformSpawnerWith({Vector3(10, 2, 0)});
    GameObject* below = Item(Vector3(10, 1.5f, 0));
    anchor->anchorToPlatform(below);
    // The item at 1.5 is below the platform at 2 and is lifted to 0.1 above it. One already
    // higher, at 3, is left alone.
    EXPECT_NEAR(below->transform()->position().y, 2.1f, 1e-4);
    GameObject* above = Item(Vector3(10, 3, 0));
    anchor->anchorToPlatform(above);
    EXPECT_FLOAT_EQ(above->transform()->position().y, 3);
    GameObject* onY = Item(Vector3(11, 7, 0), false, true);
    anchor->anchorToPlatform(onY);
    // Grounding on y copies only the platform's height: 7 becomes 2, with no 0.1 added, while x
    // stays at 11 and not the platform's 10.
    EXPECT_EQ(onY->transform()->position(), Vector3(11, 2, 0));
    GameObject* onX = Item(Vector3(12, 7, 0), true);
    anchor->anchorToPlatform(onX);
    auto* mover = onX->GetComponent<MovingObject>();
    // Grounding on x works by following: the item receives a target and the platform's tilt at
    // once, and the next step brings it to the target's position.
    ASSERT_TRUE(mover->followTarget);
    EXPECT_NEAR(onX->transform()->eulerAngles().z, 10, 1e-3);
    tw.Step();
    EXPECT_EQ(onX->transform()->position(), mover->followTarget->transform()->position());
    // With the option off, an item that lies below the platform stays where it is.
    anchor->ifNearPlatformSpawnOver = false;
    GameObject* plain = Item(Vector3(10, 0, 0));
    anchor->anchorToPlatform(plain);
    EXPECT_FLOAT_EQ(plain->transform()->position().y, 0);
}

TEST_F(AnchorTest, TheNearestPlatformOverAllActiveSpawnersWinsAndWithoutOneRidersHide) {
    PlatformSpawnerWith({Vector3(4, 0, 0)});
    PlatformSpawnerWith({Vector3(-2, 0, 0)});
    GameObject* rider = Item(Vector3::zero(), true);
    anchor->anchorToPlatform(rider);
    ASSERT_TRUE(rider->GetComponent<MovingObject>()->followTarget);
    // The platform at -2 is 2 away and the one at 4 is 4 away, so the second spawner's platform
    // wins although it was added later.
    EXPECT_FLOAT_EQ(rider->GetComponent<MovingObject>()->followTarget->transform()->position().x, -2);

    // Inactive spawners and platforms 1000 or more away do not count.
    hub->_actualPlatformSpawners[1]->SetActive(false);
    GameObject* far = Item(Vector3(1004, 0, 0), true);
    anchor->anchorToPlatform(far);
    // An item that must ride on a platform is hidden when there is none. A loose item does not
    // need one and stays visible, and so does an object tagged Platform, even with the ride flag
    // set.
    EXPECT_FALSE(far->activeSelf());
    GameObject* loose = Item(Vector3(1004, 0, 0));
    anchor->anchorToPlatform(loose);
    EXPECT_TRUE(loose->activeSelf());
    GameObject* platform = Item(Vector3(1004, 0, 0), true);
    platform->SetTag("Platform");
    anchor->anchorToPlatform(platform);
    EXPECT_TRUE(platform->activeSelf());
}

TEST_F(SpawnerTest, TimedSpawnerChainsItsCallsAndCompletesEachSpawn) {
    GameObject* t = Still("T", 1);
    GameObject* child = tw.world().CreateAssetObject("Pickup");
    child->transform()->SetParent(t->transform(), false);
    // The child is off in the template, so finding it on in a spawned copy shows that spawning
    // switched it on.
    child->SetActive(false);
    child->AddComponent<ReactivateOnSpawn>();
    TimedSpawner* timed = MakeSpawner<TimedSpawner>({t}, 0, 5, "Untagged", [](TimedSpawner& s) {
        // Equal bounds make the random interval exactly 1 second, so the spawns can be counted by
        // time.
        s.MinSpawnTime = s.MaxSpawnTime = 1;
        s.MinPosition = Vector3(0, 1, 0);
        s.MaxPosition = Vector3(0, 2, 0);
    });
    auto* pool = timed->GetComponent<SimpleObjectPooler>();
    int completions = 0;
    // Handlers go on every pooled copy before time runs, because it is not known here which copy
    // will be used.
    for (auto& g : pool->_pooledGameObjects)
        g->GetComponent<PoolableObject>()->OnSpawnComplete.Add(timed, [&] { ++completions; });
    tw.RunFor(0.95);
    EXPECT_EQ(completions, 0);
    // This reaches 3.05 seconds, just after the spawns at 1, 2 and 3.
    tw.RunFor(2.1);
    EXPECT_EQ(completions, 3);
    int shown = 0;
    for (auto& g : pool->_pooledGameObjects) {
        // Copies still waiting in the pool are skipped; only the active ones have been given a
        // position.
        if (!g->activeSelf()) continue;
        ++shown;
        EXPECT_GE(g->transform()->position().y, 1);
        EXPECT_LE(g->transform()->position().y, 2);
        EXPECT_TRUE(g->transform()->GetChild(0)->gameObject()->activeSelf());
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(SpawnerTest, IntermittentSpawningAlternatesWhileEnabled) {
    TimedSpawner* timed = MakeSpawner<TimedSpawner>({Still("T", 1)}, 0, 2, "Untagged", [](TimedSpawner& s) {
        s.isIntermitent = true;
        s.intermitentTimeOn = 1;
        s.intermitentTimeOff = 2;
        // An interval of 100 seconds keeps spawns out of the test, so just the on and off
        // switching is seen.
        s.MinSpawnTime = s.MaxSpawnTime = 100;
    });
    EXPECT_TRUE(timed->Spawning);
    tw.RunFor(1.05);
    EXPECT_FALSE(timed->Spawning);
    // On until 1 second and off for 2 more, so at 3.05 seconds spawning is on again.
    tw.RunFor(2);
    EXPECT_TRUE(timed->Spawning);
    timed->gameObject()->SetActive(false);
    // Another second of running would switch it off at about 4. The clock goes to 4.55, so a
    // routine still alive would have changed the flag.
    tw.RunFor(1.5);
    EXPECT_TRUE(timed->Spawning);  // the routine ended with the object
}

TEST_F(SpawnerTest, LinkedSpawnerJoinsExitToEntry) {
    GameObject* t = Still("Link", 2);
    auto* link = t->AddComponent<LinkedSpawnedObject>();
    // The entry is 1 to the left of the link's centre and the exit 1 to the right.
    link->In = Vector3(-1, 0, 0);
    link->Out = Vector3(1, 0, 0);
    LinkedSpawner* linked = MakeSpawner<LinkedSpawner>({t}, 0, 3);
    linked->transform()->SetPosition(Vector3(0, 1, 0));
    tw.StepFrames(3, 0.02);
    auto* pool = linked->GetComponent<SimpleObjectPooler>();
    std::vector<float> xs;
    for (auto& g : pool->_pooledGameObjects)
        if (g->activeSelf()) xs.push_back(g->transform()->position().x);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], 0);
    // The first link at 0 has its exit at 1. The second puts its entry there, and since its centre
    // lies 1 further right, it stands at 2.
    EXPECT_FLOAT_EQ(xs[1], 2);
    EXPECT_FLOAT_EQ(pool->_pooledGameObjects[0]->transform()->position().y, 2);
}

TEST_F(SpawnerTest, LinkedSpawnerWaitsOnADryPoolAndRestartsWithoutAPreviousObject) {
    GameObject* t = Still("Link", 2);
    t->AddComponent<LinkedSpawnedObject>()->Out = Vector3(2, 0, 0);
    LinkedSpawner* one = MakeSpawner<LinkedSpawner>({t}, 0, 1);
    auto* pool = one->GetComponent<SimpleObjectPooler>();
    // Without this the pool could make more copies, and it would never run dry.
    pool->PoolCanExpand = false;
    tw.StepFrames(3, 0.02);
    GameObject* only = pool->_pooledGameObjects[0].get();
    EXPECT_TRUE(only->activeSelf());
    // The two later steps found no free object, and the one placed first is still kept as the
    // previous one.
    EXPECT_EQ(one->_lastSpawnedTransform.get(), only->transform());
    only->SetActive(false);  // recycled: the chain starts again with it
    tw.Step(0.02);
    EXPECT_TRUE(only->activeSelf());

    // A pool that never gives anything: the spawner stands in as the previous object and the
    // chain keeps trying from the start.
    LinkedSpawner* none = MakeSpawner<LinkedSpawner>({t}, 5, 0);
    none->GetComponent<SimpleObjectPooler>()->PoolCanExpand = false;
    tw.StepFrames(3, 0.02);
    EXPECT_EQ(none->_lastSpawnedTransform.get(), none->transform());
    EXPECT_FALSE(none->_lastLinkedSpawnedObject);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(SpawnerTest, LinkedTemplatesWithoutLinkPointsAreReportedAndReturned) {
    LinkedSpawner* linked = MakeSpawner<LinkedSpawner>({Still("NoLink", 2)}, 0, 2);
    // The pool is limited to its two copies, so a copy that was not given back would be left
    // active and seen by the loop below.
    linked->GetComponent<SimpleObjectPooler>()->PoolCanExpand = false;
    tw.StepFrames(4, 0.02);
    EXPECT_TRUE(tw.log().Contains(
        "PlatformSpawner is trying to spawn objects that don't have a LinkedSpawnedObject component."));
    for (auto& g : linked->GetComponent<SimpleObjectPooler>()->_pooledGameObjects)
        EXPECT_FALSE(g->activeSelf());
}

// The handler runs from inside the spawn, so the spawner has to finish its step after its own
// object has been destroyed and the new platform switched off. The test asks only that no error is
// logged.
TEST_F(SpawnerTest, ASpawnCompleteHandlerMayDestroyTheSpawnerMidChain) {
    GameObject* t = Still("W2", 2);
    DistanceSpawner* spawner = MakeSpawner<DistanceSpawner>({t}, 20, 3, "Untagged", ZeroGaps);
    auto* pool = spawner->GetComponent<SimpleObjectPooler>();
    GameObject* owner = spawner->gameObject();
    // The owner and the pooled reference are captured by copy, since the loop variable is gone by
    // the time the event fires. Each copy gets the handler, so the first one spawned triggers it,
    // whichever it is.
    for (auto& g : pool->_pooledGameObjects)
        g->GetComponent<PoolableObject>()->OnSpawnComplete.Add(nullptr, [owner, g] {
            g->SetActive(false);
            Destroy(owner);
        });
    tw.StepFrames(3);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace world_test
