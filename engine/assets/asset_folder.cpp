/*
 * Turns relative asset paths into file paths and message labels, with the storage area's folder as
 * the one root for both, and checks the form of resource paths.
 */
#include "engine/assets/asset_folder.h"

#include <filesystem>

#include "engine/storage/folders.h"

namespace engine {

std::string AssetFolder() {
    return Folders::AssetFolder();
}

std::string AssetFile(const std::string& relative) {
    return (std::filesystem::path(AssetFolder()) / relative).string();
}

// For a folder "/x/assets/" the last path component is empty, so the name comes from the parent
// path, giving "assets/" plus the relative path.
std::string AssetLabel(const std::string& relative) {
    std::filesystem::path folder(AssetFolder());
    std::string name = folder.filename().string();
    if (name.empty()) name = folder.parent_path().filename().string();  // a trailing '/'
    return name.empty() ? relative : name + "/" + relative;
}

bool IsResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    // Walks the parts between slashes: "a/../b" stops at "..", and "a//b" at its empty middle
    // part.
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace engine
