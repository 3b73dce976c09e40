#pragma once
// The four animal categories and their fixed, ordered name tables: an animal's index in its
// category's table is its bit in that category's owned-animal mask of the user record.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace animal_tables {

// Category numbers: 0 Farm, 1 Wild, 2 Exotic, 3 Exclusive.
constexpr int kCategories = 4;

const std::array<std::string_view, kCategories>& CategoryNames();
// The table of a category number (0..3).
const std::vector<std::string>& Table(int category);
// The category number of a type name ("Farm" ...), or -1.
int CategoryOf(std::string_view type);
// The index of an animal in a category's table, or -1 (never inserts anything).
int IndexOf(int category, std::string_view animalName);

}  // namespace animal_tables
