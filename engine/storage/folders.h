#pragma once
// Where the game keeps its files: the data folder (preferences, local stand-in stores), a cache
// folder inside it, and the read-only asset folder.

#include <string>

namespace engine {

class Folders {
public:
    // $XDG_DATA_HOME/thundrove, or ~/.local/share/thundrove when the variable is empty or relative,
    // or the folder given by SetDataFolder (--data-dir). Created on first use.
    static std::string DataFolder();
    // <data folder>/cache; created on first use. Clearing it can touch nothing else.
    static std::string CacheFolder();
    // Deletes everything inside the cache folder (the folder itself stays). Returns false and logs
    // when something could not be removed.
    static bool ClearCache();
    // The asset folder: SetAssetFolder, else $TB_ASSET_DIR, else the folder the build was made
    // with. Never created or written.
    static std::string AssetFolder();

    // An empty text restores the default.
    static void SetDataFolder(const std::string& folder);
    static void SetAssetFolder(const std::string& folder);

    // The data-folder rule on its own (null means unset), for tests.
    static std::string ResolveDataFolder(const char* xdgDataHome, const char* home);
    // Creates a folder and its parents; logs and returns false on failure.
    static bool EnsureFolder(const std::string& folder);
};

}  // namespace engine
