// The owned-animal masks: encoding into the user record and its upload, the pending-sync flag,
// and decoding cloud masks back into owned animals.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "progression/animal_tables.h"
#include "progression/db_class_manager.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "progression/update_items_manager.h"
#include "run/character_data.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Stands in for the real upload: SendUser is overridden, so a record that gets as far as being
// sent lands in a list instead of on the network. Whatever the base class decides before that call
// still runs, so an empty list means the upload was held back earlier.
class UploadRecorder : public DBClassManager {
public:
    // Full copies in sending order, so a test can compare the masks of an early upload with those
    // of a later one.
    std::vector<UserClass> puts;

protected:
    void SendUser(const std::string&, const UserClass& record) override { puts.push_back(record); }
};

class AnimalMasksTest : public ::testing::Test {
protected:
    // Sets up every condition an upload needs: consent, a reachable network, a signed-in player
    // and a user name. A test then takes away just the one it is about. The store is replaced
    // first, because values written before that would be lost.
    void SetUp() override {
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt("allowDataCollection", 1);
        PlayerPrefs::SetInt("InternetReachable", 1);
        Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        PlatformGamesService::SetLocalUser(true, "Ann");
        db = tw.Make("GameControll")->AddComponent<UploadRecorder>();
        db->userClassObject().userName = "Ann";
        GameObject* social = tw.Make("SocialPrefab");
        scores = social->AddComponent<ScoreReportManager>();
        items = social->AddComponent<UpdateItemsManager>();
    }
    // The signed-in player, the reachability override and the preferences are static state that
    // outlives the fixture, so they are put back here or the next test would inherit them.
    void TearDown() override {
        PlatformGamesService::SetLocalUser(false);
        Device::SetReachabilityOverride(std::nullopt);
        PlayerPrefs::SetStore(nullptr);
    }
    // Ownership is not part of the record; it is the preference named after the animal plus
    // "Item", such as "HenItem" = 1. With owned false nothing is written, so an earlier value
    // would stay. The returned pointer remains valid as more records are added, since the vector
    // moves only the unique_ptrs.
    CharacterData* Record(const std::string& name, const std::string& type, bool owned) {
        auto record = std::make_unique<CharacterData>();
        record->animalName = name;
        record->type = type;
        records.push_back(std::move(record));
        if (owned) PlayerPrefs::SetInt(name + "Item", 1);
        return records.back().get();
    }

    engine::testing::TestWorld tw;
    UploadRecorder* db = nullptr;
    ScoreReportManager* scores = nullptr;
    UpdateItemsManager* items = nullptr;
    std::vector<std::unique_ptr<CharacterData>> records;
};

}  // namespace

// An animal's bit is its index in the category table. Ram has index 1 in Farm, so its mask is 1 <<
// 1 = 2.
TEST_F(AnimalMasksTest, EachAnimalSetsItsBitAndUploadsTheUserRecord) {
    items->setItemUnlocked("Farm", "Ram");
    ASSERT_EQ(db->puts.size(), 1u);
    EXPECT_EQ(db->puts[0].farmAnimals, 2);
    EXPECT_EQ(scores->itemsSum[0], 2);

    items->setItemUnlocked("Farm", "Pig");
    items->setItemUnlocked("Farm", "WHorse");
    items->setItemUnlocked("Farm", "WHorse");  // again: the same mask
    items->setItemUnlocked("Exclusive", "Pug");
    items->setItemUnlocked("Exotic", "KillerWhale");
    // Six calls give six uploads: the repeated WHorse is sent again although its mask did not
    // change.
    ASSERT_EQ(db->puts.size(), 6u);
    // Pig is bit 0, Ram bit 1 and WHorse bit 20. This is the upload after the repeat, so a mask
    // built by plain adding would have carried into bit 21.
    EXPECT_EQ(db->puts[3].farmAnimals, 1 + 2 + 1048576);
    EXPECT_EQ(db->puts[4].exclusiveAnimals, 64);
    EXPECT_EQ(db->puts[5].exoticAnimals, 1 << 19);
    // The sums are ordered by category: Farm, Wild, Exotic, Exclusive.
    EXPECT_EQ(scores->itemsSum, (std::array<int, 4>{1048579, 0, 1 << 19, 64}));
}

TEST_F(AnimalMasksTest, UnknownTypesAndNamesChangeNoMaskAndAreNeverAdded) {
    db->userClassObject().farmAnimals = 5;
    items->setItemUnlocked("Space", "Ram");
    items->setItemUnlocked("Farm", "Dragon");  // an unknown name must not take bit 0 ("Pig")
    items->setItemUnlocked("", "");
    // Unknown input still uploads the record; only the masks must stay as they were.
    ASSERT_EQ(db->puts.size(), 3u);
    for (const auto& put : db->puts) EXPECT_EQ(put.farmAnimals, 5);
    // The starting mask 5 already has bit 0 set, so the uploads alone could not show a wrongly
    // added Pig. The array slot can.
    EXPECT_EQ(items->TempFarmArray[0], 0);
    EXPECT_EQ(animal_tables::IndexOf(0, "Dragon"), -1);
    EXPECT_TRUE(tw.log().Contains("Dragon"));
}

TEST_F(AnimalMasksTest, SignedOutOrOfflineOnlyMarksTheSyncAsPending) {
    struct Case {
        bool signedIn;
        int reachable;
    };
    // Each case breaks exactly one condition: first the sign-in, then the connection.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        PlatformGamesService::SetLocalUser(c.signedIn, "Ann");
        PlayerPrefs::SetInt("InternetReachable", c.reachable);
        // Starting from 2 makes the 1 read afterwards proof that this call wrote it.
        PlayerPrefs::SetInt("syncAnmials", 2);
        items->setItemUnlocked("Farm", "Ram");
        EXPECT_EQ(PlayerPrefs::GetInt("syncAnmials"), 1);
        EXPECT_TRUE(db->puts.empty());
        EXPECT_EQ(items->TempFarmArray[1], 0);
    }
}

// The two calls are identical; only the ZebraItem preference set between them lets the second one
// upload. Zebra is bit 1 of Wild, hence 2.
TEST_F(AnimalMasksTest, ABoughtAnimalUploadsOnlyWhenOwned) {
    PlayerPrefs::SetInt("syncAnmials", 2);
    items->CharacterBuyed("Zebra", "Wild");
    EXPECT_TRUE(db->puts.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("syncAnmials"), 2);
    PlayerPrefs::SetInt("ZebraItem", 1);
    items->CharacterBuyed("Zebra", "Wild");
    ASSERT_EQ(db->puts.size(), 1u);
    EXPECT_EQ(db->puts[0].wildAnimals, 2);
}

TEST_F(AnimalMasksTest, SyncingUploadsOncePerOwnedAnimalTheLastWithEveryMask) {
    items->characters.clear();
    for (auto [name, type, owned] : {std::tuple{"Rhino", "Wild", true}, std::tuple{"Cow", "Farm", false},
                                     std::tuple{"Hen", "Farm", true}, std::tuple{"Pug", "Exclusive", true}})
        items->characters.emplace_back(Record(name, type, owned));
    items->SyncCharacters();
    ASSERT_EQ(db->puts.size(), 3u);
    // Masks build up in list order, so the first upload knows only Rhino. The last one carries
    // Rhino, Hen (bit 7) and Pug (bit 6), while the unowned Cow causes no upload.
    EXPECT_EQ(db->puts[0].wildAnimals, 1);
    EXPECT_EQ(db->puts[0].farmAnimals, 0);
    const UserClass& last = db->puts.back();
    EXPECT_EQ(last.wildAnimals, 1);
    EXPECT_EQ(last.farmAnimals, 1 << 7);
    EXPECT_EQ(last.exclusiveAnimals, 1 << 6);
}

TEST_F(AnimalMasksTest, DecodingMarksOwnedAnimalsAndNeverClears) {
    struct Case {
        int category;
        int mask;
        std::vector<std::string> owned;
    };
    const Case cases[] = {
        {0, 2, {"Ram"}},
        {0, 0, {}},
        {0, 1 + (1 << 20), {"Pig", "WHorse"}},
        {3, 64 + 128, {"Pug"}},  // bit 7 lies past the Exclusive table
        {3, -1, {"Platypus", "Penguin", "Gorilla", "Elephant", "OOctopus", "CubeZilla", "Pug"}},  // unsigned
        {0, INT32_MIN, {}},  // bit 31 only
    };
    for (const auto& c : cases) {
        // Every case starts from empty preferences plus an owned Rhino. No case decodes the Wild
        // category, so Rhino must survive each of them.
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt("RhinoItem", 1);
        // The mask travels as base-two text whose last digit is bit 0: 2 becomes "10", which marks
        // index 1, Ram. A mask of -1 yields 32 ones, of which Exclusive can use seven.
        ScoreReportManager::readHash(ScoreReportManager::Binary(c.mask), c.category);
        EXPECT_EQ(PlayerPrefs::GetInt("RhinoItem"), 1);
        // Walks all four tables, not just the decoded one, so a bit applied to the wrong category
        // shows up too.
        for (int cat = 0; cat < animal_tables::kCategories; ++cat)
            for (const std::string& name : animal_tables::Table(cat)) {
                const bool expected =
                    std::find(c.owned.begin(), c.owned.end(), name) != c.owned.end() || name == "Rhino";
                EXPECT_EQ(PlayerPrefs::GetInt(name + "Item", 0) == 1, expected) << c.mask << " " << name;
            }
    }
    EXPECT_EQ(ScoreReportManager::Binary(0), "0");
    EXPECT_EQ(ScoreReportManager::Binary(5), "101");
    ScoreReportManager::readHash("11", 7);  // no such category: nothing, no crash
}

TEST_F(AnimalMasksTest, ApplyingCloudMasksDecodesAllFourThenReloads) {
    // The arguments follow the category order, with one animal's bit in each: Ram, Rhino,
    // KillerWhale, Pug.
    scores->UpdateItems(2, 1, 1 << 19, 64);
    for (const char* name : {"Ram", "Rhino", "KillerWhale", "Pug"})
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(name) + "Item"), 1) << name;
    tw.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TB_LoadingScreen") << tw.log().Dump();
}

// A record missing from its table would get index -1 and so have no bit to be saved under. The
// check for an empty list keeps the loop from passing without looking at anything.
TEST(AnimalTables, EveryShippedAnimalRecordIsInItsCategoryTable) {
    engine::testing::TestWorld tw;
    auto records = Resources::LoadAll<CharacterData>("CharacterSO");
    ASSERT_FALSE(records.empty());
    for (CharacterData* record : records) {
        const int category = animal_tables::CategoryOf(record->type);
        EXPECT_GE(category, 0) << record->animalName << " has type " << record->type;
        EXPECT_GE(animal_tables::IndexOf(category, record->animalName), 0) << record->animalName;
    }
    // Positions in these tables are the bit numbers in stored masks, so reordering names would
    // change what existing masks mean. The longest table, 21 names, fits a 32-bit mask.
    EXPECT_EQ(animal_tables::Table(0).size(), 21u);
    EXPECT_EQ(animal_tables::Table(1).size(), 18u);
    EXPECT_EQ(animal_tables::Table(2).size(), 20u);
    EXPECT_EQ(animal_tables::Table(3).size(), 7u);
}
