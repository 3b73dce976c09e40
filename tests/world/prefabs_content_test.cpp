/*
 * Loads the spawnable templates by folder path and checks that three things agree: the enum of
 * names, the order in which the folder is listed, and the loaded objects themselves. A separate
 * test instantiates a few templates in a fresh TestWorld and steps it, because their final
 * rotation or size exists only once their start code has run. The tests finish by reading the
 * world's log, so a warning raised while loading or stepping fails them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "tests/support/test_world.h"
#include "world/prefabs_enum.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

TEST(PrefabsFolder, EverySpawnableNameHasItsTemplate) {
    TestWorld tw;
    for (int i = 0; i < kPrefabsEnumCount; ++i) {
        const std::string& name = PrefabsEnumName(static_cast<PrefabsEnum>(i));
        SCOPED_TRACE(name);
        auto* t = Resources::Load<GameObject>("Prefabs/" + name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), name);
        EXPECT_FALSE(t->GetComponentsInChildren<Renderer>(true).empty()) << "nothing to see";
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

TEST(PrefabsFolder, LoadsInManifestOrderWithTheFlagAsElementTwelve) {
    TestWorld tw;
    auto all = Resources::LoadAll<GameObject>("Prefabs");
    // The extra one is the flag, which has no enum entry. Enum value 11 sits at index 11, while 12
    // moves to index 13. The size must hold before the indexing below.
    ASSERT_EQ(all.size(), static_cast<size_t>(kPrefabsEnumCount + 1));
    EXPECT_EQ(all[12]->name(), "Flag");
    // The spawnable names keep their enum order around it.
    for (int i = 0; i < kPrefabsEnumCount; ++i)
        EXPECT_EQ(all[static_cast<size_t>(i < 12 ? i : i + 1)]->name(),
                  PrefabsEnumName(static_cast<PrefabsEnum>(i)));
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

}  // namespace

namespace {

// The flag and the colour ball turn themselves when they start; their models stand upright.
TEST(PickupTemplates, TurnedPickupsStandUprightAndEveryTemplateLoads) {
    TestWorld tw;
    for (const char* path : {"Prefabs/Flag", "Pickups/ColorBall"}) {
        SCOPED_TRACE(path);
        auto* t = Resources::Load<GameObject>(path);
        ASSERT_NE(t, nullptr);
        GameObject* copy = Instantiate(t, Vector3::zero(), Quaternion::identity());
        tw.Step();
        Transform* model = copy->transform()->Find("Model");
        ASSERT_NE(model, nullptr);
        const Vector3 up = model->rotation() * Vector3::up();
        EXPECT_NEAR(up.y, 1, 1e-3);
        // Checking a second axis catches a model that is upright but turned about the vertical,
        // which the first check would let through.
        EXPECT_NEAR((model->rotation() * Vector3::right()).x, 1, 1e-3);
    }
    for (const char* folder : {"Pickups", "Gates"})
        EXPECT_FALSE(Resources::LoadAll<GameObject>(folder).empty());
    // The gem grows to 30 as it starts: authored at 1/30, it stands about a unit high.
    GameObject* gem =
        Instantiate(Resources::Load<GameObject>("Prefabs/ZM_Gem"), Vector3::zero(), Quaternion::identity());
    tw.Step();
    auto* box = gem->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->bounds().size().y, 0.8f, 1e-3);
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

}  // namespace
