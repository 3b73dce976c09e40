#pragma once
// Typed preferences by key (32-bit ints, floats, texts), kept in memory and saved to one file.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    enum class LoadResult {
        Fresh,                // no file yet: empty
        Loaded,               // the file read and checked
        RecoveredFromBackup,  // the file was damaged (set aside) or missing; the last good copy is in
                              // use and was written back as the file
        RecoveredEmpty,       // the file was damaged and set aside; no good copy, so empty
        Unreadable,           // the file (or its backup) exists but cannot be read: empty, and this
                              // store never saves, so both files stay as they are
    };

    // The file never grows past this; a longer file is damaged, a change that would make it
    // longer is refused.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // A store changed every frame is written at most this often (SaveIfDue).
    static constexpr double kSaveInterval = 3.0;

    // In memory only: saving succeeds and writes nothing.
    PreferenceStore() = default;
    // Backed by `path` (nothing is read until Load).
    explicit PreferenceStore(std::string path) : path_(std::move(path)) {}

    // Makes a file-backed store and loads it.
    static std::shared_ptr<PreferenceStore> Open(const std::string& path);

    LoadResult Load();

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store now if anything changed since the last save. Returns false (logged) when
    // the write failed; the values stay in memory and the store stays dirty.
    bool Save();
    // Like Save, but after a failed save it waits for the next change (or an explicit Save)
    // instead of retrying, and logging, at every call.
    bool SaveIfDirty();
    // The frame loop's call at the end of each frame, with the real time in seconds: saves as
    // SaveIfDirty does when the last save it made is kSaveInterval or more ago.
    bool SaveIfDue(double now);
    bool IsDirty() const { return dirty_; }

    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }

    // The file form, exposed for tests.
    std::string Encode() const;
    // Fills `values` from a file's bytes; false with a reason when they are damaged.
    using Value = std::variant<std::int32_t, float, std::string>;
    static bool Decode(const std::string& bytes, std::map<std::string, Value>& values, std::string& reason);

private:
    enum class ReadOutcome { Good, Missing, Damaged, Unreadable };

    void Set(const std::string& key, Value value);
    ReadOutcome ReadChecked(const std::string& file, std::string& bytes, std::map<std::string, Value>& values,
                            std::string& reason) const;
    void MarkDirty();

    std::string path_;
    std::map<std::string, Value> values_;
    // An upper bound of the file's length for values_.
    std::size_t fileBytes_ = 0;
    bool dirty_ = false;
    bool waitForChange_ = false;
    bool neverSave_ = false;
    bool dueSaved_ = false;
    double lastDueSave_ = 0;
    // The bytes of the file as last read or written in good order; they become the backup.
    std::string lastGood_;
};

// The game's preferences: the static face of the current store.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int def = 0) { return Store().GetInt(key, def); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float def = 0) { return Store().GetFloat(key, def); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(const std::string& key, const std::string& def = "") {
        return Store().GetString(key, def);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static bool SaveIfDirty() { return Store().SaveIfDirty(); }

    // An in-memory store until the app sets a file-backed one; null restores a fresh in-memory store.
    static PreferenceStore& Store();
    static void SetStore(std::shared_ptr<PreferenceStore> store);
};

}  // namespace engine
