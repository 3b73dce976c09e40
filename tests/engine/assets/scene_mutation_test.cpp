// Seeded random mutations of good scene files: whatever a file holds, loading it either works or
// logs errors naming the file and loads nothing, and the world goes on. Run under the Sanitize
// build this finds out-of-bounds reads and overflows; each one found became a case of
// bad_data_test.cpp. TB_MUTATIONS=N runs N mutations per seed file instead of the default.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/assets/fixture_types.h"
#include "tests/engine/assets/temp_assets.h"

namespace engine::testing {
namespace {

using SceneMutationTest = TempAssetsTest;
using Rng = std::mt19937;

// Draws from 0 to n - 1, both ends included. n must be at least 1, which is why callers test for
// empty containers and text first.
int Pick(Rng& rng, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

// Picks a value likely to upset a loader: wrong types, broken references, object fragments and
// numbers at limits. 2147483647 and 2147483648 lie on either side of the largest signed 32-bit
// integer, and 1e39 fits a double but not a float.
Json Interesting(Rng& rng) {
    static const char* const kValues[] = {
        "null",
        "true",
        "false",
        "-1",
        "0",
        "1",
        "31",
        "32",
        "2147483647",
        "2147483648",
        "4294967296",
        "10000000000",
        "-1e19",
        "1e39",
        "-1e308",
        "2.5",
        "\"\"",
        "\"x\"",
        "\"#GGHHII\"",
        "\"Prefabs/g_coin\"",
        "[]",
        "{}",
        "[1, 2]",
        "[1, 2, 3, 4, 5]",
        "{\"ref\": \"Nobody\"}",
        "{\"ref\": \"Root\"}",
        "{\"ref\": \"Root/Child\", \"component\": \"Mover\"}",
        "{\"asset\": \"../scenes/Good\"}",
        "{\"asset\": \"Prefabs/g_coin\"}",
        "{\"asset\": \"CharacterSO/Rhino\"}",
        "{\"template\": \"Prefabs/g_coin\"}",
        "{\"template\": 7}",
        "{\"type\": \"Mover\"}",
        "{\"type\": \"TestRect\"}",
        "{\"type\": \"Transform\"}",
        "{\"type\": \"Component\"}",
        "{\"fields\": {}}",
        "[{\"name\": \"x\", \"children\": [{}]}]",
    };
    return Json::parse(kValues[Pick(rng, static_cast<int>(std::size(kValues)))]);
}

const char* const kKeys[] = {"type",      "fields",    "children",  "components", "template", "overrides",
                             "ref",       "asset",     "component", "name",       "layer",    "tag",
                             "active",    "transform", "position",  "rotation",   "scale",    "speed",
                             "count",     "pace",      "capacity",  "steps",      "list",     "target",
                             "anchorMin", "enabled",   "objects",   "",           "Sparkle",  "Coin"};

// Lists a node before its children, so the result holds at least the root. The pointers go
// straight into the tree and may dangle once it is edited.
void Collect(Json& v, std::vector<Json*>& out) {
    out.push_back(&v);
    if (v.is_structured())
        for (auto& child : v) Collect(child, out);
}

// Applies one random edit to one random node. An edit that doesn't suit the node's type leaves the
// document unchanged, so some calls do nothing. Nodes are collected afresh each time because the
// previous edit may have moved or freed them.
void MutateTree(Json& doc, Rng& rng) {
    std::vector<Json*> nodes;
    Collect(doc, nodes);
    Json& node = *nodes[static_cast<size_t>(Pick(rng, static_cast<int>(nodes.size())))];
    switch (Pick(rng, 6)) {
        case 0:
            node = Interesting(rng);
            break;
        case 1:
            if (node.is_object() && !node.empty()) {
                auto it = node.begin();
                std::advance(it, Pick(rng, static_cast<int>(node.size())));
                node.erase(it.key());
            }
            break;
        case 2:
            if (node.is_array() && !node.empty()) {
                const auto i = static_cast<size_t>(Pick(rng, static_cast<int>(node.size())));
                // Either removes the element or appends a duplicate. The duplicate is copied
                // first, so growth of the array can't invalidate its source.
                if (Pick(rng, 2))
                    node.erase(i);
                else
                    node.push_back(Json(node[i]));
            }
            break;
        case 3:
            if (node.is_object())
                node[kKeys[Pick(rng, static_cast<int>(std::size(kKeys)))]] = Interesting(rng);
            break;
        case 4: {
            // The source may contain the target or lie inside it, so it is copied out before the
            // target is overwritten.
            Json copy = *nodes[static_cast<size_t>(Pick(rng, static_cast<int>(nodes.size())))];
            node = std::move(copy);
            break;
        }
        default:
            // A number becomes a huge double, 4.5 turning into 4.5e30; a string gains a path step,
            // "Root/Child" turning into "Root/Child/x".
            if (node.is_number())
                node = Json(node.get<double>() * 1e30);
            else if (node.is_string())
                node = node.get<std::string>() + "/x";
            break;
    }
}

// Text damage: cut short, a byte changed, a number beyond double range.
void MutateText(std::string& text, Rng& rng) {
    if (text.empty()) return;
    // The position is below the size, so cutting there removes at least one character and may
    // remove all of them.
    const auto at = static_cast<size_t>(Pick(rng, static_cast<int>(text.size())));
    switch (Pick(rng, 3)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            // The literal has nine characters, so the pick never reaches its terminating zero.
            text[at] = "{}[]\",:0\\"[Pick(rng, 9)];
            break;
        default:
            text.insert(at, "1e400");
            break;
    }
}

// Reads from the source tree because the temporary asset folder starts with an empty scenes
// folder.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TB_SOURCE_DIR) + "/tests/engine/assets/fixtures/scenes/" + name + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(SceneMutationTest, MutatedScenesLoadOrFailCleanly) {
    int perSeed = 300;
    // Text that isn't a number converts to 0, which the lower bound raises to one mutation per
    // seed file.
    if (const char* n = std::getenv("TB_MUTATIONS")) perSeed = std::max(1, std::atoi(n));
    int loaded = 0, refused = 0;
    for (const char* seedFile : {"Good", "TwoErrors", "Dangling"}) {
        const Json original = Json::parse(ReadFixture(seedFile));
        // The fixed seed restarts for each file, so failures repeat, and a larger count replays
        // the same first mutations before adding new ones.
        Rng rng(12345);
        for (int i = 0; i < perSeed; ++i) {
            // Up to 50 loads share a world, so a load also meets what earlier ones left behind.
            if (i % 50 == 0) tw.reset();
            Json doc = original;
            for (int k = 1 + Pick(rng, 4); k > 0; --k) MutateTree(doc, rng);
            std::string text = doc.dump();
            if (Pick(rng, 5) == 0) MutateText(text, rng);
            SCOPED_TRACE(std::string(seedFile) + " #" + std::to_string(i) + ": " + text.substr(0, 3000));
            Write("scenes/Mutated.json", text);
            // Must come before tw is used: after a reset, this call creates the new world.
            World& w = world();
            tw->log().Clear();
            const size_t before = w.ObjectCount();
            const bool ok = w.LoadSceneNow("Mutated");
            if (ok) {
                ++loaded;
            } else {
                ++refused;
                EXPECT_GE(ErrorsNaming("scenes/Mutated.json: "), 1) << tw->log().Dump().substr(0, 2000);
                EXPECT_EQ(w.ObjectCount(), before);
            }
            tw->Step();
            // Stops at the first failure, whose trace already carries the seed file, round and
            // mutated text.
            if (::testing::Test::HasFailure()) return;
        }
    }
    // Both kinds happen, or the mutations test nothing.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace engine::testing
