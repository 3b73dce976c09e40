/*
 * Keeps one process-wide copy of the project settings, parses it from JSON, and answers layer, tag
 * and mask questions from it. The copy is loaded on first use, and each load or replacement raises
 * a revision number by which others can notice the change. Parsing starts from the built-in
 * defaults and overwrites only what the text supplies. LayerMask lookups and the loading of mask
 * fields resolve names against the current copy, so they can trigger that first load.
 */
#include "engine/physics/layers.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/folders.h"

namespace engine {
namespace {

struct CurrentSettings {
    ProjectSettings settings = ProjectSettings::Defaults();
    bool loaded = false;
    uint32_t revision = 1;
};

// The function-local static is built on the first call, so static initialisers in other files can
// use the settings whatever order they run in.
CurrentSettings& State() {
    static CurrentSettings state;
    return state;
}

void AllCollide(ProjectSettings& s) {
    s.collisionMask.fill(0xFFFFFFFFu);
}

// Writes n consecutive floats starting at out, so the caller passes the first member of a vector.
// A bad second element leaves the first already written; Parse can accept that because it fills a
// local copy.
bool ReadVector(const Json& v, float* out, int n) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        std::string problem;
        if (!JsonToNumber(v[i], out[i], problem)) return false;
    }
    return true;
}

}  // namespace

ProjectSettings ProjectSettings::Defaults() {
    ProjectSettings s;
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    s.layers[8] = "Ground";
    s.layers[9] = "Switch";
    s.layers[10] = "Character";
    s.layers[11] = "Wall";
    s.layers[19] = "HerdOnly";
    s.tags = {"Untagged",     "MainCamera", "Player",      "Invulnerability", "Platform",  "introSpawner",
              "firstSpawner", "Cluster",    "FlipCluster", "Watermelon",      "Blueberry", "Orange",
              "Banana",       "Brick",      "Concrete",    "ConcreteBig",     "Metal",     "RedMetal",
              "Block"};
    // This overwrites every row of the matrix, so it has to run before the exceptions below.
    AllCollide(s);
    // Clears both the row and the column of the interface layer, its own bit included, so two
    // interface colliders do not meet either.
    for (int i = 0; i < kLayerCount; ++i) s.SetLayersCollide(kUILayer, i, false);
    // Layer 19 still collides with layer 10, which is not in this list.
    for (int other : {8, 9, 11, 19}) s.SetLayersCollide(19, other, false);
    // Herd members pass through each other: they gather on one point after a continue.
    s.SetLayersCollide(10, 10, false);
    return s;
}

bool ProjectSettings::Parse(std::string_view text, ProjectSettings& out, std::string& error) {
    Json json;
    if (!ParseJson(text, json, error)) return false;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // All edits go to this copy, which reaches out only at the very end; that is what leaves out
    // unchanged on any early return. If the text gives layer names but no ignoreCollisions, the
    // default matrix stays in force by layer number, whatever the new names are.
    ProjectSettings s = Defaults();
    // Layers are read before physics because the ignoreCollisions pairs are looked up among the
    // names stored here.
    if (auto it = json.find("layers"); it != json.end()) {
        if (!it->is_array() || it->size() != kLayerCount) {
            error = Str("\"layers\" must be a list of ", kLayerCount, " names (empty for an unnamed layer)");
            return false;
        }
        for (int i = 0; i < kLayerCount; ++i) {
            const Json& name = (*it)[static_cast<size_t>(i)];
            if (!name.is_string()) {
                error = Str("\"layers\"[", i, "] must be a text");
                return false;
            }
            s.layers[static_cast<size_t>(i)] = name.get<std::string>();
        }
        // NameToLayer returns the first match, so a repeated name would make the higher layer
        // unreachable by name. Empty names may repeat, since they mark unnamed layers.
        for (int i = 0; i < kLayerCount; ++i)
            for (int j = i + 1; j < kLayerCount; ++j)
                if (!s.layers[i].empty() && s.layers[i] == s.layers[j]) {
                    error =
                        Str("\"layers\": the name \"", s.layers[i], "\" is used by layers ", i, " and ", j);
                    return false;
                }
    }
    if (auto it = json.find("tags"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"tags\" must be a list of names";
            return false;
        }
        // A given list replaces the default tags instead of adding to them, so an empty list
        // leaves no tags.
        s.tags.clear();
        for (const Json& tag : *it) {
            if (!tag.is_string() || tag.get<std::string>().empty()) {
                error = Str("\"tags\": ", tag.dump(), " is not a tag name");
                return false;
            }
            s.tags.push_back(tag.get<std::string>());
        }
    }
    if (auto it = json.find("physics"); it != json.end()) {
        if (!it->is_object()) {
            error = "\"physics\" must be an object";
            return false;
        }
        const Json& p = *it;
        if (auto g = p.find("gravity"); g != p.end() && !ReadVector(*g, &s.gravity.x, 3)) {
            error = "\"physics.gravity\" must be a list of 3 numbers";
            return false;
        }
        if (auto g = p.find("gravity2D"); g != p.end() && !ReadVector(*g, &s.gravity2D.x, 2)) {
            error = "\"physics.gravity2D\" must be a list of 2 numbers";
            return false;
        }
        if (auto m = p.find("ignoreCollisions"); m != p.end()) {
            if (!m->is_array()) {
                error = "\"physics.ignoreCollisions\" must be a list of layer pairs";
                return false;
            }
            // A given list describes the whole matrix: the default exceptions are dropped first,
            // and an empty list makes every layer collide with every other, the interface layer
            // included.
            AllCollide(s);
            for (const Json& pair : *m) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    error =
                        Str("\"physics.ignoreCollisions\": ", pair.dump(), " is not a pair of layer names");
                    return false;
                }
                std::string a = pair[0].get<std::string>(), b = pair[1].get<std::string>();
                int la = s.NameToLayer(a);
                // -2 stands for the wildcard, to keep it apart from -1 for an unknown name. The
                // wildcard counts only in second place: ["UI", "*"] clears layer 5 against all 32
                // layers, while a "*" in first place is looked up as an ordinary name.
                int lb = b == "*" ? -2 : s.NameToLayer(b);
                if (la < 0 || lb == -1) {
                    error = Str("\"physics.ignoreCollisions\": \"", la < 0 ? a : b, "\" is not a layer name");
                    return false;
                }
                if (lb == -2) {
                    for (int i = 0; i < kLayerCount; ++i) s.SetLayersCollide(la, i, false);
                } else {
                    s.SetLayersCollide(la, lb, false);
                }
            }
        }
    }
    out = std::move(s);
    return true;
}

bool ProjectSettings::LoadFile(const std::string& path, ProjectSettings& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Str(path, ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = Str(path, ": ", error);
        return false;
    }
    return true;
}

// The returned reference is to the shared copy itself, so a later SetCurrent or Reload changes
// what it shows. Copy the settings if they must stay as they were.
const ProjectSettings& ProjectSettings::Current() {
    CurrentSettings& st = State();
    if (!st.loaded) {
        // Set before the file is read, so a missing or bad file is tried and logged once, not on
        // every call.
        st.loaded = true;
        std::string error;
        ProjectSettings loaded;
        if (LoadFile(Folders::AssetFolder() + "/settings/project.json", loaded, error)) {
            st.settings = std::move(loaded);
        } else {
            Log::Error(Str("project settings: ", error, "; using the built-in layers and tags"));
            st.settings = Defaults();
        }
        ++st.revision;
    }
    return st.settings;
}

void ProjectSettings::SetCurrent(const ProjectSettings& settings) {
    CurrentSettings& st = State();
    st.settings = settings;
    // Marks the settings as loaded so that the next Current() does not read the file over them.
    st.loaded = true;
    ++st.revision;
}

// Reads the file at once. If that fails, the built-in defaults take over, not the settings that
// were in use before.
void ProjectSettings::Reload() {
    State().loaded = false;
    Current();
}

uint32_t ProjectSettings::Revision() {
    // Forces a pending first load, so its bump is already counted: with nothing loaded earlier,
    // the counter goes from 1 to 2 and 2 is returned.
    Current();
    return State().revision;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer, which is 3 in the
    // defaults.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    // The range test also keeps the shift below within 32 bits. A layer number out of range
    // collides with nothing.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (collisionMask[static_cast<size_t>(a)] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    // Both rows are written because LayersCollide reads only the row of its first argument. For a
    // pair (8, 19), bit 19 changes in row 8 and bit 8 in row 19; when a equals b the same bit is
    // written twice, with no harm.
    auto set = [collide](uint32_t& m, int bit) {
        if (collide)
            m |= LayerBit(bit);
        else
            m &= ~LayerBit(bit);
    };
    set(collisionMask[static_cast<size_t>(a)], b);
    set(collisionMask[static_cast<size_t>(b)], a);
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    for (auto& t : tags)
        if (t == tag) return true;
    return false;
}

int LayerMask::NameToLayer(std::string_view name) {
    return ProjectSettings::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return ProjectSettings::Current().layers[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Collected unsigned because layer 31 is the sign bit of the returned int. With the default
    // names, "Ground" and "Wall" give 0x100 | 0x800 = 0x900.
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning(Str("LayerMask.GetMask: \"", n, "\" is not a layer name"));
            continue;
        }
        mask |= LayerBit(layer);
    }
    return static_cast<int>(mask);
}

bool FieldTraits<LayerMask>::Load(LayerMask& out, const Json& v, LoadContext& ctx, const std::string& path) {
    if (v.is_number()) {
        // A mask is 32 bits: -1 (every layer) and 4294967295 say the same.
        long long n = 0;
        std::string problem;
        // An empty problem afterwards means that the number was read but lies outside the 32-bit
        // range, so the message is made here.
        if (!JsonToNumber(v, n, problem) || n < std::numeric_limits<int32_t>::min() ||
            n > std::numeric_limits<uint32_t>::max()) {
            ctx.Error(path, problem.empty() ? Str(v.dump(), " is not a 32-bit layer mask") : problem);
            return false;
        }
        // Going through uint32_t folds both spellings into one value: 4294967295 and -1 both
        // become 0xFFFFFFFF and are stored as -1.
        out.value = static_cast<int>(static_cast<uint32_t>(n));
        return true;
    }
    auto add = [&](const Json& name, uint32_t& mask) {
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            ctx.Error(path, Str(name.dump(), " is not a layer name"));
            return false;
        }
        mask |= LayerBit(layer);
        return true;
    };
    uint32_t mask = 0;
    if (v.is_string()) {
        if (!add(v, mask)) return false;
    } else if (v.is_array()) {
        bool ok = true;
        // add stands before ok so that it runs for every element and each bad name is reported,
        // not just the first. An empty list gives mask 0, and out is untouched on failure.
        for (const Json& name : v) ok = add(name, mask) && ok;
        if (!ok) return false;
    } else {
        ctx.Error(path,
                  "expected a layer mask (a number or a list of layer names), found " + JsonTypeName(v));
        return false;
    }
    out.value = static_cast<int>(mask);
    return true;
}

}  // namespace engine
