#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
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
    ASSERT_EQ(all.size(), static_cast<size_t>(kPrefabsEnumCount + 1));
    EXPECT_EQ(all[12]->name(), "Flag");
    // The spawnable names keep their enum order around it.
    for (int i = 0; i < kPrefabsEnumCount; ++i)
        EXPECT_EQ(all[static_cast<size_t>(i < 12 ? i : i + 1)]->name(),
                  PrefabsEnumName(static_cast<PrefabsEnum>(i)));
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

}  // namespace
