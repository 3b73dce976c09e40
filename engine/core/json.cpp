/*
 * Parses JSON text into either of two document types and turns failures into messages with a line
 * and column. Parse scans the nesting depth before it runs the library's parser, then translates
 * the library's exceptions through Where and Reason. A failure that carries no position costs a
 * second pass with ErrorFinder, so only bad input pays for it. The remaining functions word the
 * errors for values of the wrong type or range.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

std::string Where(std::string_view text, size_t byte) {
    const size_t stop = std::min(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens more than kMaxJsonDepth levels, or npos.
size_t TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it are still ignored.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's text without its "[json.exception.kind.N] " prefix (and, for parse errors, its
// own position, which Where gives in our form).
std::string Reason(const char* what) {
    std::string s = what;
    const size_t bracket = s.find("] ");
    if (bracket != std::string::npos) s = s.substr(bracket + 2);
    if (s.rfind("parse error", 0) == 0) {
        const size_t colon = s.find(": ");
        if (colon != std::string::npos) s = s.substr(colon + 2);
    }
    return s;
}

// Finds where a failure that carries no position (a number overflow) happened.
template <typename J>
class ErrorFinder final : public nlohmann::json_sax<J> {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    // The value callbacks return true so that parsing continues until parse_error is reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception&) override {
        // position is just past the token; the error names the token's start.
        found = true;
        // In [1e999] the token has 5 characters and position is 6, giving offset 1, where the
        // number starts. The test keeps the unsigned subtraction from wrapping.
        byte = position >= token.size() ? position - token.size() : 0;
        return false;
    }

    bool found = false;
    size_t byte = 0;
};

template <typename J>
bool Parse(std::string_view text, J& out, std::string& error) {
    // This check returns before out is touched, whereas a failed parse below resets out to null.
    const size_t deep = TooDeep(text);
    if (deep != std::string_view::npos) {
        error =
            Where(text, deep) + ": the JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = J::parse(text.begin(), text.end());
        return true;
    } catch (const typename J::parse_error& e) {
        // e.byte is 1-based: the byte the parser stopped at.
        error = Where(text, e.byte == 0 ? 0 : e.byte - 1) + ": malformed JSON: " + Reason(e.what());
    } catch (const typename J::exception& e) {
        ErrorFinder<J> finder;
        try {
            J::sax_parse(text.begin(), text.end(), &finder);
        } catch (const std::exception&) {
            finder.found = false;
        }
        error = Where(text, finder.found ? finder.byte : 0) + ": malformed JSON: " + Reason(e.what());
    }
    out = J();
    return false;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    return Parse(text, out, error);
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    return Parse(text, out, error);
}

std::string JsonTypeName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a bool";
    // Must come before is_number, which is also true for integers.
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    return "an object";
}

namespace detail {

// Builds text such as "300 is out of range (0 to 255)". The limits arrive as long double so that
// one function can serve signed, unsigned and floating-point targets.
std::string NumberOutOfRange(const Json& v, long double min, long double max, bool integer) {
    std::ostringstream os;
    os << v.dump() << " is out of range (";
    if (integer) {
        os << static_cast<long long>(min) << " to ";
        // An upper limit beyond long long, as for a 64-bit unsigned target, has to be printed as
        // unsigned because the signed cast could not hold it.
        if (max > static_cast<long double>(std::numeric_limits<long long>::max()))
            os << static_cast<unsigned long long>(max);
        else
            os << static_cast<long long>(max);
    } else {
        // Three significant digits keep the limits short: a float's maximum prints as 3.4e+38.
        os.precision(3);
        os << static_cast<double>(min) << " to " << static_cast<double>(max);
    }
    os << ")";
    return os.str();
}

std::string NotAWholeNumber(const Json& v) {
    return "expected a whole number, found " + v.dump();
}

}  // namespace detail

}  // namespace engine
