#pragma once
// Calendar values and the one clock the game reads the date and time through. Times are counted in
// ticks of 100 ns from 0001-01-01 00:00 (proleptic Gregorian), years 1 to 9999.

#include <compare>
#include <cstdint>
#include <memory>

namespace engine {

struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t t) : ticks(t) {}
    // Rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    // Whole components, truncated toward zero (a negative span has negative components).
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    // 1 for 1 January.
    int DayOfYear() const;
    // Sunday = 0 ... Saturday = 6.
    int DayOfWeek() const;
    // The week number by the US rule: week 1 holds 1 January, weeks start on Sunday.
    int WeekOfYear() const;
    // The same day at 00:00.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    // Seconds since 1970-01-01 00:00 (of this value's own clock face, whatever its kind).
    double ToUnixSeconds() const;

    // These throw std::out_of_range when the result leaves years 1 to 9999.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime WithKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    // Values compare by their clock face; the kind is not considered.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The source of "now". Game code reads Clock::Current(); tests install a FakeClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t UtcNowTicks() const = 0;
    // The local time zone's offset from UTC, in seconds, at the given UTC moment.
    virtual int UtcOffsetSecondsAt(std::int64_t utcTicks) const = 0;

    // Seconds since 1970-01-01 00:00 UTC, from ticks of 100 ns.
    double UtcNowSeconds() const;
    DateTime UtcNow() const;
    DateTime Now() const;
    // Local today at 00:00.
    DateTime Today() const { return Now().Date(); }
    DateTime ToLocal(const DateTime& utc) const;
    DateTime ToUtc(const DateTime& local) const;

    static Clock& Current();
    // Null restores the system clock.
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    std::int64_t UtcNowTicks() const override;
    int UtcOffsetSecondsAt(std::int64_t utcTicks) const override;
};

// A clock that moves only when told to; a fixed time zone offset.
class FakeClock : public Clock {
public:
    // Starts at 2024-01-01 00:00 UTC with offset 0.
    FakeClock();
    std::int64_t UtcNowTicks() const override { return ticks_; }
    int UtcOffsetSecondsAt(std::int64_t) const override { return offsetSeconds_; }

    void SetUtcNow(const DateTime& utc) { ticks_ = utc.Ticks(); }
    void SetUnixSeconds(double seconds) { ticks_ = DateTime::FromUnixSeconds(seconds).Ticks(); }
    // Sets the local wall-clock time (converted with the current offset).
    void SetLocalNow(const DateTime& local);
    void Advance(TimeSpan span) { ticks_ += span.ticks; }
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
    void SetUtcOffsetSeconds(int seconds) { offsetSeconds_ = seconds; }

private:
    std::int64_t ticks_;
    int offsetSeconds_ = 0;
};

}  // namespace engine
