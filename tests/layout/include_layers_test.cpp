#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each library of the game and the folders it may include, besides its own. A folder never
// includes one that builds on it (that would need its library above it to link), nor one
// beside it: the libraries link in this order, the engine below all of them.
struct Layer {
    const char* folder;
    std::vector<std::string> mayInclude;
    // What its implementation files (.cpp) may include besides: the screens' code calls the run
    // control, the level world and the progression services, and the progression services call
    // the hub, the level world and the screens' windows; those headers stay out of their own
    // headers so that nothing below run sees them.
    std::vector<std::string> implementationMayInclude = {};
};

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        {"engine", {"engine/"}},
        {"run/base", {"engine/", "run/base/"}},
        {"localisation", {"engine/", "localisation/"}},
        {"world", {"engine/", "run/base/", "localisation/", "world/"}},
        {"ui", {"engine/", "run/base/", "localisation/", "ui/"}, {"run/", "world/", "progression/"}},
        {"progression", {"engine/", "run/base/", "localisation/", "progression/"}, {"run/", "world/", "ui/"}},
        {"run", {"engine/", "run/", "localisation/", "world/", "ui/", "progression/"}},
        {"samples", {"engine/", "run/", "localisation/", "world/", "ui/", "samples/"}},
    };
    return layers;
}

// The layer a file belongs to: the longest folder that holds it ("run/base" before "run").
const Layer* LayerOf(const std::string& relative) {
    const Layer* best = nullptr;
    size_t bestLength = 0;
    for (const Layer& l : Layers()) {
        const std::string prefix = std::string(l.folder) + "/";
        if (relative.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
            best = &l;
            bestLength = prefix.size();
        }
    }
    return best;
}

bool IsOwnFolder(const std::string& include) {
    static const char* kOwn[] = {"engine/",      "run/",  "localisation/", "world/", "ui/",
                                 "progression/", "apps/", "tests/",        "bench/", "samples/"};
    for (const char* own : kOwn)
        if (include.rfind(own, 0) == 0) return true;
    return false;
}

TEST(IncludeLayers, NoGameOrEngineFolderIncludesAFolderAboveOrBesideIt) {
    const fs::path root = TB_SOURCE_DIR;
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> wrong;
    int filesChecked = 0;
    for (const Layer& layer : Layers()) {
        const fs::path dir = root / layer.folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            // Each file is checked once, under the innermost layer that holds it.
            if (LayerOf(relative) != &layer) continue;
            ++filesChecked;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string include = m[1];
                if (!IsOwnFolder(include)) continue;
                bool allowed = false;
                for (const std::string& prefix : layer.mayInclude)
                    if (include.rfind(prefix, 0) == 0) allowed = true;
                if (ext == ".cpp")
                    for (const std::string& prefix : layer.implementationMayInclude)
                        if (include.rfind(prefix, 0) == 0) allowed = true;
                if (allowed) continue;
                wrong.push_back(relative + ":" + std::to_string(number) + " includes \"" + include + "\"");
            }
        }
    }
    EXPECT_GT(filesChecked, 50);
    std::string list;
    for (const auto& w : wrong) list += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "includes against the layering:" << list;
}

}  // namespace
