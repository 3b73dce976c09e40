/*
 * Answers questions about layer and tag names from one table shared by the whole process and
 * filled from the project settings on first use. Each public method that needs the table locks it
 * and then goes through Current, which reads the settings again only when the asset folder has
 * changed since the last read. Missing or faulty settings leave the built-in names in force.
 * Results leave as plain values, so no caller holds a reference into the table once the lock is
 * released.
 */
#include "engine/assets/project_names.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/assets/asset_folder.h"
#include "engine/assets/json_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A layer without a name holds an empty string at its index, so the index is always the layer
// number.
struct Names {
    std::array<std::string, ProjectNames::kLayerCount> layers;
    std::vector<std::string> tags;  // empty: any tag
};

// The mutex guards all the other fields; hold it for as long as a reference to names is in use.
struct Table {
    std::mutex mutex;
    bool read = false;
    std::string folder;  // the asset folder the names were read from (tests switch folders)
    Names names;
};

Table& State() {
    static Table table;
    return table;
}

Names Defaults() {
    Names n;
    n.layers[0] = "Default";
    n.layers[1] = "TransparentFX";
    n.layers[2] = "Ignore Raycast";
    n.layers[4] = "Water";
    n.layers[5] = "UI";
    return n;
}

// All or nothing: the names collect in a local copy and reach out only at the end, so a bad tag
// after a good layer list leaves out unchanged.
bool Parse(const Json& doc, const std::string& label, Names& out) {
    if (!doc.is_object()) {
        Log::Error(Str(label, ": $: expected an object, found ", JsonTypeName(doc)));
        return false;
    }
    // Settings without "layers" keep the standard names; a list that is given replaces all of
    // them, blanks included.
    Names n = Defaults();
    if (doc.contains("layers")) {
        const Json& layers = doc["layers"];
        if (!layers.is_array() || layers.size() != ProjectNames::kLayerCount) {
            Log::Error(
                Str(label, ": $.layers: expected a list of ", ProjectNames::kLayerCount, " layer names"));
            return false;
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) {
                Log::Error(
                    Str(label, ": $.layers[", i, "]: expected a string, found ", JsonTypeName(layers[i])));
                return false;
            }
            n.layers[i] = layers[i].get<std::string>();
        }
    }
    if (doc.contains("tags")) {
        const Json& tags = doc["tags"];
        if (!tags.is_array()) {
            Log::Error(Str(label, ": $.tags: expected a list of tag names"));
            return false;
        }
        for (size_t i = 0; i < tags.size(); ++i) {
            if (!tags[i].is_string()) {
                Log::Error(Str(label, ": $.tags[", i, "]: expected a string, found ", JsonTypeName(tags[i])));
                return false;
            }
            n.tags.push_back(tags[i].get<std::string>());
        }
    }
    out = std::move(n);
    return true;
}

// The caller must hold the table's mutex.
const Names& Current(Table& t) {
    const std::string folder = AssetFolder();
    if (t.read && t.folder == folder) return t.names;
    // Marked as read before the file is tried, so a missing or bad file is not read, or its errors
    // logged, on every query.
    t.read = true;
    t.folder = folder;
    t.names = Defaults();
    const std::string rel = "settings/project.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(AssetFile(rel), ec)) return t.names;
    Json doc;
    const std::string label = AssetLabel(rel);
    if (ReadJsonFile(AssetFile(rel), label, doc)) Parse(doc, label, t.names);
    return t.names;
}

}  // namespace

int ProjectNames::NameToLayer(const std::string& name) {
    // Unnamed layers are stored as "", so without this check an empty name would match the first
    // of them, layer 3 with the defaults.
    if (name.empty()) return -1;
    Table& t = State();
    std::lock_guard lock(t.mutex);
    const Names& n = Current(t);
    for (int i = 0; i < kLayerCount; ++i)
        if (n.layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string ProjectNames::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    Table& t = State();
    std::lock_guard lock(t.mutex);
    return Current(t).layers[static_cast<size_t>(layer)];
}

bool ProjectNames::IsTag(const std::string& tag) {
    Table& t = State();
    std::lock_guard lock(t.mutex);
    const Names& n = Current(t);
    return n.tags.empty() || std::find(n.tags.begin(), n.tags.end(), tag) != n.tags.end();
}

}  // namespace engine
