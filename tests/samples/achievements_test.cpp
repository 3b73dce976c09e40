/*
 * Runs the achievement manager, its save file, the rules component and the popup displayer against
 * a private folder of assets and data. Game events reach the rules, which unlock records in the
 * manager; an unlock writes the save file and makes the displayer add a popup as its child. The
 * manager's state is static and outlives a world, so the fixture clears it before and after each
 * test. The list is read once per world, which is why tests that change the list file create a
 * second world before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/folders.h"
#include "engine/storage/safe_file.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "run/base/hf_event_manager.h"
#include "samples/achievement_file.h"
#include "samples/hf_achievement.h"
#include "tests/samples/temp_folder.h"
#include "tests/support/test_world.h"
#include "ui/hud_widgets.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
    // Parent folders are created first, since opening a stream does not create them. The stream is
    // a temporary, so the file is flushed and closed by the end of the next statement and can be
    // read straight away.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds a list of five achievements. The last is the one with AchievementType 1, which counts
// progress and shows a bar; with the default target of 1 a single jump already completes it.
std::string ListJson(const std::string& listId, int infinityTarget = 1) {
    return R"({"type": "HFAchievementList", "fields": {"AchievementsListID": ")" + listId +
           R"(", "Achievements": [
      {"AchievementID": "theFirestarter", "Title": "Fire", "ProgressTarget": 1},
      {"AchievementID": "theEndOfEverything", "Title": "End", "ProgressTarget": 1},
      {"AchievementID": "timeStop", "Title": "Stop", "ProgressTarget": 1},
      {"AchievementID": "aSmallStepForMan", "Title": "Step", "Description": "First jump", "ProgressTarget": 1},
      {"AchievementID": "toInfinityAndBeyond", "AchievementType": 1, "Title": "Beyond", "ProgressTarget": )" +
           std::to_string(infinityTarget) + R"(}]}})";
}

// The refs are paths that start at the root's name, so renaming Popup or a child here means
// changing the matching ref as well.
const char* kPopup = R"({"name": "Popup", "components": [
    {"type": "CanvasGroup"},
    {"type": "HFAchievementDisplayItem", "fields": {
      "Title": {"ref": "Popup/Title"}, "Description": {"ref": "Popup/Description"},
      "Icon": {"ref": "Popup/Icon"}, "ProgressBarDisplay": {"ref": "Popup/Bar"}}}],
  "children": [
    {"name": "Title", "components": [{"type": "Text"}]},
    {"name": "Description", "components": [{"type": "Text"}]},
    {"name": "Icon", "components": [{"type": "Image"}]},
    {"name": "Bar", "components": [{"type": "ProgressBar"}]}]})";

class Achievements : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests do not share files. It is wiped
        // first because an aborted run may have left its contents behind.
        root_ = samples_test::TempFolder(
            "ach_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        WriteFile(root_ / "assets/Achievements/AchievementList.json", ListJson("AchievementsList"));
        WriteFile(root_ / "assets/Achievements/Popup.json", kPopup);
        fs::create_directories(root_ / "assets/settings");
        // The copy reads from the current asset folder, so it has to happen before SetAssetFolder
        // points at the private one.
        fs::copy_file(fs::path(Folders::AssetFolder()) / "settings/project.json",
                      root_ / "assets/settings/project.json");
        Folders::SetAssetFolder((root_ / "assets").string());
        Folders::SetDataFolder((root_ / "data").string());
        HFAchievementManager::Clear();
        // The world comes last of the set-up proper, once the folders are switched and the asset
        // files exist for it to read.
        world_ = std::make_unique<engine::testing::TestWorld>();
        // Counts saves by watching for the rename step on achievement files. The hook returns 0 on
        // every path and the saves still go through, so it only observes.
        SafeFile::failureHook = [this](SafeFileStep step, const std::string& path) {
            if (step == SafeFileStep::Rename && path.find(".achievements.binary") != std::string::npos)
                ++writes_;
            return 0;
        };
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed first; a save after the fixture's end
        // would otherwise call into a dead object.
        SafeFile::failureHook = nullptr;
        world_.reset();
        HFAchievementManager::Clear();
        Folders::SetAssetFolder("");
        Folders::SetDataFolder("");
        fs::remove_all(root_);
    }
    fs::path saveFile(const std::string& name = "AchievementsList") const {
        return root_ / "data/HFData/HFAchievements" / (name + ".achievements.binary");
    }
    // Finds the record anew on each call, so no test holds a reference across a list reload. With
    // duplicate identifiers it gives the first. An unknown identifier throws, which fails the test
    // with the name in the message.
    HFAchievement& live(const std::string& id) {
        for (auto& a : HFAchievementManager::Achievements)
            if (a->AchievementID == id) return *a;
        throw std::runtime_error("no " + id);
    }
    // A rules object and a displayer with the popup template.
    HFAchievementDisplayer* Scene() {
        // Adding the rules component also loads the list and any saved file, which is why tests
        // can unlock by identifier right after Scene().
        world_->Make("Rules")->AddComponent<AchievementRules>();
        auto* displayer = world_->Make("Displayer")->AddComponent<HFAchievementDisplayer>();
        displayer->AchievementDisplayPrefab =
            Ref<GameObject>(Resources::Load<GameObject>("Achievements/Popup"));
        return displayer;
    }
    // Copies the children out in order, so index 0 is the popup of the earliest unlock. The vector
    // is a snapshot: popups added later need a new call.
    std::vector<GameObject*> Popups(HFAchievementDisplayer* displayer) {
        std::vector<GameObject*> out;
        for (Transform* t : displayer->transform()->children()) out.push_back(t->gameObject());
        return out;
    }

    fs::path root_;
    std::unique_ptr<engine::testing::TestWorld> world_;
    int writes_ = 0;
};

TEST_F(Achievements, TheFirstJumpUnlocksTwoSavingAndShowingEach) {
    HFAchievementDisplayer* displayer = Scene();
    // One event reaches two records: the plain one unlocks directly, the counting one goes from 0
    // to 1 and so meets its target of 1.
    HFEventManager::TriggerEvent(HFGameEvent("Jump"));
    EXPECT_TRUE(live("aSmallStepForMan").UnlockedStatus);
    EXPECT_TRUE(live("toInfinityAndBeyond").UnlockedStatus);
    EXPECT_EQ(live("toInfinityAndBeyond").ProgressCurrent, 1);
    // Each unlock saves on its own, so two unlocks in one event mean two renames.
    EXPECT_EQ(writes_, 2);
    const auto popups = Popups(displayer);
    ASSERT_EQ(popups.size(), 2u);
    auto* first = popups[0]->GetComponent<HFAchievementDisplayItem>();
    EXPECT_EQ(first->Title->text(), "Step");
    EXPECT_EQ(first->Description->text(), "First jump");
    // The popup comes from one shared template, so the bar has to be switched off for an
    // achievement without progress and left on for the counting one checked next.
    EXPECT_FALSE(first->ProgressBarDisplay->gameObject()->activeSelf());
    EXPECT_TRUE(
        popups[1]->GetComponent<HFAchievementDisplayItem>()->ProgressBarDisplay->gameObject()->activeSelf());

    // Further jumps: nothing new unlocks, nothing is written, progress stays at its target.
    HFEventManager::TriggerEvent(HFGameEvent("Jump"));
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(Popups(displayer).size(), 2u);
    // Without the cap at the target the second jump would have made this 2.
    EXPECT_EQ(live("toInfinityAndBeyond").ProgressCurrent, 1);

    // These three events cover the three achievements that jumps do not touch.
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    HFEventManager::TriggerEvent(HFGameEvent("LifeLost"));
    HFEventManager::TriggerEvent(HFGameEvent("Pause"));
    EXPECT_TRUE(live("theFirestarter").UnlockedStatus);
    EXPECT_TRUE(live("theEndOfEverything").UnlockedStatus);
    EXPECT_TRUE(live("timeStop").UnlockedStatus);
    EXPECT_EQ(world_->log().Count(LogLevel::Error), 0) << world_->log().Dump();
}

TEST_F(Achievements, APopupFadesInHoldsAndFadesOutInGameTime) {
    HFAchievementDisplayer* displayer = Scene();
    HFAchievementManager::UnlockAchievement("theFirestarter");
    auto* group = Popups(displayer).at(0)->GetComponent<CanvasGroup>();
    // No frame has run since the unlock, so the popup starts out fully transparent.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    world_->RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // With the time scale at 0, 600 frames pass without any game time. If the fade used real time,
    // the popup would be gone by the check below.
    Time::SetTimeScale(0);
    world_->StepFrames(600);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Time::SetTimeScale(1);
    // Together with the first half second this makes 5.7 seconds of game time, enough for the hold
    // and the fade out.
    world_->RunFor(5.2);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(Popups(displayer).size(), 1u);  // kept, transparent
}

TEST_F(Achievements, SavedStateComesBackByIdentifier) {
    Scene();
    HFAchievementManager::UnlockAchievement("theEndOfEverything");
    HFAchievementManager::SetProgress("toInfinityAndBeyond", 0);  // target 1: not reached... 0 < 1
    HFAchievementManager::SaveAchievements();

    // A file whose records are in another order and name one the list no longer has.
    SerializedHFAchievementManager saved;
    // Each record is identifier, unlocked flag, progress. The two timeStop records are applied in
    // file order, so true/1 is overwritten by false/3. The record named gone matches nothing in
    // the list and is dropped.
    saved.Achievements = {
        {"gone", true, 7}, {"timeStop", true, 1}, {"theFirestarter", false, 0}, {"timeStop", false, 3}};
    WriteFile(saveFile(), achievement_file::Write(saved));
    // Reloading the list first puts every record back to the list's values, and the saved file is
    // then laid over them. Skipping this step would leave theEndOfEverything unlocked from the
    // call above.
    HFAchievementManager::LoadAchievementList();
    HFAchievementManager::LoadSavedAchievements();
    EXPECT_FALSE(live("timeStop").UnlockedStatus);  // the later of two saved records wins
    // 3 is above the target of 1 and the record is still locked: loading copies the saved values
    // and does not evaluate them again.
    EXPECT_EQ(live("timeStop").ProgressCurrent, 3);
    EXPECT_FALSE(live("theEndOfEverything").UnlockedStatus);  // not in the file: the list's values
    EXPECT_EQ(HFAchievementManager::Achievements.size(), 5u);

    // Round trip of what the manager writes.
    HFAchievementManager::UnlockAchievement("aSmallStepForMan");
    HFAchievementManager::LoadAchievementList();
    EXPECT_FALSE(live("aSmallStepForMan").UnlockedStatus);
    HFAchievementManager::LoadSavedAchievements();
    EXPECT_TRUE(live("aSmallStepForMan").UnlockedStatus);
    // The unlock saved the whole list and not just the changed record, so the 3 read earlier
    // survives the second round trip.
    EXPECT_EQ(live("timeStop").ProgressCurrent, 3);
}

TEST_F(Achievements, TruncatedOrHostileFilesAreRefusedAndChangeNothing) {
    SerializedHFAchievementManager saved;
    saved.Achievements = {{"theFirestarter", true, 1}, {"timeStop", true, 1}};
    // A valid file is the starting point, so each altered copy differs from it in one respect and
    // would otherwise load.
    const std::string good = achievement_file::Write(saved);
    std::string badFlag = good;
    // The offsets add up to 27: a 7-byte header, a 4-byte count, a 2-byte identifier length and
    // the 14 letters of theFirestarter. That byte is the first record's unlocked flag, where 2 is
    // neither false nor true.
    badFlag[7 + 4 + 2 + 14] = 2;
    std::string hugeCount = good;
    // Index 10 is the last of the four count bytes, so the file now announces far more records
    // than it holds.
    hugeCount[7 + 3] = '\x7f';
    std::string longId = good;
    // Both bytes of the first identifier's length become 0xff, which gives 65535 and runs far past
    // the end of the data.
    longId[7 + 4] = '\xff';
    longId[7 + 5] = '\xff';
    const std::string cases[] = {
        good.substr(0, good.size() - 1),  // cut short
        good.substr(0, 9),                // cut in the count
        good + "x",                       // bytes after the end
        badFlag,
        hugeCount,
        longId,  // impossible values
        std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01", 10) +
            "System.Object",  // a type-naming stream
        "",
        "TBACH2\n\x00\x00\x00\x00",
    };
    for (const std::string& bytes : cases) {
        // The list is reloaded for each case so that a record changed by one case cannot hide or
        // cause a failure in the next.
        HFAchievementManager::LoadAchievementList();
        WriteFile(saveFile(), bytes);
        EXPECT_THROW(HFAchievementManager::LoadSavedAchievements(), AchievementFileError);
        // The valid file would unlock both records, so a reader that applied records before
        // finding the error would show up here. Parsing has to finish before anything is changed.
        EXPECT_FALSE(live("theFirestarter").UnlockedStatus);
        EXPECT_FALSE(live("timeStop").UnlockedStatus);
    }
    // The rules component created over a bad file logs the error and still works.
    WriteFile(saveFile(), "garbage");
    // Clearing the log makes the count of exactly one error belong to the rules component alone.
    world_->log().Clear();
    world_->Make("Rules")->AddComponent<AchievementRules>();
    EXPECT_EQ(world_->log().Count(LogLevel::Error), 1) << world_->log().Dump();
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    EXPECT_TRUE(live("theFirestarter").UnlockedStatus);
    SerializedHFAchievementManager now;
    std::string why;
    // The unlock has replaced the garbage with a proper file that holds all five records, the
    // locked ones included.
    ASSERT_TRUE(achievement_file::Read(ReadFile(saveFile()), now, why)) << why;
    EXPECT_EQ(now.Achievements.size(), 5u);
}

TEST_F(Achievements, TheFileIsNamedAfterTheListAndOnlyPlainNamesAreAccepted) {
    struct Case {
        std::string listId;
        std::string file;  // empty: refused
    } cases[] = {
        {"AchievementsList", "AchievementsList"},
        {"", "Achievements"},
        {"Season-2.v1", "Season-2.v1"},
        {"../../evil", ""},
        {"/tmp/evil", ""},
        {"..", ""},
        {"a\\b", ""},
    };
    for (const Case& c : cases) {
        // The list file has to be in place before the new world is made and asked for it.
        WriteFile(root_ / "assets/Achievements/AchievementList.json", ListJson(c.listId));
        engine::testing::TestWorld fresh;  // the list is read once per world
        HFAchievementManager::LoadAchievementList();
        if (c.file.empty()) {
            // The name is checked on both paths, so a refused identifier can neither write nor
            // read a file.
            EXPECT_THROW(HFAchievementManager::SaveAchievements(), AchievementFileError) << c.listId;
            EXPECT_THROW(HFAchievementManager::LoadSavedAchievements(), AchievementFileError) << c.listId;
        } else {
            HFAchievementManager::SaveAchievements();
            EXPECT_TRUE(fs::exists(saveFile(c.file))) << c.listId;
        }
    }
    EXPECT_FALSE(fs::exists(root_ / "evil.achievements.binary"));
    EXPECT_FALSE(fs::exists("/tmp/evil.achievements.binary"));

    // No list ever loaded: the file is ".achievements.binary" alone.
    HFAchievementManager::Clear();
    HFAchievementManager::SaveAchievements();
    EXPECT_TRUE(fs::exists(saveFile("")));
}

TEST_F(Achievements, ResetsClearEverythingAndDeleteTheFile) {
    Scene();
    HFAchievementManager::UnlockAchievement("theFirestarter");
    ASSERT_TRUE(fs::exists(saveFile()));
    // The new list names no AchievementsListID, and the reset below is still expected to delete
    // the AchievementsList file, so the test also fixes the identifier used when the field is
    // absent.
    WriteFile(
        root_ / "assets/Achievements/AchievementList.json",
        R"({"type": "HFAchievementList", "fields": {"Achievements": [{"AchievementID": "new", "ProgressTarget": 5}]}})");
    engine::testing::TestWorld fresh;
    HFAchievementManager::ResetAllAchievements();
    EXPECT_FALSE(fs::exists(saveFile()));
    // A single record named new shows that the full reset reads the list again and does not just
    // lock the old records.
    ASSERT_EQ(HFAchievementManager::Achievements.size(), 1u);
    EXPECT_EQ(HFAchievementManager::Achievements[0]->AchievementID, "new");
    EXPECT_TRUE(fresh.log().Contains("Removing " + saveFile().string()));
    EXPECT_TRUE(fresh.log().Contains("Achievements Reset"));

    // Without the save folder the records are reset and the deletion is an error.
    HFAchievementManager::SetProgress("new", 3);
    fs::remove_all(root_ / "data/HFData");
    // The call throws, yet the next check finds the progress back at 0 instead of 3: records are
    // reset before the file is deleted, so a failed deletion does not undo the reset.
    EXPECT_THROW(HFAchievementManager::ResetAchievements("AchievementsList"), AchievementFileError);
    EXPECT_EQ(HFAchievementManager::Achievements[0]->ProgressCurrent, 0);
}

TEST_F(Achievements, DuplicateIdentifiersReachOnlyTheFirstButAreBothSaved) {
    WriteFile(root_ / "assets/Achievements/AchievementList.json",
              R"({"type": "HFAchievementList", "fields": {"Achievements": [
                  {"AchievementID": "twin", "ProgressTarget": 5}, {"AchievementID": "twin", "ProgressTarget": 5}]}})");
    engine::testing::TestWorld fresh;
    HFAchievementManager::LoadAchievementList();
    // Lookup by identifier stops at the first match, so the second twin stays at 0.
    HFAchievementManager::AddProgress("twin", 2);
    EXPECT_EQ(HFAchievementManager::Achievements[0]->ProgressCurrent, 2);
    EXPECT_EQ(HFAchievementManager::Achievements[1]->ProgressCurrent, 0);
    HFAchievementManager::SaveAchievements();
    // The file now holds twin with 2 and then twin with 0. Both records are applied to the first
    // match, so the 2 is overwritten by the 0.
    HFAchievementManager::LoadSavedAchievements();
    EXPECT_EQ(HFAchievementManager::Achievements[0]->ProgressCurrent, 0);  // the later saved record
    EXPECT_EQ(HFAchievementManager::Achievements[1]->ProgressCurrent, 0);
    // A target of 0 unlocks at the first evaluation, and a copy is independent.
    auto copy = HFAchievementManager::Achievements[0]->Copy();
    copy->ProgressTarget = 0;
    // Progress 0 meets a target of 0, so setting it unlocks the copy. The original keeps its
    // target of 5 and stays locked.
    copy->SetProgress(0);
    EXPECT_TRUE(copy->UnlockedStatus);
    EXPECT_FALSE(HFAchievementManager::Achievements[0]->UnlockedStatus);
}

// The unlock path reaches components: one that destroys the displayer and adds another rules
// component from inside the delivery must not break it.
class Wrecker : public Component, public HFEventListener<HFAchievementUnlockedEvent> {
public:
    Ref<GameObject> victim;
    void OnEnable() override { EventRegister::HFEventStartListening<HFAchievementUnlockedEvent>(this); }
    // Pairs with the registration in OnEnable, so a disabled or destroyed component does not stay
    // on the listener list.
    void OnDisable() override { EventRegister::HFEventStopListening<HFAchievementUnlockedEvent>(this); }
    void OnHFEvent(HFAchievementUnlockedEvent) override {
        // One jump can unlock two achievements, so this may run again after the victim is gone;
        // the check covers that second call.
        if (victim) Destroy(victim.get());
        GameObject::Create("LateRules")->AddComponent<AchievementRules>();
    }
};

TEST_F(Achievements, ListenersMayDestroyAndAddFromInsideAnUnlock) {
    // Added before the displayer, so it starts listening first. The victim can only be filled in
    // afterwards, once the displayer exists.
    auto* wrecker = world_->Make("Wrecker")->AddComponent<Wrecker>();
    HFAchievementDisplayer* displayer = Scene();
    wrecker->victim = Ref<GameObject>(displayer->gameObject());
    HFEventManager::TriggerEvent(HFGameEvent("Jump"));
    // The extra frames let the destruction finish and the late rules components run before the log
    // is checked.
    world_->StepFrames(30);
    EXPECT_EQ(world_->log().Count(LogLevel::Error), 0) << world_->log().Dump();
    EXPECT_TRUE(GameObject::Find("LateRules"));
}

}  // namespace
