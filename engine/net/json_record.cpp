/*
 * Holds the JSON steps that do not depend on a record's type: parsing text into a tree under a
 * depth limit, naming a node's kind for messages, recovering a float from a parsed double, and
 * writing an escaped string. The reader and writer templates build on these.
 */
#include "engine/net/json_record.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "engine/core/utf8.h"

namespace engine::json_detail {

const char* KindName(const RecordJson& node) {
    switch (node.type()) {
        case RecordJson::value_t::null:
        case RecordJson::value_t::discarded:
            return "null";
        case RecordJson::value_t::boolean:
            return "a bool";
        case RecordJson::value_t::number_integer:
        case RecordJson::value_t::number_unsigned:
            return "an integer";
        case RecordJson::value_t::number_float:
            return "a number";
        case RecordJson::value_t::string:
            return "a string";
        case RecordJson::value_t::array:
        case RecordJson::value_t::binary:
            return "an array";
        case RecordJson::value_t::object:
            return "an object";
    }
    return "?";
}

namespace {

// Gives the double a parser would get from the float's shortest text: 0.1f is written "0.1" and
// comes back as the double 0.1, not as the float's exact value.
double ShortestBack(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace

float FloatFromParsed(double d) {
    float nearest = static_cast<float>(d);
    if (ShortestBack(nearest) == d) return nearest;
    // The text was rounded once to double and again to float, which can land one step off, so both
    // neighbours are tried. If none matches, as for a number with more digits than a float holds,
    // the nearest float stands.
    for (float next : {std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)})
        if (ShortestBack(next) == d) return next;
    return nearest;
}

namespace {

// Records are small; a body nested deeper than this is refused before it is built.
constexpr int kMaxDepth = 64;

struct TooDeep {};

}  // namespace

bool Parse(std::string_view text, RecordJson& out, RecordError& error) {
    // The outermost container has depth 0, so 64 levels pass and the 65th throws. Returning false
    // would only discard that value and parse on.
    auto depthLimit = [](int depth, RecordJson::parse_event_t event, RecordJson&) {
        if ((event == RecordJson::parse_event_t::object_start ||
             event == RecordJson::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        out = RecordJson::parse(text.begin(), text.end(), depthLimit);
        return true;
    } catch (const TooDeep&) {
        error = RecordError{RecordErrorKind::Malformed, {}, "malformed JSON: nested too deeply"};
    } catch (const RecordJson::parse_error& e) {
        // The position only: the library's message quotes the text, which may be a private body.
        error =
            RecordError{RecordErrorKind::Malformed, {}, "malformed JSON at byte " + std::to_string(e.byte)};
    } catch (const std::exception&) {
        error = RecordError{RecordErrorKind::Malformed, {}, "malformed JSON"};
    }
    // After any failure the tree is null, so no earlier content remains.
    out = nullptr;
    return false;
}

// Adds the surrounding quotes itself. Bytes from 0x80 up are consumed a whole sequence at a time;
// an invalid one costs a single byte, so valid text after it survives.
void AppendString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t len = Utf8SequenceLength(text, i);
            if (len == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD: the output stays valid JSON
                ++i;
            } else {
                out.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace engine::json_detail
