/*
 * Checks calendar arithmetic, the real and the fake clock, and the writing and reading of numbers
 * and dates by culture. The clock tests build on the date type: a clock holds UTC time and applies
 * an offset to get local time. The culture tests mostly format a value, parse the text with the
 * same culture and compare, then try text that must be refused. The current clock and the current
 * culture are shared by the whole program, so tests that change them set them again before they
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "engine/device/clock.h"
#include "engine/device/culture.h"

using namespace engine;

namespace {

TEST(DateTimeTest, CalendarFacts) {
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 and 2100 are not.
    for (auto [year, leap] :
         {std::pair{1900, false}, {2000, true}, {2019, false}, {2020, true}, {2100, false}})
        EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
    EXPECT_EQ(DateTime::DaysInMonth(2020, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2019, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2019, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2019, 12), 31);

    // Days of the week count from Sunday as 0. Weeks start on Sunday and week 1 is the one holding
    // 1 January, however short. For 1 March 2020: day 61, and 1 January was a Wednesday (3), so
    // (61 - 1 + 3) / 7 + 1 = 10.
    struct Case {
        int y, m, d;
        int dayOfYear, dayOfWeek, week;
    };
    const Case cases[] =
        {
            {2019, 12, 31, 365, 2, 53},  // Tuesday; 1 January 2019 was a Tuesday too
            {2020, 12, 31, 366, 4, 53}, {2020, 3, 1, 61, 0, 10},
            {2020, 1, 4, 4, 6, 1},  // the first Saturday ends week 1
            {2020, 1, 5, 5, 0, 2},      {1970, 1, 1, 1, 4, 1},
            {2000, 1, 1, 1, 6, 1},      {2024, 2, 29, 60, 4, 9},
            {1, 1, 1, 1, 1, 1},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        // Given a time of day so that the Date() check below shows it is removed.
        DateTime dt(c.y, c.m, c.d, 13, 45);
        EXPECT_EQ(dt.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(dt.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(dt.WeekOfYear(), c.week);
        EXPECT_EQ(dt.Year(), c.y);
        EXPECT_EQ(dt.Month(), c.m);
        EXPECT_EQ(dt.Day(), c.d);
        EXPECT_EQ(dt.Date(), DateTime(c.y, c.m, c.d));
    }
}

TEST(DateTimeTest, ArithmeticSpansAndRange) {
    DateTime feb28(2020, 2, 28, 23, 30);
    EXPECT_EQ(feb28.AddDays(1), DateTime(2020, 2, 29, 23, 30));
    EXPECT_EQ(feb28.AddDays(2), DateTime(2020, 3, 1, 23, 30));
    // The last argument is milliseconds: 1.5 s after 23:59:59 is half a second into the new year.
    EXPECT_EQ(DateTime(2019, 12, 31, 23, 59, 59).AddSeconds(1.5), DateTime(2020, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(DateTime(2020, 3, 1).AddDays(-1), DateTime(2020, 2, 29));

    // From midnight on 28 February to noon on 1 March, across the leap day: two days and twelve
    // hours.
    TimeSpan span = DateTime(2020, 3, 1, 12) - DateTime(2020, 2, 28);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 2.5);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 12);
    // The reversed span is -2.5 days, and Days() cuts towards zero, giving -2 and not -3.
    EXPECT_EQ((DateTime(2020, 2, 28) - DateTime(2020, 3, 1, 12)).Days(), -2);
    EXPECT_TRUE(DateTime(2020, 1, 1) < DateTime(2020, 1, 1, 0, 0, 0, 1));
    EXPECT_EQ(DateTime(2020, 1, 1) + TimeSpan::FromHours(36), DateTime(2020, 1, 2, 12));

    EXPECT_DOUBLE_EQ(DateTime(1970, 1, 1).ToUnixSeconds(), 0.0);
    // 0.25 is exact in binary, so the fraction comes out as exactly 250 ms.
    DateTime fromUnix = DateTime::FromUnixSeconds(1577836800.25);
    EXPECT_EQ(fromUnix, DateTime(2020, 1, 1, 0, 0, 0, 250));
    EXPECT_EQ(fromUnix.Kind(), DateTimeKind::Utc);

    // Fields out of range throw and do not roll over into the next month or day. Arithmetic that
    // leaves years 1 to 9999 throws as well.
    EXPECT_THROW(DateTime(2019, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), std::out_of_range);
}

TEST(ClockTest, FakeClockLocalTimeAndSteps) {
    auto fake = std::make_shared<FakeClock>();
    // Replaces the clock for the whole program; the last line of the test takes the fake out again
    // so that later tests do not read its time.
    Clock::SetCurrent(fake);
    fake->SetUtcNow(DateTime(2019, 12, 31, 22, 30, 0, 0, DateTimeKind::Utc));
    fake->SetUtcOffsetSeconds(2 * 3600);

    Clock& clock = Clock::Current();
    // 22:30 UTC plus two hours falls in the next year, so local and UTC dates differ. A date built
    // without a kind equals a Local time here and a Utc one in the test above: equality ignores
    // the kind, which is why it is checked separately.
    EXPECT_EQ(clock.Now(), DateTime(2020, 1, 1, 0, 30));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.Today(), DateTime(2020, 1, 1));
    EXPECT_EQ(clock.UtcNow().Year(), 2019);
    EXPECT_EQ(clock.ToUtc(clock.Now()), clock.UtcNow());

    // 100 ns ticks come through in the seconds.
    fake->SetUtcNow(DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    // 1234567 ticks of 100 ns are 0.1234567 s, added to the 86400 s of the one day since 1970.
    fake->Advance(TimeSpan(1234567));
    EXPECT_DOUBLE_EQ(clock.UtcNowSeconds(), 86400.1234567);
    fake->AdvanceSeconds(0.5);
    EXPECT_NEAR(clock.UtcNowSeconds(), 86400.6234567, 1e-9);

    fake->SetUtcOffsetSeconds(-5 * 3600);
    // Setting local time works back through the offset: 23:00 at five hours behind UTC is 04:00
    // UTC on the next day.
    fake->SetLocalNow(DateTime(2024, 6, 1, 23, 0));
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 6, 2, 4, 0));
    Clock::SetCurrent(nullptr);
}

TEST(ClockTest, SystemClockFollowsTheSystem) {
    SystemClock clock;
    // std::time gives whole seconds and is read a moment later, hence the tolerance.
    EXPECT_NEAR(clock.UtcNowSeconds(), static_cast<double>(std::time(nullptr)), 2.0);
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv returned.
    std::string saved = old ? old : "";
    // POSIX writes zones west of UTC as positive, so the minus sign means east.
    setenv("TZ", "XXX-3", 1);  // three hours east of UTC, no time zone data needed
    tzset();
    EXPECT_EQ(clock.UtcOffsetSecondsAt(clock.UtcNowTicks()), 3 * 3600);
    // The modulo covers the hours in which local time has already passed midnight.
    EXPECT_EQ(clock.Now().Hour(), (clock.UtcNow().Hour() + 3) % 24);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// An unknown name fails the test but still yields a usable reference, so the caller can run on
// without a null pointer.
const CultureInfo& C(const char* name) {
    const CultureInfo* c = Culture::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : Culture::Invariant();
}

TEST(CultureTest, GeneralNumberFormat) {
    struct Case {
        double value;
        const char* enUS;
    };
    // At most 15 significant digits are kept, and trailing zeros are dropped: 1766750000.123456
    // has ten digits before the point, so five remain after it. Exponents appear from 1E+15
    // upwards and below 0.0001, with a sign and at least two digits.
    const Case cases[] = {
        {0.1, "0.1"},
        {-1.5, "-1.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {1766750000.123456, "1766750000.12346"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {12345678901234567890.0, "1.23456789012346E+19"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {2.5e-7, "2.5E-07"},
        {0.0, "0"},
        {100.0, "100"},
        {0.99999999999999994, "1"},  // rounding carries into a new digit
    };
    for (const Case& c : cases) EXPECT_EQ(Culture::FormatNumber(c.value, C("en-US")), c.enUS);
    EXPECT_EQ(Culture::FormatNumber(1766750000.123456, C("de-DE")), "1766750000,12346");
    EXPECT_EQ(Culture::FormatNumber(2.5e-7, C("fr-FR")), "2,5E-07");
    EXPECT_EQ(Culture::FormatNumber(std::nan(""), C("en-US")), "NaN");
}

TEST(CultureTest, NumbersRoundTripInEveryCulture) {
    const double values[] = {0,      1,      -1.5,    0.1,  1766750000.123456, 123456789012345.0, 1e20,
                             2.5e-7, 0.0001, -1e-300, 1e300};
    // Adding or removing a culture means changing this count.
    ASSERT_EQ(Culture::Names().size(), 13u);
    for (const std::string& name : Culture::Names()) {
        for (double v : values) {
            std::string text = Culture::FormatNumber(v, C(name.c_str()));
            // A value that is not in the list, so a parse that returns true without writing its
            // result is noticed.
            double back = -42;
            ASSERT_TRUE(Culture::ParseNumber(text, back, C(name.c_str()))) << name << " " << text;
            char rounded[64];
            // The text carries only 15 significant digits, so the value read back is compared with
            // v rounded the same way: "%.14e" writes one digit before the point and fourteen
            // after.
            std::snprintf(rounded, sizeof rounded, "%.14e", v);
            EXPECT_EQ(back, std::strtod(rounded, nullptr)) << name << " " << text;
        }
    }
}

TEST(CultureTest, NumberParseFailuresAreReported) {
    double out = 0;
    EXPECT_TRUE(Culture::ParseNumber(" 2.5 ", out, C("en-US")));
    EXPECT_EQ(out, 2.5);
    EXPECT_TRUE(Culture::ParseNumber("1,5", out, C("de-DE")));
    EXPECT_EQ(out, 1.5);
    EXPECT_TRUE(Culture::ParseNumber("-Infinity", out, C("en-US")));
    EXPECT_EQ(out, -HUGE_VAL);

    // Group separators are refused, not skipped; otherwise "1,5" in en-US would read as 15.
    // Overflow, hexadecimal and the short "inf" fail too, although strtod knows such forms.
    const std::pair<const char*, const char*> failures[] = {
        {"en-US", "1,5"},
        {"en-US", "1,766,750,000"},
        {"en-US", "1766750000,12346"},  // written in de-DE, read after a change of culture
        {"de-DE", "1766750000.12346"},
        {"de-DE", "1.766.750.000,5"},
        {"en-US", ""},
        {"en-US", "  "},
        {"en-US", "abc"},
        {"en-US", "1.5x"},
        {"en-US", "1e"},
        {"en-US", "--1"},
        {"en-US", "."},
        {"en-US", "1e400"},
        {"en-US", "0x10"},
        {"en-US", "inf"},
    };
    for (auto [culture, text] : failures) {
        out = 123;
        EXPECT_FALSE(Culture::ParseNumber(text, out, C(culture))) << culture << " \"" << text << "\"";
        EXPECT_EQ(out, 123) << "a failed parse must not change the value";
    }
}

TEST(CultureTest, DateTimesWriteAndReadBack) {
    DateTime dt(2024, 3, 14, 13, 5, 9);
    // The cultures differ in field order, separators, zero padding, 12 or 24 hours, and whether
    // the half-day marker stands before or after the time.
    const std::pair<const char*, const char*> expected[] = {
        {"en-US", "3/14/2024 1:05:09 PM"}, {"en-GB", "14/03/2024 13:05:09"},
        {"de-DE", "14.03.2024 13:05:09"},  {"tr-TR", "14.03.2024 13:05:09"},
        {"ja-JP", "2024/03/14 13:05:09"},  {"ko-KR", "2024-03-14 오후 1:05:09"},
        {"zh-CN", "2024/3/14 13:05:09"},   {"zh-TW", "2024/3/14 下午 01:05:09"},
    };
    for (auto [culture, text] : expected) EXPECT_EQ(Culture::FormatDateTime(dt, C(culture)), text) << culture;
    // Midnight is hour 12 on a 12-hour clock, not 0.
    EXPECT_EQ(Culture::FormatDateTime(DateTime(2024, 3, 4), C("en-US")), "3/4/2024 12:00:00 AM");

    // Midnight and noon both show 12 on a 12-hour clock, so only the marker tells them apart. All
    // samples have whole seconds because the text holds nothing finer.
    const DateTime samples[] = {DateTime(2024, 3, 4), DateTime(2024, 12, 31, 12),
                                DateTime(2019, 1, 9, 23, 59, 59), DateTime(2020, 2, 29, 0, 0, 1),
                                DateTime(1999, 10, 10, 11, 11, 11)};
    for (const std::string& name : Culture::Names()) {
        for (const DateTime& sample : samples) {
            std::string text = Culture::FormatDateTime(sample, C(name.c_str()));
            DateTime back;
            ASSERT_TRUE(Culture::ParseDateTime(text, back, C(name.c_str()))) << name << " " << text;
            EXPECT_EQ(back, sample) << name << " " << text;
            // The text names no time zone, and the result is taken as local time.
            EXPECT_EQ(back.Kind(), DateTimeKind::Local);
        }
    }
}

TEST(CultureTest, DateTimeParseFailuresAreReported) {
    // The whole text must fit the culture's pattern and name a real date and time, so trailing
    // words, two-digit years, 30 February and hour 24 all fail.
    const std::pair<const char*, const char*> failures[] = {
        {"de-DE", "3/14/2024 1:05:09 PM"},  // another culture's text
        {"en-GB", "3/4/2024 1:05:09 PM"},   // would swap day and month and drop the PM
        {"en-US", "14.03.2024 13:05:09"},
        {"en-US", "2/30/2024 1:00:00 AM"},
        {"en-US", "13/1/2024 1:00:00 AM"},
        {"en-US", "1/1/2024 13:00:00 PM"},
        {"en-US", "1/1/2024 1:00:00"},
        {"en-US", "1/1/2024 1:00:00 PM later"},
        {"en-US", "1/1/24 1:00:00 PM"},
        {"de-DE", "14.03.2024 24:00:00"},
        {"de-DE", ""},
    };
    for (auto [culture, text] : failures) {
        // Starts from a known date to show that a failed parse leaves the output as it was.
        DateTime out(2000, 1, 1);
        EXPECT_FALSE(Culture::ParseDateTime(text, out, C(culture))) << culture << " \"" << text << "\"";
        EXPECT_EQ(out, DateTime(2000, 1, 1));
    }
}

TEST(CultureTest, CurrentCultureAndInvariantForms) {
    EXPECT_EQ(Culture::Current().name, "en-US");
    // An underscore is accepted in place of the hyphen, and the stored name has the hyphen.
    EXPECT_TRUE(Culture::SetCurrent("de_DE"));
    EXPECT_EQ(Culture::Current().name, "de-DE");
    EXPECT_EQ(Culture::FormatNumber(0.5), "0,5");
    // An unknown name is refused and the culture set before stays in force.
    EXPECT_FALSE(Culture::SetCurrent("xx-XX"));
    EXPECT_EQ(Culture::Current().name, "de-DE");
    EXPECT_TRUE(Culture::SetCurrent("en-US"));

    // Unlike the 15-digit culture format, this form must give back the very same double;
    // 1766750000.1234567 needs 17 digits for that.
    for (double v : {0.1, 1766750000.1234567, -2.5e-300, 1e21}) {
        double back = 0;
        ASSERT_TRUE(Culture::ParseRoundTrip(Culture::FormatRoundTrip(v), back))
            << Culture::FormatRoundTrip(v);
        EXPECT_EQ(back, v);
    }
    // Seven decimals hold every 100 ns tick, and the final Z lets the parser restore the Utc kind.
    DateTime precise = DateTime(2024, 3, 14, 13, 5, 9, 0, DateTimeKind::Utc).AddTicks(1234567);
    EXPECT_EQ(Culture::FormatIso8601(precise), "2024-03-14T13:05:09.1234567Z");
    DateTime back;
    ASSERT_TRUE(Culture::ParseIso8601(Culture::FormatIso8601(precise), back));
    EXPECT_EQ(back, precise);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // The shape is right but the day does not exist, so parsing checks the calendar too.
    EXPECT_FALSE(Culture::ParseIso8601("2024-02-30T00:00:00", back));
}

}  // namespace
