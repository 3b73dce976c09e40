// libFuzzer entry: every input is the text of a scene file, loaded into one world that goes on
// between inputs. A crash or a sanitizer report is a bug; a refused file is fine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// An asset folder with the loader fixtures' templates, records and settings, and its own scenes/.
fs::path MakeAssetFolder() {
    const fs::path fixtures = fs::path(TB_SOURCE_DIR) / "tests/engine/assets/fixtures";
    const fs::path root = fs::temp_directory_path() / ("tb_scene_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    for (const auto& e : fs::directory_iterator(fixtures))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    engine::Folders::SetAssetFolder(root.string());
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = MakeAssetFolder();
    static auto world = std::make_unique<engine::testing::TestWorld>();
    static int runs = 0;
    {
        std::ofstream out(root / "scenes/Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    world->log().Clear();
    world->world().LoadSceneNow("Fuzz");
    world->Step();
    if (++runs % 500 == 0)
        world = std::make_unique<engine::testing::TestWorld>();  // templates are cached per world
    return 0;
}
