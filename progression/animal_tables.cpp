/*
 * Translates between category names, animal names and the numbers that stand for them. CategoryOf
 * gives the category number, which IndexOf uses to search that category's table; a failed first
 * step carries through, because category -1 selects an empty table and the search then also gives
 * -1. The tables are built on first use and are not changed afterwards.
 */
#include "progression/animal_tables.h"

#include <algorithm>

namespace animal_tables {

const std::array<std::string_view, kCategories>& CategoryNames() {
    static const std::array<std::string_view, kCategories> names = {"Farm", "Wild", "Exotic", "Exclusive"};
    return names;
}

// Position is meaningful here: in Farm, "Pig" is 0 and "Ram" is 1. Inserting, removing or
// reordering names would make stored masks point at other animals, so new names belong at the end
// of a row.
const std::vector<std::string>& Table(int category) {
    static const std::array<std::vector<std::string>, kCategories> tables = {{
        {"Pig",  "Ram",       "Canary", "Skunk",     "Sheep",      "Rabbit",   "Mouse",
         "Hen",  "GuineaPig", "Fish",   "Duck",      "Cow",        "Cock",     "Cat",
         "Bull", "BHorse",    "Bee",    "GreenDuck", "RussianCat", "BlackPug", "WHorse"},
        {"Rhino", "Zebra", "Wolf", "Raccoon", "Owl", "OTiger", "OCheetah", "Monkey", "Lioness", "Lion",
         "Flemish", "Deer", "Buffalo", "Beaver", "Bear", "MaleDeer", "RedFrog", "Green"},
        {"PolarBear", "Whale", "Turtle",    "Toucan",   "POctopus", "Hippo",      "Frog",
         "FireFox",   "Eagle", "Crocodile", "Blue",     "WTiger",   "BrownEagle", "YellowToucan",
         "Red",       "Seal",  "BlueFrog",  "WCheetah", "Shark",    "KillerWhale"},
        {"Platypus", "Penguin", "Gorilla", "Elephant", "OOctopus", "CubeZilla", "Pug"},
    }};
    static const std::vector<std::string> none;
    return category >= 0 && category < kCategories ? tables[static_cast<size_t>(category)] : none;
}

// The match is exact and case-sensitive: "Exotic" gives 2, "exotic" gives -1.
int CategoryOf(std::string_view type) {
    const auto& names = CategoryNames();
    auto it = std::find(names.begin(), names.end(), type);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Searches one category only: "Whale" is 1 in Exotic (2) but -1 in Farm (0).
int IndexOf(int category, std::string_view animalName) {
    const auto& table = Table(category);
    auto it = std::find(table.begin(), table.end(), animalName);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

}  // namespace animal_tables
