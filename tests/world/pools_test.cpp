// Pools, pooled objects, movers, the recycler, the nearest-platform queries and the kit pickups.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "tests/support/physics_helpers.h"
#include "tests/world/world_fixture.h"
#include "world/out_of_bounds_recycle.h"
#include "world/pickable_object.h"
#include "world/reactivate_on_spawn.h"

using namespace engine;

namespace world_test {
namespace {

TEST(WeightedPick, LowerEntryWinsABoundaryAndNoMatchIsMinusOne) {
    struct Case {
        std::vector<int> weights;
        // How many entries may be picked, given separately from the weights. In {{30}, 3, 50} it
        // exceeds the list, and the result is -1 rather than a read past the end.
        size_t count;
        int r;
        int expected;
    };
    // Same running totals as a weighted draw by ranges: {30, 30, 40} covers 0-30, 31-60 and
    // 61-100. Here a miss gives -1, as with 81 against a total of 80.
    const Case cases[] = {
        {{30, 30, 40}, 3, 0, 0},  {{30, 30, 40}, 3, 30, 0}, {{30, 30, 40}, 3, 31, 1},
        {{30, 30, 40}, 3, 60, 1}, {{30, 30, 40}, 3, 61, 2}, {{30, 30, 40}, 3, 99, 2},
        {{50, 50}, 2, 50, 0},     {{40, 40}, 2, 81, -1},    {{40, 40}, 2, 99, -1},
        {{30}, 3, 50, -1},        {{}, 2, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimpleObjectPooler::WeightedPick(c.weights, c.count, c.r), c.expected) << "r = " << c.r;
}

class PoolTest : public WorldTest {
protected:
    void SetUp() override { MakeRun(1); }
    // A reference to the live list, so tests can clear it and then see only what their own takes
    // add.
    std::vector<Ref<GameObject>>& active() { return lm->activePlatforms; }
};

TEST_F(PoolTest, SequentialFillNamesByPositionParksUnderTheHolderAndTheSpawnerWaits) {
    GameObject* a = Template("A");
    GameObject* b = Template("B");
    GameObject* c = Template("C");
    SimpleObjectPooler* pool = SimplePool("Pool", {a, b, c}, 5);
    SimpleObjectPooler* intro = SimplePool("PlatformSpawner", {a}, 1);
    EXPECT_EQ(ObjectPooler::Instance.get(), intro);
    // Slot i uses template i modulo 3 and carries i in its name: slot 3 wraps round to A-3, slot 4
    // to B-4.
    EXPECT_EQ(Names(pool->_pooledGameObjects), (std::vector<std::string>{"A-0", "B-1", "C-2", "A-3", "B-4"}));
    for (auto& g : pool->_pooledGameObjects) {
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->transform()->parent(), pool->_waitingPool->transform());
    }
    EXPECT_EQ(pool->_waitingPool->name(), "[SimpleObjectPooler] Pool");
    // The pool is already filled at this point. Start switches the ordinary pooler off, leaves the
    // one named PlatformSpawner on, and moves the holder under the spawners' object.
    tw.Step();  // Start
    EXPECT_FALSE(pool->gameObject()->activeSelf());
    EXPECT_TRUE(intro->gameObject()->activeSelf());
    EXPECT_EQ(pool->_waitingPool->transform()->parent(), lm->platformsSpawners->transform());
}

TEST_F(PoolTest, TakesRotateListOnceAndRecyclingDropsFromActivePlatforms) {
    SimpleObjectPooler* pool = SimplePool("Pool", {Template("P")}, 3);
    active().clear();
    GameObject* first = pool->GetPooledGameObject();
    // Only activation marks a copy as in use. P-0 is now skipped, while P-1 below stays inactive
    // and remains available.
    first->SetActive(true);
    GameObject* second = pool->GetPooledGameObject();
    EXPECT_EQ(second->name(), "P-1");
    // Taken but never shown: a second take hands it out again, listed once.
    EXPECT_EQ(pool->GetPooledGameObject()->name(), "P-2");
    EXPECT_EQ(pool->GetPooledGameObject(), second);
    // The search went on from P-2, wrapped past the active P-0 and came to P-1 again. The second
    // take moved P-1 to the end of the list instead of adding it twice.
    EXPECT_EQ(Names(active()), (std::vector<std::string>{"P-0", "P-2", "P-1"}));
    // Deactivating is the whole of recycling: it also removes the object from the active
    // platforms.
    first->SetActive(false);
    EXPECT_EQ(Names(active()), (std::vector<std::string>{"P-2", "P-1"}));
}

TEST_F(PoolTest, AFullPoolExpandsUnlistedOrGivesNone) {
    SimpleObjectPooler* pool = SimplePool("Pool", {Template("P")}, 2);
    active().clear();
    // Both copies must be shown, or the next take would reuse one instead of growing the pool.
    for (int i = 0; i < 2; ++i) pool->GetPooledGameObject()->SetActive(true);
    GameObject* extra = pool->GetPooledGameObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->name(), "P-2");
    // A copy made by expansion is handed out without being added to the active platforms, so the
    // count stays at the two ordinary takes.
    EXPECT_EQ(active().size(), 2u);
    extra->SetActive(true);
    // All three copies are active now, so with expansion off there is nothing left to give.
    pool->PoolCanExpand = false;
    EXPECT_EQ(pool->GetPooledGameObject(), nullptr);
}

TEST_F(PoolTest, APoolWithoutTemplatesWarnsAndHoldsNothing) {
    SimpleObjectPooler* pool = SimplePool("Empty", {}, 3);
    EXPECT_TRUE(pool->_pooledGameObjects.empty());
    EXPECT_TRUE(tw.log().Contains("The Empty ObjectPooler doesn't have any GameObjectToPool defined."));
    // Callers must be ready for null: an empty pool has no template to expand from.
    EXPECT_EQ(pool->GetPooledGameObject(), nullptr);
}

TEST_F(PoolTest, MultiplePoolFillsByMethodAndKeepsTemplateNames) {
    GameObject* a = Template("A");
    GameObject* b = Template("B");
    auto make = [&](PoolingMethods method) {
        // Pool and PoolingMethod have to be set while the object is inactive, because the fill
        // depends on both.
        return MakeInactiveThen<MultipleObjectPooler>("Multi", [&](MultipleObjectPooler& p) {
            p.Pool = {{Ref<GameObject>(a), 2}, {Ref<GameObject>(b), 3}};
            p.PoolingMethod = method;
        });
    };
    MultipleObjectPooler* interleaved = make(PoolingMethods::OriginalOrder);
    // Filled in rounds, one copy from each entry that still has some left: A B, A B, then B alone,
    // since A's size is 2.
    EXPECT_EQ(Names(interleaved->_pooledGameObjects), (std::vector<std::string>{"A", "B", "A", "B", "B"}));
    EXPECT_EQ(interleaved->_pooledGameObjectsOriginalOrder.size(), 5u);
    EXPECT_EQ(interleaved->_waitingPool->name(), "[MultipleObjectPooler] Multi");
    MultipleObjectPooler* sized = make(PoolingMethods::RandomPoolSizeBased);
    // This method fills entry by entry, so each template's copies sit together and take up slots
    // in proportion to its size. It keeps no original-order list.
    EXPECT_EQ(Names(sized->_pooledGameObjects), (std::vector<std::string>{"A", "A", "B", "B", "B"}));
    EXPECT_TRUE(sized->_pooledGameObjectsOriginalOrder.empty());
}

TEST_F(PoolTest, MultiplePoolHonoursEnabledEntriesInEveryMethod) {
    GameObject* a = Template("A");
    GameObject* b = Template("B");
    for (PoolingMethods method : {PoolingMethods::RandomPoolSizeBased, PoolingMethods::RandomBetweenObjects,
                                  PoolingMethods::OriginalOrderSequential}) {
        MultipleObjectPooler* pool =
            MakeInactiveThen<MultipleObjectPooler>("Multi", [&](MultipleObjectPooler& p) {
                p.Pool = {{Ref<GameObject>(a), 3}, {Ref<GameObject>(b), 3}};
                p.PoolingMethod = method;
            });
        // Entries are switched by template name, which is why the copies keep the plain name with
        // no number.
        pool->EnableObjects("A", false);
        int bs = 0;
        for (int i = 0; i < 40; ++i) {
            GameObject* g = pool->GetPooledGameObject();
            // A take may come back empty while one entry is disabled. The count of B's checked
            // after the loop keeps the test from passing on nulls alone.
            if (!g) continue;
            EXPECT_EQ(g->name(), "B") << static_cast<int>(method);
            EXPECT_EQ(pool->_lastPooledObjectName, "B");
            ++bs;
        }
        EXPECT_GT(bs, 0);
        pool->EnableObjects("B", false);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(pool->GetPooledGameObject(), nullptr);
        // A take that finds nothing also clears the remembered name.
        EXPECT_EQ(pool->_lastPooledObjectName, "");
    }
}

TEST_F(PoolTest, MultiplePoolExpandsATakenEntryAndAnEmptyPoolGivesNone) {
    GameObject* a = Template("A");
    MultipleObjectPooler* pool =
        MakeInactiveThen<MultipleObjectPooler>("Multi", [&](MultipleObjectPooler& p) {
            p.Pool = {{Ref<GameObject>(a), 1}};
            p.CanPoolSameObjectTwice = false;
        });
    EXPECT_TRUE(pool->CanPoolSameObjectTwice);  // forced with one entry
    // The only copy is put in use, so the next take has to grow the pool from one to two.
    pool->GetPooledGameObject()->SetActive(true);
    GameObject* more = pool->GetPooledGameObject();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(pool->_pooledGameObjects.size(), 2u);
    more->SetActive(true);
    // Both copies are active, so asking by type makes a new one as well. This one carries the
    // (Clone) suffix.
    EXPECT_EQ(pool->GetPooledGameObjectOfType("A")->name(), "A(Clone)");
    for (PoolingMethods method : {PoolingMethods::RandomPoolSizeBased, PoolingMethods::RandomBetweenObjects,
                                  PoolingMethods::OriginalOrder}) {
        MultipleObjectPooler* empty = MakeInactiveThen<MultipleObjectPooler>(
            "Empty", [&](MultipleObjectPooler& p) { p.PoolingMethod = method; });
        EXPECT_EQ(empty->GetPooledGameObject(), nullptr);
    }
}

TEST_F(PoolTest, ALifetimeCancelledByRecyclingDoesNotEndTheNextUse) {
    // The template is 4 wide. Size follows the object's scale, so a scale of 2 on x gives the 8
    // checked below.
    GameObject* t = Template("P", 4);
    t->GetComponent<PoolableObject>()->LifeTime = 3;
    SimpleObjectPooler* pool = SimplePool("Pool", {t}, 1);
    GameObject* g = pool->GetPooledGameObject();
    g->transform()->SetLocalScale(Vector3(2, 1, 1));
    g->SetActive(true);
    EXPECT_FLOAT_EQ(g->GetComponent<PoolableObject>()->Size().x, 8);
    // The first use ends 2 seconds into its 3-second lifetime. If its timer survived, it would
    // fire 1 second into the second use, which the check at 1.5 seconds would catch. At 3.1
    // seconds the second use ends on its own timer.
    tw.RunFor(2);
    g->SetActive(false);
    pool->GetPooledGameObject()->SetActive(true);
    tw.RunFor(1.5);
    EXPECT_TRUE(g->activeSelf());
    tw.RunFor(1.6);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(PoolTest, SpawnCompleteHandlersMayDeactivateDestroyAndAddFromInside) {
    GameObject* g = tw.Make("Pooled");
    auto* poolable = g->AddComponent<PoolableObject>();
    GameObject* owner = tw.Make("Owner");
    int calls = 0, late = 0;
    // Declared ahead of the first handler, which captures it by reference and reads it only when
    // triggered, after it has been assigned.
    Events::Handle second = 0;
    poolable->OnSpawnComplete.Add(owner, [&] {
        ++calls;
        g->SetActive(false);
        Destroy(owner);
        poolable->OnSpawnComplete.Remove(second);
        poolable->OnSpawnComplete.Add(nullptr, [&] { ++late; });
    });
    second = poolable->OnSpawnComplete.Add(nullptr, [&] { ++calls; });
    poolable->TriggerOnSpawnComplete();
    // Changes made during a trigger take effect around it: the removed second handler is not
    // reached in this pass, and the newly added one waits for the next, so late is still 0.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 0);
    tw.Step();  // the owner is gone: its handler is dropped
    poolable->TriggerOnSpawnComplete();
    EXPECT_EQ(calls, 1);
    // Only the handler added from inside is left. It has no owner, so nothing ties its life to an
    // object.
    EXPECT_EQ(late, 1);
}

TEST_F(PoolTest, MoverScalesByTheRunSpeedAndAccelerationResetsOnEnable) {
    // The run's speed scales the mover's own. With both at 10 the object covers 10 units a second,
    // not 100.
    lm->Speed = 10;
    GameObject* g = tw.Make("Mover");
    g->SetActive(false);
    auto* mover = g->AddComponent<MovingObject>();
    mover->Speed = 10;
    mover->Acceleration = 2;
    g->SetActive(true);
    // Small steps keep the error of summing an accelerating motion within the 0.15 tolerance. The
    // distance is 10 + 2 / 2 = 11.
    tw.RunFor(1, 0.01);
    // 10 units a second at the start, 2 more each second: 11 units in the first second.
    EXPECT_NEAR(g->transform()->position().x, -11, 0.15);
    EXPECT_NEAR(mover->Speed, 12, 0.05);
    g->SetActive(false);
    g->SetActive(true);
    // Enabling restores the speed set before the first activation, so a recycled object doesn't
    // start with the 12 it had reached.
    EXPECT_FLOAT_EQ(mover->Speed, 10);
    // With this flag off, SetDirection is ignored and the direction stays to the left.
    mover->DirectionCanBeChangedBySpawner = false;
    mover->SetDirection(Vector3(1, 0, 0));
    EXPECT_EQ(mover->Direction, Vector3(-1, 0, 0));
}

TEST_F(PoolTest, RecyclerReturnsObjectsBehindTheBoundsAndDetachesAnchoredOnesFirst) {
    GameObject* t = Template("P");
    // Added to the template before the pool is built, so that the copies have it too.
    t->AddComponent<OutOfBoundsRecycle>();
    // No movement of its own, so position alone decides what is recycled.
    t->GetComponent<MovingObject>()->Speed = 0;
    SimpleObjectPooler* pool = SimplePool("Pool", {t}, 2);
    active().clear();
    GameObject* plain = pool->GetPooledGameObject();
    GameObject* anchored = pool->GetPooledGameObject();
    GameObject* platform = tw.Make("Far");
    platform->transform()->SetPosition(Vector3(-80, 0, 0));
    plain->transform()->SetPosition(Vector3(-80, 0, 0));
    anchored->GetComponent<MovingObject>()->followTarget = Ref<GameObject>(platform);
    plain->SetActive(true);
    anchored->SetActive(true);
    tw.Step();
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(anchored->activeSelf());
    // An object that follows a target spends the first step being released and stays active. The
    // second step treats it like any free object and recycles it.
    EXPECT_FALSE(anchored->GetComponent<MovingObject>()->followTarget);
    tw.Step();
    EXPECT_FALSE(anchored->activeSelf());
    EXPECT_TRUE(active().empty());
}

TEST_F(PoolTest, NearestPlatformNeedsGroundPointsAnActiveObjectAndIsStrictlyWithin1000) {
    auto platform = [&](const std::string& name, float x, bool ground = true) {
        GameObject* g = tw.Make(name);
        g->transform()->SetPosition(Vector3(x, 0, 0));
        if (ground) g->AddComponent<PlatformObjetsSpawner>();
        return Ref<GameObject>(g);
    };
    // The two nearest candidates drop out: Bare at 1 has no ground component and Hidden at 2 is
    // inactive. Tie1 and Tie2 are both 5 away, and the earlier one in the list wins.
    SwarmRunnerControll::ObjectList list = {platform("Bare", 1, false), platform("Tie1", 5),
                                            platform("Tie2", -5), platform("Hidden", 2)};
    list[3]->SetActive(false);
    EXPECT_EQ(swarm->nearestObject(Vector3::zero(), list), list[1].get());
    // Exactly 1000 is refused and 999.5 accepted. Once Inside is hidden, only the object at the
    // limit remains and the query gives null.
    SwarmRunnerControll::ObjectList far = {platform("AtLimit", 1000), platform("Inside", -999.5f)};
    EXPECT_EQ(swarm->nearestObjectLessUsedHelper(Vector3::zero(), far, nullptr), far[1].get());
    far[1]->SetActive(false);
    EXPECT_EQ(swarm->nearestObject(Vector3::zero(), far), nullptr);

    auto* ground = list[1]->GetComponent<PlatformObjetsSpawner>();
    // No points in the list yet, so there is none to draw.
    EXPECT_EQ(ground->GetRandHelper(), nullptr);
    GameObject* p0 = tw.Make("Point0", list[1].get());
    GameObject* p1 = tw.Make("Point1", list[1].get());
    p1->transform()->SetLocalPosition(Vector3(-4, 0, 0));
    ground->helpersForGround = {Ref<Transform>(p0->transform())};
    EXPECT_EQ(ground->GetRandHelper(), p0);
    ground->helpersForGround.emplace_back(p1->transform());
    // With two points the draw still gives the first every time: the last entry of the pair is not
    // among the choices.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ground->GetRandHelper(), p0);
    // Point1 lies at x = 5 - 4 = 1, nearest to the origin, so the search by point finds it. The
    // next query chooses the nearest platform first and then draws one of its points, which gives
    // Point0.
    EXPECT_EQ(swarm->nearestHelper(Vector3::zero(), list), p1);
    EXPECT_EQ(swarm->nearestObjectRandomHelper(Vector3::zero(), list), p0);
}

TEST_F(PoolTest, PickupsAreTakenByHerdMembersOnlyFromInsideTheContact) {
    GameObject* effect = tw.world().CreateAssetObject("PickEffect");
    GameObject* leader = Member(0)->gameObject();
    const Vector3 at = leader->transform()->position();
    // Both pickups are placed on the leader, so contact exists from the first physics step without
    // anyone moving.
    BoxCollider* coinBox = engine::testing::MakeBox(tw, "Coin", at, Vector3::one(), 0, true);
    coinBox->gameObject()->AddComponent<Coin>()->PickEffect = Ref<GameObject>(effect);
    BoxCollider* bonusBox = engine::testing::MakeBox(tw, "Bonus", at, Vector3::one(), 0, true);
    auto* bonus = bonusBox->gameObject()->AddComponent<SpeedBonus>();
    bonus->SpeedFactor = 3;
    // Not a member: a plain body passing through a coin leaves it.
    Rigidbody* stranger = engine::testing::MakeBody(tw, "Stranger", Vector3(30, 1, 0));
    // Keeps the body from falling out of the coin, so it stays in contact for both steps.
    stranger->useGravity = false;
    BoxCollider* other =
        engine::testing::MakeBox(tw, "OtherCoin", Vector3(30, 1, 0), Vector3::one(), 0, true);
    other->gameObject()->AddComponent<Coin>();
    // Read before the physics steps, because taking the bonus multiplies the run's speed by its
    // factor of 3.
    const float speed = lm->Speed;
    engine::testing::StepPhysics(tw, 2);
    EXPECT_FALSE(coinBox->gameObject()->activeSelf());
    EXPECT_FALSE(bonusBox->gameObject()->activeSelf());
    EXPECT_TRUE(other->gameObject()->activeSelf());
    // Found by the clone's name, which shows that a copy was spawned and not the asset itself.
    EXPECT_NE(GameObject::Find("PickEffect(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(lm->Speed, speed * 3);
}

TEST_F(PoolTest, ReactivateOnSpawnShowsTheChildOnlyWhenAsked) {
    GameObject* child = tw.Make("Child");
    child->SetActive(false);
    auto* re = child->AddComponent<ReactivateOnSpawn>();
    re->ShouldReactivate = false;
    // Called directly on an inactive object. With the flag off it must leave the child hidden.
    re->Reactivate();
    EXPECT_FALSE(child->activeSelf());
    re->ShouldReactivate = true;
    re->Reactivate();
    EXPECT_TRUE(child->activeSelf());
}

}  // namespace
}  // namespace world_test
