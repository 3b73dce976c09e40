// The tutorial scene: its steps, the OK, the jump lessons, the retry, the three ends, the step
// triggers and the time-freeze hint, and its text applier. Driven on the shipped "TB_Tutorial".
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "progression/service_tools.h"
#include "progression/text_tutorial_manager.h"
#include "progression/tutorial_manager.h"
#include "progression/tutorial_triggers.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "tests/progression/analytics_helpers.h"
#include "tests/support/test_world.h"
#include "world/moving_object.h"
#include "world/parallax.h"

using namespace engine;

namespace {

// Each test runs in its own world with the shipped scene loaded. The tm and level pointers refer
// into that scene, so tests that go on to TB_Gameplay stop using them once it has loaded.
class Tutorial : public ::testing::Test {
protected:
    // The consent flag is set before the services are reset and the scene loads. The ready
    // services go in before the first Step, so the scene's first frame already has them. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        PlayerPrefs::SetInt("allowDataCollection", 1);
        analytics_test::ResetServices();
        ASSERT_TRUE(tw.world().LoadSceneNow("TB_Tutorial")) << tw.log().Dump();
        analytics_test::InstallReadyServices(tw);
        tw.Step();
        tm = TutorialManager::Instance();
        ASSERT_NE(tm, nullptr);
        level = LevelManager::Existing();
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override { analytics_test::ResetServices(); }

    float Speed() { return tm->clusterMoving->Speed; }
    // An unbound reference counts as off. activeSelf reads the object's own flag, so an inactive
    // parent does not show here.
    bool On(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    bool PanelOn(int n) { return On(tm->instructions[n]); }
    // Being active is not enough: buttonOk2 has to have grown to nearly full size, so this stays
    // false while the button is still scaling up.
    bool OkShown() { return On(tm->buttonOk) && tm->buttonOk2->transform()->localScale().x > 0.99f; }
    // Panel 0's OK: the run starts.
    void StartRun() {
        // The panel comes at about 1 s and its OK at about 2 s, so 2.3 s leaves time for the
        // button to grow. After the OK the speed climbs at 8 a second and needs 1.25 s to reach
        // 10; the 1.5 s wait lets callers start at full speed.
        tw.RunFor(2.3);
        ASSERT_TRUE(OkShown());
        tm->GotIt();
        tw.RunFor(1.5);
    }
    // A step's panel and its OK, as a trigger and the player give them.
    void Step(int step) {
        // Only shows the step and waits for its OK. The level stays held until the test calls
        // GotIt or sends another step.
        tm->ViewNextStep(step);
        tw.RunFor(1.3);
    }
    // Counts matching reports on the Engine channel only. The id is compared as text, so callers
    // pass "1" and not 1.
    int Reports(const std::string& id) {
        int n = 0;
        for (const auto& e : analytics_test::Events(AnalyticsChannel::Engine))
            if (e.name == "Tutorial" && analytics_test::Text(e, "tutorialID") == id) ++n;
        return n;
    }
    // The leader is the member at index 0. The herd must not be empty.
    PlayableCharacter* Leader() { return level->CurrentPlayableCharacters[0].get(); }
    bool Loaded(const std::string& scene) { return tw.world().ActiveScene().name == scene; }

    engine::testing::TestWorld tw;
    TutorialManager* tm = nullptr;
    LevelManager* level = nullptr;
};

TEST_F(Tutorial, TheFirstPanelComesAfterOneSecondItsOkAfterTwoAndTheOkStartsTheRun) {
    EXPECT_TRUE(tm->inStep);
    EXPECT_TRUE(level->StartGame) << "the herd can jump from the start";
    EXPECT_EQ(Speed(), 0.0f);
    for (const auto& layer : tm->parallaxes) EXPECT_EQ(layer->ParallaxSpeed, 0.0f);
    // The checks at 0.9 s and 1.1 s bracket the one-second delay of the panel. The OK is looked
    // for at 2.3 s in all.
    tw.RunFor(0.9);
    EXPECT_FALSE(PanelOn(0));
    tw.RunFor(0.2);
    EXPECT_TRUE(PanelOn(0));
    EXPECT_FALSE(On(tm->buttonOk));
    tw.RunFor(1.2);
    EXPECT_TRUE(OkShown());
    tm->GotIt();
    EXPECT_FALSE(PanelOn(0));
    EXPECT_FALSE(tm->inStep);
    // The clock reads zero right after the OK, so the 2.3 s spent waiting for the panel is not
    // part of the counted time.
    EXPECT_EQ(tm->countSeconds, 0.0f);
    for (const auto& layer : tm->parallaxes) EXPECT_EQ(layer->ParallaxSpeed, 4.0f);
    tw.RunFor(0.6);
    // After 0.6 s at 8 a second the speed is about 4.8. After 1.4 s the ramp alone would give
    // 11.2, so the exact 10 below also shows that it stops at its limit.
    EXPECT_GT(Speed(), 3.0f);
    EXPECT_LT(Speed(), 10.0f) << "the level ramps up at 8 a second";
    tw.RunFor(0.8);
    EXPECT_EQ(Speed(), 10.0f);
    EXPECT_EQ(Reports("0"), 0) << "the first OK reports no step";
}

struct StepCase {
    int step;
    bool phone;  // the phone hint and the lesson's ghost come up
    bool back;   // the backdrop comes on
};

class TutorialSteps : public Tutorial, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialSteps, EachStepHoldsTheLevelShowsItsPieceAndPanelAndItsOkReportsTheStepBefore) {
    const StepCase c = GetParam();
    StartRun();
    // Called directly and not through Step(), so the checks that follow see what the call itself
    // does, before a frame has run.
    tm->ViewNextStep(c.step);
    EXPECT_TRUE(tm->inStep);
    EXPECT_FALSE(tm->canJump);
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_EQ(tm->currentStep, c.step);
    EXPECT_TRUE(On(tm->levelClusters[c.step]));
    EXPECT_TRUE(PanelOn(c.step));
    EXPECT_EQ(On(tm->phoneUI), c.phone);
    // The ghosts are counted from the first lesson while panels and clusters are counted from step
    // 0: step 1 uses ghostUi[0], step 3 uses ghostUi[2].
    if (c.phone) EXPECT_TRUE(On(tm->ghostUi[c.step - 1]));
    EXPECT_EQ(tm->back->gameObject()->activeSelf(), c.back);
    tw.RunFor(0.9);
    EXPECT_FALSE(On(tm->buttonOk));
    tw.RunFor(0.4);
    EXPECT_TRUE(OkShown());
    // The herd has grown past 3 for the fruit lesson.
    while (c.step == 5 && level->CurrentPlayableCharacters.size() <= 3)
        level->CurrentPlayableCharacters.push_back(level->CurrentPlayableCharacters[0]);
    // For step 5 the herd list now has at least four entries, the leader repeated. The list's size
    // is what counts for that lesson; without the growth its OK would report nothing.
    tm->GotIt();
    EXPECT_TRUE(tw.log().Contains("Step resuelto " + std::to_string(c.step - 1)));
    // The report carries the step before the one on screen: the OK of step 3 reports "2".
    EXPECT_EQ(Reports(std::to_string(c.step - 1)), 1);
    // Read straight after the OK, so a lesson gives back the full 10 at once. Only the first OK of
    // the scene ramps up.
    EXPECT_EQ(Speed(), 10.0f);
    EXPECT_FALSE(PanelOn(c.step));
    EXPECT_FALSE(On(tm->phoneUI));
    EXPECT_FALSE(tm->back->gameObject()->activeSelf());
    EXPECT_EQ(tm->back->color.a, 0.0f);
    EXPECT_TRUE(tm->canJump);
    EXPECT_FALSE(tm->inStep);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialSteps,
                         ::testing::Values(StepCase{1, true, true}, StepCase{2, true, true},
                                           StepCase{3, true, true}, StepCase{4, false, true},
                                           StepCase{5, false, true}, StepCase{6, false, false}));

// The check is made in Update from the leader's height. Once it passes, it raises the speed and
// puts panel 3 away.
TEST_F(Tutorial, TheHeightTestAfterTheDoubleJumpLessonRaisesTheSpeedToTwelve) {
    StartRun();
    Step(3);
    tm->GotIt();
    // The OK has just closed this panel. It is opened again by hand so that the last check can see
    // the height test close it.
    tm->instructions[3]->SetActive(true);
    Vector3 p = Leader()->transform()->position();
    p.y = 12.5f;
    Leader()->transform()->SetPosition(p);
    // Update is called by hand, so no frame runs between placing the leader and the check, and
    // gravity cannot change the height.
    tm->Update();
    EXPECT_EQ(Speed(), 10.0f) << "12.5 is not above 13";
    p.y = 13.5f;
    Leader()->transform()->SetPosition(p);
    tm->Update();
    EXPECT_EQ(Speed(), 12.0f);
    EXPECT_FALSE(PanelOn(3));
}

// Step -2 is the retry: it leaves currentStep alone and slides the cluster back to the start point
// of that lesson.
TEST_F(Tutorial, ARetryKeepsTheStepSlidesTheLevelBackAndReportsTheStepBeforeOnce) {
    StartRun();
    Vector3 p = tm->cluster->transform()->position();
    // The cluster starts at 145 and the 0.2 s run below takes it to about 143. The retry slides it
    // to 148 in about a second, and the remaining 0.1 s at speed 10 takes off 1, which gives the
    // 147 expected below.
    p.x = 145;
    tm->cluster->transform()->SetPosition(p);
    Step(2);
    tm->GotIt();
    tw.RunFor(0.2);
    tm->ViewNextStep(-2);
    EXPECT_EQ(tm->currentStep, 2);
    tw.RunFor(1.1);
    EXPECT_NEAR(tm->cluster->transform()->position().x, 147.0f, 0.2f) << "the mover goes on after the slide";
    EXPECT_EQ(Speed(), 10.0f) << "a retry does not change the speed";
    // The same lesson is taken a second time after the retry. Its OK must not add another report
    // for step 1.
    Step(2);
    tm->GotIt();
    EXPECT_EQ(Reports("1"), 1);
}

struct RetryCase {
    int step;
    float x;
};

class TutorialRetry : public Tutorial, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(TutorialRetry, SlidesToTheLessonsStartPoint) {
    StartRun();
    // Where the herd meets the lesson, a little past its start point.
    Vector3 p = tm->cluster->transform()->position();
    // The level moves towards -x, so a place the herd reaches after the start point has a smaller
    // x. For step 1 this is 210, and the retry has to bring it back to 213.
    p.x = GetParam().x - 3;
    tm->cluster->transform()->SetPosition(p);
    // The OK is not pressed, so the level's speed stays 0. That is why the position can be checked
    // to a thousandth after the slide, where the running level of the test above needs a wide
    // tolerance.
    Step(GetParam().step);
    tm->ViewNextStep(-2);
    tw.RunFor(1.05);
    EXPECT_NEAR(tm->cluster->transform()->position().x, GetParam().x, 1e-3f);
}

// Steps 4 and 6 go back to the same point, 17.
INSTANTIATE_TEST_SUITE_P(Points, TutorialRetry,
                         ::testing::Values(RetryCase{1, 213}, RetryCase{2, 148}, RetryCase{3, 103},
                                           RetryCase{4, 17}, RetryCase{6, 17}));

TEST_F(Tutorial, TheFruitLessonCountsOnlyOnceTheHerdHasGrown) {
    StartRun();
    Step(4);
    tm->GotIt();
    Step(5);
    // The herd still has its starting size here, so this OK is turned down with a log line and no
    // report.
    tm->GotIt();
    EXPECT_TRUE(tw.log().Contains("No hizo match"));
    EXPECT_EQ(Reports("4"), 0);
    // The lesson is shown again and one more entry takes the herd past 3. The earlier refusal has
    // not used up the report: it is sent now.
    Step(5);
    level->CurrentPlayableCharacters.push_back(level->CurrentPlayableCharacters[0]);
    tm->GotIt();
    EXPECT_EQ(Reports("4"), 1);
}

TEST_F(Tutorial, StepZeroOnlyHoldsTheBackgroundsAndMinusOneResumes) {
    StartRun();
    // Step 0 stops the backgrounds but leaves the level running at 10.
    tm->ViewNextStep(0);
    EXPECT_EQ(tm->currentStep, 0);
    EXPECT_EQ(Speed(), 10.0f);
    EXPECT_EQ(tm->parallaxes[0]->ParallaxSpeed, 0.0f);
    Step(4);
    // Step 4 had brought the level to 0, and -1 sets it back to 10. It does not restart the
    // backgrounds that are on hold.
    tm->ViewNextStep(-1);
    EXPECT_EQ(tm->currentStep, -1);
    EXPECT_EQ(Speed(), 10.0f);
    EXPECT_EQ(tm->parallaxes[0]->ParallaxSpeed, 0.0f) << "the backgrounds stay held";
    // A step outside the tables only sets the step; an OK there is a log line, not a fault.
    tm->ViewNextStep(42);
    EXPECT_EQ(tm->currentStep, 42);
    tm->GotIt();
    EXPECT_TRUE(tw.log().Contains("no instruction panel for step 42"));
}

TEST_F(Tutorial, StepTenSetsTheCoinsToAHundredFadesAndLoadsTheGame) {
    // Starts well above 100, so a version that added coins or kept the larger amount would fail.
    PlayerPrefs::SetInt("coins", 750);
    StartRun();
    // Puts the clock just short of a minute. The end event checked below has to carry 60 seconds
    // or more.
    tm->countSeconds = 59.9f;
    tm->ViewNextStep(10);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100) << "set, not raised";
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone"), 1);
    // The end reports its own number, 10, unlike a lesson's OK, which reports the step before.
    EXPECT_EQ(Reports("10"), 1);
    EXPECT_TRUE(tm->Loading->gameObject()->activeSelf());
    // The screen is fully covered after about half a second, while the level is already slowing
    // down. The scene change may take up to one more second.
    tw.RunFor(0.55);
    EXPECT_GE(tm->fader->color.a, 1.0f);
    EXPECT_LT(Speed(), 10.0f);
    tw.RunUntil([&] { return Loaded("TB_Gameplay"); }, 1.0);
    EXPECT_TRUE(Loaded("TB_Gameplay"));
    EXPECT_TRUE(
        tw.log().Contains("-------------------- Finish tutorial ----------------------- : countSeconds:"));
    // The wrapper alone reports the end, as a won level 0 with the counted seconds.
    const auto sdk = analytics_test::Events(AnalyticsChannel::Sdk);
    std::vector<std::string> ends;
    for (const auto& e : sdk)
        if (e.name != "Tutorial" && e.name != "level_start") ends.push_back(e.name);
    EXPECT_EQ(ends,
              (std::vector<std::string>{"level_end", "MissionCompleteStats", "level_up", "post_score"}));
    for (const auto& e : sdk) {
        if (e.name == "MissionCompleteStats") {
            EXPECT_GE(analytics_test::Int(e, "SecondsPlayed"), 60);
        }
    }
    // The same end must not appear on the Engine channel too, or it would be counted twice.
    for (const auto& e : analytics_test::Events(AnalyticsChannel::Engine))
        EXPECT_TRUE(e.name != "missionComplete" && e.name != "missionCompleteStats" &&
                    e.name != "missionFailed")
            << "no engine event for the tutorial's end: " << e.name;
}

// This way out marks the tutorial as done and loads the game, but keeps the player's coins: 30
// stays 30, where step 10 sets 100.
TEST_F(Tutorial, EndTutorialFadesIntoTheGameWithoutTheCoins) {
    PlayerPrefs::SetInt("coins", 30);
    StartRun();
    tm->EndTutorial();
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone"), 1);
    tw.RunUntil([&] { return Loaded("TB_Gameplay"); }, 2.0);
    EXPECT_TRUE(Loaded("TB_Gameplay"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
}

TEST_F(Tutorial, TheOkOfTheLastStepLoadsTheGameAtOnce) {
    StartRun();
    // With maxSteps at 9, step 8 is the last one, so its OK ends the tutorial and does not resume
    // the level.
    tm->maxSteps = 9;
    Step(8);
    tm->GotIt();
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone"), 1);
    // Two frames are enough because this way out has no fade to wait for.
    tw.Step();
    tw.Step();
    EXPECT_TRUE(Loaded("TB_Gameplay"));
    EXPECT_EQ(Reports("8"), 0) << "no end report on this way out";
}

// --- the step triggers and the hint ----------------------------------------------------------

Collider* ColliderOf(GameObject* go) {
    // Asks for the base type, so it finds a box as well as another shape. The result is null when
    // the object has no collider.
    return go->GetComponent<Collider>();
}

TEST_F(Tutorial, APlainStepTriggerActsOnceAndOnlyForTheLeader) {
    StartRun();
    GameObject* trigger = tw.world().Find("Cluster/Step4");
    ASSERT_NE(trigger, nullptr);
    auto* step = trigger->GetComponent<ActiveStepTutorial>();
    ASSERT_GE(level->CurrentPlayableCharacters.size(), 2u);
    // The trigger is called by hand with a follower's collider, so no physics contact is needed.
    // It must neither change the step nor use up the trigger.
    step->OnTriggerEnter(ColliderOf(level->CurrentPlayableCharacters[1]->gameObject()));
    EXPECT_EQ(tm->currentStep, 0);
    EXPECT_TRUE(trigger->activeSelf());
    step->OnTriggerEnter(ColliderOf(Leader()->gameObject()));
    EXPECT_EQ(tm->currentStep, 4);
    EXPECT_FALSE(trigger->activeSelf());
}

// A plain trigger takes just the leader and then switches itself off. A retry trigger accepts a
// follower too and stays on, so the lesson can be repeated.
TEST_F(Tutorial, ARetryTriggerReArmsItsLessonForAnyMemberAndStaysArmed) {
    StartRun();
    GameObject* lesson = tw.world().Find("Cluster/Step1");
    lesson->GetComponent<ActiveStepTutorial>()->OnTriggerEnter(ColliderOf(Leader()->gameObject()));
    ASSERT_FALSE(lesson->activeSelf());
    GameObject* retry = tw.world().Find("Cluster/Retry1");
    ASSERT_NE(retry, nullptr);
    auto* trigger = retry->GetComponent<ActiveStepTutorial>();
    trigger->OnTriggerEnter(ColliderOf(level->CurrentPlayableCharacters[1]->gameObject()));
    EXPECT_TRUE(lesson->activeSelf()) << "a follower re-arms the lesson";
    // Switched off again by hand, so that the leader's touch has something to re-arm.
    lesson->SetActive(false);
    trigger->OnTriggerEnter(ColliderOf(Leader()->gameObject()));
    EXPECT_TRUE(lesson->activeSelf());
    EXPECT_TRUE(retry->activeSelf());
    EXPECT_EQ(tm->currentStep, 1);
    // Both touches came in the same frame, so two retries were asked for. The cluster still ends
    // at 213, the start point of step 1.
    tw.RunFor(1.05);
    EXPECT_NEAR(tm->cluster->transform()->position().x, 213.0f, 1e-3f);
}

TEST_F(Tutorial, ATriggerWhoseManagerHasGoneOnlySwitchesItselfOff) {
    StartRun();
    GameObject* trigger = tw.world().Find("Cluster/Step5");
    // Destroy takes effect later, so a frame has to pass before Instance() gives null.
    Destroy(tm->gameObject());
    tw.Step();
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    trigger->GetComponent<ActiveStepTutorial>()->OnTriggerEnter(ColliderOf(Leader()->gameObject()));
    EXPECT_FALSE(trigger->activeSelf());
}

TEST_F(Tutorial, ASecondManagerRemovesItself) {
    GameObject* second = tw.Make("SecondTutorial");
    second->AddComponent<TutorialManager>();
    // After one frame the whole second object is gone, not just its component, and the first
    // manager is still the instance.
    tw.Step();
    EXPECT_EQ(TutorialManager::Instance(), tm);
    EXPECT_EQ(tw.world().Find("SecondTutorial"), nullptr);
}

class FreezeHint : public Tutorial {
protected:
    // Hands the hint a contact with the leader directly. Only the collider field is filled in.
    void Hit() {
        Collision c;
        c.collider = ColliderOf(Leader()->gameObject());
        hint->OnCollisionEnter(c);
    }
    void SetUp() override {
        // The base set-up has to come first, since it loads the scene in which the hint is looked
        // up.
        Tutorial::SetUp();
        GameObject* go = tw.world().Find("Cluster/TapHint");
        ASSERT_NE(go, nullptr);
        hint = go->GetComponent<scaleTimeForTutorial>();
        window = hint->TutorialWindow1.get();
    }
    scaleTimeForTutorial* hint = nullptr;
    GameObject* window = nullptr;
};

TEST_F(FreezeHint, AHerdMemberHoldsTimeAndTheHintGrowsOverAboutASecond) {
    // This tap comes before the contact and must not be kept for later, or the hint would be
    // dismissed as soon as it appeared.
    Input::Tap({640, 600});
    tw.StepFrames(3);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a tap before the contact does nothing";
    Hit();
    // Time is slowed to a thousandth and not to zero. The hint's box goes off with it, so the same
    // contact cannot start the hint again.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    EXPECT_FALSE(hint->GetComponent<BoxCollider>()->enabled());
    // The hint grows in real time. In scaled time half a second would be 0.0005 s and the window
    // would hardly have changed.
    tw.StepFrames(30);  // half a real second
    const float half = window->transform()->localScale().x;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.9f);
    tw.StepFrames(40);
    EXPECT_FLOAT_EQ(window->transform()->localScale().x, 1.0f);
    Input::Tap({100, 100});
    tw.Step();
    tw.Step();
    EXPECT_FALSE(hint->a);
    tw.StepFrames(3);
    // 0.001 plus two steps of 0.5 gives 1.001. The value is not brought back to exactly 1, and the
    // check at the end of the test expects the same number.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.001f) << "two steps of 0.5, and it stays there";
    // The congratulation comes and goes.
    tw.RunFor(1.2);
    EXPECT_GT(hint->congratsText->transform()->localScale().x, 0.9f);
    tw.RunFor(1.3);
    EXPECT_LT(hint->congratsText->transform()->localScale().x, 0.01f);
    tw.RunFor(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.001f);
}

TEST_F(FreezeHint, AnObjectThatIsNotAHerdMemberDoesNothing) {
    GameObject* rock = tw.Make("Rock");
    Collision c;
    // The rock has a collider but no herd member on it, so time keeps running and the hint's box
    // stays on for a later contact.
    c.collider = rock->AddComponent<BoxCollider>();
    hint->OnCollisionEnter(c);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hint->GetComponent<BoxCollider>()->enabled());
}

TEST_F(FreezeHint, TheHintDestroyedWhileWaitingLeavesNoRoutineBehind) {
    Hit();
    // The hint goes while it is still waiting for a tap. Its routine has to end with it: the tap
    // changes nothing and no error is logged.
    Destroy(hint->gameObject());
    Input::Tap({100, 100});
    tw.StepFrames(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "nobody is left to bring time back";
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// --- the text applier ----------------------------------------------------------------------

TEST_F(Tutorial, ThePanelsCarryTheStepTextsOfTheCurrentLanguage) {
    auto* texts = FindObjectOfType<TextTutorialManager>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->textStep1->text(), "Your thundrove runs automatically.");
    EXPECT_EQ(texts->textStep2->text(), "Tap to jump.");
    EXPECT_EQ(texts->textStep9->text(), "Flying Shoe will allow you multiple jumps for a time.");
    EXPECT_EQ(texts->OK->text(), "Ok");
    EXPECT_EQ(texts->loading->text(), "Loading...");
    // One label is taken away before the texts are applied again. The call has to go past it and
    // still fill the others.
    texts->textStep7 = Ref<Text>();
    texts->InitChangeLanguage();  // an unbound label is skipped
    GameControll::instance->HashTableLang->MakeCurrent(4);
    texts->InitChangeLanguage();
    // The new text is not spelled out. It has to differ from the English one and must not be
    // empty, which also catches a missing entry.
    EXPECT_NE(texts->textStep2->text(), "Tap to jump.");
    EXPECT_FALSE(texts->textStep2->text().empty());
}

}  // namespace
