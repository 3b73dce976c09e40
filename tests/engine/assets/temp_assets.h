#pragma once
// An asset folder of its own for tests that write data files: the loader fixtures' folders
// (templates, records, texts, settings) linked in, and scenes/ empty for the test to fill.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine::testing {

class TempAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path fixtures = fs::path(TB_SOURCE_DIR) / "tests/engine/assets/fixtures";
        root_ = fs::temp_directory_path() /
                ("tb_assets_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "scenes");
        for (const auto& e : fs::directory_iterator(fixtures))
            if (e.path().filename() != "scenes")
                fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        fs::create_directories(root_ / "Written");
        Folders::SetAssetFolder(root_.string());
    }
    void TearDown() override {
        tw.reset();
        Folders::SetAssetFolder("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes assets/<rel> (for example "scenes/Deep.json" or "Written/Big.json").
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream out(root_ / rel, std::ios::binary | std::ios::trunc);
        out << text;
    }
    int ErrorsNaming(const std::string& text) const {
        int n = 0;
        for (auto& e : tw->log().entries())
            if (e.level == LogLevel::Error && e.message.find(text) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<TestWorld> tw;
    World& world() {
        if (!tw) tw = std::make_unique<TestWorld>();
        return tw->world();
    }

private:
    std::filesystem::path root_;
};

}  // namespace engine::testing
