/*
 * Checks the conversion between records and JSON text in both directions, through RecordToJson and
 * RecordFromJson. Written text is compared with literal strings or read back again, and failures
 * are judged by the kind and field of the RecordError. The tests share no state; each builds its
 * own records from the types in test_records.h. A failed read or write has to leave its target as
 * it was, so two tests start from recognisable values and compare them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/net/json_record.h"
#include "tests/engine/net/test_records.h"

using namespace engine;
using namespace nettest;

TEST(JsonRecord, CloudShapedRecordsAreWrittenInDeclarationOrder) {
    EXPECT_EQ(RecordToJson(LevelRecord(1, "defaultUser", 0, 0)),
              R"({"levelNumber":1,"userName":"defaultUser","levelScore":0,"levelGems":0})");
    UserRecord user{"defaultUser", 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(RecordToJson(user),
              R"({"userName":"defaultUser","maxLevel":1,"globalScore":0,"farmAnimals":0,"wildAnimals":0,)"
              R"("exoticAnimals":0,"exclusiveAnimals":0})");
}

TEST(JsonRecord, EveryFieldTypeIsWrittenByteExactAndReadBack) {
    Everything e;
    e.flag = true;
    e.small = -7;
    // This is 2^53 + 1. A route through double would turn it into 9007199254740992 and break both
    // the text comparison and the read back.
    e.big = 9007199254740993LL;  // not representable as a double
    e.ratio = 0.1f;
    e.precise = 0.1;
    // The quote, backslash, newline and control byte have to be escaped, while the two UTF-8 bytes
    // and the slash pass through unchanged. The \x01 escape ends where it does because Z is not a
    // hex digit.
    e.text = "a\"b\\c\n\x01Zo\xC3\xAB/";
    e.ints = {1, -2, 3};
    // 3.0f is written as 3, without a decimal point, so the reader has to accept whole numbers for
    // float fields.
    e.floats = {3.0f, 1e-7f, 1.5f};
    e.bits = {true, false};
    e.names = {"x", ""};
    e.item = {"gem", 2};
    e.items = {{"a", 1}, {"b", -1}};
    std::string json = RecordToJson(e);
    EXPECT_EQ(json,
              "{\"flag\":true,\"small\":-7,\"big\":9007199254740993,\"ratio\":0.1,\"precise\":0.1,"
              "\"text\":\"a\\\"b\\\\c\\n\\u0001Zo\xC3\xAB/\",\"ints\":[1,-2,3],\"floats\":[3,1e-07,1.5],"
              "\"bits\":[true,false],\"names\":[\"x\",\"\"],\"item\":{\"name\":\"gem\",\"count\":2},"
              "\"items\":[{\"name\":\"a\",\"count\":1},{\"name\":\"b\",\"count\":-1}]}");
    Everything back;
    RecordError error;
    ASSERT_TRUE(RecordFromJson(json, back, &error)) << error.message;
    EXPECT_EQ(back, e);
}

TEST(JsonRecord, FloatsAndDoublesRoundTripExactly) {
    Everything e;
    // Covers the edges of float: inexact fractions, 2^24, the smallest normal, largest and
    // smallest denormal values, and negative zero.
    e.floats = {0.3f,
                1.0f / 3.0f,
                16777216.0f,
                std::numeric_limits<float>::min(),
                std::numeric_limits<float>::max(),
                std::numeric_limits<float>::denorm_min(),
                -0.0f,
                1e10f};
    e.precise = 1.0 / 3.0;
    Everything back;
    ASSERT_TRUE(RecordFromJson(RecordToJson(e), back));
    // Must stop the test on a mismatch, because the loop indexes both vectors by the size of one.
    ASSERT_EQ(back.floats.size(), e.floats.size());
    // Compares bits, since == treats -0.0f and 0.0f as equal and would miss a lost sign.
    for (size_t i = 0; i < e.floats.size(); ++i)
        EXPECT_EQ(std::memcmp(&back.floats[i], &e.floats[i], sizeof(float)), 0) << i;
    EXPECT_EQ(back.precise, e.precise);
}

TEST(JsonRecord, ReadingIgnoresOrderAndUnknownMembersAndAcceptsWholeFloats) {
    LevelRecord r;
    ASSERT_TRUE(RecordFromJson(
        R"( {"levelGems":11,"userName":"Zo\u00eb","extra":[1,{"x":null}],"levelScore":5,"levelNumber":2.0} )",
        r));
    EXPECT_EQ(r, LevelRecord(2, "Zo\xC3\xAB", 5, 11));
}

TEST(JsonRecord, BadInputIsAnErrorNamingTheFieldAndLeavesTheRecordAlone) {
    struct Case {
        const char* json;
        RecordErrorKind kind;
        const char* field;
    };
    // Nesting this deep has to come back as an ordinary error instead of exhausting the stack. The
    // string needs a name because the table below keeps a pointer into it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A quoted number or a null is a WrongType, but a number the int cannot hold exactly is
    // OutOfRange: 3000000000 is above 2147483647, 1.5 has a fraction and 1e300 is far too large.
    const Case cases[] = {
        {"", RecordErrorKind::Malformed, ""},
        {"{\"levelNumber\":1,", RecordErrorKind::Malformed, ""},
        {"<html>oops</html>", RecordErrorKind::Malformed, ""},
        {"{} trailing", RecordErrorKind::Malformed, ""},
        {deep.c_str(), RecordErrorKind::Malformed, ""},
        {"null", RecordErrorKind::Absent, ""},
        {"[1,2]", RecordErrorKind::NotAnObject, ""},
        {R"({"levelNumber":1,"userName":"a","levelScore":0})", RecordErrorKind::MissingField, "levelGems"},
        {R"({"levelNumber":"1","userName":"a","levelScore":0,"levelGems":0})", RecordErrorKind::WrongType,
         "levelNumber"},
        {R"({"levelNumber":1,"userName":7,"levelScore":0,"levelGems":0})", RecordErrorKind::WrongType,
         "userName"},
        {R"({"levelNumber":null,"userName":"a","levelScore":0,"levelGems":0})", RecordErrorKind::WrongType,
         "levelNumber"},
        {R"({"levelNumber":3000000000,"userName":"a","levelScore":0,"levelGems":0})",
         RecordErrorKind::OutOfRange, "levelNumber"},
        {R"({"levelNumber":1.5,"userName":"a","levelScore":0,"levelGems":0})", RecordErrorKind::OutOfRange,
         "levelNumber"},
        {R"({"levelNumber":1e300,"userName":"a","levelScore":0,"levelGems":0})", RecordErrorKind::OutOfRange,
         "levelNumber"},
    };
    for (const Case& c : cases) {
        LevelRecord r(9, "keep", 9, 9);
        // A new error object for each case keeps the result of the previous one from satisfying
        // the checks.
        RecordError error;
        EXPECT_FALSE(RecordFromJson(c.json, r, &error)) << c.json;
        EXPECT_EQ(error.kind, c.kind) << c.json << ": " << error.message;
        EXPECT_EQ(error.field, c.field) << c.json;
        // Errors about the whole document have an empty field, and searching for an empty string
        // would match anything.
        if (*c.field) {
            EXPECT_NE(error.message.find(c.field), std::string::npos) << error.message;
        }
        EXPECT_EQ(r, LevelRecord(9, "keep", 9, 9)) << c.json;
    }
}

TEST(JsonRecord, NestedErrorsNameTheirPath) {
    Everything e;
    e.items = {{"a", 1}, {"b", 2}};
    std::string json = RecordToJson(e);
    struct Case {
        std::string from, to, field;
        RecordErrorKind kind;
    };
    // Each entry edits the valid text so that one thing is wrong and the rest still parses. 1e39
    // fits a double but exceeds the largest float, about 3.4e38. In the last entry the old array
    // becomes the value of an unknown member "x", which keeps the syntax valid.
    const Case cases[] = {
        {R"("count":2)", R"("count":"2")", "items[1].count", RecordErrorKind::WrongType},
        {R"("flag":false)", R"("flag":0)", "flag", RecordErrorKind::WrongType},
        {R"("bits":[])", R"("bits":[true,1])", "bits[1]", RecordErrorKind::WrongType},
        {R"("item":{"name":"","count":0})", R"("item":{"name":""})", "item.count",
         RecordErrorKind::MissingField},
        {R"("ratio":0)", R"("ratio":1e39)", "ratio", RecordErrorKind::OutOfRange},
        {R"("items":[)", R"("items":7,"x":[)", "items", RecordErrorKind::WrongType},
    };
    for (const Case& c : cases) {
        std::string bad = json;
        // Only the first match is replaced. "count":2 occurs once, in the second element, hence
        // the path items[1].count.
        size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from << " in " << json;
        bad.replace(at, c.from.size(), c.to);
        Everything out;
        RecordError error;
        EXPECT_FALSE(RecordFromJson(bad, out, &error)) << bad;
        EXPECT_EQ(error.field, c.field) << bad;
        EXPECT_EQ(error.kind, c.kind) << bad << ": " << error.message;
    }
}

TEST(JsonRecord, UnwritableValuesFailNamingTheFieldAndBadUtf8IsReplaced) {
    Everything e;
    e.floats = {1, std::nanf("")};
    std::string out = "untouched";
    RecordError error;
    EXPECT_FALSE(RecordToJson(e, out, &error));
    EXPECT_EQ(error.kind, RecordErrorKind::NotFinite);
    EXPECT_EQ(error.field, "floats[1]");
    EXPECT_EQ(out, "untouched");
    // The NaN has to go first, or it could be the cause of the failure instead of the infinity.
    e.floats.clear();
    e.precise = std::numeric_limits<double>::infinity();
    EXPECT_THROW(RecordToJson(e), RecordFormatError);

    // The literals are split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    LevelRecord r(1,
                  "a\xFF"
                  "b\xC3",
                  0, 0);
    std::string json = RecordToJson(r);
    // The stray FF and the cut-off C3 each become one U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_NE(json.find("\"a\xEF\xBF\xBD"
                        "b\xEF\xBF\xBD\""),
              std::string::npos)
        << json;
    LevelRecord back;
    EXPECT_TRUE(RecordFromJson(json, back));
}

TEST(JsonRecord, TheFloatThatADoubleRoundsWrongStillReadsBackExactly) {
    // 7.038531e-26 read as a double and then narrowed lands one ulp off; every other float does not.
    Everything e;
    // Tries the value with its nearest neighbours on both sides, and negated in ratio.
    e.floats = {0x1.5c87fap-84f, std::nextafter(0x1.5c87fap-84f, 1.0f),
                std::nextafter(0x1.5c87fap-84f, 0.0f)};
    e.ratio = -0x1.5c87fap-84f;
    Everything back;
    ASSERT_TRUE(RecordFromJson(RecordToJson(e), back));
    EXPECT_EQ(back, e);
}

TEST(JsonRecord, ATextWithANulIsRefusedBothWays) {
    LevelRecord r;
    RecordError error;
    EXPECT_FALSE(RecordFromJson(R"({"levelNumber":1,"userName":"Ann\u0000Lee","levelScore":0,"levelGems":0})",
                                r, &error));
    EXPECT_EQ(error.kind, RecordErrorKind::BadText);
    EXPECT_EQ(error.field, "userName");
    std::string out;
    // The explicit length 7 is needed; built from the bare literal, the string would end at "Ann".
    EXPECT_FALSE(RecordToJson(LevelRecord(1, std::string("Ann\0Lee", 7), 0, 0), out, &error));
    EXPECT_EQ(error.kind, RecordErrorKind::BadText);
    EXPECT_EQ(error.field, "userName");
}

TEST(JsonRecord, OfTwoMembersWithOneNameTheLastCounts) {
    LevelRecord r;
    ASSERT_TRUE(RecordFromJson(
        R"({"levelNumber":1,"levelNumber":2,"userName":"a","levelScore":0,"levelGems":0})", r));
    EXPECT_EQ(r.levelNumber, 2);
}
