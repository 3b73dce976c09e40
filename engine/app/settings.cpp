/*
 * Holds the program's settings as one JSON object, shared through a single instance that is
 * created, with its defaults filled in, on the first call to Get. Load lays a file over that
 * object key by key, so keys the file leaves out keep their current values. The typed getters look
 * a key up on each call, check its JSON type and return the caller's fallback when the key is
 * absent or of another type.
 */
#include "engine/app/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

Settings& Settings::Get() {
    static Settings settings = [] {
        Settings s;
        s.LoadDefaults();
        return s;
    }();
    return settings;
}

void Settings::LoadDefaults() {
    values_ = Json{
        {"cloudDatabaseRoot", "http://127.0.0.1:8765"},
        {"adsAppKey", "85460dcd"},
        {"connectivityProbeUrl", "http://127.0.0.1:8765/probe"},
        {"connectivityProbeTimeoutMs", 5000},
        {"cloudToken", ""},
        {"playerName", "Player"},
        {"cloudTimeoutMs", 15000},
        {"cloudConnectTimeoutMs", 5000},
        {"storePackageId", "com.thundrove.brawlix"},
        {"privacyUrl", "https://thundrove.example/privacy"},
        {"termsUrl", "https://thundrove.example/terms"},
        {"supportEmail", "support@thundrove.example"},
        {"culture", "en-US"},
        {"windowWidth", 1280},
        {"windowHeight", 720},
        {"portraitWidth", 405},
        {"portraitHeight", 720},
        {"startScene", "Demo"},
        {"targetFrameRate", 60},
        {"vsync", true},
    };
}

bool Settings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Info(Str("settings: no file at ", path, "; using the built-in defaults"));
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    Json file;
    std::string error;
    if (!ParseJson(ss.str(), file, error)) {
        Log::Error(Str("settings: ", path, ": ", error, "; using the built-in defaults"));
        return false;
    }
    if (!file.is_object()) {
        Log::Error(Str("settings: ", path, " must hold a JSON object; using the built-in defaults"));
        return false;
    }
    for (auto it = file.begin(); it != file.end(); ++it) {
        auto existing = values_.find(it.key());
        // Number kinds may differ because the parser can store 1280 as unsigned where the default
        // is a signed integer, and 1280.5 as a float. A file with "vsync": 1 is refused, since a
        // number is not a boolean. Keys without a default are taken with any type.
        if (existing != values_.end() && existing->type() != it.value().type() &&
            !(existing->is_number() && it.value().is_number())) {
            Log::Error(
                Str("settings: ", path, ": \"", it.key(), "\" has the wrong type; keeping the default"));
            continue;
        }
        values_[it.key()] = it.value();
    }
    return true;
}

std::string Settings::String(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int Settings::Int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    int value = fallback;
    std::string problem;
    // Load lets any number replace a numeric default, so fitting it into an int is settled here. A
    // failure gives the caller's fallback, not the built-in default, which the file's value has
    // already replaced.
    if (!JsonToNumber(*it, value, problem)) {
        Log::Error(Str("settings: \"", key, "\": ", problem, "; using ", fallback));
        return fallback;
    }
    return value;
}

bool Settings::Bool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace engine
