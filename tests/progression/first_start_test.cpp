// A first start from the maker splash to the game, played by the autopilot: the privacy screen
// answered, the comic, the game splash, the whole tutorial with its OKs and its hint, and the game.
#include <gtest/gtest.h>

#include "apps/autopilot/autopilot.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

TEST(FirstStart, WalksConsentComicAndTutorialIntoTheGameWithTheTutorialsCoins) {
    engine::testing::TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("Splash"));
    Autopilot::Install(tw.world());
    std::vector<std::string> road;
    auto walk = [&] {
        const std::string active = tw.world().ActiveScene().name;
        for (const SceneRecord& s : tw.world().Scenes())
            if (s.loaded && s.name != "DontDestroyOnLoad" &&
                std::find(road.begin(), road.end(), s.name) == road.end())
                road.push_back(s.name);
        return active == "TB_Gameplay";
    };
    ASSERT_TRUE(tw.RunUntil(walk, 180.0)) << tw.log().Dump();
    EXPECT_EQ(road, (std::vector<std::string>{"Splash", "Policy", "TB_Comic", "TB_SplashScene", "TB_Tutorial",
                                              "TB_Gameplay"}));
    EXPECT_EQ(PlayerPrefs::GetInt("PolicyShown"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("allowDataCollection", -1), 0)
        << "the autopilot answers as a player under 16";
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_TRUE(tw.log().Contains("Finish tutorial"));
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();

    // A later start goes straight to the game.
    tw.world().LoadSceneNow("Splash");
    road.clear();
    ASSERT_TRUE(tw.RunUntil(walk, 20.0));
    EXPECT_EQ(road, (std::vector<std::string>{"Splash", "TB_SplashScene", "TB_Gameplay"}));
}

}  // namespace
