// The start-up road (splash, comic, game splash), the loading scene and the kit loader.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "tests/support/test_world.h"
#include "ui/loading_scene_manager.h"
#include "ui/scene_controllers.h"

using namespace engine;

namespace {

// The names of the loaded scenes after each load, as the road walks.
std::vector<std::string> WalkTheRoad(engine::testing::TestWorld& tw, double seconds) {
    // Scenes stand in the order they were first seen loaded, each name once, even if several are
    // loaded together.
    std::vector<std::string> road;
    auto record = [&] {
        // DontDestroyOnLoad holds objects kept across loads and is no step of the road.
        for (const SceneRecord& s : tw.world().Scenes())
            if (s.loaded && s.name != "DontDestroyOnLoad" &&
                std::find(road.begin(), road.end(), s.name) == road.end())
                road.push_back(s.name);
        // Never satisfied, so RunUntil keeps recording for the whole time given.
        return false;
    };
    // Notes the starting scene before a frame runs, so it comes first in the list.
    record();
    tw.RunUntil(record, seconds);
    return road;
}

// The three flags stored before the splash loads, the scenes expected in order, and the comic flag
// expected at the end.
struct RoadCase {
    int comicShown, policyShown, tutorialDone;
    std::vector<std::string> road;
    int comicShownAfter;
};

class StartRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(StartRoad, FollowsTheFlags) {
    const RoadCase c = GetParam();
    engine::testing::TestWorld tw;
    // The flags are stored before the splash loads, so that its first frame already finds them.
    PlayerPrefs::SetInt("ComicShown", c.comicShown);
    PlayerPrefs::SetInt("PolicyShown", c.policyShown);
    PlayerPrefs::SetInt("TutorialDone", c.tutorialDone);
    ASSERT_TRUE(tw.world().LoadSceneNow("Splash"));
    EXPECT_EQ(WalkTheRoad(tw, 20.0), c.road);
    EXPECT_EQ(PlayerPrefs::GetInt("ComicShown"), c.comicShownAfter);
    // The privacy screen waits for the player's answers.
    if (c.road.back() != "Policy") {
        EXPECT_EQ(tw.world().ActiveScene().name, c.road.back());
    }
}

// The numbers are ComicShown, PolicyShown and TutorialDone. In the first case the comic flag goes
// from 0 to 1 although TB_Comic is not on the road. With both other flags set, TutorialDone 1
// leads to the game scene and 7 to the tutorial.
INSTANTIATE_TEST_SUITE_P(Flags, StartRoad,
                         ::testing::Values(RoadCase{0, 0, 0, {"Splash", "Policy"}, 1},
                                           // Seen the comic, no answers yet: the privacy screen comes again.
                                           RoadCase{1, 0, 1, {"Splash", "Policy"}, 1},
                                           RoadCase{1, 1, 1, {"Splash", "TB_SplashScene", "TB_Gameplay"}, 1},
                                           RoadCase{
                                               1, 1, 7, {"Splash", "TB_SplashScene", "TB_Tutorial"}, 1}));

TEST(StartRoad, TheSplashLoadsTheNextSceneAtOneAndAHalfSecondsAndReleasesItTwoSecondsLater) {
    engine::testing::TestWorld tw;
    PlayerPrefs::SetInt("ComicShown", 1);
    PlayerPrefs::SetInt("PolicyShown", 1);
    ASSERT_TRUE(tw.world().LoadSceneNow("Splash"));
    // Asks for the loaded state as well as the name, so a scene that is still held back before
    // activation does not count.
    auto loaded = [&](const std::string& n) {
        for (const SceneRecord& s : tw.world().Scenes())
            if (s.loaded && s.name == n) return true;
        return false;
    };
    // The load starts at 1.5 s and is released 2 s later, at 3.5 s; the checks at 3.4 s and 3.7 s
    // stand on either side.
    tw.RunFor(3.4);
    EXPECT_FALSE(loaded("TB_SplashScene"));
    tw.RunFor(0.3);
    EXPECT_TRUE(loaded("TB_SplashScene"));
    EXPECT_TRUE(loaded("Splash")) << "the splash stays under the next scene";
    // The hand-over hides the logo.
    GameObject* splash = tw.world().Find("VelmoraSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->GetComponent<VelmoraSplash>()->QuenloLogo->gameObject()->activeSelf());
}

TEST(ComicScene, PlaysThreePanelSoundsIdlesAndGoesOnToTheGameSplashAtTwelveSeconds) {
    engine::testing::TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Comic"));
    Ref<Comic> comic(FindObjectOfType<Comic>());
    ASSERT_TRUE(comic && comic->comicSkeleton && comic->box1 && comic->box2 && comic->box3 && comic->box4);
    Ref<AudioSource> source(comic->GetComponent<AudioSource>());
    ASSERT_TRUE(source);
    Ref<SkeletonAnimation> skeleton = comic->comicSkeleton;
    // Compared by address only, while the scene holds them.
    const AudioClip* box1 = comic->box1.get();
    const AudioClip* box2 = comic->box2.get();
    const AudioClip* box4 = comic->box4.get();
    EXPECT_FALSE(skeleton->gameObject()->activeSelf());
    // When each clip started, when the panels showed and when the idle loop began, in game time.
    std::vector<std::pair<const AudioClip*, double>> clips;
    // -1 means not seen yet, so each moment is written once, at the first frame that shows it.
    double shown = -1, idle = -1;
    const AudioClip* last = nullptr;
    tw.RunUntil(
        [&] {
            // Both references turn empty when the comic's scene is unloaded. Stopping there
            // freezes the game time at the hand-over, which the last check reads.
            if (!comic || !skeleton) return true;
            const double now = Time::time();
            // Polled each frame: a clip is noted when it differs from the one before, so a long
            // clip gives one entry.
            if (source->isPlaying() && source->clip().get() != last) {
                last = source->clip().get();
                clips.emplace_back(last, now);
            }
            if (shown < 0 && skeleton->gameObject()->activeSelf()) shown = now;
            // The idle loop is recognised by the animation on track 0, which may be empty before
            // anything plays.
            if (idle < 0)
                if (auto entry = skeleton->AnimationState().GetCurrent(0);
                    entry && entry->animationName() == "TB_Comic_Idle") {
                    EXPECT_TRUE(entry->loop());
                    idle = now;
                }
            return false;
        },
        13.0);
    // Each wait ends at the first frame past it, so after n waits a moment is up to n frames late.
    auto at = [](double when, double nominal, int waits) {
        // For example, the second clip at 2.84 s after two waits may start between 2.839 s and
        // about 2.874 s; the millisecond on each side absorbs rounding.
        return when >= nominal - 1e-3 && when <= nominal + waits / 60.0 + 1e-3;
    };
    EXPECT_TRUE(at(shown, 1.5, 1)) << shown;
    // Fatal on a wrong count, because the lines below index three entries.
    ASSERT_EQ(clips.size(), 3u) << "box3 is never played";
    EXPECT_EQ(clips[0].first, box1);
    EXPECT_EQ(clips[1].first, box2);
    EXPECT_EQ(clips[2].first, box4);
    EXPECT_TRUE(at(clips[0].second, 1.5, 1)) << clips[0].second;
    EXPECT_TRUE(at(clips[1].second, 2.84, 2)) << clips[1].second;
    EXPECT_TRUE(at(clips[2].second, 4.35, 3)) << clips[2].second;
    EXPECT_TRUE(at(idle, 8.99, 4)) << idle;
    EXPECT_EQ(tw.world().ActiveScene().name, "TB_SplashScene");
    // Six waits allow up to 0.1 s of delay, so the change must come by about 12.09 s.
    EXPECT_TRUE(at(Time::time(), 11.99, 6)) << Time::time();
}

TEST(LoadingScene, LoadsTheGameSceneNoEarlierThanTwoAndAHalfSeconds) {
    engine::testing::TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_LoadingScreen"));
    tw.Step();
    engine::Ref<LoadLevel> load(FindObjectOfType<LoadLevel>());
    ASSERT_TRUE(load);
    tw.RunFor(2.4);
    // Just before the 2.5 s mark no load may have been asked for.
    EXPECT_EQ(load->operation(), nullptr);
    // The loading scene goes with the load it asks for: keep the operation while it is there.
    std::shared_ptr<engine::AsyncOperation> op;
    // Takes the operation at the first frame it exists. If the loader is already gone, the last
    // value is kept instead of reading through an empty reference.
    tw.RunUntil([&] { return (op = load ? load->operation() : op) != nullptr; }, 0.2);
    ASSERT_NE(op, nullptr);
    EXPECT_GE(engine::Time::time(), 2.5 - 1e-3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(op->allowSceneActivation) << "the game scene waits for its load to reach 90 %";
    bool released = false;
    tw.RunUntil(
        [&] {
            // Checks the progress once, at the first frame that permits activation. The operation
            // is held here, so it stays readable after the loading scene is gone.
            if (!released && op->allowSceneActivation) {
                released = true;
                EXPECT_GE(op->progress(), 0.9f);
            }
            return tw.world().ActiveScene().name == "TB_Gameplay";
        },
        1.0);
    // Without this the test could pass when the scene changed before a release was ever seen, and
    // the progress check would be skipped.
    EXPECT_TRUE(released);
    EXPECT_EQ(tw.world().ActiveScene().name, "TB_Gameplay");
}

// A tip index and the name of the one picture it shows; nullptr stands for a tip with text alone.
struct TipCase {
    int index;
    const char* picture;  // nullptr: none
};

class LoadingTip : public ::testing::TestWithParam<TipCase> {};

TEST_P(LoadingTip, ShowsTheTipTextAndThePictureOfItsIndex) {
    engine::testing::TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_LoadingScreen"));
    auto* screen = FindObjectOfType<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    // Try seeds until the draw gives the index under test.
    for (int seed = 0; seed < 200 && screen->tipIndex() != GetParam().index; ++seed) {
        tw.world().LoadSceneNow("TB_LoadingScreen");
        // The seed goes in after the load and before the first frame, where the tip is drawn; set
        // after the step, it would come too late for this draw.
        Random::InitState(seed);
        tw.Step();
        // The reload replaced the scene's objects, so the old pointer must not be used again.
        screen = FindObjectOfType<LoadingScreen>();
    }
    // Fails plainly if none of the 200 seeds drew the index, instead of checking the wrong tip.
    ASSERT_EQ(screen->tipIndex(), GetParam().index);
    EXPECT_FALSE(screen->recomendationsText->text().empty());
    const Ref<GameObject>* pictures[] = {&screen->singleJumpAnimation,
                                         &screen->holdJumpAnimation,
                                         &screen->doubleJumpAnimation,
                                         &screen->newAnimal,
                                         &screen->noAnimal,
                                         &screen->HelmetImage,
                                         &screen->ShoeImage};
    // Counting the active pictures, not just looking for the expected one, also catches a second
    // picture left on.
    int shown = 0;
    std::string which;
    for (const Ref<GameObject>* p : pictures)
        if ((*p)->activeSelf()) {
            ++shown;
            which = (*p)->name();
        }
    if (GetParam().picture) {
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(which, GetParam().picture);
    } else {
        EXPECT_EQ(shown, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Tips, LoadingTip,
                         ::testing::Values(TipCase{0, nullptr}, TipCase{1, "SingleJump"},
                                           TipCase{3, "DoubleJump"}, TipCase{7, "Shoe"}));

TEST(KitLoader, WithoutTheKitLoadingSceneLoadsTheSceneAskedFor) {
    engine::testing::TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_SplashScene"));
    LoadingSceneManager::LoadScene("TB_LoadingScreen");
    // The call only asks for the load; one frame is enough for the change to take effect.
    tw.Step();
    EXPECT_EQ(tw.world().ActiveScene().name, "TB_LoadingScreen");
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "TB_LoadingScreen");
}

}  // namespace
