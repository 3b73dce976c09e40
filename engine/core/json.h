#pragma once
// Reading JSON: the one parse function every reader of data files goes through, and range-checked
// numbers, so a value that does not fit its C++ type is an error and never a wrapped value.

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper nesting is refused before the parser sees it, so nothing recursive over a parsed value
// (copies, dumps, loaders) can run out of stack.
constexpr int kMaxJsonDepth = 1000;

// Parses JSON text. Any failure (malformed text, a number beyond double range such as 1e400,
// nesting deeper than kMaxJsonDepth) returns false with `error` as "line L, column C: <what>";
// the library's exceptions never leave it.
bool ParseJson(std::string_view text, Json& out, std::string& error);
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

// "null", "a bool", "an integer", "a number", "a string", "a list" or "an object".
std::string JsonTypeName(const Json& v);

namespace detail {
std::string NumberOutOfRange(const Json& v, long double min, long double max, bool integer);
std::string NotAWholeNumber(const Json& v);
}  // namespace detail

// The JSON number as a T (an integer or floating-point type). False with `problem` set
// ("10000000000 is out of range (-2147483648 to 2147483647)", "expected a whole number, found 2.5",
// "expected a number, found a string") when it is not a number or does not fit: integers must be
// whole and within T's limits, floating-point values finite and within T's range.
template <typename T>
bool JsonToNumber(const Json& v, T& out, std::string& problem) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        bool fits = false;
        T value{};
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            fits = std::in_range<T>(u);
            if (fits) value = static_cast<T>(u);
        } else if (v.is_number_integer()) {
            const auto i = v.get<long long>();
            fits = std::in_range<T>(i);
            if (fits) value = static_cast<T>(i);
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::isfinite(d) && std::trunc(d) != d) {
                problem = detail::NotAWholeNumber(v);
                return false;
            }
            // 2^digits is exact in a double; a double at or above it does not fit.
            const double hi = std::ldexp(1.0, Limits::digits);
            const double lo = std::is_signed_v<T> ? -hi : 0.0;
            fits = std::isfinite(d) && d >= lo && d < hi;
            if (fits) value = static_cast<T>(d);
        } else {
            problem = "expected an integer, found " + JsonTypeName(v);
            return false;
        }
        if (!fits) {
            problem = detail::NumberOutOfRange(v, static_cast<long double>(Limits::min()),
                                               static_cast<long double>(Limits::max()), true);
            return false;
        }
        out = value;
        return true;
    } else {
        if (!v.is_number()) {
            problem = "expected a number, found " + JsonTypeName(v);
            return false;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(Limits::max())) {
            problem = detail::NumberOutOfRange(v, -static_cast<long double>(Limits::max()),
                                               static_cast<long double>(Limits::max()), false);
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
}

}  // namespace engine
