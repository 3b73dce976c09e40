/*
 * Checks the animal records that ship as assets, the saved key that marks an animal as owned, and
 * the choice of a material by colour id. The records are compared with a table of categories kept
 * by hand here, so adding, renaming or moving an animal needs a change in both places. The other
 * two tests build their own state, one in a fresh preference store and one in a component filled
 * in code.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/storage/player_prefs.h"
#include "run/character_data.h"
#include "run/global_values.h"
#include "run/prefab_controll.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// The lists hold 21, 18, 20 and 7 names, 66 in all, which is the record count asserted below.
const std::map<std::string, std::vector<std::string>> kAnimals = {
    {"Farm", {"Pig",  "Ram",       "Canary", "Skunk",     "Sheep",      "Rabbit",   "Mouse",
              "Hen",  "GuineaPig", "Fish",   "Duck",      "Cow",        "Cock",     "Cat",
              "Bull", "BHorse",    "Bee",    "GreenDuck", "RussianCat", "BlackPug", "WHorse"}},
    {"Wild",
     {"Rhino", "Zebra", "Wolf", "Raccoon", "Owl", "OTiger", "OCheetah", "Monkey", "Lioness", "Lion",
      "Flemish", "Deer", "Buffalo", "Beaver", "Bear", "MaleDeer", "RedFrog", "Green"}},
    {"Exotic", {"PolarBear", "Whale", "Turtle",    "Toucan",   "POctopus", "Hippo",      "Frog",
                "FireFox",   "Eagle", "Crocodile", "Blue",     "WTiger",   "BrownEagle", "YellowToucan",
                "Red",       "Seal",  "BlueFrog",  "WCheetah", "Shark",    "KillerWhale"}},
    {"Exclusive", {"Platypus", "Penguin", "Gorilla", "Elephant", "OOctopus", "CubeZilla", "Pug"}},
};

// The shipped records: every animal once, with its category, and a progression that holds
// together (Rhino free, Pug the one bundle, every locked animal with a price and a threshold).
TEST(CharacterDataTest, TheShippedRecordsCoverEveryAnimal) {
    engine::testing::TestWorld tw;
    std::vector<CharacterData*> records = Resources::LoadAll<CharacterData>("CharacterSO");
    ASSERT_EQ(records.size(), 66u) << tw.log().Dump();
    EXPECT_EQ(tw.log().Count(LogLevel::Error) + tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();

    std::map<std::string, std::string> category;
    // Turned round to go from name to category. A name listed twice would silently keep the
    // category that sorts last.
    for (const auto& [type, names] : kAnimals)
        for (const auto& n : names) category[n] = type;
    std::set<int> ids;
    std::set<std::string> seen;
    for (CharacterData* r : records) {
        SCOPED_TRACE(r->animalName);
        EXPECT_EQ(r->name(), r->animalName);
        // This has to stop the test for an unknown name, because operator[] below would insert it
        // with an empty category.
        ASSERT_TRUE(category.count(r->animalName));
        EXPECT_EQ(r->type, category[r->animalName]);
        // With 66 records, each known and none repeated, no name of the table can be missing.
        EXPECT_TRUE(seen.insert(r->animalName).second);
        EXPECT_TRUE(ids.insert(r->id).second);
        EXPECT_EQ(r->isBundle, r->animalName == "Pug");
        // The three flags add up as 0 or 1, so a sum of at most 1 means no animal has two kinds of
        // lock.
        const int locks = r->lockedByLevel + r->lockedByGems + r->blockedByDailyReward;
        EXPECT_LE(locks, 1);
        if (r->animalName == "Rhino" || r->isBundle) {
            EXPECT_LE(r->cost, 0);
            EXPECT_EQ(locks, 0);
        } else {
            EXPECT_GT(r->cost, 0);
        }
        if (r->lockedByLevel) {
            EXPECT_GT(r->levelNeededToUnlock, 1);
        }
        if (r->lockedByGems) {
            EXPECT_GT(r->gemsNeededToUnlock, 0);
        }
    }
    EXPECT_EQ(records.front()->animalName, "Rhino");
}

TEST(CharacterDataTest, OwnershipIsTheItemKey) {
    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(CharacterData::IsOwned("Cow"));
    // The key is the animal's name followed by "Item".
    PlayerPrefs::SetInt("CowItem", 1);
    EXPECT_TRUE(CharacterData::IsOwned("Cow"));
    PlayerPrefs::SetString("PigItem", "1");  // the wrong kind reads as not owned
    EXPECT_FALSE(CharacterData::IsOwned("Pig"));
    // The store is shared by the whole process, so the keys must not reach later tests.
    PlayerPrefs::SetStore(nullptr);
}

TEST(CharacterDataTest, MaterialOfAColourId) {
    engine::testing::TestWorld tw;
    Material blue, red, neutral;
    auto* table = tw.Make("PrefabControll")->AddComponent<PrefabControll>();
    // Two entries only, so MATCH_ORANGE, id 5, has no material: the lookup gives null and logs a
    // warning.
    table->materialsCharacter = {Ref<Material>(&blue), Ref<Material>(&red)};
    table->neutralCharacter = Ref<Material>(&neutral);

    EXPECT_EQ(table->MaterialForColourId(GlobalValues::MATCH_BLUE), &blue);
    EXPECT_EQ(table->MaterialForColourId(GlobalValues::MATCH_RED), &red);
    for (int negative : {-1, -2, -100}) EXPECT_EQ(table->MaterialForColourId(negative), &neutral);
    EXPECT_EQ(table->MaterialForColourId(GlobalValues::MATCH_ORANGE), nullptr);
    EXPECT_TRUE(tw.log().Contains("no member material for colour id 5", LogLevel::Warning));
}

}  // namespace
