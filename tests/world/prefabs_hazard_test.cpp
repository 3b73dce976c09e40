// The deadly templates of "Prefabs" reach a herd member with their trigger and kill it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The parameter is the template's name inside the Prefabs folder, and it also becomes the suffix
// of the test's name.
class DeadlyPrefab : public ::testing::TestWithParam<const char*> {};

TEST_P(DeadlyPrefab, KillsTheMemberItsTriggerTouches) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.RunFor(1.0);
    LevelManager* lm = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
    ASSERT_TRUE(lm && !lm->CurrentPlayableCharacters.empty());
    // Taken before the hazard exists, so that a later drop in the list can be put down to it.
    const size_t herd = lm->CurrentPlayableCharacters.size();
    GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    auto* t = Resources::Load<GameObject>(std::string("Prefabs/") + GetParam());
    ASSERT_NE(t, nullptr) << tw.log().Dump();
    GameObject* hazard = Instantiate(t, Vector3(40, 0, 0), Quaternion::identity());
    Collider* trigger = nullptr;
    for (auto* c : hazard->GetComponentsInChildren<Collider>(true))
        if (c->isTrigger && !trigger) trigger = c;
    ASSERT_NE(trigger, nullptr);
    tw.Step();
    // Its trigger's centre onto the leader.
    const Vector3 at = lm->CurrentPlayableCharacters[0]->transform()->position();
    // The offset is measured from the trigger's centre because that can differ from the object's
    // own origin. With the trigger centred at (40, 1, 0) and the leader at (0, 0, 0), the hazard
    // moves by (-40, -1, 0).
    hazard->transform()->Translate(at - trigger->bounds().center, Space::World);
    tw.StepFrames(3);
    // Either sign counts as a kill: the cooldown flag is up, or the list is already shorter than
    // it was.
    EXPECT_TRUE(lm->coolDownDie || lm->CurrentPlayableCharacters.size() < herd)
        << GetParam() << " killed nobody\n"
        << tw.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Hazards, DeadlyPrefab,
                         ::testing::Values("e_Spikes", "f_Mine", "m_Hazard_FlyBombstatic", "n_Horizontal_Saw",
                                           "p_Hazard_CubeBomb", "Z_Hazard_Acidpit", "ZA_Hazard_Sewer",
                                           "ZL_Hazard_Spikes", "ZR_Hazzard_Punch"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

namespace {

// Every template of "Prefabs", "Pickups" and "Gates" runs in the game scene for a while, reused
// once by deactivation, without an error or warning.
TEST(TemplatesInTheGameScene, RunAndComeBackWithoutAComplaint) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.RunFor(1.0);
    GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    std::vector<GameObject*> copies;
    float z = 40;
    for (const char* folder : {"Prefabs", "Pickups", "Gates"})
        for (GameObject* t : Resources::LoadAll<GameObject>(folder)) {
            copies.push_back(Instantiate(t, Vector3(60, 0, z), Quaternion::identity()));
            // Copies stand 8 apart along z, at 40, 48, 56 and so on, in one row running through
            // the three folders.
            z += 8;
        }
    // Guards against a hollow pass: if the folders gave few or no templates, the log would have
    // little to complain about.
    ASSERT_GT(copies.size(), 50u);
    tw.RunFor(6.0);
    for (GameObject* c : copies)
        if (c) c->SetActive(false);
    // A step while the copies are inactive keeps going off and coming back in different frames.
    tw.Step();
    for (GameObject* c : copies)
        if (c) c->SetActive(true);
    tw.RunFor(6.0);
    EXPECT_EQ(tw.log().Count(LogLevel::Warning) + tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
