#pragma once
// A test world whose asset folder is the loader tests' fixtures.

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine::testing {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folders::SetAssetFolder(std::string(TB_SOURCE_DIR) + "/tests/engine/assets/fixtures");
    }
    void TearDown() override { Folders::SetAssetFolder(""); }

    // Error lines that name the file.
    int ErrorsNaming(const std::string& file) const {
        int n = 0;
        for (auto& e : tw->log().entries())
            if (e.level == LogLevel::Error && e.message.find(file) != std::string::npos) ++n;
        return n;
    }

    // Built after SetUp so the world's resources read the fixtures.
    std::unique_ptr<TestWorld> tw;
    World& world() {
        if (!tw) tw = std::make_unique<TestWorld>();
        return tw->world();
    }
};

}  // namespace engine::testing
