/*
 * Checks that JSON text, layer numbers and message arguments are accepted only when they fit the
 * type they are meant for. Tables of cases go through JsonToNumber and ParseJson, and each row is
 * judged by the verdict and, when refused, by a fragment of the message. The later tests ask the
 * same of layer numbers and of arguments passed by SendMessage: a refused value must leave the old
 * one standing and put an error in the world's log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/json.h"
#include "engine/core/layer.h"
#include "engine/core/type_registry.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A failed parse is recorded but does not stop the test, so the caller goes on with whatever the
// value then holds. Text given here has to be valid JSON.
Json Parsed(const std::string& text) {
    Json v;
    std::string error;
    EXPECT_TRUE(ParseJson(text, v, error)) << error;
    return v;
}

struct NumberCase {
    const char* json;
    bool fits;
    const char* problem;  // part of the message when it does not fit
};

// T decides the range and must be named by the caller, since the table does not reveal it. The
// message is searched for the fragment, so a row may give the whole text or just a part; for
// accepted rows it is not looked at.
template <typename T>
void CheckNumbers(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.json);
        T out{};
        std::string problem;
        EXPECT_EQ(JsonToNumber(Parsed(c.json), out, problem), c.fits) << problem;
        if (!c.fits) EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(CheckedNumbers, IntegersMustBeWholeAndWithinTheirType) {
    // Both ends of the range pass and the next number beyond each fails. 18446744073709551615 cut
    // to 32 bits would turn into -1, so the range has to be checked before any conversion. 3.0
    // passes because its value is whole, however it is written.
    CheckNumbers<int>({
        {"2147483647", true, ""},
        {"-2147483648", true, ""},
        {"3.0", true, ""},
        {"10000000000", false, "10000000000 is out of range (-2147483648 to 2147483647)"},
        {"2147483648", false, "out of range"},
        {"-2147483649", false, "out of range"},
        {"18446744073709551615", false, "out of range"},
        {"1e300", false, "out of range"},
        {"2.5", false, "expected a whole number, found 2.5"},
        {"\"7\"", false, "expected an integer, found a string"},
        {"true", false, "expected an integer, found a bool"},
    });
    CheckNumbers<unsigned>({
        {"4294967295", true, ""},
        {"-1", false, "-1 is out of range (0 to 4294967295)"},
        {"4294967296", false, "out of range"},
    });
    CheckNumbers<int64_t>({
        {"9223372036854775807", true, ""},
        {"9223372036854775808", false, "out of range"},
        {"9.3e18", false, "out of range"},
    });
    // The second number is read as a double equal to 2^64, one above the largest uint64_t. That
    // largest value itself rounds to the same double, so a plain "not greater than the maximum"
    // test done in doubles would let it through.
    CheckNumbers<uint64_t>(
        {{"18446744073709551615", true, ""}, {"1.8446744073709552e19", false, "out of range"}});
}

TEST(CheckedNumbers, FloatsMustBeFiniteAndWithinTheirType) {
    CheckNumbers<float>({
        {"3.5", true, ""},
        {"-7", true, ""},
        {"3.4e38", true, ""},
        {"1e39", false, "out of range"},
        {"-1e39", false, "out of range"},
        {"\"x\"", false, "expected a number, found a string"},
    });
    // The large integer has no exact double and rounds to 2^64, yet it is accepted: for floating
    // types the range counts, not exactness.
    CheckNumbers<double>({{"1e308", true, ""}, {"18446744073709551615", true, ""}});
    float f = 0;
    std::string problem;
    ASSERT_TRUE(JsonToNumber(Parsed("0.1"), f, problem));
    EXPECT_FLOAT_EQ(f, 0.1f);
}

struct ParseCase {
    std::string text;
    const char* error;  // empty: parses
};

TEST(CheckedNumbers, EveryParseFailureIsAnErrorWithItsPlace) {
    const ParseCase cases[] = {
        {"{\"a\": [1, 2]}", ""},
        // Beyond double range: the library throws something other than a parse error.
        {"{\"a\":\n  1e400}", "line 2, column 3: malformed JSON: number overflow parsing '1e400'"},
        {"[-1e400]", "line 1, column 2: malformed JSON: number overflow parsing '-1e400'"},
        {"{\"a\": }", "line 1, column 7: malformed JSON"},
        {"", "malformed JSON"},
        {std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), ""},
        {std::string(kMaxJsonDepth + 1, '['), "line 1, column 1001: the JSON nests deeper than 1000 levels"},
        {"[\"[[[[\", \"\\\"[\"]", ""},  // brackets inside strings do not count
    };
    // Both JSON kinds must agree on the verdict and on the whole error text, place included. The
    // depth rows show the limit: 1000 open brackets pass, and the 1001st is reported by its column
    // rather than as a missing end.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Json out;
        std::string error;
        const bool ok = ParseJson(c.text, out, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << error;
        if (!ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        // The unordered kind used by the preference store goes through the same function.
        nlohmann::json plain;
        std::string plainError;
        EXPECT_EQ(ParseJson(c.text, plain, plainError), ok);
        EXPECT_EQ(plainError, error);
    }
}

TEST(Layers, OnlyLayerNumbersBecomeMaskBits) {
    EXPECT_EQ(LayerBit(0), 1u);
    EXPECT_EQ(LayerBit(31), 0x80000000u);
    // A cast or a bare shift would go wrong here: 1LL << 40 cut to 32 bits is 0, a valid layer,
    // and shifting a 32-bit value by 32 or more is undefined. The mask -1 has every bit set, so
    // only the check of the number can give false.
    for (long long bad : {-1LL, 32LL, 33LL, 64LL, 1LL << 40}) {
        EXPECT_EQ(LayerBit(bad), 0u) << bad;
        EXPECT_FALSE(MaskHasLayer(-1, bad)) << bad;
        EXPECT_FALSE(Layer::From(bad)) << bad;
    }
    EXPECT_TRUE(MaskHasLayer(-1, 31));
    EXPECT_TRUE(MaskHasLayer(1 << 8, 8));
    EXPECT_FALSE(MaskHasLayer(1 << 8, 9));
    ASSERT_TRUE(Layer::From(31));
    EXPECT_EQ(Layer::From(31)->bit(), 0x80000000u);
}

TEST(Layers, SetLayerRefusesANumberThatIsNoLayer) {
    TestWorld tw;
    GameObject* g = tw.Make("Crate");
    g->SetLayer(8);
    // 10000000000 cut to 32 bits would be 1410065408, so the message shows that the number arrived
    // whole.
    for (long long bad : {-1LL, 32LL, 40LL, 10000000000LL}) {
        tw.log().Clear();
        g->SetLayer(bad);
        EXPECT_EQ(g->layer(), 8) << bad;
        EXPECT_TRUE(tw.log().Contains(
            "SetLayer: " + std::to_string(bad) + " is not a layer (0 to 31); 'Crate'", LogLevel::Error))
            << tw.log().Dump();
    }
    g->SetLayer(31);
    EXPECT_EQ(g->layer(), 31);
}

enum class Gear { Low = 0, Mid = 1, High = 2 };
TB_ENUM_RANGE(Gear, Low, High)

class Gearbox : public Component {
public:
    int lastInt = -1;
    Gear gear = Gear::Low;
    void SetCount(int n) { lastInt = n; }
    void Shift(Gear g) { gear = g; }
};

const auto kGearbox = ComponentType<Gearbox>("CheckedGearbox")
                          .Method("SetCount", &Gearbox::SetCount)
                          .Method("Shift", &Gearbox::Shift);

TEST(CheckedNumbers, MethodArgumentsOutOfRangeAreRefused) {
    TestWorld tw;
    GameObject* g = tw.Make("Box");
    auto* box = g->AddComponent<Gearbox>();
    // Unlike a JSON number, a float argument with a fraction is cut toward zero, 2.9 to 2, and not
    // refused.
    g->SendMessage("SetCount", 2.9f);
    EXPECT_EQ(box->lastInt, 2);
    g->SendMessage("SetCount", -2147483648.0f);
    EXPECT_EQ(box->lastInt, -2147483648);
    box->lastInt = 5;
    g->SendMessage("SetCount", 1e20f);
    // This is 2^31, one above the largest int, while -2^31 above is still an int. The 5 set before
    // shows that neither refused call reached SetCount.
    g->SendMessage("SetCount", 2147483648.0f);
    EXPECT_EQ(box->lastInt, 5);
    EXPECT_TRUE(tw.log().Contains("out of range for an int", LogLevel::Error)) << tw.log().Dump();

    g->SendMessage("Shift", 2);
    EXPECT_EQ(box->gear, Gear::High);
    tw.log().Clear();
    g->SendMessage("Shift", 3);
    g->SendMessage("Shift", -1);
    EXPECT_EQ(box->gear, Gear::High);
    EXPECT_TRUE(tw.log().Contains("3 is not a Gear (0 to 2)", LogLevel::Error)) << tw.log().Dump();
    EXPECT_TRUE(tw.log().Contains("-1 is not a Gear (0 to 2)", LogLevel::Error)) << tw.log().Dump();
}

}  // namespace
