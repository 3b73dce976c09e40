// The shipped levels: every cluster template is what the level builder makes of its CSV grid, the
// levels chain their clusters with gaps one jump clears, and in the gameplay scene a level's
// clusters spawn ahead of the herd and scroll under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/storage/player_prefs.h"
#include "run/final_level_trigger.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "tests/support/test_world.h"
#include "world/cluster_elements.h"
#include "world/distance_spawner.h"
#include "world/final_platform_script.h"
#include "world/gem_script.h"
#include "world/level_generator.h"
#include "world/level_prefab.h"
#include "world/moving_object.h"
#include "world/moving_parts.h"
#include "world/opening_cluster.h"
#include "world/platform_spawner_helper.h"
#include "world/simple_object_pooler.h"
#include "world/timer_control.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

constexpr int kLevels = 80;
// Level 0 stands for the endless level.
std::string LevelName(int n) {
    return n == 0 ? std::string("Endless") : std::to_string(n);
}
constexpr float kCell = 1.4f;
// One jump covers about 7 units at run speed 10; the herd's back rows jump from up to 3 units
// behind the leader, who jumps about 0.8 before the edge. The flipped herd runs under the
// ceiling, whose underside is 5.6 above the ground.
constexpr float kWidestGap = 2.8f + 1e-3f;
constexpr float kShortestGround = 8 * kCell - 1e-3f;
constexpr float kCeiling = 5.6f;

std::string StripClone(std::string name) {
    const size_t p = name.find('(');
    return p == std::string::npos ? name : name.substr(0, p);
}

struct Leaf {
    std::string group, name;
    Vector3 at;
    int wave = -1;
};

// The leaves of a cluster by group, positions relative to `origin`.
std::vector<Leaf> Leaves(GameObject* cluster, const Vector3& origin) {
    std::vector<Leaf> out;
    auto* groups = cluster->GetComponent<ClusterElements>();
    const std::pair<const char*, Ref<Transform> ClusterElements::*> kGroups[] = {
        {"Geometry", &ClusterElements::Geometry}, {"Hazards", &ClusterElements::Hazards},
        {"Coins", &ClusterElements::Coins},       {"Matchers", &ClusterElements::Matchers},
        {"PowerUps", &ClusterElements::PowerUps}, {"Decoration", &ClusterElements::Decoration}};
    for (const auto& [name, member] : kGroups) {
        Transform* g = (groups->*member).get();
        if (!g) continue;
        for (Transform* child : g->children()) {
            Leaf leaf{name, StripClone(child->gameObject()->name()), child->position() - origin};
            if (auto* h = child->gameObject()->GetComponent<PlatformSpawnerHelper>())
                if (!h->waves.empty() && !h->waves[0].wave.empty())
                    leaf.wave = static_cast<int>(h->waves[0].wave[0]);
            out.push_back(leaf);
        }
    }
    return out;
}

std::vector<std::string> ClusterPaths(GameObject* level) {
    std::vector<std::string> out;
    for (auto* pool : level->GetComponentsInChildren<SimpleObjectPooler>(true))
        for (const auto& t : pool->GameObjectsToPool)
            if (t && t->name().rfind("TB_LV", 0) == 0) out.push_back(t->name());
    return out;
}

class LevelContent : public ::testing::TestWithParam<int> {};

TEST_P(LevelContent, EveryClusterIsWhatTheBuilderMakesOfItsGrid) {
    const int n = GetParam();
    TestWorld tw;
    auto* level = Resources::Load<GameObject>(Str("Levels/Level_", LevelName(n)));
    ASSERT_NE(level, nullptr) << tw.log().Dump();
    auto* setup = Resources::Load<GameObject>("Levels/TB_LevelGenerator");
    ASSERT_NE(setup, nullptr) << tw.log().Dump();
    const auto paths = ClusterPaths(level);
    ASSERT_GE(paths.size(), 6u);
    for (const std::string& name : paths) {
        SCOPED_TRACE(name);
        const std::string path = Str("Levels/Level_", LevelName(n), "_Clusters/", name);
        auto* csv = Resources::Load<TextAsset>(path);
        auto* shipped = Resources::Load<GameObject>(path);
        ASSERT_TRUE(csv && shipped);

        GameObject* gen = Instantiate(setup);
        auto* builder = gen->GetComponent<LevelGenerator>();
        builder->SetEnabled(false);
        builder->levelTemplate = Ref<TextAsset>(csv);
        builder->readLevel();
        GameObject* built = GameObject::Find("TB_LVX_ClusterX.1");
        ASSERT_NE(built, nullptr) << tw.log().Dump();

        const Vector3 size = built->GetComponent<BoxCollider>()->size;
        EXPECT_LT((shipped->GetComponent<BoxCollider>()->size - size).Magnitude(), 1e-3f);
        // The template's pivot sits on the centre of its collider span, half a cell right of the
        // open cell; the builder's sits on the mean of its groups.
        const Vector3 openCell(0, built->transform()->position().y, 0);
        const Vector3 pivot(kCell / 2 + size.x / 2, openCell.y, 0);
        auto expected = Leaves(built, openCell);
        GameObject* copy = Instantiate(shipped, pivot, Quaternion::identity());
        auto actual = Leaves(copy, openCell);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(expected[k].name);
            EXPECT_EQ(actual[k].group, expected[k].group);
            EXPECT_EQ(actual[k].name, expected[k].name);
            EXPECT_LT((actual[k].at - expected[k].at).Magnitude(), 1e-3f);
            EXPECT_EQ(actual[k].wave, expected[k].wave);
        }
        DestroyImmediate(gen);
        DestroyImmediate(built);
        DestroyImmediate(copy);
    }
}

TEST_P(LevelContent, TheChainHasGroundUnderTheHerdAndGapsOneJumpClears) {
    const int n = GetParam();
    TestWorld tw;
    auto* level = Resources::Load<GameObject>(Str("Levels/Level_", LevelName(n)));
    ASSERT_NE(level, nullptr) << tw.log().Dump();
    auto* prefab = level->GetComponent<LevelPrefab>();
    ASSERT_NE(prefab, nullptr);
    ASSERT_TRUE(prefab->spawners && prefab->timerControl);
    const TimerControl& timeline = *prefab->timerControl;
    // One spawner takes the level's clusters in turn and ends with the end platform, which
    // switches it off: it is the level spawner.
    ASSERT_EQ(timeline.platformSpawners.size(), 1u);
    ASSERT_EQ(timeline.secondsForPlatformSpawner, std::vector<int>{0});
    EXPECT_TRUE(timeline.platformSpawners.front()->CompareTag("firstSpawner"));
    auto* levelSpawner = level->GetComponentInChildren<DistanceSpawner>(true);
    ASSERT_NE(levelSpawner, nullptr);
    EXPECT_EQ(levelSpawner->gameObject(), timeline.platformSpawners.front().get());
    auto* spawner = levelSpawner;
    auto* pool = levelSpawner->GetComponent<SimpleObjectPooler>();
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->randomSpawning);
    EXPECT_FALSE(pool->PoolCanExpand);
    EXPECT_EQ(pool->PoolSize, static_cast<int>(pool->GameObjectsToPool.size()));
    ASSERT_FALSE(pool->GameObjectsToPool.empty());
    ASSERT_TRUE(pool->GameObjectsToPool.back());
    // The endless level takes its clusters in turn for ever.
    if (n == 0) {
        EXPECT_NE(pool->GameObjectsToPool.back()->name(), "TB_FinalPlatform");
    } else {
        EXPECT_EQ(pool->GameObjectsToPool.back()->name(), "TB_FinalPlatform");
    }
    EXPECT_LE(spawner->MaximumGap.x, kWidestGap);
    EXPECT_GE(spawner->MinimumGap.x, 1.0f);

    const int ground = LayerMask::NameToLayer("Ground");
    for (const auto& t : pool->GameObjectsToPool) {
        ASSERT_TRUE(t);
        SCOPED_TRACE(t->name());
        // Placed at the spawner, its ground tops out at y = 0 (or, for a ceiling, its underside
        // is at the ceiling's height), and together they fill its collider span.
        GameObject* copy = Instantiate(t.get(), spawner->transform()->position(), Quaternion::identity());
        const Bounds span = copy->GetComponent<BoxCollider>()->bounds();
        std::vector<std::pair<float, float>> runs;
        for (auto* c : copy->GetComponentsInChildren<BoxCollider>(true)) {
            if (c->gameObject()->layer() != ground) continue;
            const Bounds b = c->bounds();
            // A deck circling under a pit stays below the ground all the way round.
            if (auto* around = c->GetComponentInParent<PlatformsAround>(); around && around->center) {
                const Vector3 centre = around->center->transform()->position();
                const float radius = (c->transform()->position() - centre).Magnitude();
                EXPECT_LE(centre.y + radius + b.extents.y, -0.3f) << c->gameObject()->name();
                continue;
            }
            const bool floor = std::abs(b.max().y) < 0.03f, ceiling = std::abs(b.min().y - kCeiling) < 0.03f;
            EXPECT_TRUE(floor || ceiling)
                << c->gameObject()->name() << " from " << b.min().y << " to " << b.max().y;
            runs.emplace_back(b.min().x, b.max().x);
        }
        std::sort(runs.begin(), runs.end());
        ASSERT_FALSE(runs.empty());
        EXPECT_NEAR(runs.front().first, span.min().x, 1e-3f);
        EXPECT_GE(runs.back().second, span.max().x - 1e-3f);
        // Merge touching pieces into stretches of ground.
        std::vector<std::pair<float, float>> stretches{runs.front()};
        for (size_t k = 1; k < runs.size(); ++k) {
            if (runs[k].first <= stretches.back().second + 1e-3f)
                stretches.back().second = std::max(stretches.back().second, runs[k].second);
            else
                stretches.push_back(runs[k]);
        }
        for (size_t k = 0; k < stretches.size(); ++k) {
            EXPECT_GE(stretches[k].second - stretches[k].first, kShortestGround);
            if (k > 0) {
                EXPECT_LE(stretches[k].first - stretches[k - 1].second, kWidestGap);
            }
        }
        DestroyImmediate(copy);
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_P(LevelContent, InTheGameplaySceneTheClustersSpawnAheadAndScrollUnderTheHerd) {
    const int n = GetParam();
    TestWorld tw;
    if (n == 0)
        PlayerPrefs::SetInt("Endless", 1);
    else
        PlayerPrefs::SetInt("Level", n);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.RunFor(1.0);
    LevelManager* level = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->level);
    EXPECT_EQ(level->level->name(), Str("Level_", LevelName(n), "(Clone)"));
    ASSERT_FALSE(level->activePlatforms.empty()) << "the intro chain spawned nothing\n" << tw.log().Dump();
    level->StartLevel();

    const std::string prefix = Str("TB_LV", LevelName(n), "_Cluster");
    auto clusters = [&] {
        std::vector<GameObject*> out;
        for (auto& o : tw.world().objects())
            if (o && o->activeInHierarchy() && o->name().rfind(prefix, 0) == 0) out.push_back(o.get());
        return out;
    };
    ASSERT_TRUE(tw.RunUntil([&] { return !clusters().empty(); }, 10.0)) << tw.log().Dump();
    GameObject* first = clusters().front();
    const float spawnedAt = first->transform()->position().x;
    EXPECT_GT(spawnedAt, 20.0f);
    // It reaches the herd and passes under it.
    ASSERT_TRUE(tw.RunUntil([&] { return first->transform()->position().x < 0; }, 10.0))
        << "spawned at " << spawnedAt << ", now at " << first->transform()->position().x;
    EXPECT_GT(clusters().size(), 1u);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_P(LevelContent, EveryLevelOffersAMatchOfFruits) {
    const int n = GetParam();
    TestWorld tw;
    auto* level = Resources::Load<GameObject>(Str("Levels/Level_", LevelName(n)));
    ASSERT_NE(level, nullptr);
    int matches = 0;
    for (const std::string& name : ClusterPaths(level)) {
        auto* cluster = Resources::Load<GameObject>(Str("Levels/Level_", LevelName(n), "_Clusters/", name));
        ASSERT_NE(cluster, nullptr);
        std::map<int, int> kinds;
        for (const Leaf& leaf : Leaves(cluster, Vector3::zero()))
            if (leaf.group == "Matchers") ++kinds[leaf.wave];
        for (const auto& [kind, count] : kinds) matches += count / 3;
    }
    EXPECT_GE(matches, 3);
}

// Three gems of three kinds in a level from level 3 on (the first two hold the final gem only),
// none in the endless level, and the final gem in the level's last cluster.
TEST_P(LevelContent, GemsOfEachKindAreWhereTheRulesPutThem) {
    const int n = GetParam();
    TestWorld tw;
    auto* level = Resources::Load<GameObject>(Str("Levels/Level_", LevelName(n)));
    ASSERT_NE(level, nullptr);
    const auto paths = ClusterPaths(level);
    std::map<std::string, int> gems;
    std::string lastWithFinal;
    for (const std::string& name : paths) {
        auto* cluster = Resources::Load<GameObject>(Str("Levels/Level_", LevelName(n), "_Clusters/", name));
        ASSERT_NE(cluster, nullptr);
        for (const Leaf& leaf : Leaves(cluster, Vector3::zero()))
            if (leaf.name.rfind("Gem_", 0) == 0) {
                ++gems[leaf.name];
                if (leaf.name == "Gem_Final") lastWithFinal = name;
            }
    }
    if (n == 0) {
        EXPECT_TRUE(gems.empty());
        return;
    }
    EXPECT_EQ(gems["Gem_Final"], 1);
    EXPECT_EQ(lastWithFinal, paths.back());
    const int inLevel = n >= 3 ? 1 : 0;
    EXPECT_EQ(gems["Gem_InLevel1"], inLevel);
    EXPECT_EQ(gems["Gem_InLevel2"], inLevel);
    // Each gem's kind is set on the gem itself.
    auto* final = Resources::Load<GameObject>("Platforms/Gems/Gem_Final");
    ASSERT_NE(final, nullptr);
    auto* gem = final->GetComponentInChildren<GemScript>(true);
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->FinalGem);
}

// The platforms every level shares: the intro cluster with its start sign, the end platform.
TEST(SharedPlatforms, TheIntroAndTheEndHaveWhatTheRunNeeds) {
    TestWorld tw;
    auto* intro = Resources::Load<GameObject>("Platforms/TB_IntroCluster");
    ASSERT_NE(intro, nullptr) << tw.log().Dump();
    auto* opening = intro->GetComponent<OpeningCluster>();
    ASSERT_TRUE(opening && opening->startSign);
    EXPECT_FALSE(opening->startSign->activeSelf());

    auto* end = Resources::Load<GameObject>("Platforms/TB_FinalPlatform");
    ASSERT_NE(end, nullptr) << tw.log().Dump();
    auto* finish = end->GetComponentInChildren<FinalLevelTrigger>(true);
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->thisCluster);
    EXPECT_EQ(finish->thisCluster->gameObject(), end);
    EXPECT_EQ(finish->confettis.size(), 4u);
    for (const auto& c : finish->confettis) EXPECT_TRUE(c);
    EXPECT_TRUE(finish->celebrationCamera);
    EXPECT_TRUE(finish->blackFontMaterial);
    // An invulnerable leader smashes what is not on "Ground" or "Switch".
    EXPECT_EQ(finish->gameObject()->layer(), LayerMask::NameToLayer("Switch"));
    auto* finishBox = finish->GetComponent<BoxCollider>();
    ASSERT_NE(finishBox, nullptr);
    EXPECT_TRUE(finishBox->isTrigger);
    auto* look = end->GetComponentInChildren<FinalPlatformScript>(true);
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->mat.size(), 3u);
    ASSERT_EQ(look->decoratives.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(look->mat[k]);
        ASSERT_TRUE(look->decoratives[k]);
        EXPECT_FALSE(look->decoratives[k]->activeSelf());
    }

    const int groundLayer = LayerMask::NameToLayer("Ground");
    for (GameObject* t : {intro, end}) {
        SCOPED_TRACE(t->name());
        EXPECT_TRUE(t->CompareTag("Cluster"));
        ASSERT_NE(t->GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(t->GetComponent<BoxCollider>()->isTrigger);
        for (auto* c : t->GetComponentsInChildren<Collider>(true)) {
            // The ground ray must not stop on a trigger.
            if (c->isTrigger) {
                EXPECT_NE(c->gameObject()->layer(), groundLayer) << c->gameObject()->name();
            }
        }
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelContent, ::testing::Range(0, kLevels + 1),
                         [](const auto& info) { return "Level_" + LevelName(info.param); });

}  // namespace
