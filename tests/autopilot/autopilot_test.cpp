// The autopilot plays the shipped levels in the real gameplay scene; a level counts as built when
// it wins them headless. Levels run at 50 frames a second, one physics step a frame: the fastest
// stepping that keeps the jump's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "apps/autopilot/autopilot.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "run/final_level_trigger.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "tests/support/test_world.h"
#include "world/loose_fruit.h"
#include "world/magnetic_item.h"
#include "world/pickable_object.h"
#include "world/switches.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

LevelManager* Level() {
    return GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
}

// Where the herd lost members: the time, the cluster under the leader and the column of the
// cluster's grid it stood over, for the failure message.
class LossTrail {
public:
    void Watch(TestWorld& tw, LevelManager& level) {
        int herd = 0;
        PlayableCharacter* leader = nullptr;
        for (auto& m : level.CurrentPlayableCharacters)
            if (m && m->gameObject()->activeInHierarchy()) {
                ++herd;
                if (!leader) leader = m.get();
            }
        if (herd < herd_ && lastLeaderX_ == lastLeaderX_) {
            std::string where = "?";
            for (auto& o : tw.world().objects()) {
                if (!o || !o->activeInHierarchy() || o->name().rfind("TB_", 0) != 0) continue;
                auto* box = o->GetComponent<BoxCollider>();
                if (!box || !box->isTrigger) continue;
                const Bounds b = box->bounds();
                if (b.min().x <= lastLeaderX_ && lastLeaderX_ <= b.max().x)
                    where =
                        Str(o->name(), " column ", static_cast<int>((lastLeaderX_ - b.min().x) / 1.4f) + 1);
            }
            text_ += Str("t=", tw.world().clock().time, " herd ", herd_, "->", herd, " over ", where, "\n");
        }
        herd_ = herd;
        if (leader) lastLeaderX_ = leader->transform()->position().x;
    }
    const std::string& text() const { return text_; }

private:
    int herd_ = 0;
    float lastLeaderX_ = std::numeric_limits<float>::quiet_NaN();
    std::string text_;
};

constexpr int kShippedLevels = 80;
constexpr double kFrame = 1.0 / 50.0;

class AutopilotLevels : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotLevels, WinsTheLevelAndTheStoredLevelAdvances) {
    const int number = GetParam();
    TestWorld tw{kFrame};
    PlayerPrefs::SetInt("Level", number);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot::Install(tw.world());
    LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->level) << "no level template for level " << number << "\n" << tw.log().Dump();
    ASSERT_EQ(level->currentLevel, number);

    LossTrail losses;
    const bool ended = tw.RunUntil(
        [&] {
            losses.Watch(tw, *level);
            return Autopilot::Report().result != "running";
        },
        240.0);
    const AutopilotReport& report = Autopilot::Report();
    ASSERT_TRUE(ended) << "level " << number << " still running after 4 game minutes";
    EXPECT_EQ(report.result, "won") << "level " << number << " after " << report.jumps << " jumps\n"
                                    << losses.text() << tw.log().Dump();
    EXPECT_GE(report.herd, 1);
    EXPECT_GT(report.jumps, 0);
    std::printf("level %d: won after %.1f game seconds, %d jumps, herd %d\n", number, tw.world().clock().time,
                report.jumps, report.herd);
    // The last level stays the stored one: there is no level after it to unlock.
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), std::min(number + 1, kShippedLevels));
    EXPECT_EQ(report.Summary().rfind("result=won level=" + std::to_string(number), 0), 0u)
        << report.Summary();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutopilotLevels, ::testing::Range(1, kShippedLevels + 1),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

// After the win the herd celebrates: the main camera flies to the celebration camera's pose in
// the first second while the final cluster slows to a stop, members are thrown up two at a time,
// and the score window opens after about 3.6 s. From the camera's arrival until the scene is
// left from that window, every member's box stays inside the 1280x720 view.
TEST(AutopilotCelebration, EveryMemberStaysInTheCelebrationCameraView) {
    TestWorld tw{kFrame};
    PlayerPrefs::SetInt("Level", 1);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot::Install(tw.world());
    LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(tw.RunUntil([] { return Autopilot::Report().result != "running"; }, 240.0));
    ASSERT_EQ(Autopilot::Report().result, "won") << tw.log().Dump();
    std::vector<FinalLevelTrigger*> ends = tw.world().FindObjectsOfType<FinalLevelTrigger>();
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(ends[0]->celebrationCamera);
    Ref<Camera> camera(Camera::main());
    ASSERT_TRUE(camera);
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float nearPlane = camera->nearClipPlane;

    struct Member {
        Ref<PlayableCharacter> character;
        float rest = 0, highest = 0;
    };
    std::vector<Member> herd;
    for (const auto& m : level->CurrentPlayableCharacters)
        if (m) herd.push_back({m, m->transform()->position().y, m->transform()->position().y});
    ASSERT_GE(herd.size(), 2u);
    tw.RunFor(1.0);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(),
                                ends[0]->celebrationCamera->transform()->position()),
              1e-3f);
    // The farthest any corner of a member's box gets from the view's centre, in halves of the
    // view (1 is its edge), and the nearest depth; until the autopilot leaves the scene from the
    // score window.
    float reach = 0, nearest = 1e9f;
    const double arrived = tw.world().clock().time;
    tw.RunUntil(
        [&] {
            if (!camera) return true;
            const Transform* eye = camera->transform();
            for (Member& m : herd) {
                if (!m.character) continue;
                const Bounds b = m.character->GetPlayableCharacterBounds();
                m.highest = std::max(m.highest, m.character->transform()->position().y);
                for (int corner = 0; corner < 8; ++corner) {
                    const Vector3 v = eye->InverseTransformPoint(Vector3(corner & 1 ? b.max().x : b.min().x,
                                                                         corner & 2 ? b.max().y : b.min().y,
                                                                         corner & 4 ? b.max().z : b.min().z));
                    nearest = std::min(nearest, v.z);
                    if (v.z <= 0) continue;
                    reach = std::max(
                        {reach, std::abs(v.y) / (v.z * tanHalf), std::abs(v.x) / (v.z * tanHalf * 16 / 9)});
                }
            }
            return false;
        },
        10.0);
    const double watched = tw.world().clock().time - arrived;
    float rise = 0;
    for (const Member& m : herd) rise = std::max(rise, m.highest - m.rest);
    std::printf("celebration: herd %zu, watched %.1f s, highest throw %.2f, view reach %.2f, nearest %.2f\n",
                herd.size(), watched, rise, reach, nearest);
    EXPECT_GT(watched, 3.0) << "until the score window is open";
    EXPECT_GT(rise, 1.0f) << "the members are thrown up";
    EXPECT_GT(nearest, nearPlane);
    EXPECT_LT(reach, 1.0f);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// The endless level goes on for 5 game minutes with the herd alive and nothing going wrong.
TEST(AutopilotEndless, SurvivesFiveMinutesWithoutAnError) {
    TestWorld tw{kFrame};
    PlayerPrefs::SetInt("Endless", 1);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot::Install(tw.world());
    LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->endless);
    ASSERT_TRUE(level->level) << tw.log().Dump();
    EXPECT_EQ(level->level->name(), "Level_Endless(Clone)");
    LossTrail losses;
    tw.RunUntil(
        [&] {
            losses.Watch(tw, *level);
            return false;
        },
        300.0);
    const AutopilotReport& report = Autopilot::Report();
    EXPECT_EQ(report.result, "running") << report.Summary() << "\n" << losses.text() << tw.log().Dump();
    EXPECT_GE(report.herd, 1);
    EXPECT_EQ(report.runsLost, 0) << losses.text();
    EXPECT_GT(level->DistanceTraveled, 2500.0f);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
    std::printf("endless: %.0f units in 5 minutes, herd %d, %d jumps\n", level->DistanceTraveled, report.herd,
                report.jumps);
}

// The pieces the levels place come into play in the run: magnets draw their fruits in, a broken
// fruit row makes the leader drop loose fruits, colour balls come by and are taken, the slide
// gate's gate rises, the kit's points and speed pickups are taken.
struct PiecesSeen {
    bool magnetFlight = false, looseFruit = false, gateLifted = false, pointsTaken = false,
         speedTaken = false;
    int flagsBefore = 0;

    void Watch(LevelManager& level) {
        for (MagneticItem* m : FindObjectsOfType<MagneticItem>()) magnetFlight |= m->followPlayer;
        looseFruit |= !FindObjectsOfType<LooseFruit>().empty();
        for (SlideGate* g : FindObjectsOfType<SlideGate>())
            if (g->switchGate)
                gateLifted |= g->switchGate->transform()->position().y > g->transform()->position().y + 5;
        for (Coin* c : FindObjectsOfType<Coin>(true)) pointsTaken |= Taken(*c);
        for (SpeedBonus* b : FindObjectsOfType<SpeedBonus>(true)) speedTaken |= Taken(*b) && level.Speed > 15;
    }
    // Gone from a cluster that is still on its way.
    static bool Taken(const Component& c) {
        const Transform* parent = c.transform()->parent();
        return !c.gameObject()->activeSelf() && parent && parent->gameObject()->activeInHierarchy();
    }
};

struct PiecesCase {
    int level;
    bool magnet, loose, gate, points, speed;
};

class AutopilotPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(AutopilotPieces, ComeIntoPlay) {
    const PiecesCase& c = GetParam();
    TestWorld tw{kFrame};
    PlayerPrefs::SetInt("Level", c.level);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot::Install(tw.world());
    LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    PiecesSeen seen;
    seen.flagsBefore = PlayerPrefs::GetInt("EndlessFlags", 0);
    int frame = 0;
    tw.RunUntil(
        [&] {
            if (++frame % 5 == 0) seen.Watch(*level);
            return Autopilot::Report().result != "running";
        },
        240.0);
    EXPECT_EQ(Autopilot::Report().result, "won") << tw.log().Dump();
    EXPECT_EQ(seen.magnetFlight, c.magnet);
    EXPECT_EQ(seen.looseFruit, c.loose);
    EXPECT_EQ(seen.gateLifted, c.gate);
    EXPECT_EQ(seen.pointsTaken, c.points);
    EXPECT_EQ(seen.speedTaken, c.speed);
    // Colour balls come by from the hazard levels on, and the leader takes some.
    EXPECT_GT(PlayerPrefs::GetInt("EndlessFlags", 0), seen.flagsBefore);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotPieces,
                         ::testing::Values(PiecesCase{14, true, true, false, true, false},
                                           PiecesCase{60, false, true, true, true, true}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.level); });

// What the autopilot jumps for, with one object put before the running leader on the intro ground
// of the gameplay scene: a hazard standing on the way within a jump's reach, fruits floating above
// the herd; not a hazard or fruit still far ahead, not fruits it runs through, and not a hazard
// under a bomb hanging over the way.
struct AheadCase {
    const char* name;
    const char* templ;
    float dx, y;
    bool jump;
    const char* second = nullptr;  // another object, 4 units on
    float secondY = 0;
};

class AutopilotAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(AutopilotAhead, JumpsOnlyWhereAJumpHelps) {
    const AheadCase& c = GetParam();
    TestWorld tw{kFrame};
    PlayerPrefs::SetInt("Level", 1);
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot* pilot = Autopilot::Install(tw.world());
    pilot->startRuns = false;
    LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    tw.RunFor(1.0);
    level->StartLevel();
    PlayableCharacter* leader = nullptr;
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            leader = level->CurrentPlayableCharacters.empty() ? nullptr
                                                              : level->CurrentPlayableCharacters[0].get();
            return level->StartGame && leader && leader->_grounded;
        },
        10.0));
    const Vector3 at = leader->transform()->position();
    const float ground = at.y - 0.5f;
    ASSERT_FALSE(pilot->WantsJump(*leader, level->Speed, false)) << "the intro ground has a gap ahead";
    auto place = [&](const char* path, float x, float y) {
        auto* t = Resources::Load<GameObject>(Str("Prefabs/", path));
        ASSERT_NE(t, nullptr);
        Instantiate(t, Vector3(at.x + 0.4f + x, ground + y, at.z), Quaternion::identity());
    };
    place(c.templ, c.dx, c.y);
    if (c.second) place(c.second, c.dx + 4, c.secondY);
    Physics::SyncTransforms();
    EXPECT_EQ(pilot->WantsJump(*leader, level->Speed, false), c.jump);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotAhead,
    ::testing::Values(AheadCase{"SpikesWithinReach", "e_Spikes", 1.0f, 0, true},
                      AheadCase{"SpikesFarAhead", "e_Spikes", 5.0f, 0, false},
                      AheadCase{"ATallCrateJumpedEarlier", "ZG_hazard_DoubleCubeBomb", 1.8f, 0, true},
                      AheadCase{"ALowCrateNotYet", "p_Hazard_CubeBomb", 1.8f, 0, false},
                      AheadCase{"FruitsAboveTheHerd", "a_Banana", 0.8f, 1.4f, true},
                      AheadCase{"FruitsOnTheWay", "a_Banana", 0.8f, 0, false},
                      AheadCase{"ABombHangingOverTheWay", "m_Hazard_FlyBombstatic", 3.0f, 1.4f, false},
                      AheadCase{"SpikesUnderABomb", "e_Spikes", 1.0f, 0, false, "m_Hazard_FlyBombstatic",
                                1.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// With the autopilot idle (no runs started by it), the level waits and nothing is pressed.
TEST(Autopilot, LeavesAWaitingRunAloneWhenAskedTo) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    Autopilot* pilot = Autopilot::Install(tw.world());
    pilot->startRuns = false;
    tw.RunFor(3.0);
    GameManager* game = FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Status(), GameStatus::BeforeGameStart);
    EXPECT_EQ(Autopilot::Report().runsStarted, 0);
    EXPECT_EQ(Autopilot::Report().jumps, 0);
}

}  // namespace
