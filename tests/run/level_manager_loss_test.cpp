// Member loss and power-ups: removal, cooldown, protection, the lead handed on, the leader's
// fall into the death zone, the power-up timers.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "tests/run/herd_fixture.h"
#include "world/effect_visual_controller.h"
#include "world/shadow_control.h"

using namespace engine;

namespace herd_test {
namespace {

// A herd of four, already started and settled, loses members or takes power-ups, and the effects
// are followed through simulated time. A call to KillCharacter changes some state at once, such as
// the member list, and leaves other changes to the next frame, so the tests check on both sides of
// a step. Its second argument is true for the leader's fall and false for a hit. Cooldown,
// protection and power-up timers are then bracketed by runs that end just before and just after
// they expire.
class HerdLossTest : public HerdTest {
protected:
    void SetUp() override {
        ProvideHerdAssets();
        MakeHub();
        MakeGround();
        MakeLevelManager(4);
        lm->StartLevel();
        Settle();
    }
    // Reads the value from the model's own material: 15 while the herd blinks under protection, 0
    // once it has ended.
    float Blinking(size_t i) {
        return Minion(i)->mesh3d->GetComponent<Renderer>()->material()->GetFloat("_BlinkingFrequency");
    }
};

TEST_F(HerdLossTest, AHitRemovesTheMemberNextFrameAndASecondHitInTheCooldownMovesItToTheLeader) {
    // Both members are held by reference because the first removal shifts the list: the member at
    // index 3 moves to index 2.
    Ref<PlayableCharacter> first = lm->CurrentPlayableCharacters[2];
    Ref<PlayableCharacter> second = lm->CurrentPlayableCharacters[3];
    lm->KillCharacter(first.get(), false);
    EXPECT_EQ(HerdSize(), 3u);  // out of the list at once
    EXPECT_TRUE(lm->coolDownDie);
    EXPECT_TRUE(lm->invulnerability);
    EXPECT_EQ(gui->corners.back(), std::make_pair(std::string("Watch out!"), 2));
    tw.Step();
    EXPECT_FALSE(first);

    // One second keeps the second hit inside the cooldown. The further 1.2 s below takes the total
    // past 2.2 s, when the cooldown must be over.
    tw.RunFor(1.0);
    lm->KillCharacter(second.get(), false);
    EXPECT_EQ(HerdSize(), 3u);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transform()->position().x, Member(0)->transform()->position().x);
    tw.RunFor(1.2);
    EXPECT_FALSE(lm->coolDownDie);
}

TEST_F(HerdLossTest, ProtectionBlinksAndEndsAfterThreeSecondsUnlessAPowerUpShows) {
    lm->KillCharacter(Member(3), false);
    tw.Step();
    EXPECT_EQ(Blinking(0), 15);
    // Set by hand so the end of protection has a tag to put back to "Player".
    Member(1)->gameObject()->SetTag("Invulnerability");
    tw.RunFor(2.9);
    EXPECT_TRUE(lm->invulnerability);
    tw.RunFor(0.2);
    EXPECT_FALSE(lm->invulnerability);
    EXPECT_EQ(Blinking(0), 0);
    EXPECT_EQ(Member(1)->gameObject()->tag(), "Player");

    // With the power-up icon showing, the protection stays.
    gui->currentPow = Ref<GameObject>(tw.Make("PowIcon"));
    tw.RunFor(2.5);
    lm->KillCharacter(Member(2), false);
    // Longer than the three seconds that ended the protection above, so the icon is what keeps it
    // alive.
    tw.RunFor(3.2);
    EXPECT_TRUE(lm->invulnerability);
}

TEST_F(HerdLossTest, TheLeaderHitHandsTheLeadToMemberOneAfterAFrame) {
    // The extra-jump power-up's effect sits below the leader and follows the lead.
    GameObject* effect = tw.Make("PowerUpEffect", Member(0)->gameObject());
    effect->AddComponent<EffectVisualController>();
    lm->powerUpEffect = Ref<EffectVisualController>(effect->GetComponent<EffectVisualController>());
    lm->jumpPOW = true;
    Ref<PlayableCharacter> next = lm->CurrentPlayableCharacters[1];
    lm->KillCharacter(Member(0), false);
    ASSERT_TRUE(lm->powerUpEffect);
    // The new leader carries a different effect component; the old one was not moved across.
    EXPECT_NE(lm->powerUpEffect.get(), effect->GetComponent<EffectVisualController>());
    EXPECT_TRUE(lm->powerUpEffect->transform()->IsChildOf(next->transform()));
    EXPECT_TRUE(lm->powerUpEffect->transform()->parent()->gameObject()->GetComponent<ShadowControl>());
    // The handover is split: the effect is already in place, while the change to leader size waits
    // for the frame step below.
    EXPECT_NE(next->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    tw.Step();
    EXPECT_EQ(lm->CurrentPlayableCharacters[0], next);
    EXPECT_EQ(next->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(HerdLossTest, ALoneLeaderHitDuringTheExtraJumpPowerUpIsKilled) {
    while (HerdSize() > 1) lm->CurrentPlayableCharacters.pop_back();
    // The same effect setup as in the handover test, but with no member at index 1 to receive the
    // effect or the lead.
    GameObject* effect = tw.Make("PowerUpEffect", Member(0)->gameObject());
    lm->powerUpEffect = Ref<EffectVisualController>(effect->AddComponent<EffectVisualController>());
    lm->jumpPOW = true;
    lm->KillCharacter(Member(0), false);
    tw.Step();
    EXPECT_EQ(HerdSize(), 0u);
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameOver);
    EXPECT_EQ(gui->gameOverScreens, 1);
}

TEST_F(HerdLossTest, TheLastMemberEndsTheRunOneFrameLater) {
    // Created before the hit so that it records both events. Their order matters: "LifeLost" comes
    // before "GameOver".
    BusRecorder events;
    while (HerdSize() > 1) lm->CurrentPlayableCharacters.pop_back();
    lm->KillCharacter(Member(0), false);
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameInProgress);
    tw.Step();
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameOver);
    EXPECT_EQ(events.names, (std::vector<std::string>{"LifeLost", "GameOver"}));
}

TEST_F(HerdLossTest, TheLeadersFallSlowsTimeAndPutsTheHerdBack) {
    lm->ContinueGame(false);  // what the character's death test does first
    lm->KillCharacter(Member(0), true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    // The rescue refills the jumps of the whole herd, not just the leader's.
    for (size_t i = 0; i < HerdSize(); ++i) EXPECT_EQ(Member(i)->_numberOfJumpsLeft, 2);
    EXPECT_EQ(gui->cornerResets, 1);
    // 0.2 s of game time at 0.4 is 0.5 s, then 0.5 s of unscaled time back to 1.
    tw.RunFor(0.45);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    // The total is now 1.1 s, past the 0.5 s hold and the 0.5 s ramp that follows it.
    tw.RunFor(0.65);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HerdLossTest, PausingDuringTheSlowMotionKeepsTheGameFrozen) {
    lm->KillCharacter(Member(0), true);
    tw.RunFor(0.6);  // the recovery tween has begun
    // A loose bound, since the ramp may have moved very little 0.1 s after its start.
    EXPECT_GT(Time::timeScale(), 0.39f);
    GameManager::Instance()->isPause = true;  // the pause window opens...
    tw.Step();
    Time::SetTimeScale(0);  // ...and freezes the game
    // Long enough for the ramp to have reached 1 if it still wrote to the time scale during the
    // pause.
    tw.RunFor(1.0);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(HerdLossTest, ThePauseKeyDuringTheSlowMotionLeavesTheRecoveryToFinish) {
    lm->KillCharacter(Member(0), true);
    tw.RunFor(0.6);  // the recovery tween has begun
    // The pause key: the status becomes Paused, time keeps running.
    GameManager::Instance()->Pause();
    tw.RunFor(1.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HerdLossTest, ExtraJumpPowerUpTakenTwiceRunsFromTheSecond) {
    lm->onPowerUpMultiJump(0, 5);
    EXPECT_TRUE(lm->jumpPOW);
    EXPECT_EQ(gui->pows.back(), std::make_pair(5.0f, std::string("ExtraJump")));
    tw.RunFor(2.0);
    lm->onPowerUpMultiJump(0, 5);
    // This ends at 6.9 s. The first pickup alone would have run out at 5 s, while the second,
    // taken at 2 s, lasts until 7 s.
    tw.RunFor(4.9);
    EXPECT_TRUE(lm->jumpPOW);
    tw.RunFor(0.2);
    EXPECT_FALSE(lm->jumpPOW);
}

TEST_F(HerdLossTest, InvulnerabilityPowerUpLastsHalfASecondMore) {
    lm->onPowerUpInvulnerability(5);
    // The run of 5.4 s and the further 0.2 s bracket the expected end at 5.5 s.
    tw.RunFor(5.4);
    EXPECT_TRUE(lm->invulnerability);
    tw.RunFor(0.2);
    EXPECT_FALSE(lm->invulnerability);
}

TEST_F(HerdLossTest, ReshapePowerUpWidensTheFormationForItsDuration) {
    lm->onPowerUpReshapeSwarm(2, 1);
    EXPECT_EQ(lm->DistanceBetweenCharacters, 2);
    // Slot 2 sits one step to the side, and a step is now 2 wide, so z goes from -1 to -2 and
    // returns to -1 when the second runs out.
    EXPECT_FLOAT_EQ(Member(2)->transform()->position().z, -2);
    tw.RunFor(1.1);
    EXPECT_EQ(lm->DistanceBetweenCharacters, 1);
    EXPECT_EQ(lm->swarmShapeModifier, 1);
    EXPECT_FLOAT_EQ(Member(2)->transform()->position().z, -1);
}

}  // namespace
}  // namespace herd_test
