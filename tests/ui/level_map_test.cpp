// The level map: the page the map opens on, the buttons' locks, "ComingSoon", gems and marker,
// and what pressing a level does.

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/ui/screens_fixture.h"
#include "ui/level_map.h"

using namespace engine;

namespace screens_test {
namespace {

const std::string kMap = "UICamera/Canvas/Menu/LevelSelection/View/Map";

class LevelMap : public GameplayScene {
protected:
    // Loads the menu at this current and highest level, then opens the map (its buttons and
    // slider start at their first activation).
    void OpenAt(int current, int maxLevel, int available = -1) {
        // The current level is stored before the load, then set again on the hub after it, so that
        // current may lie below maxLevel.
        PlayerPrefs::SetInt("Level", current);
        Load(maxLevel);
        // The first start of a process moves the current level up to the highest one.
        hub->currentLevel = current;
        // The default of -1 keeps the scene's own count, while 0 is a real override. It is set
        // before the map opens because the buttons work out their state at their first activation.
        if (available >= 0) gui->availableLevels = available;
        gui->OpenLevelCanvas();
        tw.RunFor(0.3);
    }
    // Gives null when no such button is found, so a test can check the result before using it.
    LevelButton* ButtonOf(int level) {
        GameObject* go = GameObject::Find(kMap + "/Level" + std::to_string(level));
        return go ? go->GetComponent<LevelButton>() : nullptr;
    }
    float MapX() {
        // Expects the map to be present in the loaded scene; a UI object's transform is a
        // RectTransform, which holds the anchored position.
        return dynamic_cast<RectTransform*>(GameObject::Find(kMap)->transform())->anchoredPosition().x;
    }
};

TEST_F(LevelMap, TheMapOpensOnThePageOfTheCurrentLevel) {
    // Twenty levels make a page: 1 and 20 share the first, 21 and 41 begin the next two, and 80
    // ends the fourth. The offsets are listed one by one because the steps between them differ
    // (1249, 1200, 1250).
    const std::pair<int, float> cases[] = {{1, -1}, {20, -1}, {21, -1250}, {41, -2450}, {80, -3700}};
    for (auto [current, x] : cases) {
        // Each case loads the scene again, since the slider picks its page only at its first
        // activation.
        OpenAt(current, 80);
        EXPECT_FLOAT_EQ(MapX(), x) << "current level " << current;
    }
}

TEST_F(LevelMap, ABeyondTheLastPageLeavesTheMapWhereTheSceneHasIt) {
    OpenAt(81, 81);
    EXPECT_FLOAT_EQ(MapX(), -1) << "the scene's own position";
    // The offset of -1 is also that of the first page, so the page number 4 is what tells this
    // case from a map opened at level 1.
    EXPECT_EQ(GameObject::Find(kMap)->GetComponentInParent<LevelSlider>()->currentMapPosition, 4);
}

TEST_F(LevelMap, LocksComingSoonGemsAndTheCurrentLevelMarker) {
    // Gems are numbered from 1 and the crystals list from 0, so gem 2 is crystals[1].
    PlayerPrefs::SetInt("Level 3Gem 2", 1);
    // With current level 3, highest level 5 and 15 levels available, button 3 is open, 6 is locked
    // and 16 is past the last available level.
    OpenAt(3, 5, 15);
    LevelButton* open = ButtonOf(3);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(open->lockImage->gameObject()->activeSelf());
    // A taken gem is drawn in opaque white. The others only have to differ from it; their exact
    // tint is not fixed here.
    EXPECT_NE(open->crystals[0]->color, Color(1, 1, 1, 1));
    EXPECT_EQ(open->crystals[1]->color, Color(1, 1, 1, 1)) << "only the middle gem was taken";
    EXPECT_NE(open->crystals[2]->color, Color(1, 1, 1, 1));
    ASSERT_TRUE(open->currentLevel);
    EXPECT_TRUE(open->currentLevel->activeSelf());
    // Level 4 is open too, so its hidden marker shows that the marker follows the current level
    // and not the lock.
    EXPECT_FALSE(ButtonOf(4)->transform()->Find("UI_CurrentLevel_Image")->gameObject()->activeSelf());

    LevelButton* locked = ButtonOf(6);
    EXPECT_FALSE(locked->GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(locked->lockImage->gameObject()->activeSelf());
    EXPECT_FALSE(locked->levelToPlay->gameObject()->activeSelf());
    EXPECT_FALSE(locked->crystals[0]->gameObject()->activeSelf());

    // Level 16 is above the highest level as well, yet it gets the text and not the lock: being
    // unavailable wins over being unreached.
    LevelButton* soon = ButtonOf(16);
    EXPECT_FALSE(soon->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(soon->lockImage->gameObject()->activeSelf());
    EXPECT_TRUE(soon->levelToPlay->gameObject()->activeSelf());
    EXPECT_EQ(soon->levelToPlay->text(), "Coming Soon");
    EXPECT_EQ(soon->levelToPlay->fontSize, 20);
    EXPECT_FALSE(soon->crystals[1]->gameObject()->activeSelf());

    // The screen manager counts the gems taken over all levels: the one of level 3.
    EXPECT_EQ(gui->numberGems->text(), "1/45");
}

TEST_F(LevelMap, PressingAnOpenLevelPlaysItAndComingSoonDoesNothing) {
    // Now the highest level (20) is above the available count (15), so button 16 can be pressed
    // and LoadLevel itself has to refuse.
    OpenAt(1, 20, 15);
    // Set to 1 so that the reset by the map press can be seen.
    PlayerPrefs::SetInt("Endless", 1);
    LevelButton* soon = ButtonOf(16);
    EXPECT_TRUE(soon->GetComponent<Button>()->IsInteractable()) << "reached, though not shipped";
    const int stored = PlayerPrefs::GetInt("Level", 0);
    soon->LoadLevel();
    tw.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), stored);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TB_Gameplay");

    ASSERT_TRUE(Click(kMap + "/Level4"));
    tw.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Endless", 1), 0) << "a map level is always a numbered one";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TB_LoadingScreen");
}

TEST_F(LevelMap, TheBackKeyClosesTheMap) {
    OpenAt(1, 10);
    ASSERT_TRUE(Open(gui->levelSelection));
    Back();
    tw.RunFor(0.5);
    EXPECT_FALSE(gui->levelSelection->activeSelf());
}

TEST(LevelButtonText, WholeNumbersOnly) {
    // Blanks around the number and a plus sign are accepted; blanks inside it and trailing letters
    // are not. 2147483647 is the largest int, and one more gives no value instead of wrapping
    // round, while INT_MIN still fits. "Coming Soon" is the text an unavailable level's button
    // carries.
    const std::pair<const char*, std::optional<int>> cases[] = {{"12", 12},
                                                                {" 7 ", 7},
                                                                {"+3", 3},
                                                                {"-4", -4},
                                                                {"", std::nullopt},
                                                                {"Coming Soon", {}},
                                                                {"12a", {}},
                                                                {"1 2", {}},
                                                                {"2147483647", 2147483647},
                                                                {"2147483648", {}},
                                                                {"-2147483648", INT_MIN}};
    for (auto [text, want] : cases)
        EXPECT_EQ(LevelButton::ParseWholeNumber(text), want) << '"' << text << '"';
}

}  // namespace
}  // namespace screens_test
