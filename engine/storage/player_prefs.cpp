#include "engine/storage/player_prefs.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/safe_file.h"

namespace engine {
namespace {

// The file: one header line "thundrove-prefs 1 <body length> <crc32 of the body, 8 hex digits>",
// then the body, a JSON object {"float": {...}, "int": {...}, "string": {...}}.
constexpr const char* kMagic = "thundrove-prefs";
constexpr int kVersion = 1;

std::uint32_t Crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Compare bits, so NaN equals NaN and -0 differs from 0.
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

// Sets a damaged file aside under the first free name "<file>.damaged-<n>", never replacing one.
std::string SetAside(const std::string& file) {
    for (int n = 1; n < 100000; ++n) {
        std::string aside = Str(file, ".damaged-", n);
        if (link(file.c_str(), aside.c_str()) == 0) {
            unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: rename when the name is free.
        if (access(aside.c_str(), F_OK) == 0) continue;
        if (rename(file.c_str(), aside.c_str()) == 0) return aside;
        Log::Error(Str("Preferences: cannot set aside ", file, ": ", std::strerror(errno)));
        return {};
    }
    return {};
}

}  // namespace

std::shared_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    auto store = std::make_shared<PreferenceStore>(path);
    store->Load();
    return store;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = std::move(value);
    dirty_ = true;
    waitForChange_ = false;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, static_cast<std::int32_t>(value));
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) {
        dirty_ = true;
        waitForChange_ = false;
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
    waitForChange_ = false;
}

std::string PreferenceStore::Encode() const {
    nlohmann::json body = {{"float", nlohmann::json::object()},
                           {"int", nlohmann::json::object()},
                           {"string", nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            body["int"][key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            // JSON has no NaN or infinities; they are kept as texts.
            if (std::isnan(*f))
                body["float"][key] = "nan";
            else if (std::isinf(*f))
                body["float"][key] = *f > 0 ? "inf" : "-inf";
            else
                body["float"][key] = static_cast<double>(*f);
        } else {
            body["string"][key] = std::get<std::string>(value);
        }
    }
    // Bytes that are not UTF-8 cannot go into JSON; they are replaced rather than failing the save.
    std::string text = body.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    char header[80];
    std::snprintf(header, sizeof header, "%s %d %zu %08x\n", kMagic, kVersion, text.size(), Crc32(text));
    return header + text;
}

bool PreferenceStore::Decode(const std::string& bytes, std::map<std::string, Value>& values,
                             std::string& reason) {
    values.clear();
    auto newline = bytes.find('\n');
    if (newline == std::string::npos) {
        reason = bytes.empty() ? "the file is empty" : "no header line";
        return false;
    }
    char magic[32] = {};
    int version = 0;
    unsigned long long length = 0;
    unsigned crc = 0;
    std::string header = bytes.substr(0, newline);
    if (std::sscanf(header.c_str(), "%31s %d %llu %8x", magic, &version, &length, &crc) != 4 ||
        std::strcmp(magic, kMagic) != 0) {
        reason = "not a preferences file";
        return false;
    }
    if (version != kVersion) {
        reason = Str("unknown version ", version);
        return false;
    }
    std::string body = bytes.substr(newline + 1);
    if (body.size() != length) {
        reason = Str("truncated or extended (", body.size(), " bytes, expected ", length, ")");
        return false;
    }
    if (Crc32(body) != crc) {
        reason = "checksum mismatch";
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = json.find(name);
        if (it == json.end()) return nullptr;
        return &*it;
    };
    auto add = [&](const std::string& key, Value v) {
        if (!values.emplace(key, std::move(v)).second) {
            reason = Str("key \"", key, "\" appears twice");
            return false;
        }
        return true;
    };
    if (auto* ints = section("int")) {
        if (!ints->is_object()) return reason = "\"int\" is not an object", false;
        for (const auto& [key, v] : ints->items()) {
            bool fits = v.is_number_unsigned()
                            ? v.get<unsigned long long>() <= std::numeric_limits<std::int32_t>::max()
                            : v.is_number_integer() &&
                                  v.get<long long>() >= std::numeric_limits<std::int32_t>::min() &&
                                  v.get<long long>() <= std::numeric_limits<std::int32_t>::max();
            if (!fits) {
                reason = Str("int \"", key, "\" is not a 32-bit integer");
                return false;
            }
            if (!add(key, static_cast<std::int32_t>(v.get<long long>()))) return false;
        }
    }
    if (auto* floats = section("float")) {
        if (!floats->is_object()) return reason = "\"float\" is not an object", false;
        for (const auto& [key, v] : floats->items()) {
            float f;
            if (v.is_number())
                f = static_cast<float>(v.get<double>());
            else if (v == "nan")
                f = std::numeric_limits<float>::quiet_NaN();
            else if (v == "inf")
                f = std::numeric_limits<float>::infinity();
            else if (v == "-inf")
                f = -std::numeric_limits<float>::infinity();
            else {
                reason = Str("float \"", key, "\" is not a number");
                return false;
            }
            if (!add(key, f)) return false;
        }
    }
    if (auto* strings = section("string")) {
        if (!strings->is_object()) return reason = "\"string\" is not an object", false;
        for (const auto& [key, v] : strings->items()) {
            if (!v.is_string()) {
                reason = Str("string \"", key, "\" is not a text");
                return false;
            }
            if (!add(key, v.get<std::string>())) return false;
        }
    }
    return true;
}

bool PreferenceStore::ReadChecked(const std::string& file, std::string& bytes,
                                  std::map<std::string, Value>& values, std::string& reason,
                                  bool& exists) const {
    int err = 0;
    exists = true;
    if (!SafeFile::Read(file, bytes, &err)) {
        if (err == ENOENT) {
            exists = false;
            return false;
        }
        reason = Str("cannot read it: ", std::strerror(err));
        return false;
    }
    return Decode(bytes, values, reason);
}

PreferenceStore::LoadResult PreferenceStore::Load() {
    values_.clear();
    lastGood_.clear();
    dirty_ = false;
    waitForChange_ = false;
    if (path_.empty()) return LoadResult::Fresh;

    std::string bytes, reason;
    bool exists = false;
    std::map<std::string, Value> values;
    if (ReadChecked(path_, bytes, values, reason, exists)) {
        values_ = std::move(values);
        lastGood_ = std::move(bytes);
        return LoadResult::Loaded;
    }
    if (!exists) return LoadResult::Fresh;

    std::string aside = SetAside(path_);
    Log::Error(Str("Preferences: ", path_, " is damaged (", reason, "); kept as ",
                   aside.empty() ? std::string("(could not be moved)") : aside));

    std::string backup = BackupPath();
    std::string backupReason;
    bool backupExists = false;
    if (ReadChecked(backup, bytes, values, backupReason, backupExists)) {
        values_ = std::move(values);
        lastGood_ = std::move(bytes);
        // Rewrite a good main file at the next save.
        dirty_ = true;
        Log::Warning(Str("Preferences: using the last good copy ", backup));
        return LoadResult::RecoveredFromBackup;
    }
    if (backupExists) {
        // Keep the damaged backup too: the next save would otherwise replace it.
        std::string backupAside = SetAside(backup);
        Log::Error(Str("Preferences: the last good copy ", backup, " is damaged too (", backupReason,
                       "); kept as ",
                       backupAside.empty() ? std::string("(could not be moved)") : backupAside));
    }
    Log::Warning("Preferences: starting from empty defaults");
    dirty_ = true;
    return LoadResult::RecoveredEmpty;
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string bytes = Encode();
    // The file about to be replaced becomes the last good copy. A failure here is logged but does
    // not stop the save: the main file is what matters.
    if (!lastGood_.empty() && !SafeFile::Write(BackupPath(), lastGood_))
        Log::Warning(Str("Preferences: the last good copy ", BackupPath(), " was not updated"));
    if (!SafeFile::Write(path_, bytes)) {
        Log::Error(Str("Preferences: not saved to ", path_, "; the values stay in memory"));
        waitForChange_ = true;
        return false;
    }
    lastGood_ = std::move(bytes);
    dirty_ = false;
    waitForChange_ = false;
    return true;
}

bool PreferenceStore::SaveIfDirty() {
    if (!dirty_ || waitForChange_) return !dirty_;
    return Save();
}

namespace {
std::shared_ptr<PreferenceStore>& CurrentStore() {
    static std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
    return store;
}
}  // namespace

PreferenceStore& PlayerPrefs::Store() {
    return *CurrentStore();
}

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    CurrentStore() = store ? std::move(store) : std::make_shared<PreferenceStore>();
}

}  // namespace engine
