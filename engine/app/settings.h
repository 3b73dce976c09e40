#pragma once
// The settings file (assets/settings/settings.json) over built-in defaults: service addresses,
// identifiers, culture, window size. Unknown keys are kept so every area can read its own.

#include <map>
#include <string>

#include "engine/core/field_traits.h"

namespace engine {

class Settings {
public:
    // The current settings (defaults until Load is called).
    static Settings& Get();
    // Reads the file over the defaults; a missing file keeps the defaults, a bad one is logged
    // and keeps them too.
    bool Load(const std::string& path);
    void LoadDefaults();

    std::string String(const std::string& key, const std::string& fallback = "") const;
    int Int(const std::string& key, int fallback = 0) const;
    bool Bool(const std::string& key, bool fallback = false) const;
    const Json& Raw() const { return values_; }
    void Set(const std::string& key, Json value) { values_[key] = std::move(value); }

private:
    Json values_;
};

}  // namespace engine
