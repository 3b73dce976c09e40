/*
 * Supplies the built-in key bindings and reads changes to them from JSON. Parse starts from
 * Defaults() and replaces or adds buttons and axes by name, so a file need list only what differs.
 * The result moves to out at the very end, so a failure leaves out as it was and a message in
 * error. LoadFile adds the file access, and Input finds the bindings through FindButton and
 * FindAxis.
 */
#include "engine/input/input_settings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// After a failure keys may hold part of the list, so the caller must not use it. An empty list is
// accepted and leaves nothing bound.
bool ReadKeys(const Json& list, const std::string& where, std::vector<KeyCode>& keys, std::string& error) {
    if (!list.is_array()) {
        error = Str(where, " must be a list of key names");
        return false;
    }
    keys.clear();
    for (const Json& item : list) {
        // An item that is not a string becomes nullopt, so a number or null gets the same message
        // as an unknown name.
        auto key = item.is_string() ? KeyCodeFromName(item.get<std::string>()) : std::nullopt;
        if (!key || *key == KeyCode::None) {
            error = Str(where, ": unknown key ", item.dump());
            return false;
        }
        keys.push_back(*key);
    }
    return true;
}

// A missing field counts as success and leaves value at the default it came with. Zero is allowed:
// Input takes sensitivity 0 as no smoothing and gravity 0 as a drop straight to 0.
bool ReadNumber(const Json& axis, const char* field, const std::string& where, float& value,
                std::string& error) {
    auto it = axis.find(field);
    if (it == axis.end()) return true;
    std::string problem;
    float read = 0;
    if (!JsonToNumber(*it, read, problem) || read < 0) {
        error = Str(where, ".", field, " must be a number of at least 0");
        return false;
    }
    value = read;
    return true;
}

}  // namespace

InputSettings InputSettings::Defaults() {
    using K = KeyCode;
    InputSettings s;
    // One key may serve several buttons: W presses MainAction and Up together, and moves the
    // Vertical axis as well.
    s.buttons = {
        {"Pause", {K::P}},
        {"MainAction", {K::Space, K::UpArrow, K::W}},
        {"Left", {K::LeftArrow, K::A}},
        {"Right", {K::RightArrow, K::D}},
        {"Up", {K::UpArrow, K::W}},
        {"Down", {K::DownArrow, K::S}},
    };
    s.axes = {
        {"Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}},
        {"Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}},
    };
    return s;
}

bool InputSettings::Parse(std::string_view text, InputSettings& out, std::string& error) {
    Json json;
    if (!ParseJson(text, json, error)) return false;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    InputSettings result = Defaults();
    if (auto it = json.find("buttons"); it != json.end()) {
        if (!it->is_object()) {
            error = "\"buttons\" must be an object of button names";
            return false;
        }
        for (const auto& [name, keys] : it->items()) {
            VirtualButton button{name, {}};
            if (!ReadKeys(keys, Str("button \"", name, "\""), button.keys, error)) return false;
            // A listed button replaces the built-in one whole, so giving "Left" one new key drops
            // both LeftArrow and A.
            auto existing = std::find_if(result.buttons.begin(), result.buttons.end(),
                                         [&](const VirtualButton& b) { return b.name == name; });
            if (existing != result.buttons.end())
                *existing = std::move(button);
            else
                result.buttons.push_back(std::move(button));
        }
    }
    if (auto it = json.find("axes"); it != json.end()) {
        if (!it->is_object()) {
            error = "\"axes\" must be an object of axis names";
            return false;
        }
        for (const auto& [name, def] : it->items()) {
            std::string where = Str("axis \"", name, "\"");
            if (!def.is_object()) {
                error = Str(where, " must be an object");
                return false;
            }
            // Built afresh, not from the axis it replaces. An entry that gives Horizontal just a
            // sensitivity leaves it without keys, as both lists start empty.
            VirtualAxis axis{name, {}, {}};
            if (auto n = def.find("negative");
                n != def.end() && !ReadKeys(*n, where + ".negative", axis.negative, error))
                return false;
            if (auto p = def.find("positive");
                p != def.end() && !ReadKeys(*p, where + ".positive", axis.positive, error))
                return false;
            if (!ReadNumber(def, "sensitivity", where, axis.sensitivity, error) ||
                !ReadNumber(def, "gravity", where, axis.gravity, error))
                return false;
            if (auto s = def.find("snap"); s != def.end()) {
                if (!s->is_boolean()) {
                    error = Str(where, ".snap must be true or false");
                    return false;
                }
                axis.snap = s->get<bool>();
            }
            auto existing = std::find_if(result.axes.begin(), result.axes.end(),
                                         [&](const VirtualAxis& a) { return a.name == name; });
            if (existing != result.axes.end())
                *existing = std::move(axis);
            else
                result.axes.push_back(std::move(axis));
        }
    }
    out = std::move(result);
    return true;
}

bool InputSettings::LoadFile(const std::string& path, InputSettings& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Str(path, ": cannot read: ", std::strerror(errno));
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Parse does not know the file, so the path is put in front of its message here.
    if (!Parse(text.str(), out, error)) {
        error = Str(path, ": ", error);
        return false;
    }
    return true;
}

// The match is exact, including case. The pointer leads into the buttons vector, so it must not be
// kept once the settings are replaced.
const VirtualButton* InputSettings::FindButton(std::string_view name) const {
    for (const auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const VirtualAxis* InputSettings::FindAxis(std::string_view name) const {
    for (const auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
