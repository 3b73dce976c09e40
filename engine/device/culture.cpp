/*
 * Formats and parses numbers and dates by the rules of a named culture, and in culture-free forms
 * meant for storage. A fixed table holds each culture's decimal separator, date and time patterns
 * and day-half designators; one mutex-guarded pointer selects the current entry. Date patterns are
 * cut into tokens that drive both the writer and the reader, so the two follow the same layout.
 * Numbers of either sort go through one parser that differs only in the separator it is given. The
 * parsers return false on bad text and leave the output argument unchanged.
 */
#include "engine/device/culture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// The first entry is the default that Current returns until a culture is chosen. Find hands out
// pointers into this vector, so it must not grow or change after it is built.
const std::vector<CultureInfo>& Table() {
    static const std::vector<CultureInfo> table = {
        {"en-US", ".", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
        {"en-GB", ".", "dd/MM/yyyy", "HH:mm:ss", "am", "pm"},
        {"de-DE", ",", "dd.MM.yyyy", "HH:mm:ss", "", ""},
        {"fr-FR", ",", "dd/MM/yyyy", "HH:mm:ss", "", ""},
        {"es-ES", ",", "dd/MM/yyyy", "H:mm:ss", "", ""},
        {"pt-BR", ",", "dd/MM/yyyy", "HH:mm:ss", "", ""},
        {"it-IT", ",", "dd/MM/yyyy", "HH:mm:ss", "", ""},
        {"ru-RU", ",", "dd.MM.yyyy", "H:mm:ss", "", ""},
        {"tr-TR", ",", "d.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS"},
        {"ja-JP", ".", "yyyy/MM/dd", "H:mm:ss", "午前", "午後"},
        {"ko-KR", ".", "yyyy-MM-dd", "tt h:mm:ss", "오전", "오후"},
        {"zh-CN", ".", "yyyy/M/d", "H:mm:ss", "上午", "下午"},
        {"zh-TW", ".", "yyyy/M/d", "tt hh:mm:ss", "上午", "下午"},
    };
    return table;
}

// A null pointer stands for the table's first entry. The mutex guards only the pointer; the
// cultures it points to are constant.
struct CultureState {
    std::mutex mutex;
    const CultureInfo* current = nullptr;
};

CultureState& State() {
    static CultureState state;
    return state;
}

// Plain ASCII arithmetic keeps the result independent of the C locale. Bytes of multi-byte UTF-8
// characters pass through unchanged.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case is ignored and '_' equals '-', so "en_us" finds "en-US".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '_' ? '-' : LowerAscii(a[i]);
        char y = b[i] == '_' ? '-' : LowerAscii(b[i]);
        if (x != y) return false;
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    // The result is a view into the caller's text and is valid only as long as that text.
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses the number grammar with the given decimal separator into a double.
bool ParseWithSeparator(std::string_view text, std::string_view separator, double& out) {
    std::string_view s = Trim(text);
    // Tested before the sign is taken off, so a signed NaN is not accepted: it finds no digits
    // further down and fails.
    if (EqualsIgnoreCase(s, "NaN")) return out = std::nan(""), true;
    std::string_view unsigned_ = s;
    bool negative = false;
    if (!unsigned_.empty() && (unsigned_[0] == '+' || unsigned_[0] == '-')) {
        negative = unsigned_[0] == '-';
        unsigned_.remove_prefix(1);
    }
    if (EqualsIgnoreCase(unsigned_, "Infinity")) {
        out = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }

    // The number is rewritten in the form std::from_chars reads, which allows neither a leading
    // plus nor a separator other than the point. With a comma as separator, " +1,5 " becomes
    // "1.5".
    std::string normal = negative ? "-" : "";
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
    while (i < unsigned_.size() && IsDigit(unsigned_[i])) normal += unsigned_[i++], ++intDigits;
    // Grouping is not supported: with a comma as separator, "1.234" stops at the point and fails
    // the end-of-text check.
    if (unsigned_.substr(i, separator.size()) == separator && !separator.empty()) {
        i += separator.size();
        normal += '.';
        while (i < unsigned_.size() && IsDigit(unsigned_[i])) normal += unsigned_[i++], ++fracDigits;
    }
    // Digits on one side of the separator are enough, so "5." and ".5" pass but "." does not.
    if (intDigits + fracDigits == 0) return false;
    if (i < unsigned_.size() && (unsigned_[i] == 'e' || unsigned_[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < unsigned_.size() && (unsigned_[i] == '+' || unsigned_[i] == '-')) normal += unsigned_[i++];
        size_t expDigits = 0;
        while (i < unsigned_.size() && IsDigit(unsigned_[i])) normal += unsigned_[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != unsigned_.size()) return false;
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // A number too large for a double, such as 1e999, is reported as an error and not turned into
    // infinity.
    if (ec != std::errc() || end != normal.data() + normal.size()) return false;
    out = value;
    return true;
}

// One piece of a pattern: either a run of the same letter with its length, or literal text with
// letter and count both 0.
struct Token {
    char letter;  // 0 for a literal
    int count;
    std::string literal;
};

// "M/d/yyyy" becomes M with count 1, "/", d with count 1, "/" and y with count 4. Characters other
// than the listed letters are literal.
std::vector<Token> Tokenize(const std::string& pattern) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't') {
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else {
            // Neighbouring literal characters are joined into one token.
            if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({0, 0, {}});
            tokens.back().literal += c;
            ++i;
        }
    }
    return tokens;
}

void AppendNumber(std::string& out, int value, int width) {
    char buf[16];
    // The width is a minimum: 5 at width 2 gives "05", while 12 at width 1 still gives "12".
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out += buf;
}

}  // namespace

const CultureInfo& Culture::Invariant() {
    // Kept outside the table, so Find knows it but Names does not list it.
    static const CultureInfo invariant{"invariant", ".", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM"};
    return invariant;
}

// The pointer refers to static data and need not be released; an unknown name gives null.
const CultureInfo* Culture::Find(std::string_view name) {
    for (const auto& c : Table())
        if (SameName(c.name, name)) return &c;
    if (SameName(name, "invariant")) return &Invariant();
    return nullptr;
}

std::vector<std::string> Culture::Names() {
    std::vector<std::string> names;
    for (const auto& c : Table()) names.push_back(c.name);
    return names;
}

const CultureInfo& Culture::Current() {
    std::lock_guard lock(State().mutex);
    // The reference may be used after the lock is released, because the cultures themselves are
    // never modified.
    return State().current ? *State().current : Table().front();
}

bool Culture::SetCurrent(std::string_view name) {
    const CultureInfo* found = Find(name);
    if (!found) {
        // The message calls Current, which takes the mutex. It has to be built before the lock
        // below, since locking a std::mutex twice on one thread is not allowed.
        Log::Warning(Str("Culture: unknown culture \"", name, "\"; keeping ", Current().name));
        return false;
    }
    std::lock_guard lock(State().mutex);
    State().current = found;
    return true;
}

std::string Culture::FormatNumber(double value, const CultureInfo& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // d.dddddddddddddde±x: 15 significant digits, correctly rounded, locale-free.
    char buf[64];
    // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 shows as 0.3, but the text may not
    // read back as the same double. FormatRoundTrip is the one that preserves the value.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    size_t e = sci.find('e');
    std::string digits;
    // The digits are collected without the point, whose place is then given by the exponent alone:
    // 1234.5 has digits "12345" after trimming and exponent 3.
    for (char c : sci.substr(0, e))
        if (IsDigit(c)) digits += c;
    int exponent = 0;
    // std::from_chars does not accept a plus sign, so it is skipped; a minus is left in for it to
    // read.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // Exponents from -4 to 14 are written out in full: 0.0001 stays as it is, while 0.00001
    // becomes "1E-05" and 1e15 becomes "1E+15".
    if (exponent >= 15 || exponent <= -5) {
        out += digits[0];
        if (digits.size() > 1) out += culture.decimalSeparator + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent >= 0) {
        size_t intLen = static_cast<size_t>(exponent) + 1;
        // Trimming may have removed zeros that belong to the integer part. 1200 has digits "12"
        // and four integer places, so two zeros are put back.
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + culture.decimalSeparator + digits.substr(intLen);
        }
    } else {
        // 0.0012 has digits "12" and exponent -3, so two zeros go between the separator and the
        // digits.
        out += "0" + culture.decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

bool Culture::ParseNumber(std::string_view text, double& out, const CultureInfo& culture) {
    return ParseWithSeparator(text, culture.decimalSeparator, out);
}

// Writes the date, one space and the time, the layout ParseDateTime expects. In en-US, 14:07:09 on
// 5 March 2024 gives "3/5/2024 2:07:09 PM". Fractions of a second are not written.
std::string Culture::FormatDateTime(const DateTime& value, const CultureInfo& culture) {
    std::string out;
    auto write = [&](const std::string& pattern) {
        for (const Token& t : Tokenize(pattern)) {
            // Runs of two or more letters pad to two digits, and a single letter does not pad. The
            // year ignores this and uses four.
            int w = t.count >= 2 ? 2 : 1;
            switch (t.letter) {
                case 0:
                    out += t.literal;
                    break;
                case 'd':
                    AppendNumber(out, value.Day(), w);
                    break;
                case 'M':
                    AppendNumber(out, value.Month(), w);
                    break;
                case 'y':
                    AppendNumber(out, value.Year(), 4);
                    break;
                case 'h':
                    // Hour 0 and hour 12 both show as 12, and 13 shows as 1; the designator tells
                    // the halves of the day apart.
                    AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, w);
                    break;
                case 'H':
                    AppendNumber(out, value.Hour(), w);
                    break;
                case 'm':
                    AppendNumber(out, value.Minute(), w);
                    break;
                case 's':
                    AppendNumber(out, value.Second(), w);
                    break;
                case 't':
                    out += value.Hour() < 12 ? culture.amDesignator : culture.pmDesignator;
                    break;
            }
        }
    };
    write(culture.shortDatePattern);
    out += ' ';
    write(culture.longTimePattern);
    return out;
}

bool Culture::ParseDateTime(std::string_view text, DateTime& out, const CultureInfo& culture) {
    std::string_view s = Trim(text);
    size_t pos = 0;
    // -1 means the pattern has not supplied the field, which the checks at the end rely on.
    // Minutes and seconds default to 0 instead.
    int year = -1, month = -1, day = -1, hour = -1, minute = 0, second = 0;
    int hour12 = -1, pm = -1;

    // Takes as many digits as it can up to the maximum and moves pos past them; it fails if there
    // were fewer than the minimum.
    auto readDigits = [&](int minDigits, int maxDigits, int& value) {
        int n = 0;
        value = 0;
        while (n < maxDigits && pos < s.size() && IsDigit(s[pos])) value = value * 10 + (s[pos++] - '0'), ++n;
        return n >= minDigits;
    };
    auto matchPattern = [&](const std::string& pattern) {
        for (const Token& t : Tokenize(pattern)) {
            bool ok = true;
            switch (t.letter) {
                case 0:
                    // substr throws when pos is beyond the end. That cannot happen, because pos
                    // stays in range after a match and a mismatch ends the parse before pos is
                    // used again.
                    ok = s.substr(pos, t.literal.size()) == t.literal;
                    pos += t.literal.size();
                    break;
                case 'd':
                    // One or two digits are accepted whatever the pattern's run length, so
                    // "03/05/2024" also fits "M/d/yyyy".
                    ok = readDigits(1, 2, day);
                    break;
                case 'M':
                    ok = readDigits(1, 2, month);
                    break;
                case 'y':
                    ok = readDigits(4, 4, year);
                    break;
                case 'h':
                    ok = readDigits(1, 2, hour12);
                    break;
                case 'H':
                    ok = readDigits(1, 2, hour);
                    break;
                case 'm':
                    ok = readDigits(1, 2, minute);
                    break;
                case 's':
                    ok = readDigits(1, 2, second);
                    break;
                case 't': {
                    const std::string& am = culture.amDesignator;
                    const std::string& pmText = culture.pmDesignator;
                    // Try the longer designator first so that neither shadows the other.
                    bool pmFirst = pmText.size() > am.size();
                    const std::string& first = pmFirst ? pmText : am;
                    const std::string& other = pmFirst ? am : pmText;
                    auto at = [&](const std::string& d) {
                        return EqualsIgnoreCase(s.substr(pos, d.size()), d);
                    };
                    if (!first.empty() && at(first)) {
                        pm = pmFirst ? 1 : 0;
                        pos += first.size();
                    } else if (!other.empty() && at(other)) {
                        pm = pmFirst ? 0 : 1;
                        pos += other.size();
                    } else {
                        // A missing designator is accepted only when the culture defines neither.
                        ok = am.empty() && pmText.empty();
                    }
                    break;
                }
            }
            if (!ok) return false;
        }
        return true;
    };
    if (!matchPattern(culture.shortDatePattern)) return false;
    if (pos >= s.size() || s[pos] != ' ') return false;
    ++pos;
    if (!matchPattern(culture.longTimePattern)) return false;
    if (pos != s.size()) return false;

    if (hour12 >= 0) {
        // A 12-hour value means nothing without its designator, so both must have been read.
        if (hour12 < 1 || hour12 > 12 || pm < 0) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    }
    if (year < 0 || month < 0 || day < 0 || hour < 0) return false;
    // The constructor throws on an impossible date, so text such as 2/30/2024 is caught here and
    // reported as false.
    if (!DateTime::IsValid(year, month, day, hour, minute, second)) return false;
    // Text carries no zone and is taken as local time.
    out = DateTime(year, month, day, hour, minute, second, 0, DateTimeKind::Local);
    return true;
}

std::string Culture::FormatRoundTrip(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Without a format or precision, std::to_chars writes the shortest text that reads back as
    // exactly the same double, with a point whatever the culture.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool Culture::ParseRoundTrip(std::string_view text, double& out) {
    // Accepts the "NaN" and "Infinity" spellings that FormatRoundTrip writes.
    return ParseWithSeparator(text, ".", out);
}

std::string Culture::FormatIso8601(const DateTime& value) {
    char buf[48];
    // The seven fraction digits are the ticks within the second, so nothing is lost. Only Utc gets
    // a suffix; a value of Unspecified kind therefore comes back from ParseIso8601 as Local.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", value.Year(), value.Month(),
                  value.Day(), value.Hour(), value.Minute(), value.Second(),
                  static_cast<long long>(value.Ticks() % TimeSpan::TicksPerSecond),
                  value.Kind() == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

bool Culture::ParseIso8601(std::string_view text, DateTime& out) {
    std::string_view s = Trim(text);
    size_t pos = 0;
    // Unlike the reader in ParseDateTime, this one wants exactly n digits, so "2024-3-05" fails.
    auto digits = [&](int n, int& value) {
        value = 0;
        for (int k = 0; k < n; ++k) {
            if (pos >= s.size() || !IsDigit(s[pos])) return false;
            value = value * 10 + (s[pos++] - '0');
        }
        return true;
    };
    auto lit = [&](char c) { return pos < s.size() && s[pos++] == c; };
    int y, mo, d, h, mi, sec;
    // The chain stops at the first mismatch and returns, so the fields are not read unless all of
    // them were set.
    if (!(digits(4, y) && lit('-') && digits(2, mo) && lit('-') && digits(2, d) && lit('T') && digits(2, h) &&
          lit(':') && digits(2, mi) && lit(':') && digits(2, sec)))
        return false;
    std::int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int n = 0;
        while (pos < s.size() && IsDigit(s[pos]) && n < 7) fraction = fraction * 10 + (s[pos++] - '0'), ++n;
        if (n == 0) return false;
        // Scales a short fraction up to ticks: ".5" reads 5 with n = 1, and six multiplications
        // give 5,000,000 ticks, half a second.
        for (; n < 7; ++n) fraction *= 10;
    }
    DateTimeKind kind = DateTimeKind::Local;
    if (pos < s.size() && s[pos] == 'Z') {
        kind = DateTimeKind::Utc;
        ++pos;
    }
    // Anything left over fails, including an eighth fraction digit or a numeric offset such as
    // "+02:00".
    if (pos != s.size() || !DateTime::IsValid(y, mo, d, h, mi, sec)) return false;
    // The fraction is below one second, so adding it cannot go past MaxTicks, even in the last
    // second of year 9999.
    out = DateTime(y, mo, d, h, mi, sec, 0, kind).AddTicks(fraction);
    return true;
}

}  // namespace engine
