/*
 * Steps a test world by fixed frame lengths and checks in which frame, and in what order,
 * suspended routines and delayed calls run again. The probe component offers one routine for each
 * kind of wait; each notes a string or raises a counter when it resumes, so a test starts it,
 * steps the world and compares the log. Time scale, activation and destruction are then varied to
 * show which waits are held, which end and which carry on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    int ticks = 0;
    int invoked = 0;

    Routine WaitGame(double s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        // Game time in whole milliseconds. The added 0.5 makes the truncating cast round to
        // nearest, so a drifted 0.0499999 gives 50 and not 49.
        log.push_back("game@" + std::to_string(static_cast<int>(Time::time() * 1000 + 0.5)));
    }
    Routine WaitReal(double s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    // Has no end of its own: it counts once when started and once per frame after that, so a
    // steady count means it was stopped.
    Routine Frames() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        log.push_back("eof" + std::to_string(Time::frameCount()));
    }
    // The lambda copies the pointer, so it sees a later change of the flag. The flag must outlive
    // the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    // Waits on the handle of the inner routine, so "outer" can only be logged after the inner one
    // has finished.
    Routine Outer() {
        co_await StartRoutine(WaitGame(0.1));
        log.push_back("outer");
    }
    Routine Zero() {
        co_await WaitForSeconds(0);
        log.push_back("zero" + std::to_string(Time::frameCount()));
    }
    void Tick() { ++invoked; }
};

const auto kRunner = ComponentType<Runner>("RoutineRunner").Method("Tick", &Runner::Tick);

TEST(Routines, FirstSegmentRunsSynchronouslyAndGameWaitEndsOnFirstFrameReachingIt) {
    TestWorld tw(0.01);
    auto* r = tw.Make("r")->AddComponent<Runner>();
    r->StartRoutine(r->WaitGame(0.05));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
    // Four frames bring game time to 0.04, still short of 0.05.
    tw.StepFrames(4);
    EXPECT_EQ(r->log.size(), 1u);
    tw.Step();  // time reaches 0.05 (sums of 0.01 drift; the wait still ends here)
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[1], "game@50");
}

TEST(Routines, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
    TestWorld tw(0.1);
    auto* r = tw.Make("r")->AddComponent<Runner>();
    Time::SetTimeScale(0);
    r->StartRoutine(r->WaitGame(0.2));
    r->StartRoutine(r->WaitReal(0.2));
    tw.StepFrames(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    // The real wait ended while game time stood still; now 0.3 s of game time passes, enough for
    // the 0.2 s wait.
    tw.StepFrames(3);
    EXPECT_EQ(r->log.size(), 3u);
}

TEST(Routines, ZeroWaitYieldsToTheNextFrameAndEndOfFrameRunsSameFrame) {
    TestWorld tw;
    auto* r = tw.Make("r")->AddComponent<Runner>();
    tw.Step();
    r->StartRoutine(r->Zero());
    r->StartRoutine(r->EndOfFrame());
    EXPECT_TRUE(r->log.empty());
    tw.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"zero2", "eof2"}));
}

TEST(Routines, DeactivationAndDestroyStopThemAndStopHandleWorks) {
    TestWorld tw;
    GameObject* g = tw.Make("r");
    auto* r = g->AddComponent<Runner>();
    auto h = r->StartRoutine(r->Frames());
    tw.StepFrames(3);
    // One count from the synchronous start plus three frames.
    EXPECT_EQ(r->ticks, 4);
    g->SetActive(false);
    g->SetActive(true);
    tw.StepFrames(3);
    EXPECT_EQ(r->ticks, 4);
    EXPECT_FALSE(h.IsRunning());
    auto h2 = r->StartRoutine(r->Frames());
    r->StopRoutine(h2);
    tw.StepFrames(2);
    // The second routine counted once inside StartRoutine, before it was stopped: 4 + 1 = 5.
    EXPECT_EQ(r->ticks, 5);
    bool flag = false;
    r->StartRoutine(r->Until(&flag));
    Destroy(g);
    tw.Step();
    flag = true;
    tw.StepFrames(2);  // the routine died with its owner
    EXPECT_EQ(tw.world().routines().LiveCount(), 0u);
}

TEST(Routines, ConditionAndNestedRoutineWaits) {
    TestWorld tw;
    auto* r = tw.Make("r")->AddComponent<Runner>();
    bool flag = false;
    r->StartRoutine(r->Until(&flag));
    r->StartRoutine(r->Outer());
    tw.RunFor(0.2);
    flag = true;
    tw.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "game@100", "outer", "until"}));
}

TEST(DelayedCalls, InvokeSurvivesDeactivationAndEndsWithTheObject) {
    TestWorld tw(0.1);
    GameObject* g = tw.Make("r");
    auto* r = g->AddComponent<Runner>();
    r->Invoke("Tick", 0.25f);
    r->InvokeRepeating("Tick", 0.5f, 0.5f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    g->SetActive(false);
    tw.RunFor(1.0);
    EXPECT_EQ(r->invoked, 3);  // 0.25, 0.5, 1.0
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking());
    r->InvokeRepeating("Tick", 0, 0.1f);
    Destroy(g);
    tw.RunFor(1.0);
    EXPECT_EQ(tw.world().invoker().Count(), 0u);
    r = nullptr;
    auto* other = tw.Make("o")->AddComponent<Runner>();
    other->Invoke("Missing", 0.1f);
    EXPECT_TRUE(tw.log().Contains("Missing", LogLevel::Error));
}

TEST(DelayedCalls, TimeScaleZeroFreezesThem) {
    TestWorld tw(0.1);
    auto* r = tw.Make("r")->AddComponent<Runner>();
    r->Invoke("Tick", 0.2f);
    Time::SetTimeScale(0);
    tw.RunFor(1.0);
    EXPECT_EQ(r->invoked, 0);
    Time::SetTimeScale(1);
    // Only time after the scale is back counts towards the 0.2 s delay.
    tw.RunFor(0.3);
    EXPECT_EQ(r->invoked, 1);
}

}  // namespace
