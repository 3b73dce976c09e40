// Every sample scene loads and runs ten seconds headless without an error line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/folders.h"
#include "samples/hf_achievement.h"
#include "tests/samples/temp_folder.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class SampleScene : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleScene, LoadsAndRunsSixHundredFramesWithoutAnError) {
    // A folder named after the scene keeps one scene's saved data out of another's run.
    const fs::path data = samples_test::TempFolder(std::string("scene_") + GetParam());
    // A failed ASSERT below returns before the clean-up at the end, so leftovers are removed here
    // first.
    fs::remove_all(data);
    Folders::SetDataFolder(data.string());
    // The achievement list is static and outlives a world, so it is emptied before and after each
    // scene.
    HFAchievementManager::Clear();
    {
        // The inner block destroys the world before the data folder is switched back and deleted,
        // so whatever it writes while closing still goes to the temporary folder.
        engine::testing::TestWorld tw;
        ASSERT_TRUE(tw.world().LoadSceneNow(GetParam())) << tw.log().Dump();
        tw.StepFrames(600);
        int problems = 0;
        for (const LogEntry& e : tw.log().entries())
            if (e.level >= LogLevel::Error) ++problems;
        EXPECT_EQ(problems, 0) << tw.log().Dump();
    }
    HFAchievementManager::Clear();
    Folders::SetDataFolder("");
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleScene,
                         ::testing::Values("SampleCrypto", "SampleWindowStack", "SampleAchievements",
                                           "SampleTestScripts", "SampleCharacters", "SampleLaneRunner",
                                           "SampleScenarios", "Sample2D", "SampleCaveRacer"));

}  // namespace
