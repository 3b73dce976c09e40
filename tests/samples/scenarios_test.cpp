/*
 * Runs scenarios in a simulated world and checks when their score and time events take effect. A
 * test gets its component from the Scenario helper, fills in its fields, calls Begin and moves the
 * clock with RunFor. The lambdas of a Recording append to its own fired list, while an EventLog
 * collects the names of raised game events, so actions and events are checked apart. The concrete
 * scenarios are judged by their effect on spawners, a label and pooled platforms.
 */
#include "samples/scenario_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "tests/samples/sample_world.h"
#include "world/distance_spawner.h"
#include "world/multiple_object_pooler.h"

using namespace engine;
using samples_test::SampleRun;

namespace {

// Records the named game events.
class EventLog : public Component, public HFEventListener<HFGameEvent> {
public:
    std::vector<std::string> names;
    void OnEnable() override { EventRegister::HFEventStartListening<HFGameEvent>(this); }
    void OnDisable() override { EventRegister::HFEventStopListening<HFGameEvent>(this); }
    void OnHFEvent(HFGameEvent e) override {
        // These two are left out so that a test can compare the whole list with what its scenario
        // raised; the first test expects exactly "two".
        if (e.EventName != "PlayableCharactersInstantiated" && e.EventName != "GameStart")
            names.push_back(e.EventName);
    }
};

class Recording : public ScenarioManager {
public:
    std::vector<std::string> fired;
    std::function<void(Recording&)> build;
    void Scenario() override {
        if (build) build(*this);
    }
};

const auto kRecordingType = ComponentType<Recording>("RecordingScenario", "ScenarioManager");

class ScenarioTest : public SampleRun {
protected:
    void SetUp() override {
        SampleRun::SetUp();
        events = Make<EventLog>("Events");
    }
    // A scenario on an inactive object so that its events are set before it starts.
    template <typename T>
    T* Scenario() {
        GameObject* g = tw->Make("Scenario");
        return g->AddComponent<T>();
    }
    EventLog* events = nullptr;
};

TEST_F(ScenarioTest, EventsFireOnceInOrderAtTheFirstEvaluationPastTheirThreshold) {
    auto* s = Scenario<Recording>();
    s->build = [](Recording& r) {
        // The texts read hh:mm:ss:SSS, so "00:00:01:500" is 1.5 s. It is added after a 2 s event,
        // yet both come due at the same evaluation, which shows that the order of adding decides
        // and not the threshold.
        r.AddTimeEvent(
            "00:00:02:000", [&r] { r.fired.push_back("t2"); }, "two");
        r.AddScoreEvent(0, [&r] { r.fired.push_back("s0"); });
        r.AddTimeEvent("00:00:01:500", [&r] { r.fired.push_back("t1.5"); });
        r.AddTimeEvent("00:00:02:000", [&r] { r.fired.push_back("t2b"); });
    };
    Begin();
    tw->RunFor(1.05);  // first evaluation at 1 s: only the score (0 <= 0)
    EXPECT_EQ(s->fired, std::vector<std::string>({"s0"}));
    tw->RunFor(1.0);  // second evaluation at 2 s: all three time events, in the order added
    EXPECT_EQ(s->fired, std::vector<std::string>({"s0", "t2", "t1.5", "t2b"}));
    // Of the four events only one was given a name, and the unnamed ones raise nothing.
    EXPECT_EQ(events->names, std::vector<std::string>({"two"}));
    // Three more seconds of evaluations repeat nothing; an event that has fired has its Status
    // cleared.
    tw->RunFor(3.0);
    EXPECT_EQ(s->fired.size(), 4u);
    for (const ScenarioEvent& e : s->_scenario) EXPECT_FALSE(e.Status);
}

TEST_F(ScenarioTest, WithoutTheEventManagerActionsRunButNoEventIsRaised) {
    auto* s = Scenario<Recording>();
    s->UseEventManager = false;
    s->build = [](Recording& r) {
        r.AddScoreEvent(
            0, [&r] { r.fired.push_back("s"); }, "named");
    };
    Begin();
    tw->RunFor(1.1);
    EXPECT_EQ(s->fired.size(), 1u);
    EXPECT_TRUE(events->names.empty());
}

TEST_F(ScenarioTest, StoppingEndsTheEvaluationsAndTimeScaleZeroHoldsThem) {
    auto* s = Scenario<Recording>();
    s->build = [](Recording& r) { r.AddTimeEvent("00:00:03:000", [&r] { r.fired.push_back("t3"); }); };
    Begin();
    tw->RunFor(1.5);
    Time::SetTimeScale(0);
    // No game time passes in these 300 frames, so the repeating call stays scheduled without
    // coming due.
    tw->StepFrames(300);
    EXPECT_TRUE(s->IsInvoking("EvaluateScenario"));
    Time::SetTimeScale(1);
    s->StopScenario();
    // 1.5 s plus 3 s takes the clock past the 3 s threshold, so an empty list means that the
    // evaluations ended, not that the event was still waiting.
    tw->RunFor(3);
    EXPECT_TRUE(s->fired.empty());
}

TEST_F(ScenarioTest, ABadTimeTextEndsTheStartWithItsMessage) {
    auto* s = Scenario<Recording>();
    s->build = [](Recording& r) {
        r.AddTimeEvent("00:00:01:000", [&r] { r.fired.push_back("ok"); });
        // This text lacks the milliseconds, so the start ends inside this call: the third event is
        // not added and no evaluation is scheduled, which is why even the valid first event does
        // not fire.
        r.AddTimeEvent("0:0:1", [&r] { r.fired.push_back("bad"); });
        r.AddTimeEvent("00:00:01:000", [&r] { r.fired.push_back("after"); });
    };
    Begin();
    EXPECT_TRUE(tw->log().Contains(
        "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax",
        LogLevel::Error));
    EXPECT_EQ(s->_scenario.size(), 1u);
    EXPECT_FALSE(s->IsInvoking());
    tw->RunFor(2);
    EXPECT_TRUE(s->fired.empty());
}

TEST_F(ScenarioTest, TheExampleLogsItsLinesAndRaisesTen) {
    Scenario<ExampleScenario>();
    Begin();
    StartRun();
    tw->RunFor(1.05);
    EXPECT_TRUE(tw->log().Contains(" test : this event will occur after one second"));
    tw->RunUntil([&] { return game->Points() >= 10; }, 5);
    // Evaluations come a second apart, so 1.05 s is enough for one to see the new score.
    tw->RunFor(1.05);
    EXPECT_TRUE(tw->log().Contains("test : this event will occur when the score reaches 10"));
    EXPECT_EQ(events->names.back(), "ten");
}

TEST_F(ScenarioTest, TheAlbatrossScenarioSwitchesSpawnersAndShowsTheHighestStepReached) {
    auto* rocks = Make<DistanceSpawner>("Rocks");
    auto* walls = Make<DistanceSpawner>("Walls");
    GameObject* canvas = tw->Make("Canvas");
    canvas->transform()->SetPosition(Vector3(0, 0, 7));
    GameObject* label = tw->Make("Score", canvas);
    auto* text = label->AddComponent<Text>();
    label->SetActive(false);
    auto* s = Scenario<AlbatrossScenario>();
    s->RocksSpawner = Ref<DistanceSpawner>(rocks);
    s->WallsSpawner = Ref<DistanceSpawner>(walls);
    s->ScoreText = Ref<Text>(text);
    Begin();
    // 350 lies past the step at 300, and the label shows that step, not the points.
    game->SetPoints(350);
    tw->RunFor(1.05);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(text->text(), "300");
    EXPECT_FLOAT_EQ(label->transform()->position().z, 7);
    EXPECT_TRUE(rocks->gameObject()->activeSelf());
    EXPECT_TRUE(walls->gameObject()->activeSelf());
    // Setting the running time directly saves simulating it. The evaluation within the next second
    // sees 30 and leaves only the walls on; at 60 it leaves only the rocks.
    level->RunningTime = 30;
    tw->RunFor(1.0);
    EXPECT_FALSE(rocks->gameObject()->activeSelf());
    EXPECT_TRUE(walls->gameObject()->activeSelf());
    level->RunningTime = 60;
    tw->RunFor(1.0);
    EXPECT_TRUE(rocks->gameObject()->activeSelf());
    EXPECT_FALSE(walls->gameObject()->activeSelf());
}

TEST_F(ScenarioTest, TheVerticalScenarioSwitchesPlatformColoursByExactName) {
    auto* pooler = Make<MultipleObjectPooler>("Platforms");
    for (const char* name : {"VerticalPlatformRed", "VerticalPlatformGreen", "VerticalPlatformBlue"}) {
        MultipleObjectPoolerObject entry;
        entry.GameObjectToPool = Ref<GameObject>(tw->world().CreateAssetObject(name));
        entry.Enabled = true;
        pooler->Pool.push_back(entry);
    }
    auto* s = Scenario<VerticalScenario>();
    s->PlatformSpawner = Ref<MultipleObjectPooler>(pooler);
    // One digit per pool entry in the order red, green, blue, so "010" means that only green is
    // enabled.
    auto enabled = [&] {
        std::string out;
        for (const auto& e : pooler->Pool) out += e.Enabled ? "1" : "0";
        return out;
    };
    s->EnablePlatform("green");
    EXPECT_EQ(enabled(), "010");
    // The capital letter matches no colour, and the earlier choice stays.
    s->EnablePlatform("Blue");
    EXPECT_EQ(enabled(), "010");
    s->EnablePlatform("blue");
    EXPECT_EQ(enabled(), "001");
    s->EnablePlatform("red");
    EXPECT_EQ(enabled(), "100");
}

}  // namespace
