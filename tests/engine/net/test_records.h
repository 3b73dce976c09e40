/*
 * Defines the plain records that the JSON and REST tests write, read back and compare. Each type
 * lists its fields for the JSON code and has a defaulted operator==, so a test can check a whole
 * record at once. The listed order is the order of the members in the written text, and changing
 * it breaks the byte-exact expectations.
 */
#pragma once
// Records shaped like the game's cloud records, and one that uses every field type.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/json_record.h"

namespace nettest {

struct LevelRecord {
    int levelNumber = 0;
    std::string userName;
    int levelScore = 0;
    int levelGems = 0;

    // Every parameter has a default, so this is also the default constructor that tests use for an
    // empty read target.
    LevelRecord(int level = 0, std::string name = {}, int score = 0, int gems = 0)
        : levelNumber(level), userName(std::move(name)), levelScore(score), levelGems(gems) {}
    bool operator==(const LevelRecord&) const = default;
    TB_JSON_FIELDS(levelNumber, userName, levelScore, levelGems)
};

struct UserRecord {
    std::string userName;
    int maxLevel = 0;
    int globalScore = 0;
    int farmAnimals = 0;
    int wildAnimals = 0;
    int exoticAnimals = 0;
    int exclusiveAnimals = 0;

    bool operator==(const UserRecord&) const = default;
    TB_JSON_FIELDS(userName, maxLevel, globalScore, farmAnimals, wildAnimals, exoticAnimals, exclusiveAnimals)
};

struct Item {
    std::string name;
    int count = 0;
    bool operator==(const Item&) const = default;
    TB_JSON_FIELDS(name, count)
};

// Described by hand, the other way to list fields.
struct Everything {
    bool flag = false;
    int small = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bits;
    std::vector<std::string> names;
    Item item;
    std::vector<Item> items;

    bool operator==(const Everything&) const = default;
    // The names given here become JSON keys and parts of error paths such as items[1].count.
    template <typename F>
    void Describe(F& f) {
        f.Field("flag", flag);
        f.Field("small", small);
        f.Field("big", big);
        f.Field("ratio", ratio);
        f.Field("precise", precise);
        f.Field("text", text);
        f.Field("ints", ints);
        f.Field("floats", floats);
        f.Field("bits", bits);
        f.Field("names", names);
        f.Field("item", item);
        f.Field("items", items);
    }
};

}  // namespace nettest
