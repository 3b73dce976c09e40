/*
 * Checks that a level's environment decides the look of its platforms and that an end platform
 * finds its level. Each environment test builds objects in a fresh TestWorld, fills in the public
 * fields, steps once so the components can act on them, and then reads the result. Those tests run
 * for three Env values. The remaining ones cover an end platform outside the level, one with no
 * level around, and the start sign, which needs no step.
 */
#include "world/level_prefab.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/test_world.h"
#include "world/final_platform_script.h"
#include "world/opening_cluster.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class EnvironmentTest : public ::testing::TestWithParam<Env> {};

TEST_P(EnvironmentTest, TheSharedPlatformMaterialTakesTheEnvironmentsTexture) {
    TestWorld tw;
    auto* prefab = tw.Make("Level")->AddComponent<LevelPrefab>();
    // Assigned after AddComponent but before the first step, so the prefab must not settle its
    // texture while it is being added.
    prefab->environment = GetParam();
    tw.Step();
    ASSERT_TRUE(prefab->platformsMat) << tw.log().Dump();
    EXPECT_EQ(prefab->platformsMat.get(), Resources::Load<Material>("PlatformsTextures/PlatformsMaterial"));
    ASSERT_NE(prefab->platformsMat->mainTexture(), nullptr);
    EXPECT_EQ(prefab->platformsMat->mainTexture(),
              Resources::Load<Texture2D>(std::string("PlatformsTextures/") + EnvName(GetParam())));
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

TEST_P(EnvironmentTest, TheEndPlatformTakesTheEnvironmentsMaterialAndDecoration) {
    TestWorld tw;
    auto* prefab = tw.Make("Level")->AddComponent<LevelPrefab>();
    prefab->environment = GetParam();
    GameObject* end = tw.Make("End", prefab->gameObject());
    auto* renderer = end->AddComponent<MeshRenderer>();
    auto* script = end->AddComponent<FinalPlatformScript>();
    // The vector owns the materials and the script is given plain pointers to them, so it has to
    // live until the last check.
    std::vector<std::unique_ptr<Material>> mats;
    for (int k = 0; k < 3; ++k) {
        mats.push_back(std::make_unique<Material>());
        script->mat.emplace_back(mats.back().get());
        GameObject* deco = tw.Make("Deco", end);
        deco->SetActive(false);
        script->decoratives.emplace_back(deco);
    }
    tw.Step();
    // Materials and decorations share one index. For Env::Grass it is 1, so the renderer shows
    // mats[1] and decoratives[1] alone is active.
    const size_t expected = GetParam() == Env::Snow ? 2 : GetParam() == Env::Grass ? 1 : 0;
    EXPECT_EQ(script->level.get(), prefab);
    EXPECT_EQ(renderer->sharedMaterial(), mats[expected].get());
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(script->decoratives[k]->activeSelf(), k == expected) << k;
}

INSTANTIATE_TEST_SUITE_P(Envs, EnvironmentTest, ::testing::Values(Env::Snow, Env::Grass, Env::Cheese),
                         [](const ::testing::TestParamInfo<Env>& info) {
                             // Test names must be unique and free of spaces or punctuation, so
                             // EnvName has to return such a word for each value listed.
                             return std::string(EnvName(info.param));
                         });

TEST(FinalPlatformScript, AnEndPlatformOutsideTheLevelFindsTheScenesLevel) {
    TestWorld tw;
    auto* prefab = tw.Make("Level")->AddComponent<LevelPrefab>();
    prefab->environment = Env::Grass;
    // Made without a parent, so the level cannot be found by walking up from the end platform.
    auto* script = tw.Make("End")->AddComponent<FinalPlatformScript>();
    tw.Step();
    EXPECT_EQ(script->level.get(), prefab);
}

TEST(FinalPlatformScript, WithoutALevelTheEndPlatformKeepsItsLook) {
    TestWorld tw;
    auto* script = tw.Make("End")->AddComponent<FinalPlatformScript>();
    tw.Step();
    EXPECT_FALSE(script->level);
    EXPECT_TRUE(tw.log().Contains("no LevelPrefab", LogLevel::Warning));
}

TEST(OpeningCluster, ShowStartSignShowsTheSign) {
    TestWorld tw;
    auto* opening = tw.Make("Opening")->AddComponent<OpeningCluster>();
    opening->ShowStartSign();  // without a sign: nothing
    GameObject* sign = tw.Make("Sign", opening->gameObject());
    sign->SetActive(false);
    opening->startSign = Ref<GameObject>(sign);
    opening->ShowStartSign();
    EXPECT_TRUE(sign->activeSelf());
}

}  // namespace
