#include "world/timer_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"
#include "world/distance_spawner.h"
#include "world/run_host.h"
#include "world/spawner.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The run as the timeline sees it: the started flag and the hub's two spawner lists.
class TimelineHost : public RunHost {
public:
    // Tests that need the state before the run set this to false. It is read on each Flag call, so
    // a change takes effect at the next evaluation.
    bool started = true;
    std::vector<Ref<GameObject>> platforms;
    std::vector<Ref<GameObject>> matchers;

    // Every flag other than StartGame reads as false, whatever the value of started.
    bool Flag(RunFlag flag) const override { return flag == RunFlag::StartGame && started; }
    // Hands out the live vector, not a copy, so what the timer adds or removes shows up directly
    // in platforms.
    std::vector<Ref<GameObject>>* ActualPlatformSpawners() override { return &platforms; }
    std::vector<Ref<GameObject>>* ActualMatchSpawners() override { return &matchers; }
};

class TimerControlTest : public ::testing::Test {
protected:
    // The run library's own host is put back afterwards.
    void SetUp() override {
        // The current host must be read before the next line replaces it, or TearDown would put
        // this test's own host back and leave a dangling pointer once the fixture is gone.
        previous = &RunHost::Get();
        RunHost::Install(&host);
    }
    void TearDown() override { RunHost::Install(previous); }

    // Makes one inactive group entry. Tests ask for GetComponent<Spawner>() on distance entries
    // too, which relies on DistanceSpawner being found as a Spawner.
    GameObject* Entry(const std::string& name, bool distance = false) {
        GameObject* g = tw.Make(name);
        // Without a run in progress a distance spawner would drop its chain every frame.
        if (distance)
            g->AddComponent<DistanceSpawner>()->OnlySpawnWhileGameInProgress = false;
        else
            g->AddComponent<Spawner>();
        g->SetActive(false);
        return g;
    }

    // Creates the timer at the first call and returns the same one afterwards, so a test has one
    // timeline however often it asks.
    TimerControl* Timer() {
        if (!timer) timer = tw.Make("Timeline")->AddComponent<TimerControl>();
        return timer;
    }

    // Dereferences the entry without a check, so the index must be in range and the object still
    // alive.
    static bool On(const std::vector<Ref<GameObject>>& list, size_t i) { return list[i]->activeSelf(); }

    TestWorld tw{0.25};
    TimelineHost host;
    RunHost* previous = nullptr;
    TimerControl* timer = nullptr;
};

// Entry A is due at second 0 and comes on within InitTimer; B is due at 40. After 39.5 seconds B
// is still off, and one more second carries the clock past 40.
TEST_F(TimerControlTest, APlatformSpawnerTakesOverAtItsSecondAndContinuesTheChain) {
    TimerControl* t = Timer();
    GameObject* a = Entry("A", true);
    GameObject* b = Entry("B", true);
    t->platformSpawners = {Ref<GameObject>(a), Ref<GameObject>(b)};
    t->secondsForPlatformSpawner = {0, 40};
    host.platforms = {Ref<GameObject>(tw.Make("PlatformSpawner"))};
    t->InitTimer();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(a->GetComponent<Spawner>()->Spawning);
    EXPECT_FALSE(b->activeSelf());
    ASSERT_EQ(host.platforms.size(), 2u);
    EXPECT_EQ(host.platforms[1].get(), a);

    GameObject* last = tw.Make("LastPlatform");
    tw.RunFor(39.5);
    EXPECT_FALSE(b->activeSelf());
    // Set by hand shortly before the switch, so that B can be checked for having received exactly
    // this transform as the start of its own chain.
    a->GetComponent<DistanceSpawner>()->_lastSpawnedTransform = Ref<Transform>(last->transform());
    tw.RunFor(1.0);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a->GetComponent<Spawner>()->Spawning);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->GetComponent<DistanceSpawner>()->getLastSpawnedTransform(), last->transform());
    // The size stays 2 because A leaves as B joins. The entry that was in the list before the
    // timeline started keeps index 0.
    ASSERT_EQ(host.platforms.size(), 2u);
    EXPECT_EQ(host.platforms[0]->name(), "PlatformSpawner");
    EXPECT_EQ(host.platforms[1].get(), b);
}

// With the started flag false, even an entry due at second 0 stays off through 2.2 seconds of
// ticking. Passing 0 to EvaluatePlatforms afterwards shows that the same entry fires once the flag
// is true, whatever the clock says.
TEST_F(TimerControlTest, NoPlatformIsSwitchedBeforeTheRunHasStarted) {
    host.started = false;
    TimerControl* t = Timer();
    GameObject* a = Entry("A", true);
    t->platformSpawners = {Ref<GameObject>(a)};
    t->secondsForPlatformSpawner = {0};
    t->InitTimer();
    tw.RunFor(2.2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(host.platforms.empty());
    host.started = true;
    t->EvaluatePlatforms(0);
    EXPECT_TRUE(a->activeSelf());
}

struct SwitchCase {
    const char* name;
    bool loop;
    // Active entries after each second T = 1..20, one string per second ("01" = entries 0 and 1).
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class ItemSwitchTest : public TimerControlTest, public ::testing::WithParamInterface<SwitchCase> {};

// Evaluates seconds 1 to 20 in order on one timer, so each result builds on the state left by the
// second before. The expected string for second T sits at index T - 1, so each case needs twenty
// strings.
TEST_P(ItemSwitchTest, SwitchesEntriesAtTheirSeconds) {
    const SwitchCase& c = GetParam();
    TimerControl* t = Timer();
    for (int k = 0; k < 3; ++k) t->itemSpawners.emplace_back(Entry("Item" + std::to_string(k)));
    t->secondsForItemSpawner = {0, 5, 10};
    t->loopItems = c.loop;
    for (int T = 1; T <= 20; ++T) {
        t->EvaluateOthers(static_cast<float>(T));
        std::string on;
        for (size_t k = 0; k < 3; ++k)
            if (On(t->itemSpawners, k)) on += static_cast<char>('0' + k);
        EXPECT_EQ(on, c.expected[static_cast<size_t>(T - 1)]) << "second " << T;
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ItemSwitchTest,
                         ::testing::Values(
                             // Period 10: entry 1 from 5 to 9, entry 0 from 10 (t = 0) to 14, entry 1 again
                             // from 15; entry 2 never fires.
                             SwitchCase{"Looping", true, {"",  "",  "",  "",  "1", "1", "1", "1", "1", "0",
                                                          "0", "0", "0", "0", "1", "1", "1", "1", "1", "0"}},
                             // The group is first evaluated at second 1, so entry 0 never fires.
                             SwitchCase{"Once", false, {"",  "",  "",  "",  "1", "1", "1", "1", "1", "2",
                                                        "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"}}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             // GoogleTest builds the test name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Seconds {3, 3, 6}: both entries due at 3 come on together, and at 6 both go off as the third
// comes on. Going off also clears Spawning, not just the active state.
TEST_F(TimerControlTest, EntriesOfTheSameSecondAreAllSwitchedOn) {
    TimerControl* t = Timer();
    for (int k = 0; k < 3; ++k) t->hazardSpawners.emplace_back(Entry("Hazard" + std::to_string(k)));
    t->secondsForHazardSpawner = {3, 3, 6};
    t->EvaluateOthers(3);
    EXPECT_TRUE(On(t->hazardSpawners, 0));
    EXPECT_TRUE(On(t->hazardSpawners, 1));
    t->EvaluateOthers(6);
    EXPECT_FALSE(On(t->hazardSpawners, 0));
    EXPECT_FALSE(On(t->hazardSpawners, 1));
    EXPECT_FALSE(t->hazardSpawners[0]->GetComponent<Spawner>()->Spawning);
    EXPECT_TRUE(On(t->hazardSpawners, 2));
}

TEST_F(TimerControlTest, AmbientEffectsOnlySwitchOffEarlierEntries) {
    TimerControl* t = Timer();
    for (int k = 0; k < 3; ++k) {
        GameObject* g = tw.Make("Ambient" + std::to_string(k));
        g->SetActive(false);
        t->ambientParticles.emplace_back(g);
    }
    // The last second, 20, is the period. Second 20 therefore counts as 0 and second 30 as 10,
    // which makes entry 0 due again and then entry 1.
    t->secondsForAmbientParticles = {0, 10, 20};
    t->loopAmbient = true;
    t->EvaluateOthers(10);
    EXPECT_TRUE(On(t->ambientParticles, 1));
    // At the wrap (t = 0), entry 1 stays on while entry 0 comes back.
    t->EvaluateOthers(20);
    EXPECT_TRUE(On(t->ambientParticles, 0));
    EXPECT_TRUE(On(t->ambientParticles, 1));
    t->EvaluateOthers(30);
    EXPECT_FALSE(On(t->ambientParticles, 0));
    EXPECT_TRUE(On(t->ambientParticles, 1));
}

// Matcher entries are mirrored in the host's list. Entry 0 fires three times up to second 11, and
// the list still holds it once. Entry 1, due at 4, never comes on, because with period 4 the
// looped time runs from 0 to 3.
TEST_F(TimerControlTest, FruitSpawnersJoinTheHubListOnceAndLeaveIt) {
    TimerControl* t = Timer();
    GameObject* a = Entry("FruitA");
    GameObject* b = Entry("FruitB");
    t->matcherSpawners = {Ref<GameObject>(a), Ref<GameObject>(b)};
    t->secondsForMatcherSpawner = {2, 4};
    t->loopMatchers = true;
    // Period 4: entry 0 fires at 2, 6, 10, ...; the list never holds it twice.
    for (int T = 1; T <= 11; ++T) t->EvaluateOthers(static_cast<float>(T));
    ASSERT_EQ(host.matchers.size(), 1u);
    EXPECT_EQ(host.matchers[0].get(), a);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(TimerControlTest, ALoopingPlatformChainWrapsToTheLastSpawnersEnd) {
    TimerControl* t = Timer();
    GameObject* a = Entry("A", true);
    GameObject* b = Entry("B", true);
    GameObject* end = Entry("NoDistance");
    t->platformSpawners = {Ref<GameObject>(a), Ref<GameObject>(b), Ref<GameObject>(end)};
    t->secondsForPlatformSpawner = {0, 5, 10};
    t->loopPlatforms = true;
    GameObject* manual = tw.Make("Manual");
    t->lastManualPlatforn = Ref<Transform>(manual->transform());
    GameObject* bLast = tw.Make("BLast");
    b->GetComponent<DistanceSpawner>()->_lastSpawnedTransform = Ref<Transform>(bLast->transform());
    // The last entry has no distance spawner: the one before it hands over, replacing the manual one.
    t->EvaluatePlatforms(10);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->GetComponent<DistanceSpawner>()->getLastSpawnedTransform(), bLast->transform());

    // Without looping, second 0 is the start of the chain and not a wrap, so entry 0 takes the
    // manual platform even though it was given bLast just before.
    t->loopPlatforms = false;
    t->EvaluatePlatforms(0);
    EXPECT_EQ(a->GetComponent<DistanceSpawner>()->getLastSpawnedTransform(), manual->transform());
}

// A last second of 0, or no seconds at all, gives no period to loop over. Three evaluations of the
// two groups must leave both entries off and log one matching warning in total.
TEST_F(TimerControlTest, ALoopingGroupWithoutAPeriodIsReportedOnceAndLeftAlone) {
    TimerControl* t = Timer();
    t->itemSpawners = {Ref<GameObject>(Entry("Item"))};
    t->secondsForItemSpawner = {0};
    t->loopItems = true;
    t->hazardSpawners = {Ref<GameObject>(Entry("Hazard"))};
    t->loopHazards = true;  // and no seconds at all
    for (int T = 1; T <= 3; ++T) t->EvaluateOthers(static_cast<float>(T));
    EXPECT_FALSE(On(t->itemSpawners, 0));
    EXPECT_FALSE(On(t->hazardSpawners, 0));
    int warnings = 0;
    for (const auto& e : tw.log().entries())
        if (e.message.find("needs a last second above 0") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Two tick chains side by side would bring time_ to 6 after 3.1 seconds instead of 3. The third
// InitTimer comes in mid-run and must not set the count back to 0, so two more seconds give 5.
TEST_F(TimerControlTest, OneTickChainHoweverOftenTheTimerIsStarted) {
    TimerControl* t = Timer();
    t->InitTimer();
    t->InitTimer();
    tw.RunFor(3.1);
    EXPECT_FLOAT_EQ(t->time_, 3.0f);
    t->InitTimer();
    tw.RunFor(2.0);
    EXPECT_FLOAT_EQ(t->time_, 5.0f);
}

// Switched on by the timeline, it destroys the next entry and adds a new one to the group.
class RewiresTimeline : public Component {
public:
    void OnEnable() override {
        auto* timer = FindObjectOfType<TimerControl>();
        if (!timer || timer->itemSpawners.size() < 2) return;
        DestroyImmediate(timer->itemSpawners[1].get());
        GameObject* added = GameObject::Create("Added");
        added->SetActive(false);
        // Growing the group from 2 to 52 entries can move the vector's storage, so a reference or
        // iterator held by the caller across the switch-on would dangle.
        for (int k = 0; k < 50; ++k) timer->itemSpawners.emplace_back(added);
        // The seconds stay as long as the entries. The new ones get second 1, the very second
        // being evaluated when this runs.
        timer->secondsForItemSpawner.resize(timer->itemSpawners.size(), 1);
    }
};
const auto kRewiresType = ComponentType<RewiresTimeline>("RewiresTimeline");

TEST_F(TimerControlTest, AnEntryThatRewiresTheGroupWhileSwitchedOnDoesNoHarm) {
    TimerControl* t = Timer();
    GameObject* first = Entry("First");
    // Added while the entry is inactive, so OnEnable waits until the timeline switches the entry
    // on inside EvaluateOthers.
    first->AddComponent<RewiresTimeline>();
    t->itemSpawners = {Ref<GameObject>(first), Ref<GameObject>(Entry("Second"))};
    // Both entries are due at the same second, so the one destroyed by the first is still ahead in
    // the same pass.
    t->secondsForItemSpawner = {1, 1};
    t->EvaluateOthers(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(t->itemSpawners[1]);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
