/*
 * Turns a clock text into seconds by splitting it at the colons and weighting each field.
 */
#include "run/base/hf_time.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// A field that is not a whole number reads as 0.
float FieldValue(const std::string& text) {
    if (text.empty()) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return static_cast<float>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

float HFTime::TimeStringToFloat(const std::string& time) {
    if (time.size() != 12)
        throw std::invalid_argument(
            "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
    std::vector<std::string> parts;
    std::string part;
    for (char c : time) {
        if (c == ':') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    // Only the length is checked beforehand, so missing fields count 0 and those past the fourth
    // are ignored. "01:02:03:500" gives 3600 + 120 + 3 + 0.5 = 3723.5.
    auto at = [&](size_t i) { return i < parts.size() ? FieldValue(parts[i]) : 0.0f; };
    return at(0) * 3600 + at(1) * 60 + at(2) + at(3) / 1000;
}
