/*
 * Writes scene, record and template files into a temporary asset folder and loads them, checking
 * that a bad value stops the whole load and is reported with the file name and JSON path. Small
 * helpers build the JSON text, so a case shows little more than the faulty value. Files just
 * inside the limits are loaded as well, which pins the limits from both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/object_file.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "tests/engine/assets/fixture_types.h"
#include "tests/engine/assets/temp_assets.h"

namespace engine::testing {
namespace {

using BadDataTest = TempAssetsTest;

// Takes the inside of the fields object without its braces, such as "count": 2.5, and wraps it in
// a scene with one object holding one Mover.
std::string OneMover(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {)" + fields + "}}]}]}";
}

// n objects, each the only child of the one before.
std::string Nested(int n) {
    // Opens n objects and then closes them. Nested(2) gives two objects, the inner one with an
    // empty children list. An object adds two JSON levels, itself and its list.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < n; ++i) text += "]}";
    return text + "]}";
}

struct BadCase {
    const char* name;
    std::string text;
    const char* message;  // the error after "scenes/<name>.json: "
};

TEST_F(BadDataTest, BadValuesLoadNothingAndNameTheFileAndJsonPath) {
    // Three depths of check meet here. 1e400 doesn't fit a double, so the parser itself fails and
    // gives a line and column in place of a path. 1e39 is a valid double but too large for a float
    // field. 4294967296 is 2^32, whose low 32 bits are zero, so cutting it down to an int would
    // hide it. Nested(257) has 516 JSON levels, under the parser's 1000, so the object cap reports
    // it, while Nested(20000) fails at the parser's cap.
    const BadCase cases[] = {
        {"NoType", R"({"objects": [{"name": "A", "components": [{"fields": {"speed": 1}}]}]})",
         "$.objects[0].components[0]: a component needs a \"type\""},
        {"IntTooBig", OneMover(R"("count": 10000000000)"),
         "fields.count: 10000000000 is out of range (-2147483648 to 2147483647)"},
        {"IntFraction", OneMover(R"("count": 2.5)"), "fields.count: expected a whole number, found 2.5"},
        {"UnsignedNegative", OneMover(R"("capacity": -1)"),
         "fields.capacity: -1 is out of range (0 to 4294967295)"},
        {"ListElement", OneMover(R"("steps": [1, 4294967296])"),
         "fields.steps[1]: 4294967296 is out of range"},
        {"FloatTooBig", OneMover(R"("speed": 1e39)"), "fields.speed: 1e+39 is out of range"},
        {"VectorTooBig", OneMover(R"("direction": [0, -1e300, 0])"),
         "fields.direction[1]: -1e+300 is out of range"},
        {"ColourTooBig", OneMover(R"("tint": {"r": 1e40})"), "fields.tint.r: 1e+40 is out of range"},
        {"BoolFromBigInt", OneMover(R"("flag": 4294967296)"),
         "fields.flag: expected a bool, found an integer"},
        {"EnumOutside", OneMover(R"("pace": 3)"), "fields.pace: 3 is not a Pace (0 to 2)"},
        {"EnumNegative", OneMover(R"("pace": -1)"), "fields.pace: -1 is not a Pace (0 to 2)"},
        {"EnumHuge", OneMover(R"("pace": 10000000000)"), "fields.pace: 10000000000 is not a Pace (0 to 2)"},
        {"LimitedField", OneMover(R"("limited": 101)"), "fields.limited: 101 is out of range (0 to 100)"},
        {"HugeDouble", OneMover(R"("speed": 1e400)"), "line 1, column"},
        {"LayerTooBig", R"({"objects": [{"name": "A", "layer": 10000000000}]})",
         "$.objects[0].layer: layer 10000000000 is out of range (0 to 31)"},
        {"LayerNegative", R"({"objects": [{"name": "A", "layer": -1}]})",
         "$.objects[0].layer: layer -1 is out of range (0 to 31)"},
        {"RotationTooBig", R"({"objects": [{"name": "A", "transform": {"rotation": [0, 1e39, 0]}}]})",
         "$.objects[0].transform.rotation[1]: 1e+39 is out of range"},
        {"TooDeep", Nested(kMaxObjectDepth + 1), "objects nest deeper than 256 levels"},
        {"FarTooDeep", Nested(20000), "the JSON nests deeper than 1000 levels"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the last case's world, and world() then builds a new one with an empty log and no
        // objects. The Awake count is static and outlives the world, so it is reset by hand.
        tw.reset();
        Mover::awakeCount = 0;
        Write(std::string("scenes/") + c.name + ".json", c.text);
        const std::string file = std::string("scenes/") + c.name + ".json";
        EXPECT_FALSE(world().LoadSceneNow(c.name));
        // One mistake gives exactly one error line for the file, with no follow-on errors from the
        // abandoned load.
        EXPECT_EQ(ErrorsNaming(file), 1) << tw->log().Dump().substr(0, 2000);
        EXPECT_TRUE(tw->log().Contains(file + ": ", LogLevel::Error));
        EXPECT_TRUE(tw->log().Contains(c.message, LogLevel::Error)) << tw->log().Dump().substr(0, 2000);
        // Nothing may be left half built: no object stays in the world and no Awake has run.
        EXPECT_EQ(world().ObjectCount(), 0u);
        EXPECT_EQ(Mover::awakeCount, 0);
        // A world that refused a scene must still be able to run a frame.
        tw->Step();
    }
}

TEST_F(BadDataTest, NestingUpToTheCapLoadsAndTheErrorNamesTheDeepestPath) {
    Write("scenes/Deepest.json", Nested(kMaxObjectDepth));
    ASSERT_TRUE(world().LoadSceneNow("Deepest")) << tw->log().Dump().substr(0, 2000);
    EXPECT_EQ(world().ObjectCount(), static_cast<size_t>(kMaxObjectDepth));

    tw.reset();
    Write("scenes/TooDeep.json", Nested(kMaxObjectDepth + 1));
    EXPECT_FALSE(world().LoadSceneNow("TooDeep"));
    std::string path = "$.objects[0]";
    // Runs 255 times, so the path names the 256th object, the deepest allowed. The error points at
    // that object's children list, where the 257th would go.
    for (int i = 1; i < kMaxObjectDepth; ++i) path += ".children[0]";
    EXPECT_TRUE(tw->log().Contains(
        "scenes/TooDeep.json: " + path + ".children: objects nest deeper than 256 levels", LogLevel::Error))
        << tw->log().Dump().substr(0, 500);
}

// Records and templates are loaded through Resources instead of as scenes. Their files have no
// objects list, so paths start at $.fields for a record and $.components for a template.
TEST_F(BadDataTest, RecordsAndTemplatesCheckTheirNumbersToo) {
    Write("Written/BigCost.json", R"({"type": "TestAnimal", "fields": {"cost": 10000000000}})");
    Write("Written/BigCoin.json",
          R"({"name": "c", "components": [{"type": "Coin", "fields": {"value": -1e19}}]})");
    Write("Written/Typeless.json", R"({"name": "c", "components": [{}]})");
    // Called to create the world, because the static Resources calls below take no world argument.
    world();
    EXPECT_EQ(Resources::Load<TestAnimal>("Written/BigCost"), nullptr);
    EXPECT_TRUE(tw->log().Contains("Written/BigCost.json: $.fields.cost: 10000000000 is out of range",
                                   LogLevel::Error))
        << tw->log().Dump();
    EXPECT_EQ(Resources::Load<GameObject>("Written/BigCoin"), nullptr);
    EXPECT_TRUE(tw->log().Contains(
        "Written/BigCoin.json: $.components[0].fields.value: -1e+19 is out of range", LogLevel::Error))
        << tw->log().Dump();
    EXPECT_EQ(Resources::Load<GameObject>("Written/Typeless"), nullptr);
    EXPECT_TRUE(tw->log().Contains("Written/Typeless.json: $.components[0]: a component needs a \"type\"",
                                   LogLevel::Error))
        << tw->log().Dump();
}

TEST_F(BadDataTest, ValuesAtTheLimitsLoad) {
    // Also fixes which conversions are allowed: 1 is taken as true and 3.0 as the integer 3,
    // whereas 2.5 for an integer field is refused above.
    Write(
        "scenes/Limits.json",
        OneMover(R"("count": -2147483648, "capacity": 4294967295, "speed": 3.4e38, "pace": 2, "limited": 100,
                      "flag": 1, "steps": [2147483647, 3.0])"));
    ASSERT_TRUE(world().LoadSceneNow("Limits")) << tw->log().Dump();
    auto* m = GameObject::Find("A")->GetComponent<Mover>();
    // The literal has a type wider than int, so the stored value is compared without wrapping.
    EXPECT_EQ(m->count, -2147483648);
    EXPECT_EQ(m->capacity, 4294967295u);
    EXPECT_FLOAT_EQ(m->speed, 3.4e38f);
    EXPECT_EQ(m->pace, Pace::Gallop);
    EXPECT_EQ(m->limited, 100);
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->steps, (std::vector<int>{2147483647, 3}));
}

}  // namespace
}  // namespace engine::testing
