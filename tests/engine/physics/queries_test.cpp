// Rays, overlaps and collider bounds.
#include <gtest/gtest.h>

#include "tests/support/physics_helpers.h"

namespace engine::testing {
namespace {

// Casts rays and overlap shapes into small 3D scenes and checks which colliders come back, at what
// distance and in what order. Many checks follow a change to a transform, layer or active state
// with no step between, so they prove that a query catches up by itself. Names are turned into
// layer numbers here for placing objects, while the queries take bit masks from
// LayerMask::GetMask. The last test keeps one scene through a long chain of changes, so each of
// its expected places depends on the moves before it.
int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

// The herd's ground test: a ray of length 50 straight down on "Ground" only.
TEST(PhysicsQueries, GroundRayFindsGroundOnlyOnTheGroundLayer) {
    TestWorld tw;
    BoxCollider* ground = MakeBox(tw, "Platform", {0, -0.5f, 0}, {10, 1, 10}, Layer("Ground"));
    MakeBox(tw, "Wall", {4, -0.5f, 0}, {1, 1, 1}, Layer("Wall"));
    MakeBox(tw, "Pickup", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, true);  // a trigger on Default right below
    Rigidbody* rb = MakeBody(tw, "Member", {0, 3, 0}, Vector3::one(), 1, Layer("Character"));
    // The body falls from y = 3 and comes to rest with its centre at 0.5. The pickup is a trigger
    // and does not hold it up.
    StepPhysics(tw, 60);
    const int groundMask = LayerMask::GetMask("Ground");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(rb->position(), Vector3::down(), hit, 50, groundMask));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.gameObject()->name(), "Platform");
    EXPECT_EQ(hit.transform(), ground->transform());
    // From the centre at 0.5 down to the platform's top at 0. The ray also starts inside the
    // pickup, which the mask leaves out.
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // The platform has no body, so the hit carries none.
    EXPECT_EQ(hit.rigidbody, nullptr);

    EXPECT_FALSE(Physics::Raycast(rb->position(), Vector3::down(), 50, LayerMask::GetMask("Switch")));
    EXPECT_FALSE(Physics::Raycast(rb->position(), Vector3::down(), 0.4f, groundMask));  // too short
    EXPECT_FALSE(Physics::Raycast(rb->position(), Vector3::up(), 50, groundMask));
    // The same ground on another layer is not ground.
    ground->gameObject()->SetLayer(Layer("Wall"));
    EXPECT_FALSE(Physics::Raycast(rb->position(), Vector3::down(), 50, groundMask));
}

TEST(PhysicsQueries, RaysSkipTheColliderTheyStartInAndCountTriggersByDefault) {
    TestWorld tw;
    MakeBox(tw, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* zone = MakeBox(tw, "Zone", {0, 2, 0}, {2, 1, 2}, 0, true);
    Rigidbody* rb = MakeBody(tw, "Body", {0, 5, 0});
    // Nothing steps in this test, so the colliders are found by queries alone, straight after they
    // are made.
    rb->useGravity = false;
    RaycastHit hit;
    // Starting inside the body: the body is not hit, the trigger is.
    ASSERT_TRUE(Physics::Raycast(rb->position(), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, zone);
    // The body's centre is at 5 and the zone's top at 2 + 0.5 = 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Ignore applies to this one call; the ray then passes through the zone to the ground.
    ASSERT_TRUE(Physics::Raycast(rb->position(), Vector3::down(), hit, Physics::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    // The global switch governs calls that name no trigger mode. It has to go back on, because the
    // RaycastAll below counts the zone among its three hits.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(rb->position(), Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    Physics::SetQueriesHitTriggers(true);

    auto all = Physics::RaycastAll({0, 10, 0}, Vector3::down());
    ASSERT_EQ(all.size(), 3u);
    // Hits come back nearest first: the tops at 5.5, 2.5 and 0 are 4.5, 7.5 and 10 away from y =
    // 10.
    EXPECT_EQ(all[0].gameObject()->name(), "Body");
    EXPECT_EQ(all[0].rigidbody, rb);
    EXPECT_EQ(all[1].collider, zone);
    EXPECT_EQ(all[2].gameObject()->name(), "Ground");
    EXPECT_LT(all[0].distance, all[1].distance);

    // The "Ignore Raycast" layer is left out unless asked for.
    zone->gameObject()->SetLayer(Layer("Ignore Raycast"));
    // The zone drops out, leaving the body and the ground; naming AllLayers brings it back.
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, Vector3::down()).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, Vector3::down(), 100, Physics::AllLayers).size(), 3u);
    // A zero direction or a bad origin hits nothing.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::zero()));
    // Any comparison with NaN is false, so a bad coordinate has to end as a miss and not as a
    // chance hit.
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 10, 0}, Vector3::down()));
}

TEST(PhysicsQueries, QueriesSeeTransformMovesAndNewCollidersAtOnce) {
    TestWorld tw;
    BoxCollider* ground = MakeBox(tw, "Ground", {0, -0.5f, 0}, {2, 1, 2});
    StepPhysics(tw, 1);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    ground->transform()->SetPosition({10, -0.5f, 0});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, Vector3::down()));
    MakeBox(tw, "New", {0, -0.5f, 0}, {2, 1, 2});
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    // Size is a plain field, not a transform change, and this test calls SyncTransforms before
    // querying again. The box now reaches from z = -15 to 15, so a ray at z = 10 hits, where the
    // old depth of 2 would miss.
    ground->GetComponent<BoxCollider>()->size = {2, 1, 30};
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({10, 5, 10}, Vector3::down()));
    ground->gameObject()->SetActive(false);
    // The box added at x = 0 is still active but only spans x = -1 to 1, so nothing is left under
    // x = 10.
    EXPECT_FALSE(Physics::Raycast({10, 5, 10}, Vector3::down()));
}

TEST(PhysicsQueries, OverlapBoxAndSphereFindTouchingColliders) {
    TestWorld tw;
    BoxCollider* a = MakeBox(tw, "A", {0, 0, 0}, {1, 1, 1});
    BoxCollider* b = MakeBox(tw, "B", {3, 0, 0}, {1, 1, 1}, Layer("Ground"));
    BoxCollider* t = MakeBox(tw, "T", {0, 3, 0}, {1, 1, 1}, 0, true);
    Rigidbody* rb = MakeBody(tw, "Body", {-3, 0, 0});
    rb->useGravity = false;
    // Joins the names in the order returned, so the comparisons below check the order as well as
    // the set.
    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (Collider* c : cs) s += c->name() + " ";
        return s;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 10)), "A B T Body ");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 10, LayerMask::GetMask("Ground"))), "B ");
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 0}, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        "A B Body ");
    // The second argument is half the size: the box runs from x = 0.4 to 2.6 and overlaps A's face
    // at 0.5 and B's at 2.5 by 0.1 each. Taken as a full size, it would reach neither.
    EXPECT_EQ(names(Physics::OverlapBox({1.5f, 0, 0}, {1.1f, 0.2f, 0.2f})), "A B ");
    // Real shapes: the sphere reaches the box's corner region only when it touches the box.
    EXPECT_EQ(names(Physics::OverlapSphere({1.2f, 1.2f, 0}, 0.5f)), "");
    EXPECT_EQ(names(Physics::OverlapSphere({0.9f, 0.9f, 0}, 0.5f)), "A ");
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f})), "A ");  // inside counts
    (void)a;
    (void)b;
    (void)t;
}

TEST(PhysicsQueries, BoundsFollowSizeCentreScaleAndRotation) {
    TestWorld tw;
    GameObject* parent = tw.Make("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetPosition({10, 0, 0});
    BoxCollider* box = MakeBox(tw, "Box", {0, 0, 0}, {1, 2, 3}, 0, false, parent);
    box->transform()->SetLocalPosition({1, 0, 0});
    box->center = {0, 0.5f, 0};
    Bounds b = box->bounds();
    // The parent's scale applies to the local offset: 10 + 2 * 1 = 12. The collider's centre is
    // scaled too, 0.5 * 2 = 1, and the size doubles to 2, 4, 6.
    EXPECT_NEAR(b.center.x, 12, 1e-5f);
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.size().x, 2, 1e-5f);
    EXPECT_NEAR(b.size().y, 4, 1e-5f);
    EXPECT_NEAR(b.size().z, 6, 1e-5f);
    box->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    b = box->bounds();
    // A quarter turn about y swaps the x and z extents, and bounds() shows it with no step or
    // sync.
    EXPECT_NEAR(b.size().x, 6, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);
    // Bounds are there while the collider is off (pool sizing measures inactive objects).
    box->gameObject()->SetActive(false);
    EXPECT_NEAR(box->bounds().size().y, 4, 1e-5f);
    auto* sphere = tw.Make("S")->AddComponent<SphereCollider>();
    sphere->transform()->SetLocalScale({1, 3, 2});
    sphere->radius = 0.5f;
    // A sphere stays round under uneven scale by taking the largest axis: 2 * 0.5 * 3 = 3, even
    // along x, where the scale is 1.
    EXPECT_NEAR(sphere->bounds().size().x, 3, 1e-5f);
}

TEST(PhysicsQueries, RaysHitCollidersOfABodyOnTheirOwnLayers) {
    TestWorld tw;
    GameObject* member = tw.Make("Member");
    // Both boxes below are children without a body of their own and belong to this one, yet each
    // keeps its own layer.
    member->AddComponent<Rigidbody>()->useGravity = false;
    MakeBox(tw, "Body", {0, 0, 0}, {1, 1, 1}, Layer("Character"), false, member);
    BoxCollider* feet = MakeBox(tw, "Feet", {0, -1, 0}, {1, 1, 1}, Layer("Ground"), false, member);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, -5, 0}, Vector3::up(), hit, 50, LayerMask::GetMask("Ground")));
    EXPECT_EQ(hit.collider, feet);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 50, LayerMask::GetMask("Ground")));
    EXPECT_EQ(hit.collider, feet);
    // Coming from above, the ray passes through the Character box and meets the feet's top at
    // -0.5, so 5 + 0.5 = 5.5.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, member->GetComponent<Rigidbody>());
}

// Static colliders below one root share one Bullet object; moving, re-parenting, switching and
// pooling them one by one must still be seen exactly.
TEST(PhysicsQueries, StaticCollidersBelowOneRootStayExactThroughChanges) {
    TestWorld tw;
    GameObject* level = tw.Make("Level");
    BoxCollider* a = MakeBox(tw, "A", {0, 0, 0}, {1, 1, 1}, 0, false, level);
    BoxCollider* b = MakeBox(tw, "B", {5, 0, 0}, {1, 1, 1}, 0, false, level);
    // Gives the name of the first collider below (x, z), or an empty string for a miss. Rays start
    // at y = 5, above the boxes.
    auto hitAt = [](float x, float z = 0, int mask = Physics::AllLayers,
                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast({x, 5, z}, Vector3::down(), hit, 20, mask, q)) return "";
        return hit.gameObject()->name();
    };
    StepPhysics(tw, 1);
    EXPECT_EQ(hitAt(0), "A");
    EXPECT_EQ(hitAt(5), "B");
    // Only B moves, so its old place must be empty while A, under the same root, is unaffected.
    b->transform()->SetLocalPosition({10, 0, 0});
    EXPECT_EQ(hitAt(5), "");
    EXPECT_EQ(hitAt(10), "B");
    // Moving the root carries both along: A to (0, 0, 20) and B to (10, 0, 20).
    level->transform()->SetPosition({0, 0, 20});
    EXPECT_EQ(hitAt(10, 20), "B");
    EXPECT_EQ(hitAt(0, 20), "A");
    // Moved to another root, keeping its place; then it follows that root.
    GameObject* other = tw.Make("Other");
    // Keeping the world place gives B a local z of 20 under a root at the origin, so moving that
    // root to z = -20 puts it at 0.
    b->transform()->SetParent(other->transform(), true);
    EXPECT_EQ(hitAt(10, 20), "B");
    other->transform()->SetPosition({0, 0, -20});
    StepPhysics(tw, 1);
    EXPECT_EQ(hitAt(10, 0), "B");
    level->transform()->SetPosition({0, 0, 40});
    // B no longer belongs to this root, so only A goes to z = 40.
    EXPECT_EQ(hitAt(10, 0), "B");
    EXPECT_EQ(hitAt(0, 40), "A");
    // Trigger and layer switches.
    b->isTrigger = true;
    // As a trigger, B is skipped by Ignore but still found with the global setting, which is on by
    // default.
    EXPECT_EQ(hitAt(10, 0, Physics::AllLayers, QueryTriggerInteraction::Ignore), "");
    EXPECT_EQ(hitAt(10, 0), "B");
    b->gameObject()->SetLayer(LayerMask::NameToLayer("Ground"));
    EXPECT_EQ(hitAt(10, 0, LayerMask::GetMask("Ground")), "B");
    // Pooled: the whole root off and on again.
    level->SetActive(false);
    EXPECT_EQ(hitAt(0, 40), "");
    // A step while the root is off checks that switching it on again also works after the world
    // has run without it.
    StepPhysics(tw, 1);
    level->SetActive(true);
    EXPECT_EQ(hitAt(0, 40), "A");
    // The root goes below another object: its colliders join that root's group.
    level->transform()->SetParent(other->transform(), true);
    StepPhysics(tw, 1);
    // The level sat at z = 40 under a root at -20, a local z of 60. With the root back at 0, A is
    // at 60 and B, whose local z is 20, at 20.
    other->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(hitAt(0, 60), "A");
    EXPECT_EQ(hitAt(10, 20), "B");
    Destroy(level);
    StepPhysics(tw, 1);
    EXPECT_EQ(hitAt(0, 60), "");
    // B hangs below the other root, so destroying the level must take A away and leave B.
    EXPECT_EQ(hitAt(10, 20), "B");
    (void)a;
}

}  // namespace
}  // namespace engine::testing
