// The project settings file: layers, tags, collision matrix, gravity; LayerMask.
#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

// Whatever LoadFile reads must equal what Defaults() builds in code, field by field, so a layer,
// tag, ignored pair or gravity changed in only one of the two places fails here.
TEST(ProjectSettingsTest, ShippedFileMatchesTheBuiltInDefaults) {
    ProjectSettings loaded;
    std::string error;
    ASSERT_TRUE(
        ProjectSettings::LoadFile(std::string(TB_ASSET_DIR) + "/settings/project.json", loaded, error))
        << error;
    ProjectSettings d = ProjectSettings::Defaults();
    EXPECT_EQ(loaded.layers, d.layers);
    EXPECT_EQ(loaded.tags, d.tags);
    EXPECT_EQ(loaded.collisionMask, d.collisionMask);
    EXPECT_EQ(loaded.gravity, d.gravity);
    EXPECT_EQ(loaded.gravity2D, d.gravity2D);
}

TEST(ProjectSettingsTest, NamedLayersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("HerdOnly"), 19);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Switch");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Names turn into bits by layer index: 8 gives 256 and 9 gives 512, so the mask is 768.
    EXPECT_EQ(LayerMask::GetMask("Ground", "Switch"), (1 << 8) | (1 << 9));
    // The capture has to exist before the GetMask call below, since that call logs the warning
    // being checked. The unknown name adds no bit and the known one still counts.
    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask("Ground", "Nope"), 1 << 8);
    EXPECT_TRUE(log.Contains("\"Nope\" is not a layer name", LogLevel::Warning));
    const ProjectSettings& s = ProjectSettings::Current();
    EXPECT_TRUE(s.HasTag("Player"));
    EXPECT_TRUE(s.HasTag("Cluster"));
    for (int i = 0; i < kLayerCount; ++i) EXPECT_FALSE(s.LayersCollide(kUILayer, i)) << i;
    EXPECT_TRUE(s.LayersCollide(0, 8));
    EXPECT_FALSE(s.LayersCollide(19, 8));
}

TEST(ProjectSettingsTest, ParsesLayersPairsAndWildcards) {
    std::string layers = "[\"Default\"";
    // Builds exactly 32 entries, the length Parse insists on: Default at 0, Boat at 6, Lava at 7
    // and empty names elsewhere. Repeated empty names are accepted, unlike repeated real ones.
    for (int i = 1; i < 32; ++i) layers += i == 7 ? ",\"Lava\"" : (i == 6 ? ",\"Boat\"" : ",\"\"");
    layers += "]";
    std::string json = "{\"layers\": " + layers +
                       ", \"tags\": [\"Untagged\", \"Hot\"], \"physics\": {\"gravity\": [0, -9.8, 0],"
                       " \"ignoreCollisions\": [[\"Lava\", \"*\"], [\"Boat\", \"Boat\"]]}}";
    ProjectSettings s;
    std::string error;
    ASSERT_TRUE(ProjectSettings::Parse(json, s, error)) << error;
    EXPECT_EQ(s.NameToLayer("Lava"), 7);
    EXPECT_EQ(s.NameToLayer("Ground"), -1);
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged", "Hot"}));
    EXPECT_EQ(s.gravity, Vector3(0, -9.8f, 0));
    // The JSON sets no 2D gravity, and the parsed settings still hold this value.
    EXPECT_EQ(s.gravity2D, Vector2(0, -50));
    // One pair with a wildcard blocks layer 7 in both argument orders, while a layer paired with
    // itself, like 6, still meets the others.
    EXPECT_FALSE(s.LayersCollide(7, 0));
    EXPECT_FALSE(s.LayersCollide(0, 7));
    EXPECT_FALSE(s.LayersCollide(6, 6));
    EXPECT_TRUE(s.LayersCollide(6, 0));
    EXPECT_TRUE(s.LayersCollide(5, 0));  // a file's own matrix replaces the default one
}

TEST(ProjectSettingsTest, BadFilesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"layers\": [\"Default\"]}", "\"layers\" must be a list of 32 names"},
        {"{\"tags\": [\"\"]}", "is not a tag name"},
        {"{\"physics\": {\"gravity\": [0, \"down\", 0]}}", "\"physics.gravity\" must be a list of 3 numbers"},
        {"{\"physics\": {\"ignoreCollisions\": [[\"Ground\", \"Lava\"]]}}", "\"Lava\" is not a layer name"},
        {"{\"physics\": {\"ignoreCollisions\": [[\"Ground\"]]}}", "is not a pair of layer names"},
    };
    for (const Case& c : cases) {
        ProjectSettings s = ProjectSettings::Defaults();
        // A marker value to expose partial writes. In the "down" case the first component is a
        // valid 0, so a parser storing numbers as it reads them would leave x at 0 instead of 1.
        s.gravity = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(ProjectSettings::Parse(c.json, s, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(s.gravity, Vector3(1, 2, 3));  // untouched
    }
    // Two equal names plus 30 empty ones make 32, so the length check passes and the duplicate is
    // what gets refused. The message must give both indices.
    std::string dup = "{\"layers\": [\"Default\", \"Default\"";
    for (int i = 2; i < 32; ++i) dup += ",\"\"";
    dup += "]}";
    ProjectSettings s;
    std::string error;
    EXPECT_FALSE(ProjectSettings::Parse(dup, s, error));
    EXPECT_NE(error.find("used by layers 0 and 1"), std::string::npos) << error;
    EXPECT_FALSE(ProjectSettings::LoadFile("/nonexistent/project.json", s, error));
    EXPECT_NE(error.find("/nonexistent/project.json"), std::string::npos);
}

// Collects each error as "path: message", so a test can check both the count and the field it was
// reported for. ResolveObject never runs its callback; the mask loads here need no object
// references.
struct RecordingContext : LoadContext {
    std::vector<std::string> errors;
    void Error(const std::string& path, const std::string& message) override {
        errors.push_back(path + ": " + message);
    }
    void ResolveObject(const Json&, const std::string&, const std::string&,
                       std::function<bool(Object*)>) override {}
};

// The same mask is reused from step to step, so after a refused load it must still hold the result
// of the last good one.
TEST(ProjectSettingsTest, LayerMaskFieldsLoadFromNumbersOrNames) {
    RecordingContext ctx;
    LayerMask m;
    EXPECT_TRUE(FieldTraits<LayerMask>::Load(m, Json(256), ctx, "mask"));
    EXPECT_EQ(m.value, 256);
    EXPECT_TRUE(FieldTraits<LayerMask>::Load(m, Json::parse("[\"Ground\", \"Wall\"]"), ctx, "mask"));
    EXPECT_EQ(m.value, LayerMask::GetMask("Ground", "Wall"));
    EXPECT_TRUE(FieldTraits<LayerMask>::Load(m, Json("Switch"), ctx, "mask"));
    EXPECT_EQ(m.value, 1 << 9);
    EXPECT_TRUE(ctx.errors.empty());
    // One bad name refuses the whole list: the mask stays at 512 from "Switch" and does not become
    // 256 from "Ground". GetMask differs, keeping the known names and only warning.
    EXPECT_FALSE(FieldTraits<LayerMask>::Load(m, Json::parse("[\"Ground\", \"Lava\"]"), ctx, "GroundMask"));
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("GroundMask: \"Lava\" is not a layer name"), std::string::npos)
        << ctx.errors[0];
    EXPECT_EQ(m.value, 1 << 9);

    // A number is a 32-bit mask: -1 and 4294967295 are every layer; nothing wider wraps.
    ctx.errors.clear();
    EXPECT_TRUE(FieldTraits<LayerMask>::Load(m, Json(-1), ctx, "mask"));
    EXPECT_EQ(m.value, -1);
    EXPECT_TRUE(FieldTraits<LayerMask>::Load(m, Json(4294967295u), ctx, "mask"));
    EXPECT_EQ(m.value, -1);
    // Each value would change if forced into 32 bits: 4294967296 would wrap to 0, -2147483649 is
    // one below the smallest signed value, and 2.5 would lose its fraction.
    for (const char* bad : {"4294967296", "10000000000", "-2147483649", "2.5", "1e39"}) {
        SCOPED_TRACE(bad);
        // Mask and error list are reset for each value, so a write or message left by one case
        // cannot pass or fail the next.
        m.value = 7;
        ctx.errors.clear();
        EXPECT_FALSE(FieldTraits<LayerMask>::Load(m, Json::parse(bad), ctx, "mask"));
        EXPECT_EQ(m.value, 7);
        ASSERT_EQ(ctx.errors.size(), 1u);
    }
}

}  // namespace
}  // namespace engine::testing
