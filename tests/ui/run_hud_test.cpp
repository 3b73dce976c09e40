// The run HUD in the shipped game scene: the fruit-match row, the ribbon, the power-up timer and
// the herd counter.
#include <string>

#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "tests/ui/screens_fixture.h"
#include "ui/hud_widgets.h"
#include "world/effect_visual_controller.h"

using namespace engine;
using namespace screens_test;

namespace {

class RunHud : public GameplayScene {
protected:
    // The HUD on its own: the run canvas shown without a run, so no countdown or loss interferes.
    void SetUp() override {
        Load();
        gui->mainScreenCanvas->SetActive(false);
        gui->gameplayCanvas->SetActive(true);
        tw.Step();
    }
    bool IconShown(int i) { return gui->matches[i]->gameObject()->activeSelf(); }
};

TEST_F(RunHud, AFruitOfAnotherKindRestartsTheMatchAtOne) {
    gui->UpdateMatches("Watermelon");
    gui->UpdateMatches("Watermelon");
    EXPECT_TRUE(IconShown(0));
    EXPECT_TRUE(IconShown(1));
    gui->UpdateMatches("Blueberry");
    EXPECT_EQ(gui->matchCount, 1);
    EXPECT_TRUE(IconShown(0));
    EXPECT_FALSE(IconShown(1));
    EXPECT_EQ(gui->cornerFruit->number->text(), "x1");
    EXPECT_EQ(sfx->matchers, (std::vector<int>{1, 2, 3}))
        << "the sound plays with the count before the reset";
}

TEST_F(RunHud, ThreeOfAKindCompleteTheMatchAndTheRowClearsAfterAMoment) {
    for (int i = 0; i < 3; ++i) gui->UpdateMatches("Orange");
    EXPECT_EQ(gui->cornerFruit->number->text(), "x3");
    EXPECT_FALSE(gui->cornerMessage->coolDown) << "the ribbon shows the match";
    EXPECT_EQ(gui->matchCount, 0);
    tw.RunFor(0.4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(IconShown(i));
        EXPECT_FLOAT_EQ(gui->matches[i]->transform()->localScale().x, 0.5f);
    }
}

TEST_F(RunHud, ARibbonMessageDuringAPassIsDropped) {
    MoveCorner* ribbon = gui->cornerMessage.get();
    Text* label = ribbon->textTransform->GetComponent<Text>();
    gui->SetCornerMessage(std::string("first"), 0);
    tw.RunFor(0.5);
    gui->SetCornerMessage(std::string("second"), 2);
    EXPECT_EQ(label->text(), "first");
    tw.RunFor(0.5);
    gui->SetCornerMessage(std::string("third"), 1);
    EXPECT_EQ(label->text(), "third");
}

TEST_F(RunHud, ThePowerUpBarGoesGreenYellowRedAndHidesAtTheEnd) {
    gui->PowTimeLeft(9.0f, "ExtraJump");
    tw.RunFor(2.9);
    EXPECT_EQ(gui->currentPowBar->color, Color(0, 1, 0, 1));
    tw.RunFor(0.3);
    EXPECT_EQ(gui->currentPowBar->color, Color(1, 1, 0, 1));
    tw.RunFor(3.0);
    EXPECT_EQ(gui->currentPowBar->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(gui->currentPow->activeSelf());
    tw.RunFor(3.0);
    EXPECT_FALSE(gui->currentPow->activeSelf());
    EXPECT_FALSE(gui->IsInvoking("FlashLabel"));
}

TEST_F(RunHud, TheRedPhaseFlashesTheEffectEveryTenthOfASecond) {
    GameObject* effect = tw.Make("PowerUpEffect");
    Level()->powerUpEffect = Ref<EffectVisualController>(effect->AddComponent<EffectVisualController>());
    gui->PowTimeLeft(9.0f, "ExtraJump");
    tw.RunFor(6.7);  // red from 6 s, flashing from 6.4 s
    // Each flash hides the effect and the level's watch shows it again at the next frame.
    int flashes = 0;
    bool shown = effect->activeSelf();
    for (int frame = 0; frame < 120; ++frame) {
        tw.Step();
        if (shown && !effect->activeSelf()) ++flashes;
        shown = effect->activeSelf();
    }
    // 2 s at one flash every 0.1 s (a call started each frame would flash every frame).
    EXPECT_GE(flashes, 18);
    EXPECT_LE(flashes, 22);
    tw.RunFor(1.0);
    EXPECT_FALSE(gui->IsInvoking("FlashLabel"));
}

TEST_F(RunHud, TheHerdCounterShowsTheSize) {
    gui->UpdateThundroveCounter(7);
    EXPECT_EQ(gui->cornerThundrove->number->text(), "x7");
    EXPECT_EQ(gui->cornerThundrove->animalCount, 7);
}

TEST_F(RunHud, TheDistanceLabelFollowsTheRun) {
    Level()->DistanceTraveled = 12.8f;
    tw.Step();
    EXPECT_EQ(gui->PointsYards->text().rfind("12 ", 0), 0u) << gui->PointsYards->text();
}

}  // namespace
