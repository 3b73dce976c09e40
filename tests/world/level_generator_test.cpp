/*
 * Builds small CSV grids with LevelGenerator in a bare test world and checks the clusters that
 * come out: count, names, collider size, group contents and positions. A fixture supplies the
 * cluster template, five numbered level objects and a few loadable prefabs; each test writes a
 * grid, calls readLevel and finds the results by name in the world. In a grid, 88 opens a cluster,
 * 89 closes it, and other integers index the object list. Column c and row r, counted from 0, map
 * to x = 1.4 * c and y = -1.4 * r. Further tests cover helper objects, objects destroyed in
 * mid-build, and the pivot centring on its own.
 */
#include "world/level_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "tests/support/test_world.h"
#include "world/cluster_elements.h"
#include "world/platform_spawner_helper.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Positions are float multiples of 1.4 and means of them, so they are compared within a tolerance
// instead of exactly.
constexpr float kTol = 1e-4f;

// Creates the child as an asset object, like its parent, so that the pair serves as a template to
// copy from. Passing false to SetParent keeps the local pose instead of the world pose.
GameObject* TemplateChild(TestWorld& tw, GameObject* parent, const std::string& name) {
    GameObject* g = tw.world().CreateAssetObject(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
}

// Tests change the generator after Generator returns it and before readLevel runs, so helpers are
// switched on per test and the default is direct placement.
class LevelGeneratorTest : public ::testing::Test {
protected:
    // The six groups are bound to ClusterElements here because the tests reach them through that
    // component. A group left unbound would make Group return null and crash the test that uses
    // it.
    void SetUp() override {
        clusterBase = tw.world().CreateAssetObject("ClusterBase");
        clusterBase->AddComponent<BoxCollider>()->isTrigger = true;
        auto* groups = clusterBase->AddComponent<ClusterElements>();
        groups->Geometry = Ref<Transform>(TemplateChild(tw, clusterBase, "Geometry")->transform());
        groups->Hazards = Ref<Transform>(TemplateChild(tw, clusterBase, "Hazards")->transform());
        groups->Coins = Ref<Transform>(TemplateChild(tw, clusterBase, "Coins")->transform());
        groups->Matchers = Ref<Transform>(TemplateChild(tw, clusterBase, "Matchers")->transform());
        groups->PowerUps = Ref<Transform>(TemplateChild(tw, clusterBase, "PowerUps")->transform());
        groups->Decoration = Ref<Transform>(TemplateChild(tw, clusterBase, "Decoration")->transform());

        // 0 geometry, 1 a coin, 2 geometry, 3 a hazard, 4 a decoration.
        for (const char* name : {"Block", "Coin", "Ground", "Hazard_Tire", "Decoration_Bush"})
            objects.push_back(tw.world().CreateAssetObject(name));
        // Names match the PrefabsEnum entries used below, since a helper turns its entry into a
        // path under "Prefabs/". An entry used in a test without a prefab provided here must be
        // provided by that test, as ZT_Key is.
        for (const char* name : {"g_coin", "a_Banana", "j_Hazard_Tire", "ZB_props_TreeA"})
            Resources::Provide(std::string("Prefabs/") + name, tw.world().CreateAssetObject(name));
    }

    // One wave with one entry leaves a single possible spawn, so the pool contents can be asserted
    // by name. The active flag matters: a copy of an active template spawns at once with the
    // template's own entry, while a copy of an inactive one waits until it is enabled.
    GameObject* Helper(const std::string& name, PrefabsEnum entry, bool active = true) {
        GameObject* h = tw.world().CreateAssetObject(name);
        auto* helper = h->AddComponent<PlatformSpawnerHelper>();
        helper->waves = {Waves{{entry}}};
        helper->wavesSettings = {WavesSettings{{100}}};
        h->SetActive(active);
        return h;
    }

    // Returns a disabled generator that is fully wired but has built nothing. The caller either
    // calls readLevel directly or enables the component and steps the world.
    LevelGenerator* Generator(const std::string& csv) {
        texts.push_back(std::make_unique<TextAsset>(csv));
        texts.back()->SetName("test_level");
        auto* gen = tw.Make("Generator")->AddComponent<LevelGenerator>();
        // Built by hand below; the start step is tested on its own.
        gen->SetEnabled(false);
        gen->levelTemplate = Ref<TextAsset>(texts.back().get());
        gen->clusterBase = Ref<GameObject>(clusterBase);
        for (GameObject* o : objects) gen->levelObjects.emplace_back(o);
        // Indexed by the same object number as levelObjects: a cell holding 1 places Coin
        // directly, or hands g_coin to its helper when useHelpers is on. Keep both lists in the
        // same order.
        gen->levelHelpers = {PrefabsEnum::a_Banana, PrefabsEnum::g_coin, PrefabsEnum::a_Banana,
                             PrefabsEnum::j_Hazard_Tire, PrefabsEnum::ZB_props_TreeA};
        return gen;
    }

    // Finds clusters by name prefix across the whole world, in the world's object order, which the
    // tests rely on when they take index 0 as the first one built. Empty slots and objects already
    // marked for destruction are left out, so a cluster removed during a build isn't counted.
    static std::vector<GameObject*> Clusters() {
        std::vector<GameObject*> out;
        for (auto& o : World::Get().objects())
            if (o && !o->destroyRequested() && o->name().rfind("TB_LVX_ClusterX.", 0) == 0)
                out.push_back(o.get());
        return out;
    }

    // Takes a pointer to member so that one function serves all six groups. The object must carry
    // ClusterElements; there is no null check.
    static Transform* Group(GameObject* cluster, Ref<Transform> ClusterElements::*group) {
        return (cluster->GetComponent<ClusterElements>()->*group).get();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TestWorld tw;
    GameObject* clusterBase = nullptr;
    // The position in this list is the number a CSV cell uses, so inserting an entry anywhere but
    // at the end changes what the grids mean.
    std::vector<GameObject*> objects;
    // Owns the CSV assets that generators refer to. Holding them by unique_ptr keeps each address
    // stable when the vector grows.
    std::vector<std::unique_ptr<TextAsset>> texts;
};

// The open marker is in column 0 and the close marker in column 4, so the width is 4 * 1.4 = 5.6.
// The three 2s stand in row 1, columns 1 to 3, which gives x = 1.4, 2.8, 4.2 and y = -1.4.
TEST_F(LevelGeneratorTest, TheWorkedExampleBuildsOneSizedCentredCluster) {
    LevelGenerator* gen = Generator("88,,,,89\n,2,2,2");
    gen->readLevel();
    EXPECT_EQ(gen->re, 2);
    // The second line has only four cells; the count follows the longer first line.
    EXPECT_EQ(gen->co, 5);

    auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 1u);
    GameObject* cluster = clusters[0];
    EXPECT_EQ(cluster->name(), "TB_LVX_ClusterX.1");
    const Vector3 size = cluster->GetComponent<BoxCollider>()->size;
    EXPECT_NEAR(size.x, 5.6f, kTol);
    EXPECT_NEAR(size.y, 1.0f, kTol);
    EXPECT_NEAR(size.z, 15.5f, kTol);

    Transform* geometry = Group(cluster, &ClusterElements::Geometry);
    ASSERT_EQ(geometry->childCount(), 3);
    const float xs[] = {1.4f, 2.8f, 4.2f};
    for (int k = 0; k < 3; ++k) {
        const Vector3 p = geometry->GetChild(k)->position();
        EXPECT_NEAR(p.x, xs[k], kTol);
        EXPECT_NEAR(p.y, -1.4f, kTol);
        EXPECT_NEAR(p.z, 0.0f, kTol);
        EXPECT_EQ(geometry->GetChild(k)->gameObject()->name(), "Ground(Clone)");
    }
    // The geometry group sits on its children's mean; the empty groups at x = 0, all at the
    // cluster's height; the root on the mean of its six groups.
    EXPECT_NEAR(geometry->position().x, 2.8f, kTol);
    EXPECT_NEAR(Group(cluster, &ClusterElements::Hazards)->position().x, 0.0f, kTol);
    EXPECT_NEAR(Group(cluster, &ClusterElements::Hazards)->position().y, 0.0f, kTol);
    // Only the geometry group is away from zero, so the mean is (2.8 + 5 * 0) / 6, about 0.467.
    // The root's pivot is therefore not the middle of the collider span.
    EXPECT_NEAR(cluster->transform()->position().x, 2.8f / 6.0f, kTol);
    EXPECT_EQ(cluster->transform()->childCount(), 6);
    // The markers name objects 88 and 89, which this level does not have.
    EXPECT_TRUE(tw.log().Contains("LVL_GEN --> No level object 88 found"));
    // Markers go through the object lookup like other cells, so these messages appear in a correct
    // build and must not be read as a failure.
    EXPECT_TRUE(tw.log().Contains("LVL_GEN --> No level object 89 found"));
}

// The scan goes down each column before moving right. The close marker at row 1, column 2 ends the
// collider span of cluster 1 but not its ownership, which is why the object in column 3 still
// joins it.
TEST_F(LevelGeneratorTest, ClustersAreNumberedInColumnOrderAndOwnEveryCellUntilTheNextOpen) {
    // Cluster 1 opens at row 1, column 0; cluster 2 at row 2, column 3. The object at row 0,
    // column 3 is met before cluster 2's open cell, so it belongs to cluster 1.
    LevelGenerator* gen = Generator(
        ",,,2,,\n"
        "88,2,89,,,\n"
        ",,,88,2,89");
    gen->readLevel();
    auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0]->name(), "TB_LVX_ClusterX.1");
    EXPECT_EQ(clusters[1]->name(), "TB_LVX_ClusterX.2");
    Transform* first = Group(clusters[0], &ClusterElements::Geometry);
    Transform* second = Group(clusters[1], &ClusterElements::Geometry);
    ASSERT_EQ(first->childCount(), 2);
    // Column 3, row 0: x = 3 * 1.4 = 4.2 and y = 0, above the row where its cluster opened.
    EXPECT_NEAR(first->GetChild(1)->position().x, 4.2f, kTol);
    EXPECT_NEAR(first->GetChild(1)->position().y, 0.0f, kTol);
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_NEAR(second->GetChild(0)->position().x, 5.6f, kTol);
    EXPECT_NEAR(second->GetChild(0)->position().y, -2.8f, kTol);
    // Each cluster's groups sit at its own open row's height.
    EXPECT_NEAR(first->position().y, -1.4f, kTol);
    EXPECT_NEAR(second->position().y, -2.8f, kTol);
    // Opened in column 3 and closed in column 5: 2 * 1.4 = 2.8.
    EXPECT_NEAR(clusters[1]->GetComponent<BoxCollider>()->size.x, 2.8f, kTol);
}

// One cell of each kind in a single row: 1 is Coin, 3 is Hazard_Tire, 4 is Decoration_Bush and 0
// is Block, which lands in Geometry. A count of 1 in each group shows that none was misfiled or
// placed twice.
TEST_F(LevelGeneratorTest, ObjectsGoToTheGroupTheirNameChooses) {
    LevelGenerator* gen = Generator("88,1,3,4,0,89");
    gen->readLevel();
    auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(Group(clusters[0], &ClusterElements::Coins)->childCount(), 1);
    EXPECT_EQ(Group(clusters[0], &ClusterElements::Hazards)->childCount(), 1);
    EXPECT_EQ(Group(clusters[0], &ClusterElements::Decoration)->childCount(), 1);
    EXPECT_EQ(Group(clusters[0], &ClusterElements::Geometry)->childCount(), 1);
    // Placed directly, a decoration sits at z = 0.
    EXPECT_NEAR(Group(clusters[0], &ClusterElements::Decoration)->GetChild(0)->position().z, 0.0f, kTol);
}

// The cell is row 1, column 1, so x = 1.4, and the helper hangs half a cell lower: -1.4 - 0.7 =
// -2.1. The template's a_Banana differs from the cell's g_coin on purpose, to tell the spawn made
// during the copy from one made after the builder assigns the entry.
TEST_F(LevelGeneratorTest, ACoinCellWithHelpersPlacesTheCoinHelperBelowTheCell) {
    LevelGenerator* gen = Generator("88,,,89\n,1,,");
    gen->useHelpers = true;
    // The helper template is active: its first spawn runs during the copy, with its own entry.
    gen->helperList = {Ref<GameObject>(Helper("CoinHelper", PrefabsEnum::a_Banana))};
    gen->readLevel();
    auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 1u);
    Transform* coins = Group(clusters[0], &ClusterElements::Coins);
    ASSERT_EQ(coins->childCount(), 1);
    Transform* helperObject = coins->GetChild(0);
    EXPECT_NEAR(helperObject->position().x, 1.4f, kTol);
    EXPECT_NEAR(helperObject->position().y, -1.4f - 0.7f, kTol);
    EXPECT_NEAR(helperObject->position().z, 0.0f, kTol);
    auto* helper = helperObject->gameObject()->GetComponent<PlatformSpawnerHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->waves[0].wave[0], PrefabsEnum::g_coin);
    ASSERT_EQ(helper->pool.size(), 1u);
    EXPECT_EQ(helper->pool[0]->name(), "a_Banana");

    // Re-armed, the helper spawns the cell's entry from "Prefabs/".
    tw.RunFor(1.2);
    // Switching the object off and on triggers the second spawn. The pool then holds both
    // instances, with the earlier one inactive.
    helperObject->gameObject()->SetActive(false);
    helperObject->gameObject()->SetActive(true);
    ASSERT_EQ(helper->pool.size(), 2u);
    EXPECT_EQ(helper->pool[1]->name(), "g_coin");
    EXPECT_TRUE(helper->pool[1]->activeSelf());
    EXPECT_FALSE(helper->pool[0]->activeSelf());
    EXPECT_NEAR(helper->pool[1]->transform()->position().y, -2.1f, kTol);
}

// Counterpart of the active template: nothing spawns during the copy, so the pool is empty after
// the build and the first spawn already uses the cell's g_coin, not the template's a_Banana.
TEST_F(LevelGeneratorTest, AnInactiveHelperTemplateSpawnsTheAssignedEntryWhenFirstEnabled) {
    LevelGenerator* gen = Generator("88,,89\n,1,");
    gen->useHelpers = true;
    gen->helperList = {Ref<GameObject>(Helper("CoinHelper", PrefabsEnum::a_Banana, false))};
    gen->readLevel();
    Transform* coins = Group(Clusters().at(0), &ClusterElements::Coins);
    ASSERT_EQ(coins->childCount(), 1);
    auto* helper = coins->GetChild(0)->gameObject()->GetComponent<PlatformSpawnerHelper>();
    EXPECT_TRUE(helper->pool.empty());
    helper->gameObject()->SetActive(true);
    ASSERT_EQ(helper->pool.size(), 1u);
    EXPECT_EQ(helper->pool[0]->name(), "g_coin");
}

// The slot in helperList is chosen by category: the coin tests use slot 0, decorations use slot 2.
// The two empty references only hold the earlier places.
TEST_F(LevelGeneratorTest, ADecorationHelperSitsFiveUnitsDeep) {
    LevelGenerator* gen = Generator("88,4,89");
    gen->useHelpers = true;
    gen->helperList = {Ref<GameObject>(), Ref<GameObject>(),
                       Ref<GameObject>(Helper("DecoHelper", PrefabsEnum::ZB_props_TreeA))};
    gen->readLevel();
    Transform* deco = Group(Clusters().at(0), &ClusterElements::Decoration);
    ASSERT_EQ(deco->childCount(), 1);
    EXPECT_NEAR(deco->GetChild(0)->position().z, 5.0f, kTol);
    EXPECT_NE(deco->GetChild(0)->gameObject()->GetComponent<PlatformSpawnerHelper>(), nullptr);
}

// The list has just the coin slot, so the hazard finds no helper and falls back to direct
// placement, at the cell's own height without the half-cell drop.
TEST_F(LevelGeneratorTest, ACategoryWithoutAHelperPlacesTheObjectItself) {
    LevelGenerator* gen = Generator("88,3,89");
    gen->useHelpers = true;
    gen->helperList = {Ref<GameObject>(Helper("CoinHelper", PrefabsEnum::g_coin))};
    gen->readLevel();
    Transform* hazards = Group(Clusters().at(0), &ClusterElements::Hazards);
    ASSERT_EQ(hazards->childCount(), 1);
    EXPECT_EQ(hazards->GetChild(0)->gameObject()->name(), "Hazard_Tire(Clone)");
    EXPECT_NEAR(hazards->GetChild(0)->position().y, 0.0f, kTol);
}

// Spawned by a helper during the build, it destroys the cluster being filled.
class DestroysClusterOnEnable : public Component {
public:
    void OnEnable() override {
        for (Transform* t = transform(); t; t = t->parent())
            if (t->gameObject()->name().rfind("TB_LVX_ClusterX.", 0) == 0) {
                // The destroyed cluster contains this component's own object, so the walk must
                // return here; stepping on to t->parent() would use a destroyed transform.
                DestroyImmediate(t->gameObject());
                return;
            }
    }
};
// Initialised before main runs, so the type is known before a test adds the component.
const auto kDestroysClusterType = ComponentType<DestroysClusterOnEnable>("DestroysClusterOnEnable");

// The active helper copy spawns ZT_Key under cluster 1, which destroys that cluster while its coin
// cell is being filled. The following 2 then has no cluster to go to, and the build must carry on
// to the next 88. The survivor keeps the number 2, so numbers aren't reused after a loss.
TEST_F(LevelGeneratorTest, AHelperSpawnThatDestroysTheClusterStopsOnlyThatCluster) {
    GameObject* evil = tw.world().CreateAssetObject("ZT_Key");
    evil->AddComponent<DestroysClusterOnEnable>();
    Resources::Provide("Prefabs/ZT_Key", evil);
    LevelGenerator* gen = Generator("88,1,2,89,88,2,89");
    gen->useHelpers = true;
    gen->helperList = {Ref<GameObject>(Helper("KeyHelper", PrefabsEnum::ZT_Key))};
    gen->readLevel();
    tw.Step();
    // The first cluster is gone with what it held; the second is built.
    auto clusters = Clusters();
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0]->name(), "TB_LVX_ClusterX.2");
    EXPECT_EQ(Group(clusters[0], &ClusterElements::Geometry)->childCount(), 1);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// One grid and its expected outcome. The objects count is checked only when a cluster was built,
// and an empty log means that no message is checked, not that the log must be empty.
struct GridCase {
    const char* name;
    const char* csv;
    int clusters;
    int objects;  // children of the first cluster's geometry group
    const char* log;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is not parameterised, so the parameter comes in through WithParamInterface
// while SetUp and the helpers are shared.
class LevelGeneratorGridTest : public LevelGeneratorTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(LevelGeneratorGridTest, ReadsTheGridAsWritten) {
    const GridCase& c = GetParam();
    Generator(c.csv)->readLevel();
    auto clusters = Clusters();
    EXPECT_EQ(static_cast<int>(clusters.size()), c.clusters) << tw.log().Dump();
    if (!clusters.empty()) {
        EXPECT_EQ(Group(clusters[0], &ClusterElements::Geometry)->childCount(), c.objects);
    }
    if (c.log[0]) {
        EXPECT_TRUE(tw.log().Contains(c.log)) << tw.log().Dump();
    }
}

// Cells that are not integers leave zero clusters even when a valid 88 comes first, whereas
// misplaced markers and unknown object numbers are skipped and the rest is built. A negative
// number such as -5 parses but places nothing. Messages count rows and columns from 1, so the x at
// indices 1 and 1 is reported as row 2, column 2.
INSTANTIATE_TEST_SUITE_P(
    Grids, LevelGeneratorGridTest,
    ::testing::Values(
        GridCase{"QuotedCells", "\"88\",\" 2 \",\"89\"", 1, 1, ""},
        GridCase{"CarriageReturns", "88,,89\r\n,2,\r\n", 1, 1, ""},
        GridCase{"ShortRowsArePadded", "88,,,89\n,2\n,,2", 1, 2, ""},
        GridCase{"BlanksAroundAndSigns", "88, +2 ,-5,89", 1, 1, ""},
        GridCase{"ABlankCellIsEmpty", "88,   ,2,89", 1, 1, ""},
        GridCase{"ATextCellBuildsNothing", "88,2,89\n,x,", 0, 0, "row 2, column 2: \"x\" is not an integer"},
        GridCase{"AQuoteInsideACellBuildsNothing", "88,\"2\"\"\",89", 0, 0, "row 1, column 2"},
        GridCase{"ADecimalBuildsNothing", "88,2.5,89", 0, 0, "is not an integer"},
        GridCase{"AnOverflowBuildsNothing", "88,99999999999,89", 0, 0, "is not an integer"},
        GridCase{"AnObjectBeforeTheFirstOpenIsSkipped", "2\n88,2,89", 1, 1, "has no cluster open"},
        GridCase{"ACloseBeforeTheFirstOpenIsSkipped", "89,88,2,89", 1, 1,
                 "closed at row 1, column 1 with no cluster open"},
        GridCase{"AnEmptyTemplateBuildsNothing", "", 0, 0, ""},
        GridCase{"AnObjectPastTheListIsReported", "88,7,89", 1, 0, "LVL_GEN --> No level object 7 found"}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST_F(LevelGeneratorTest, NoTemplateBuildsNothingAndSaysSo) {
    LevelGenerator* gen = Generator("88,2,89");
    gen->levelTemplate = Ref<TextAsset>();
    gen->readLevel();
    EXPECT_TRUE(Clusters().empty());
    EXPECT_TRUE(tw.log().Contains("LVL_GEN --> No level template found"));
}

// Enabling the component builds nothing by itself; the clusters appear during the next world step.
TEST_F(LevelGeneratorTest, TheBuilderRunsWhenItsObjectStarts) {
    Generator("88,2,89")->SetEnabled(true);
    EXPECT_TRUE(Clusters().empty());
    tw.Step();
    EXPECT_EQ(Clusters().size(), 1u);
}

// The x comes from the children, (1 + 4) / 2 = 2.5, while y is the value passed in and z becomes
// 0. The children keep their world positions, parent and order. With no children, x falls back to
// 0 instead of dividing by zero.
TEST(CenterOnChildred, MovesThePivotToTheMeanXAndKeepsTheChildrenInPlace) {
    TestWorld tw;
    GameObject* group = tw.Make("Group");
    group->transform()->SetPosition(Vector3(10, 3, 2));
    GameObject* a = tw.Make("A", group);
    GameObject* b = tw.Make("B", group);
    a->transform()->SetPosition(Vector3(1, 5, 1));
    b->transform()->SetPosition(Vector3(4, -1, 0));
    LevelGenerator::CenterOnChildred(group->transform(), -2.8f);
    EXPECT_NEAR(group->transform()->position().x, 2.5f, kTol);
    EXPECT_NEAR(group->transform()->position().y, -2.8f, kTol);
    EXPECT_NEAR(group->transform()->position().z, 0.0f, kTol);
    EXPECT_NEAR(a->transform()->position().x, 1.0f, kTol);
    EXPECT_NEAR(b->transform()->position().y, -1.0f, kTol);
    EXPECT_EQ(a->transform()->parent(), group->transform());
    EXPECT_EQ(group->transform()->GetChild(1), b->transform());

    GameObject* empty = tw.Make("Empty");
    empty->transform()->SetPosition(Vector3(7, 7, 7));
    LevelGenerator::CenterOnChildred(empty->transform(), 1.0f);
    EXPECT_NEAR(empty->transform()->position().x, 0.0f, kTol);
    EXPECT_NEAR(empty->transform()->position().y, 1.0f, kTol);
}

// Enabled when detached from its inactive group, it destroys its sibling.
class DestroysSiblingOnEnable : public Component {
public:
    // Assigned after the component is added, so OnEnable has to cope with it being empty.
    Ref<GameObject> sibling;
    void OnEnable() override {
        if (sibling) DestroyImmediate(sibling.get());
    }
};
const auto kDestroysSiblingType = ComponentType<DestroysSiblingOnEnable>("DestroysSiblingOnEnable");

// Detaching A from the inactive group makes it active, which runs its OnEnable and destroys B
// while the children are being moved. The mean stays (2 + 6) / 2 = 4, and only A is attached
// again.
TEST(CenterOnChildred, AChildThatDestroysASiblingWhileDetachedDoesNoHarm) {
    TestWorld tw;
    GameObject* group = tw.Make("Group");
    GameObject* a = tw.Make("A", group);
    GameObject* b = tw.Make("B", group);
    a->transform()->SetPosition(Vector3(2, 0, 0));
    b->transform()->SetPosition(Vector3(6, 0, 0));
    group->SetActive(false);
    // Added after the group is switched off; on an active object OnEnable would run before the
    // sibling is set, and not during the detach under test.
    a->AddComponent<DestroysSiblingOnEnable>()->sibling = Ref<GameObject>(b);
    LevelGenerator::CenterOnChildred(group->transform(), 0);
    // The mean is taken before the children are detached.
    EXPECT_NEAR(group->transform()->position().x, 4.0f, kTol);
    EXPECT_EQ(group->transform()->childCount(), 1);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
