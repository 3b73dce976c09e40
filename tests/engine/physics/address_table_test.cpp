// The flat table the physics world keeps what it follows in: any mix of insertions and erasures
// (including erasures inside runs of colliding slots) finds exactly what a node map finds.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {
namespace {

TEST(AddressTable, RandomInsertionsAndErasuresMatchANodeMap) {
    // Neighbouring addresses, as allocations of one size give: many share a home slot run.
    std::vector<int> storage(600);
    AddressTable<int, int> table;
    std::unordered_map<const int*, int> expected;
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        const int* key = &storage[random() % storage.size()];
        if (random() % 3 == 0) {
            table.Erase(key);
            expected.erase(key);
        } else {
            table[key] = round;
            expected[key] = round;
        }
        if (round % 97 != 0) continue;
        ASSERT_EQ(table.size(), expected.size());
        for (const int& k : storage) {
            auto it = expected.find(&k);
            const int* found = table.Find(&k);
            ASSERT_EQ(found != nullptr, it != expected.end()) << "round " << round;
            if (found) ASSERT_EQ(*found, it->second);
        }
    }
}

}  // namespace
}  // namespace engine::physics_detail
