#pragma once
// Where assets are read from, and how resource paths map onto files there.

#include <string>

namespace engine {

// The asset folder (the storage area's asset folder: its override, else $TB_ASSET_DIR, else the
// build's own assets). Every file lookup of this area goes through here.
std::string AssetFolder();
// The file of a path relative to the asset folder.
std::string AssetFile(const std::string& relative);
// How a file is named in messages: the asset folder's own name and the relative path
// ("assets/scenes/Demo.json").
std::string AssetLabel(const std::string& relative);
// A resource path is relative, uses '/', and never leaves the asset folder ("Prefabs/g_coin").
bool IsResourcePath(const std::string& path);

}  // namespace engine
