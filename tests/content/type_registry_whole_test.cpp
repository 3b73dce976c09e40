// Every component and record type of the game, checked at once as start-up checks them.
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"

namespace {

TEST(WholeRegistry, EveryRegisteredTypeHasAUniqueNameAndAKnownBase) {
    EXPECT_EQ(engine::TypeRegistry::Instance().Check(), std::vector<std::string>{});
    EXPECT_GT(engine::TypeRegistry::Instance().All().size(), 100u);
}

}  // namespace
