/*
 * Works out the data, cache and asset folders, and creates the first two when they are asked for.
 * An override comes first, then the environment, then a default. The cache path is built on
 * DataFolder, so a data override moves the cache too. Both overrides share one state behind a
 * mutex, and each call resolves its folder afresh.
 */
#include "engine/storage/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kAppFolder = "thundrove";

struct FolderState {
    std::mutex mutex;
    std::string dataOverride;
    std::string assetOverride;
};

FolderState& State() {
    static FolderState state;
    return state;
}

// getpwuid_r puts its strings into buffer, so pw_dir is copied into the returned string before
// buffer goes away. An empty result means that no home folder was found.
std::string HomeFromPasswd() {
    struct passwd pw {};
    struct passwd* result = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

std::string Absolute(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    // Only the text is tidied: "/a/../b" becomes "/b" without a look at the disk. On an error the
    // input comes back unchanged.
    return ec ? folder : p.lexically_normal().string();
}

}  // namespace

std::string Folders::ResolveDataFolder(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore relative values: they would depend on the working folder.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / kAppFolder).string();
    std::string homeFolder = (home && home[0] == '/') ? std::string(home) : HomeFromPasswd();
    if (homeFolder.empty()) {
        Log::Warning("Folders: no home folder; keeping data in the working folder");
        return Absolute(Str(".", kAppFolder));
    }
    return (fs::path(homeFolder) / ".local" / "share" / kAppFolder).string();
}

bool Folders::EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    // Another process may have made the folder in the meantime, so the error counts only if there
    // is still no folder.
    if (ec && !fs::is_directory(folder)) {
        Log::Error(Str("Folders: cannot create ", folder, ": ", ec.message()));
        return false;
    }
    return true;
}

std::string Folders::DataFolder() {
    std::string folder;
    {
        std::lock_guard lock(State().mutex);
        folder = State().dataOverride;
    }
    if (folder.empty()) folder = ResolveDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // A failure is logged and the path is returned all the same.
    EnsureFolder(folder);
    return folder;
}

std::string Folders::CacheFolder() {
    std::string folder = (fs::path(DataFolder()) / "cache").string();
    EnsureFolder(folder);
    return folder;
}

bool Folders::ClearCache() {
    const fs::path cache = CacheFolder();
    bool ok = true;
    std::error_code ec;
    // An error while listing ends the loop and is reported below; a failed removal only clears ok,
    // and the loop goes on to the next entry.
    for (auto it = fs::directory_iterator(cache, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code removeError;
        // remove_all does not follow symbolic links: a link is removed, never what it points to.
        fs::remove_all(it->path(), removeError);
        if (removeError) {
            Log::Error(Str("Folders: cannot remove ", it->path().string(), ": ", removeError.message()));
            ok = false;
        }
    }
    if (ec) {
        Log::Error(Str("Folders: cannot list ", cache.string(), ": ", ec.message()));
        ok = false;
    }
    return ok;
}

std::string Folders::AssetFolder() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().assetOverride.empty()) return State().assetOverride;
    }
    if (const char* env = std::getenv("TB_ASSET_DIR"); env && env[0]) return env;
#ifdef TB_ASSET_DIR
    return TB_ASSET_DIR;
#else
    return "assets";
#endif
}

void Folders::SetDataFolder(const std::string& folder) {
    std::lock_guard lock(State().mutex);
    // Made absolute now, so a later change of the working folder does not move the data.
    State().dataOverride = folder.empty() ? std::string() : Absolute(folder);
}

void Folders::SetAssetFolder(const std::string& folder) {
    std::lock_guard lock(State().mutex);
    State().assetOverride = folder.empty() ? std::string() : Absolute(folder);
}

}  // namespace engine
