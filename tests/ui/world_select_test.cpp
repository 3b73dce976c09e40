// The older screens in their own scenes: the world select and its unlock window, the worlds' kit
// navigation, the older main screen with its bought cards and drag-and-drop herd, the kit's high
// score, and the log line for a scene the build does not ship.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/storage/player_prefs.h"
#include "run/base/hf_event_manager.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_helpers.h"
#include "ui/world_select.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Walks the older screens by clicking objects by path and reading back the active scene, labels,
// stored values and log. Each test stores its starting values first, because screens read them
// while loading; LoadNow then swaps the scene and runs one frame. A click that changes scene shows
// its effect after the next step, or half a second later after an unlock. GameObject::Find sees
// active objects, while Under starts from an active root and also reaches hidden children. The
// main-screen tests add the herd window and drags on top, and the last test works on the stored
// high score without a scene.
class OlderScreens : public ::testing::Test {
protected:
    TestWorld tw;

    // A failed ASSERT leaves just this helper, not the calling test, which goes on and fails at
    // its next check.
    void LoadNow(const std::string& scene) {
        ASSERT_TRUE(tw.world().LoadSceneNow(scene)) << tw.log().Dump();
        tw.Step();
    }
    static std::string Active() { return SceneManager::ActiveSceneName(); }
    bool Click(const std::string& path) { return ClickPath(tw, path); }
    // Goes through Transform::Find below the root so that hidden objects, such as a lock on an
    // open world, can still be inspected. Returns null if the root or the path isn't found.
    static GameObject* Under(const std::string& root, const std::string& path) {
        GameObject* r = GameObject::Find(root);
        Transform* t = r ? r->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

// --- the world select ----------------------------------------------------------------------

TEST_F(OlderScreens, TheFirstWorldIsOpenAndLoadsItsScene) {
    PlayerPrefs::SetInt("WorldScore", 420);
    LoadNow("WorldSelect");
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel", 0), 1) << "a first visit opens the first world";
    EXPECT_EQ(LabelAt("Canvas/Points/Value")->text(), "420");
    EXPECT_FALSE(Under("Canvas", "Worlds/World1/Lock")->activeSelf());
    EXPECT_TRUE(Under("Canvas", "Worlds/World2/Lock")->activeSelf());
    ASSERT_TRUE(Click("Canvas/Worlds/World1"));
    tw.Step();
    EXPECT_EQ(Active(), "T_World_1");
}

TEST_F(OlderScreens, UnlockingWithExactlyTheCostOpensTheWorldHalfASecondLaterAndItStaysOpen) {
    // Exactly the cost, the lowest score that unlocks; the next test takes 999, one point short.
    PlayerPrefs::SetInt("WorldScore", 1000);
    LoadNow("WorldSelect");
    ASSERT_TRUE(Click("Canvas/Worlds/World2"));
    tw.Step();
    EXPECT_EQ(Active(), "WorldSelect") << "a locked world opens the window instead";
    ASSERT_TRUE(GameObject::Find("Canvas/UnlockWindow"));
    EXPECT_TRUE(GameObject::Find("Canvas/Shade"));
    EXPECT_EQ(LabelAt("Canvas/UnlockWindow/Panel/Cost")->text(), "1000");
    ASSERT_TRUE(Click("Canvas/UnlockWindow/Panel/Unlock"));
    // Points and level are stored at the click itself, before the delayed load. The load falls
    // between the two samples, 0.4 s and 0.6 s after it.
    EXPECT_EQ(PlayerPrefs::GetInt("WorldScore", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel", 0), 2);
    tw.RunFor(0.4);
    EXPECT_EQ(Active(), "WorldSelect");
    tw.RunFor(0.2);
    EXPECT_EQ(Active(), "T_World_2");

    LoadNow("WorldSelect");
    EXPECT_FALSE(Under("Canvas", "Worlds/World2/Lock")->activeSelf()) << "paid for once";
    ASSERT_TRUE(Click("Canvas/Worlds/World2"));
    tw.Step();
    EXPECT_EQ(Active(), "T_World_2");
    // Still 0: entering the unlocked world again costs nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("WorldScore", -1), 0);
}

TEST_F(OlderScreens, TooFewPointsCloseTheWindowAndChangeNothing) {
    PlayerPrefs::SetInt("WorldScore", 999);
    LoadNow("WorldSelect");
    ASSERT_TRUE(Click("Canvas/Worlds/World2"));
    tw.Step();
    ASSERT_TRUE(Click("Canvas/UnlockWindow/Panel/Unlock"));
    // Twice the half second that a successful unlock takes to load, so a load would have happened
    // by now.
    tw.RunFor(1);
    EXPECT_EQ(PlayerPrefs::GetInt("WorldScore", -1), 999);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel", 0), 1);
    EXPECT_EQ(Active(), "WorldSelect");
    // Find no longer sees the hidden panel, yet Under still reaches the message inside it, which
    // must be off for the next opening.
    EXPECT_FALSE(GameObject::Find("Canvas/UnlockWindow/Panel"));
    EXPECT_FALSE(GameObject::Find("Canvas/Shade"));
    EXPECT_FALSE(Under("Canvas", "UnlockWindow/Panel/Message1")->activeSelf());
}

TEST_F(OlderScreens, TheHomeButtonAddsAThousandPointsAtEveryPress) {
    // The score isn't cleared between rounds, so the second press must show 2000: the points are
    // added, not set.
    for (int press = 1; press <= 2; ++press) {
        LoadNow("T_World_1");
        ASSERT_TRUE(Click("Canvas/Home"));
        tw.Step();
        EXPECT_EQ(Active(), "MainScreen");
        EXPECT_EQ(PlayerPrefs::GetInt("WorldScore", 0), 1000 * press);
    }
    LoadNow("T_World_2");
    ASSERT_TRUE(Click("Canvas/Worlds"));
    tw.Step();
    EXPECT_EQ(Active(), "WorldSelect");
}

TEST_F(OlderScreens, AMissingSceneIsALogLineAndTheScreenStays) {
    LoadNow("T_World_1");
    GameObject* worlds = GameObject::Find("Canvas/Worlds");
    // Redirects the button of a loaded scene to a name the build doesn't have, so the click takes
    // its usual way up to the failed load.
    worlds->GetComponent<LevelSelector>()->LevelName = "T_World_9";
    ASSERT_TRUE(Click("Canvas/Worlds"));
    tw.Step();
    EXPECT_EQ(Active(), "T_World_1");
    EXPECT_TRUE(tw.log().Contains("no scene named 'T_World_9'")) << tw.log().Dump();

    // The level manager's own road: no fade to black, no load.
    LevelManager* level = tw.Make("LevelManager")->AddComponent<LevelManager>();
    // Emptied so that the line checked below can't come from the click above.
    tw.log().Clear();
    level->GotoLevel("NoSuchScene");
    tw.RunFor(1);
    EXPECT_EQ(Active(), "T_World_1");
    EXPECT_TRUE(tw.log().Contains("GotoLevel: no scene named 'NoSuchScene'")) << tw.log().Dump();

    LoadNow("WorldSelect");
    auto* item = GameObject::Find("Canvas/Worlds/World1")->GetComponent<HandleItemScroll>();
    // The world index counts from zero, so 7 asks for T_World_8. With myStatus false, openLevel
    // goes on to the load.
    item->typeofWorld = 7;
    item->myStatus = false;
    item->openLevel();
    tw.Step();
    EXPECT_EQ(Active(), "WorldSelect");
    EXPECT_TRUE(tw.log().Contains("no scene named 'T_World_8'"));
}

// --- the older main screen -------------------------------------------------------------------

class OlderMainScreen : public OlderScreens {
protected:
    // Loads the scene afresh on each call, so a second Open in one test rebuilds the cards from
    // what is stored.
    void Open() {
        LoadNow("MainScreen");
        ASSERT_TRUE(Click("Canvas/MyHerd"));
        tw.Step();
        ASSERT_TRUE(GameObject::Find("Canvas/Herd"));
    }
    static std::string Card(int id) { return "Canvas/Herd/Content/Character_" + std::to_string(id); }
    // Two signs must agree: the Buy button is hidden and the picture takes raycasts, without which
    // a drag can't start on it. The card has to exist, as its children are used without a null
    // check.
    static bool Owned(int id) {
        GameObject* buy = Under(Card(id), "Buy");
        Image* picture = Under(Card(id), "Image")->GetComponent<Image>();
        return !buy->activeSelf() && picture->raycastTarget;
    }
    static Image* Slot(int n) {
        return GameObject::Find("Canvas/Herd/Slots/Slot" + std::to_string(n) + "/Character")
            ->GetComponent<Image>();
    }
    // An empty string means that no sprite is set, which is how the tests recognise an empty slot.
    std::string SlotPicture(int n) {
        Image* slot = Slot(n);
        return slot->sprite ? slot->sprite->name() : "";
    }
    // Both paths must be on screen, since their centres are dereferenced at once. The stop half
    // way gives the drag a move of its own before the pointer reaches the target, and the last
    // step lets the release take effect.
    void Drag(const std::string& from, const std::string& to) {
        Vector2 a = *ScreenCentreOf(from), b = *ScreenCentreOf(to);
        PressAt(tw, a);
        MoveTo(tw, (a + b) * 0.5f);
        MoveTo(tw, b);
        ReleaseAt(tw, b);
        tw.Step();
    }
};

TEST_F(OlderMainScreen, TheFixedAnimalsShowAsOwnedEvenAfterAReset) {
    Open();
    for (int id : {4, 5, 7, 8, 11}) EXPECT_TRUE(Owned(id)) << id;
    for (int id : {1, 2, 12}) EXPECT_FALSE(Owned(id)) << id;
    ASSERT_TRUE(Click("Canvas/Herd/Close"));
    ASSERT_TRUE(Click("Canvas/Reset"));
    // Cards are stored under their bare id. The key is gone after the reset, yet card 4 shows as
    // owned again below, so its ownership doesn't depend on what the reset erased.
    EXPECT_FALSE(PlayerPrefs::HasKey("4"));
    Open();
    for (int id : {4, 5, 7, 8, 11}) EXPECT_TRUE(Owned(id)) << id;
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << "every card once, none past the last";
}

TEST_F(OlderMainScreen, BuyingACardOwnsItAndItCanThenBeDraggedIntoASlot) {
    Open();
    ASSERT_TRUE(Click(Card(2) + "/Buy"));
    EXPECT_EQ(PlayerPrefs::GetInt("2", 0), 1);
    EXPECT_TRUE(Owned(2));
    // Possible because of the purchase above; a drag from a card that isn't owned leaves the slot
    // empty, as the next test shows.
    Drag(Card(2) + "/Image", "Canvas/Herd/Slots/Slot3/Character");
    EXPECT_EQ(SlotPicture(3), "Animal_2");
    EXPECT_FALSE(GameObject::Find("Canvas/Herd/Dragged")) << "the dragged picture is let go";
}

TEST_F(OlderMainScreen, DragsFillOnlyTheSlotTheyEndOnAndTheHerdIsStoredOnClose) {
    Open();
    Drag(Card(4) + "/Image", "Canvas/Herd/Slots/Slot1/Character");
    Drag(Card(7) + "/Image", "Canvas/Herd/Panel/Title");  // over a slot's neighbour, not a slot
    Drag(Card(11) + "/Image", "Canvas/Herd/Slots/Slot2/Character");
    Drag(Card(1) + "/Image", "Canvas/Herd/Slots/Slot3/Character");  // not owned: no drag
    EXPECT_EQ(SlotPicture(1), "Animal_4");
    EXPECT_EQ(SlotPicture(2), "Animal_11");
    EXPECT_EQ(SlotPicture(3), "");
    ASSERT_TRUE(Click("Canvas/Herd/Close"));
    // The id is stored as text: the slot showing Animal_4 gives "4".
    EXPECT_EQ(PlayerPrefs::GetString("character1", ""), "4");
    EXPECT_EQ(PlayerPrefs::GetString("character2", ""), "11");
    EXPECT_FALSE(PlayerPrefs::HasKey("character3")) << "an empty slot names no animal";
}

// --- the kit's high score --------------------------------------------------------------------

struct ResetListener : HFEventListener<HFGameEvent> {
    int resets = 0;
    // The comparison adds 1 for the reset event and 0 for any other event of this type.
    void OnHFEvent(HFGameEvent e) override { resets += e.EventName == "HighScoreReset"; }
};

TEST_F(OlderScreens, TheHighScoreIsStoredOnlyWhenBeatenAndItsResetIsAnnounced) {
    struct Step {
        float score;
        bool stored;
        float after;
    };
    // The rows build on each other: each score meets the record left by the row before. An equal
    // score, the second 5, doesn't count as beaten.
    const Step steps[] = {{5, true, 5}, {5, false, 5}, {3, false, 5}, {7.5f, true, 7.5f}};
    for (const Step& s : steps) {
        EXPECT_EQ(SingleHighScoreManager::SaveNewHighScore(s.score), s.stored) << s.score;
        EXPECT_FLOAT_EQ(SingleHighScoreManager::GetHighScore(), s.after);
    }
    ResetListener listener;
    HFEventManager::AddListener<HFGameEvent>(&listener);
    SingleHighScoreManager::ResetHighScore();
    // The listener is a local registered by address, so it must be removed before it goes out of
    // scope. No assertion that could leave the test early stands between adding and removing it.
    HFEventManager::RemoveListener<HFGameEvent>(&listener);
    EXPECT_FALSE(PlayerPrefs::HasKey("highscore"));
    EXPECT_FLOAT_EQ(SingleHighScoreManager::GetHighScore(), 0);
    EXPECT_EQ(listener.resets, 1);
}

}  // namespace
