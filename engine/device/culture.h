#pragma once
// The device's culture for numbers and dates written as text (not the game's text language).
// A small built-in table; formats follow the usual "general" forms.

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/clock.h"

namespace engine {

struct CultureInfo {
    std::string name;              // "en-US"
    std::string decimalSeparator;  // "." or ","
    // Pattern letters: d dd M MM yyyy h hh H HH mm ss tt; anything else is literal.
    std::string shortDatePattern;
    std::string longTimePattern;
    std::string amDesignator;
    std::string pmDesignator;
};

class Culture {
public:
    // The current culture: "en-US" until set.
    static const CultureInfo& Current();
    // Accepts "de-DE", "de_DE" or "DE-de". Unknown names are logged and leave the culture as it was.
    static bool SetCurrent(std::string_view name);
    static const CultureInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
    // "." and "MM/dd/yyyy HH:mm:ss": the same on every device.
    static const CultureInfo& Invariant();

    // Up to 15 significant digits; scientific notation ("1.5E+20", "1E-05") below 1e-4 and from 1e15.
    static std::string FormatNumber(double value, const CultureInfo& culture = Current());
    // Digits with an optional sign, decimal separator and exponent, surrounded by optional blanks;
    // "NaN", "Infinity", "-Infinity". Group separators, other separators, trailing text and values
    // out of the double range fail.
    static bool ParseNumber(std::string_view text, double& out, const CultureInfo& culture = Current());

    // The short date and the long time, one blank apart; milliseconds are not written.
    static std::string FormatDateTime(const DateTime& value, const CultureInfo& culture = Current());
    // Reads what FormatDateTime writes (one- or two-digit fields accepted); the result is Local.
    static bool ParseDateTime(std::string_view text, DateTime& out, const CultureInfo& culture = Current());

    // Culture-free forms: the shortest text that reads back to the same double, and
    // "yyyy-MM-ddTHH:mm:ss.fffffff".
    static std::string FormatRoundTrip(double value);
    static bool ParseRoundTrip(std::string_view text, double& out);
    static std::string FormatIso8601(const DateTime& value);
    static bool ParseIso8601(std::string_view text, DateTime& out);
};

}  // namespace engine
