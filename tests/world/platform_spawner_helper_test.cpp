/*
 * Checks the spawner helper at two levels: PickEntry alone against a table of weights and draws,
 * and whole helpers running in a TestWorld. The fixture registers templates under "Prefabs/" and
 * builds each helper inactive, so activating it is what makes it pick an entry and spawn a copy.
 * Tests then read the helper's pool, the scene's objects and the log. Later spawns need a disable
 * more than a second after the last one, which Cycle provides.
 */
#include "world/platform_spawner_helper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct PickCase {
    std::vector<int> priority;
    int r;
    // Returned unchanged when no entry matches. Most rows use 7, which is no index in their lists,
    // so a fallback can't be mistaken for a pick.
    int previous;
    int expected;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << "r=" << c.r << " weights=";
    for (int w : c.priority) *os << w << ";";
}

class PickEntryTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickEntryTest, TheLowerEntryWinsABoundaryAndNoMatchKeepsThePrevious) {
    const PickCase& c = GetParam();
    EXPECT_EQ(PlatformSpawnerHelper::PickEntry(c.priority, c.r, c.previous), c.expected);
}

// Weights add up to running totals, and the first total not below r wins. {30, 30, 40} gives 30,
// 60, 100: r = 30 picks entry 0, 31 picks 1, 61 picks 2. {40, 40} ends at 80, so 81 matches
// nothing and returns the previous 7.
INSTANTIATE_TEST_SUITE_P(Weights, PickEntryTest,
                         ::testing::Values(PickCase{{50, 50}, 0, 7, 0}, PickCase{{50, 50}, 50, 7, 0},
                                           PickCase{{50, 50}, 51, 7, 1}, PickCase{{50, 50}, 99, 7, 1},
                                           PickCase{{40, 40}, 80, 7, 1}, PickCase{{40, 40}, 81, 7, 7},
                                           PickCase{{40, 40}, 99, 1, 1}, PickCase{{30, 30, 40}, 30, 7, 0},
                                           PickCase{{30, 30, 40}, 31, 7, 1}, PickCase{{30, 30, 40}, 60, 7, 1},
                                           PickCase{{30, 30, 40}, 61, 7, 2}, PickCase{{}, 10, 3, 3}));

// Counts the objects named `name` that exist in the scene.
int Count(const std::string& name) {
    int n = 0;
    // Slots can be null, and an object already marked for destruction no longer counts as
    // existing.
    for (auto& o : World::Get().objects())
        if (o && !o->destroyRequested() && o->name() == name) ++n;
    return n;
}

class HelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a_Banana", "g_coin"})
            Resources::Provide(std::string("Prefabs/") + name, tw.world().CreateAssetObject(name));
    }

    PlatformSpawnerHelper* MakeHelper(std::vector<PrefabsEnum> entries, std::vector<int> weights) {
        GameObject* g = tw.Make("Helper");
        // Must come before AddComponent: an active object would enable the helper before its waves
        // and weights are set.
        g->SetActive(false);
        g->transform()->SetPosition(Vector3(3, -2, 0));
        // Differs from one so that a test can see the helper reset its own scale.
        g->transform()->SetLocalScale(Vector3(2, 2, 2));
        auto* h = g->AddComponent<PlatformSpawnerHelper>();
        h->waves = {Waves{std::move(entries)}};
        h->wavesSettings = {WavesSettings{std::move(weights)}};
        return h;
    }

    // Off for longer than the re-arm time, then on again.
    void Cycle(PlatformSpawnerHelper* h) {
        // The wait has to come before the disable, because the disable is where the elapsed time
        // is judged. The enable that follows then spawns again.
        tw.RunFor(1.1);
        h->gameObject()->SetActive(false);
        h->gameObject()->SetActive(true);
    }

    TestWorld tw;
};

TEST_F(HelperTest, TheFirstSpawnTakesTheHelpersPoseAndScaleOne) {
    PlatformSpawnerHelper* h = MakeHelper({PrefabsEnum::g_coin}, {100});
    h->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    h->gameObject()->SetActive(true);
    EXPECT_TRUE(h->instantiated);
    EXPECT_EQ(h->transform()->localScale(), Vector3::one());
    ASSERT_EQ(h->pool.size(), 1u);
    GameObject* coin = h->pool[0].get();
    EXPECT_EQ(coin->name(), "g_coin");
    EXPECT_EQ(coin->transform()->parent(), h->transform());
    EXPECT_NEAR(coin->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(coin->transform()->rotation(), h->transform()->rotation()), 0.0f, 0.01f);
}

TEST_F(HelperTest, ItReArmsOnlyWhenDisabledMoreThanASecondAfterItsSpawn) {
    PlatformSpawnerHelper* h = MakeHelper({PrefabsEnum::g_coin}, {100});
    h->gameObject()->SetActive(true);
    tw.RunFor(0.5);
    h->gameObject()->SetActive(false);
    // Only half a second has passed, so the flag stays set and the next enable makes no second
    // copy.
    EXPECT_TRUE(h->instantiated);
    h->gameObject()->SetActive(true);
    // Still armed-out: the coin stays hidden with its helper's last state.
    EXPECT_EQ(h->pool.size(), 1u);

    Cycle(h);
    EXPECT_EQ(h->pool.size(), 1u);
    EXPECT_TRUE(h->pool[0]->activeSelf());
    // The re-armed helper found its old coin by name and showed it again instead of creating
    // another.
    EXPECT_EQ(Count("g_coin"), 1);
}

TEST_F(HelperTest, AHelperReusesItsCopiesByName) {
    // Totals are 100 and 100, so draws up to 100 stop at entry 0. With {-1, 101} they become -1
    // and 100: even a draw of 0 passes entry 0 and lands on entry 1.
    PlatformSpawnerHelper* h = MakeHelper({PrefabsEnum::a_Banana, PrefabsEnum::g_coin}, {100, 0});
    h->gameObject()->SetActive(true);
    ASSERT_EQ(h->pool.size(), 1u);
    // A negative weight keeps entry 0 out of reach of every draw.
    h->wavesSettings[0].priority = {-1, 101};
    Cycle(h);
    ASSERT_EQ(h->pool.size(), 2u);
    GameObject* banana = h->pool[0].get();
    GameObject* coin = h->pool[1].get();
    EXPECT_EQ(coin->name(), "g_coin");
    // A later copy is not turned with the helper.
    EXPECT_NEAR(Quaternion::Angle(coin->transform()->rotation(), Quaternion::identity()), 0.0f, 0.01f);

    h->wavesSettings[0].priority = {100, 0};
    Cycle(h);
    // Switching entries hides the other copy but keeps it in the pool, so going back and forth
    // never grows the pool past two.
    EXPECT_TRUE(banana->activeSelf());
    EXPECT_FALSE(coin->activeSelf());
    h->wavesSettings[0].priority = {-1, 101};
    Cycle(h);
    EXPECT_FALSE(banana->activeSelf());
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(h->pool.size(), 2u);
    EXPECT_EQ(Count("g_coin") + Count("a_Banana"), 2);
}

TEST_F(HelperTest, FewerEntriesThanWeightsPickEntryZero) {
    // These weights select index 1, which the single-entry list doesn't have, so the helper falls
    // back to 0.
    PlatformSpawnerHelper* h = MakeHelper({PrefabsEnum::g_coin}, {-1, 101});
    h->gameObject()->SetActive(true);
    ASSERT_EQ(h->pool.size(), 1u);
    EXPECT_EQ(h->currentEnemy, 0);
    EXPECT_EQ(h->pool[0]->name(), "g_coin");
}

TEST_F(HelperTest, MissingWavesOrWeightsSpawnNothing) {
    PlatformSpawnerHelper* none = MakeHelper({}, {});
    // MakeHelper still adds one wave with an empty entry list. Clearing covers having no wave at
    // all; the noEntries case below covers the empty list.
    none->waves.clear();
    none->gameObject()->SetActive(true);
    EXPECT_TRUE(none->pool.empty());

    PlatformSpawnerHelper* noWeights = MakeHelper({PrefabsEnum::g_coin}, {});
    noWeights->wavesSettings.clear();
    noWeights->gameObject()->SetActive(true);
    EXPECT_TRUE(noWeights->pool.empty());

    PlatformSpawnerHelper* noEntries = MakeHelper({}, {100});
    noEntries->gameObject()->SetActive(true);
    EXPECT_TRUE(noEntries->pool.empty());
    EXPECT_TRUE(tw.log().Contains("no wave entries or weights", LogLevel::Warning));
}

TEST_F(HelperTest, AMissingTemplateIsReportedAndNothingIsMade) {
    // A value past the list names no template.
    PlatformSpawnerHelper* h = MakeHelper({static_cast<PrefabsEnum>(99)}, {100});
    h->gameObject()->SetActive(true);
    EXPECT_TRUE(h->pool.empty());
    EXPECT_TRUE(tw.log().Contains("no template \"Prefabs/\"", LogLevel::Warning));
}

// A spawned object that destroys its helper (and adds another) while it is being enabled.
class DestroysHelperOnEnable : public Component {
public:
    void OnEnable() override {
        Transform* parent = transform()->parent();
        // Without a parent there is no helper to destroy, as with the template itself.
        if (!parent) return;
        GameObject* other = GameObject::Create("AddedHelper");
        auto* h = other->AddComponent<PlatformSpawnerHelper>();
        (void)h;
        // Destroy is deferred, while DestroyImmediate removes the component at once, so the helper
        // is already gone when control returns to its own enabling code.
        Destroy(parent->gameObject());
        DestroyImmediate(parent->GetComponent<PlatformSpawnerHelper>());
    }
};
// Initialised at program start, so the type is registered before a test adds the component.
const auto kDestroysHelperType = ComponentType<DestroysHelperOnEnable>("DestroysHelperOnEnable");

TEST_F(HelperTest, ACopyThatDestroysItsHelperWhileEnablingDoesNoHarm) {
    GameObject* evil = tw.world().CreateAssetObject("ZT_Key");
    evil->AddComponent<DestroysHelperOnEnable>();
    Resources::Provide("Prefabs/ZT_Key", evil);
    PlatformSpawnerHelper* h = MakeHelper({PrefabsEnum::ZT_Key}, {100});
    // Taken before activation, since h dangles afterwards. The Ref turns false once the component
    // is destroyed.
    Ref<PlatformSpawnerHelper> ref(h);
    h->gameObject()->SetActive(true);
    EXPECT_FALSE(ref);
    // Lets the deferred destruction of the helper's object finish and gives the added helper some
    // frames to run.
    tw.StepFrames(2);
    EXPECT_EQ(Count("Helper"), 0);
    EXPECT_EQ(Count("AddedHelper"), 1);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
