/*
 * Checks small script components, each test in a TestWorld of its own that it advances by frames
 * or by seconds. The time scale is static state shared by the tests, so those that change it set
 * it back to 1 before they end.
 */
#include "samples/test_scripts.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

TEST(TestScripts, TimeManagerClampsAndRewritesTheTimeScaleEveryFrame) {
    engine::testing::TestWorld tw;
    auto* manager = tw.Make("Time")->AddComponent<TimeManager>();
    struct Case {
        float asked, result;
    } cases[] = {{3, 2}, {-1, 0}, {0.5f, 0.5f}};
    // The range is 0 to 2: 3 becomes 2 and -1 becomes 0, while 0.5 passes unchanged.
    for (const Case& c : cases) {
        manager->timeScale = c.asked;
        tw.Step();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.result) << c.asked;
    }
    Time::SetTimeScale(1.7f);  // another component's change lasts until the next frame
    tw.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(1);
}

TEST(TestScripts, TheTimeScaleTestsSlowTheWholeGame) {
    engine::testing::TestWorld tw;
    tw.Make("Kovrel")->AddComponent<testkovrel>();
    tw.Step();
    // 1.9 s stops just short of the change and 0.2 s more passes it, so it falls at about two
    // seconds.
    tw.RunFor(1.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    tw.RunFor(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);

    Time::SetTimeScale(1);
    GameObject* pivot = tw.Make("Pivot");
    auto* tweens = tw.Make("Tweens")->AddComponent<VFX_DoTweens>();
    tweens->pivotBottom = Ref<GameObject>(pivot);
    tw.Step();  // its start
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(pivot->transform()->localScale(), Vector3::zero());
    // The start only shrinks the pivot to zero; the time scale drops on the frame after it.
    tw.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    tw.RunFor(4);
    EXPECT_NEAR(pivot->transform()->localScale().x, 1, 1e-4f);
    Time::SetTimeScale(1);
}

TEST(TestScripts, TickTackCountsGameSecondsAndStopsAtTimeScaleZero) {
    engine::testing::TestWorld tw;
    GameObject* g = tw.Make("Tick");
    auto* label = g->AddComponent<Text>();
    auto* tick = g->AddComponent<tickTack>();
    tick->_tickTack = Ref<Text>(label);
    // The extra 0.05 s puts the third tick clearly inside the run.
    tw.RunFor(3.05);
    EXPECT_EQ(tick->tick, 3);
    EXPECT_EQ(label->text(), "3");
    Time::SetTimeScale(0);
    tw.StepFrames(300);
    EXPECT_EQ(tick->tick, 3);
    Time::SetTimeScale(1);
}

TEST(TestScripts, TurnOffOnPlayHidesItsObjectAndLogsTheLine) {
    engine::testing::TestWorld tw;
    GameObject* g = tw.Make("Off");
    g->AddComponent<TurnOffOnPlay>();
    tw.Make("On")->AddComponent<turnOnOnPlay>();
    tw.Step();
    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(tw.log().Contains(kTestScriptLine));
}

}  // namespace
