/*
 * Keeps preferences in a map in memory and stores them as one checked file with a last good copy
 * beside it. Load tries the main file, then the copy, then starts empty, and sets damaged files
 * aside. Setters change only the map and mark it dirty; a later Save, SaveIfDue or SaveIfDirty
 * writes the whole map. Three flags steer saving: dirty_ for unsaved changes, waitForChange_ after
 * a failed write, neverSave_ after a file that could not be read. PlayerPrefs hands out one
 * current store, which SetStore replaces.
 */
#include "engine/storage/player_prefs.h"

#include <unistd.h>

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/storage/safe_file.h"

namespace engine {
namespace {

// The file: one header line "thundrove-prefs 1 <body length> <crc32 of the body, 8 hex digits>",
// then the body, a JSON object {"float": {...}, "int": {...}, "string": {...}}.
constexpr const char* kMagic = "thundrove-prefs";
constexpr int kVersion = 1;

// CRC-32 (ISO-HDLC, as in zip and PNG).
std::uint32_t Crc32(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    for (std::size_t done = 0; done < bytes.size();) {
        // zlib takes the length as a uInt, which can be narrower than size_t, so long input goes
        // in pieces of at most 1 GiB, each continuing the checksum of the last.
        auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, data + done, n);
        done += n;
    }
    return static_cast<std::uint32_t>(crc);
}

// How many bytes a text takes inside the file's JSON, quotes included.
std::size_t QuotedLength(const std::string& text) {
    std::size_t n = 2;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t')
            n += 2;
        else if (c < 0x20)
            n += 6;
        else
            n += 1;
    }
    return n;
}

// An upper bound of what one entry adds to the file: the key, the value, the indent, ": " and ",\n".
std::size_t EntryBytes(const std::string& key, const PreferenceStore::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    // 26 covers any int or float as Encode prints it. An int under the key "volume" counts 8 + 26
    // + 8 = 42 bytes. Set, DeleteKey and Load must all count with this function, or fileBytes_
    // drifts from the map.
    return QuotedLength(key) + (text ? QuotedLength(*text) : 26) + 8;
}

// The header line and the three empty sections.
constexpr std::size_t kSkeletonBytes = 128;

// A key or text for a log line: invalid bytes shown as U+FFFD, long ones cut.
std::string Shown(const std::string& text) {
    // The cut comes before the repair because it can split a multi-byte character, whose remains
    // then need replacing too.
    std::string shown = ToValidUtf8(text.substr(0, 64));
    return text.size() > 64 ? shown + "..." : shown;
}

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    // Int 1 and float 1 are different values here, so storing one over the other is a change. Past
    // this check both hold the same type, and std::get below cannot throw.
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
        // link fails with EEXIST when the name is taken, so checking and claiming are one step.
        // The old name goes only after the new one exists, so the content has a name throughout.
        if (link(file.c_str(), aside.c_str()) == 0) {
            unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: rename when the name is free.
        if (access(aside.c_str(), F_OK) == 0) continue;
        // rename would replace an existing file without a word, hence the access check before it.
        if (rename(file.c_str(), aside.c_str()) == 0) return aside;
        Log::Error(Str("Preferences: cannot set aside ", file, ": ", std::strerror(errno)));
        return {};
    }
    // All 99999 names are taken. As after a failed rename, the empty result tells Load that the
    // file is still in its place.
    return {};
}

}  // namespace

std::shared_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    auto store = std::make_shared<PreferenceStore>(path);
    // The load result is dropped: the caller gets a usable store even when it had to start empty.
    store->Load();
    return store;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // A key holds one value of one type. Reading it as another type gives def, with no conversion:
    // GetInt on a key last set by SetFloat returns def.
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

void PreferenceStore::MarkDirty() {
    dirty_ = true;
    // A change lifts the pause after a failed save, so the timed saves try again.
    waitForChange_ = false;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Setting an equal value leaves the store clean, so repeating it causes no file write.
    if (it != values_.end() && SameValue(it->second, value)) return;
    // Invalid bytes would be replaced in the file, so two keys could become one there and the
    // file would no longer load.
    if (!IsValidUtf8(key)) {
        Log::Error(Str("Preferences: the key \"", Shown(key), "\" is not valid UTF-8; not set"));
        return;
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !IsValidUtf8(*text)) {
        Log::Error(Str("Preferences: the text for \"", Shown(key), "\" is not valid UTF-8; not set"));
        return;
    }
    // Only the difference is booked. For the key "k", going from "ab" to "abcd" takes the entry
    // from 3 + 4 + 8 = 15 to 3 + 6 + 8 = 17 bytes, so fileBytes_ grows by 2.
    std::size_t before = it != values_.end() ? EntryBytes(key, it->second) : 0;
    std::size_t after = EntryBytes(key, value);
    // Only growth is refused, so an entry can still be made smaller in a store at the limit.
    // ReadChecked reads with the same limit; a longer file would count as damaged at the next
    // load.
    if (after > before && kSkeletonBytes + fileBytes_ - before + after > kMaxFileBytes) {
        Log::Error(Str("Preferences: \"", Shown(key), "\" not set: the preferences would pass ",
                       kMaxFileBytes, " bytes"));
        return;
    }
    fileBytes_ = fileBytes_ - before + after;
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(key, std::move(value));
    MarkDirty();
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
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Taken off before the erase, while the old value can still be measured.
    fileBytes_ -= EntryBytes(key, it->second);
    values_.erase(it);
    MarkDirty();
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    fileBytes_ = 0;
    MarkDirty();
}

std::string PreferenceStore::Encode() const {
    // All three sections are written even when empty, which kSkeletonBytes allows for.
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
    // Set refuses bytes that are not UTF-8; should any get in, they are replaced rather than
    // failing the save.
    std::string text = body.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    char header[80];
    // Length and checksum are taken from the finished text, its last newline included, so text
    // must not change after this. The longest header is 15 + 1 + 1 + 1 + 20 + 1 + 8 + 1 = 48
    // characters, which fits.
    std::snprintf(header, sizeof header, "%s %d %zu %08x\n", kMagic, kVersion, text.size(), Crc32(text));
    return header + text;
}

// Checks the header, version, length and checksum before parsing the JSON, then the type of each
// entry. On false, reason says why and values may be partly filled, so the caller must not use
// them.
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
    // The width 31 leaves room for the terminating zero in magic. All four fields must be read, so
    // a header cut short is refused as well.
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
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    // Null means that the section is absent, which is accepted and leaves no entries of that type.
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = json.find(name);
        if (it == json.end()) return nullptr;
        return &*it;
    };
    auto add = [&](const std::string& key, Value v) {
        // The map is shared by the three sections, so a key found under both "int" and "float"
        // makes the file damaged rather than letting one value win.
        if (!values.emplace(key, std::move(v)).second) {
            reason = Str("key \"", key, "\" appears twice");
            return false;
        }
        return true;
    };
    if (auto* ints = section("int")) {
        if (!ints->is_object()) return reason = "\"int\" is not an object", false;
        for (const auto& [key, v] : ints->items()) {
            // Unsigned numbers are tested on their own, since a huge one could turn negative when
            // read as long long. 2147483647 fits, 2147483648 does not, and 3.0 is refused because
            // it is not an integer.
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
            // Encode widened the float to double without loss, so narrowing it here gives the same
            // float back.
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

// Sorts failures by what Load may do next. A file that is too long or fails Decode is Damaged and
// may be moved aside; a read error other than ENOENT or EFBIG is Unreadable, and the file must
// stay untouched.
PreferenceStore::ReadOutcome PreferenceStore::ReadChecked(const std::string& file, std::string& bytes,
                                                          std::map<std::string, Value>& values,
                                                          std::string& reason) const {
    int err = 0;
    if (!SafeFile::Read(file, bytes, &err, kMaxFileBytes)) {
        if (err == ENOENT) return ReadOutcome::Missing;
        if (err == EFBIG) {
            reason = Str("longer than ", kMaxFileBytes, " bytes");
            return ReadOutcome::Damaged;
        }
        reason = std::strerror(err);
        return ReadOutcome::Unreadable;
    }
    return Decode(bytes, values, reason) ? ReadOutcome::Good : ReadOutcome::Damaged;
}

PreferenceStore::LoadResult PreferenceStore::Load() {
    values_.clear();
    fileBytes_ = 0;
    lastGood_.clear();
    dirty_ = false;
    waitForChange_ = false;
    neverSave_ = false;
    // Lets the first SaveIfDue after a load write at once instead of waiting for the interval.
    dueSaved_ = false;
    if (path_.empty()) return LoadResult::Fresh;

    // What a save killed half-way left behind; the file itself is whole, old or new.
    int stale = SafeFile::RemoveTemporaries(path_) + SafeFile::RemoveTemporaries(BackupPath());
    if (stale > 0)
        Log::Warning(
            Str("Preferences: removed ", stale, " temporary file(s) of an interrupted save beside ", path_));

    // Expects fileBytes_ to be zero, as set above. The exact bytes are kept because Save writes
    // them as the backup where hard links do not work.
    auto use = [&](std::map<std::string, Value>&& values, std::string&& bytes) {
        values_ = std::move(values);
        for (const auto& [key, value] : values_) fileBytes_ += EntryBytes(key, value);
        lastGood_ = std::move(bytes);
    };
    auto unreadable = [&](const std::string& file, const std::string& why) {
        // Blocks saving until the next Load. The file may be intact behind a passing error, and a
        // save would put near-empty defaults in its place.
        neverSave_ = true;
        Log::Error(Str(
            "Preferences: cannot read ", file, " (", why,
            "); starting from empty defaults, and nothing is saved this run, so the files stay as they are"));
        return LoadResult::Unreadable;
    };

    std::string bytes, reason;
    std::map<std::string, Value> values;
    ReadOutcome main = ReadChecked(path_, bytes, values, reason);
    if (main == ReadOutcome::Good) {
        use(std::move(values), std::move(bytes));
        return LoadResult::Loaded;
    }
    // The backup is not tried here: recovering from it would save over a main file that may be
    // whole.
    if (main == ReadOutcome::Unreadable) return unreadable(path_, reason);
    if (main == ReadOutcome::Damaged) {
        // Once the damaged file has moved, the next Save finds nothing at path_ to link, so it
        // does not replace the backup with damaged content.
        std::string aside = SetAside(path_);
        Log::Error(Str("Preferences: ", path_, " is damaged (", reason, "); kept as ",
                       aside.empty() ? std::string("(could not be moved)") : aside));
    }

    std::string backup = BackupPath();
    std::string backupReason;
    // Decode clears values first, so entries from a half-decoded main file do not mix with those
    // of the backup.
    ReadOutcome copy = ReadChecked(backup, bytes, values, backupReason);
    if (copy == ReadOutcome::Good) {
        use(std::move(values), std::move(bytes));
        Log::Warning(Str("Preferences: ", path_,
                         main == ReadOutcome::Missing ? " is missing" : " was damaged",
                         "; using the last good copy ", backup));
        // Written back at once: until then the values live only in the backup.
        MarkDirty();
        // Should this fail, the values stay in memory and dirty, and the load still counts as
        // recovered.
        Save();
        return LoadResult::RecoveredFromBackup;
    }
    if (copy == ReadOutcome::Unreadable) return unreadable(backup, backupReason);
    if (copy == ReadOutcome::Damaged) {
        // Keep the damaged backup too: the next save would otherwise replace it.
        std::string backupAside = SetAside(backup);
        Log::Error(Str("Preferences: the last good copy ", backup, " is damaged (", backupReason,
                       "); kept as ",
                       backupAside.empty() ? std::string("(could not be moved)") : backupAside));
    }
    // Neither file exists, as on a first run. The store stays clean, so no file appears until
    // something changes.
    if (main == ReadOutcome::Missing && copy == ReadOutcome::Missing) return LoadResult::Fresh;
    Log::Warning("Preferences: starting from empty defaults");
    MarkDirty();
    return LoadResult::RecoveredEmpty;
}

// Makes the backup first, then replaces the main file, and clears dirty_ only once that has
// worked. It ignores waitForChange_, so a direct call retries even after a failure.
bool PreferenceStore::Save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        // A store without a path lives in memory only, and its save counts as done.
        dirty_ = false;
        return true;
    }
    // Logged once, at the load.
    if (neverSave_) return false;
    std::string bytes = Encode();
    // The file about to be replaced becomes the last good copy: a second name of it, not a second
    // write. A failure here is logged but does not stop the save: the main file is what matters.
    int err = 0;
    // ENOENT means there is no main file yet, so there is nothing to back up. After a link both
    // names share one file, so SafeFile::Write has to put a new file at path_ rather than write
    // into the old one, or the backup would change with it.
    if (!SafeFile::Link(path_, BackupPath(), &err) && err != ENOENT) {
        // File systems without hard links get a copy.
        if (lastGood_.empty() || !SafeFile::Write(BackupPath(), lastGood_))
            Log::Warning(Str("Preferences: the last good copy ", BackupPath(), " was not updated (",
                             std::strerror(err), ")"));
    }
    if (!SafeFile::Write(path_, bytes)) {
        Log::Error(Str("Preferences: not saved to ", path_, "; the values stay in memory"));
        // Keeps SaveIfDue and SaveIfDirty from repeating the failing write and its log line on
        // every call until a value changes.
        waitForChange_ = true;
        return false;
    }
    // Set only after the write, so lastGood_ matches what is on disk at path_.
    lastGood_ = std::move(bytes);
    dirty_ = false;
    waitForChange_ = false;
    return true;
}

bool PreferenceStore::SaveIfDue(double now) {
    // True when there is nothing to save, false when changes are held back by a failed write or an
    // unreadable file.
    if (!dirty_ || waitForChange_ || neverSave_) return !dirty_;
    // Being early is not a failure, so the answer is true although the changes are still unsaved.
    // now must use the same unit as kSaveInterval.
    if (dueSaved_ && now - lastDueSave_ < kSaveInterval) return true;
    // Noted before saving, so a failed attempt starts the interval too.
    dueSaved_ = true;
    lastDueSave_ = now;
    return Save();
}

// Like SaveIfDue but without the interval, and it does not move the time of the next due save.
bool PreferenceStore::SaveIfDirty() {
    if (!dirty_ || waitForChange_ || neverSave_) return !dirty_;
    return Save();
}

namespace {
std::shared_ptr<PreferenceStore>& CurrentStore() {
    // Made on first use, so preferences work before SetStore is called.
    static std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
    return store;
}
}  // namespace

// The reference lasts only as long as the store: after SetStore it dangles unless someone else
// still shares the old one.
PreferenceStore& PlayerPrefs::Store() {
    return *CurrentStore();
}

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    // Null gives a new default store, so Store can dereference without a check. The outgoing store
    // is not saved here; the caller does that first if its changes matter.
    CurrentStore() = store ? std::move(store) : std::make_shared<PreferenceStore>();
}

}  // namespace engine
