#pragma once
// The layer and tag names scene files may use, from the project settings file
// settings/project.json in the asset folder ({"layers": [32 names, "" for unnamed], "tags": [...]};
// its other keys belong to other areas). Without the file, the five standard layers are known
// and any tag goes.

#include <string>

#include "engine/core/layer.h"

namespace engine {

class ProjectNames {
public:
    static constexpr int kLayerCount = Layer::kCount;
    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // "" for a layer without a name (or out of range).
    static std::string LayerToName(int layer);
    // Whether the project defines the tag (always, when the settings list no tags).
    static bool IsTag(const std::string& tag);
};

}  // namespace engine
