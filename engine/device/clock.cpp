/*
 * Turns 100 ns tick counts into calendar dates and back, and supplies the current time in UTC and
 * in the local zone. Dates pass through day numbers relative to 1970, which two helpers convert to
 * and from year, month and day, while the time of day is plain arithmetic on ticks. FromTicks and
 * the validating constructor keep the ticks within years 1 to 9999, and the calendar helpers rely
 * on that. Clock derives its values from two virtual calls, the UTC ticks and the zone offset, so
 * replacing the shared current clock changes both.
 */
#include "engine/device/clock.h"

#include <time.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {

// Days between 1970-01-01 and the given civil date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // An era is 400 years or 146097 days. The adjustment makes the division round down for
    // negative years too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, yoe 369, doy 306 and doe 135080, so 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. Day 0 becomes 719468, so era 4, doe 135080, yoe 369, doy 306 and
// mp 10, which is 1 January; the year 1969 then gains one.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days passed so far in the era, so that dividing by 365
    // gives whole years.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Times TicksPerDay this is exactly UnixEpochTicks; the two constants have to agree.
constexpr std::int64_t kDaysTo1970 = 719162;  // from 0001-01-01

Civil CivilOf(std::int64_t ticks) {
    // The division drops the time of day. It rounds toward zero, which is correct here because
    // DateTime ticks are not negative.
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

std::int64_t RoundTicks(double value, std::int64_t scale) {
    double t = std::round(value * static_cast<double>(scale));
    // Written as a negated comparison so that NaN is refused as well. The bound lies just under
    // the int64 limit, beyond which the cast would be undefined; FromDays(1e8) gives 8.64e19 and
    // throws.
    if (!(std::fabs(t) < 9.2e18)) throw std::out_of_range("TimeSpan: value out of range");
    return static_cast<std::int64_t>(t);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundTicks(days, TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundTicks(hours, TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundTicks(minutes, TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundTicks(seconds, TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan(RoundTicks(ms, TicksPerMillisecond));
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested before DaysInMonth, which throws for a bad one; this order is what lets
    // IsValid return false instead. A second of 60 is refused.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond))
        throw std::out_of_range(Str("DateTime: no such date and time ", year, "-", month, "-", day, " ", hour,
                                    ":", minute, ":", second, ".", millisecond));
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    // The other ways of making a value from ticks, such as AddTicks and WithKind, end here, so
    // this check guards the range for them too.
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
    DateTime dt;
    dt.ticks_ = ticks;
    dt.kind_ = kind;
    return dt;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return FromTicks(UnixEpochTicks + RoundTicks(seconds, TimeSpan::TicksPerSecond), kind);
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    // In 2024, 1 March is 60 days after 1 January and gives 61.
    return static_cast<int>(
               DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) -
               DaysFromCivil(c.year, 1, 1)) +
           1;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::WeekOfYear() const {
    int jan1 = DateTime(Year(), 1, 1).DayOfWeek();
    // Adding the weekday of 1 January lines the weeks up with Sunday. In 2022 that day was a
    // Saturday (6), so 2 January gives (1 + 6) / 7 + 1 = 2.
    return (DayOfYear() - 1 + jan1) / 7 + 1;
}

DateTime DateTime::Date() const {
    return FromTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // For a positive step the room left is compared instead of the sum, since the sum itself could
    // overflow.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && -ticks > ticks_))
        throw std::out_of_range("DateTime: result out of range");
    return FromTicks(ticks_ + ticks, kind_);
}

double Clock::UtcNowSeconds() const {
    return static_cast<double>(UtcNowTicks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime Clock::UtcNow() const {
    return DateTime::FromTicks(UtcNowTicks(), DateTimeKind::Utc);
}

DateTime Clock::Now() const {
    return ToLocal(UtcNow());
}

DateTime Clock::ToLocal(const DateTime& utc) const {
    // An Unspecified value is taken as UTC here, whereas ToUtc takes one as local.
    if (utc.Kind() == DateTimeKind::Local) return utc;
    std::int64_t offset =
        static_cast<std::int64_t>(UtcOffsetSecondsAt(utc.Ticks())) * TimeSpan::TicksPerSecond;
    return utc.AddTicks(offset).WithKind(DateTimeKind::Local);
}

DateTime Clock::ToUtc(const DateTime& local) const {
    if (local.Kind() == DateTimeKind::Utc) return local;
    // The offset depends on the UTC moment we are looking for: guess, then correct once.
    std::int64_t guess =
        local.Ticks() - std::int64_t{UtcOffsetSecondsAt(local.Ticks())} * TimeSpan::TicksPerSecond;
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. For local 01:30 the first lookup gives
    // +2 h and the guess 23:30; the second gives +1 h and the right answer, 00:30.
    std::int64_t offset = std::int64_t{UtcOffsetSecondsAt(guess)} * TimeSpan::TicksPerSecond;
    return local.AddTicks(-offset).WithKind(DateTimeKind::Utc);
}

namespace {
std::shared_ptr<Clock>& CurrentClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

// The reference lasts only while the clock has an owner. SetCurrent drops the previous one, so
// fetch it anew rather than keep it.
Clock& Clock::Current() {
    return *CurrentClock();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::int64_t SystemClock::UtcNowTicks() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return DateTime::UnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
           ts.tv_nsec / 100;
}

int SystemClock::UtcOffsetSecondsAt(std::int64_t utcTicks) const {
    // Whole seconds are enough for the lookup, as fractions do not affect the offset.
    time_t t = static_cast<time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff includes daylight saving time at that moment. If the conversion fails, local time
    // is treated as UTC.
    return static_cast<int>(local.tm_gmtoff);
}

FakeClock::FakeClock() : ticks_(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks()) {}

void FakeClock::SetLocalNow(const DateTime& local) {
    // Uses the offset in force now, so set the offset first: with 3600, local 10:00 is stored as
    // 09:00 UTC. Changing it later moves the local time, not the UTC one.
    ticks_ = local.Ticks() - std::int64_t{offsetSeconds_} * TimeSpan::TicksPerSecond;
}

}  // namespace engine
