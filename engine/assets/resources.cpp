/*
 * Turns resource paths into loaded assets and keeps them per world. The static calls go to a
 * world's module, which looks first at assets made in code and then at the files the path can
 * stand for, loading a file on first use and remembering both successes and failures. The file
 * extension picks the loader: JSON becomes a record or a template, other kinds go through a
 * registered function. The loader table is shared by all worlds, while loaded entries, path
 * lookups and folder listings belong to one module.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/asset_folder.h"
#include "engine/assets/json_file.h"
#include "engine/assets/load_context.h"
#include "engine/assets/object_file.h"
#include "engine/assets/scriptable_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kJsonExtension = ".json";
constexpr const char* kManifest = "manifest.json";

struct LoaderEntry {
    std::string kind;
    std::vector<std::string> extensions;
    AssetLoader load;  // empty for the built-in JSON kinds (templates and records)
};

std::unique_ptr<Object> LoadTextAsset(const AssetRequest& r) {
    std::string text, error;
    if (!ReadTextFile(r.file, text, error)) {
        Log::Error(Str(r.label, ": ", error));
        return nullptr;
    }
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first line or cell.
    // Searching backwards from position 0 tests just the start of the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return std::make_unique<TextAsset>(std::move(text));
}

// The table is created on the first call, so static initialisers in other files can register
// loaders whatever order they run in.
std::vector<LoaderEntry>& Loaders() {
    // The built-in kinds come first, so that later registrations can take their extensions over.
    static std::vector<LoaderEntry> loaders{
        {"Template or record", {kJsonExtension}, nullptr},
        {"TextAsset", {".txt", ".csv"}, LoadTextAsset},
    };
    return loaders;
}

// The loader for a file name: the one with the longest extension the name ends with.
const LoaderEntry* LoaderFor(const std::string& fileName, std::string* extension = nullptr) {
    // Points into the loader table, so the result must not be kept across a RegisterLoader call,
    // which may move the entries.
    const LoaderEntry* best = nullptr;
    size_t bestLength = 0;
    for (const auto& l : Loaders()) {
        for (const auto& ext : l.extensions) {
            // The extension must be shorter than the name, so a file called just ".json" has no
            // loader. With ".mat.json" registered, "Snow.mat.json" matches both that (9
            // characters) and ".json" (5), and the longer one wins.
            if (ext.size() < fileName.size() && ext.size() > bestLength &&
                fileName.compare(fileName.size() - ext.size(), ext.size(), ext) == 0) {
                best = &l;
                bestLength = ext.size();
                if (extension) *extension = ext;
            }
        }
    }
    return best;
}

// Sets the order in which files sharing a path are tried. The stable sort keeps table order among
// equal lengths: ".json" comes first, then ".txt" before ".csv".
std::vector<std::string> ExtensionsLongestFirst() {
    std::vector<std::string> all;
    for (const auto& l : Loaders()) all.insert(all.end(), l.extensions.begin(), l.extensions.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return all;
}

bool IsFile(const std::string& rel) {
    std::error_code ec;
    return fs::is_regular_file(AssetFile(rel), ec);
}

// Extensions are matched against this last part alone, so dots in folder names play no role:
// "Prefabs/g_coin" gives "g_coin".
std::string FileNameOf(const std::string& rel) {
    size_t slash = rel.rfind('/');
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

}  // namespace

// The resources of one world: every asset loaded so far, by file, kept until the world ends.
class ResourcesModule : public WorldModule {
public:
    explicit ResourcesModule(World& world) : world_(world) {
        world.SetSceneFileLoader(LoadSceneFile, SceneFileExists);
    }
    // Last in the list, so the assets outlive the other modules (which may hold clips and
    // textures) when the world ends.
    ModulePlace Place() const override { return ModulePlace::Resources; }

    Object* Find(const std::string& path, const AssetFilter& accept, const std::string& typeName,
                 std::string& problem);
    std::vector<Object*> LoadAll(const std::string& folder, const AssetFilter& accept);
    // Logs a failed Load once per path and reason.
    void Report(const std::string& line) {
        if (reported_.insert(line).second) Log::Warning(line);
    }

private:
    // The state of one file. An entry that is loaded but whose object has gone is loaded again on
    // the next request, while a failed one stays failed for the module's lifetime. building is set
    // just while a template's objects are being made.
    struct Entry {
        Ref<Object> object;
        std::unique_ptr<Object> owned;  // assets other than templates (those belong to the world)
        bool loaded = false;
        bool failed = false;
        bool building = false;
    };

    Entry& LoadFile(const std::string& rel);
    void LoadJson(Entry& e, const AssetRequest& request, const std::string& name);
    const std::vector<std::string>& Candidates(const std::string& path);
    const std::vector<std::string>& FolderFiles(const std::string& folder);

    World& world_;
    std::map<std::string, Entry> files_;  // node-based: entries stay put while others load
    // Files per requested path, best match first; an empty list is kept too, so a file added later
    // is not noticed.
    std::map<std::string, std::vector<std::string>> candidates_;
    std::map<std::string, std::vector<std::string>> folders_;
    std::set<std::string> reported_;

public:
    // Assets made in code, by resource path, in the order provided.
    std::vector<std::pair<std::string, Ref<Object>>> provided_;
};

// The initialiser runs for its side effect, registering the factory at start-up; the variable
// exists to give it a place to run.
static const bool kModuleRegistered = [] {
    RegisterModuleFactory("assets", [](World& w) { return std::make_unique<ResourcesModule>(w); });
    return true;
}();

// Lists the files a path can stand for, the exact file name first and then the longest extension.
// The returned reference stays valid as more paths are added, because map nodes do not move.
const std::vector<std::string>& ResourcesModule::Candidates(const std::string& path) {
    auto it = candidates_.find(path);
    if (it != candidates_.end()) return it->second;
    std::vector<std::string> files;
    if (FileNameOf(path) != kManifest) {
        // A path may name its file ("Levels/level1.csv"), or leave the extension out.
        if (LoaderFor(FileNameOf(path)) && IsFile(path)) files.push_back(path);
        for (const std::string& ext : ExtensionsLongestFirst()) {
            std::string rel = path + ext;
            std::string claimed;
            // The file must belong to the extension being tried. With ".mat.json" registered, the
            // path "Snow.mat" plus ".json" names a file claimed by ".mat.json", so it is not
            // offered here; its resource path is "Snow".
            if (LoaderFor(FileNameOf(rel), &claimed) && claimed == ext && IsFile(rel)) files.push_back(rel);
        }
    }
    return candidates_.emplace(path, std::move(files)).first->second;
}

// Returns the entry for a file, loading it if needed. Callers must check object, which is empty
// after a failure and while the template is still being built.
ResourcesModule::Entry& ResourcesModule::LoadFile(const std::string& rel) {
    Entry& e = files_[rel];
    // Returning an entry that is still building stops a template that asks for itself from
    // recursing without end.
    if (e.building || e.failed || (e.loaded && e.object)) return e;
    // First use, or the asset was destroyed since: load it.
    e.owned.reset();
    e.object.reset();
    e.loaded = true;
    std::string ext;
    const LoaderEntry* loader = LoaderFor(FileNameOf(rel), &ext);
    // For "Prefabs/g_coin.json" the matched extension has 5 characters, which leaves the path
    // "Prefabs/g_coin" and the name "g_coin".
    const std::string path = rel.substr(0, rel.size() - ext.size());
    const std::string name = FileNameOf(path);
    AssetRequest request{world_, path, AssetFile(rel), AssetLabel(rel)};
    if (!loader) {
        e.failed = true;
        return e;
    }
    // An empty load function marks the built-in JSON kind, which needs the entry itself in order
    // to publish the object before its references resolve.
    if (!loader->load) {
        LoadJson(e, request, name);
    } else {
        std::unique_ptr<Object> asset;
        World::SafeCall(nullptr, "asset loader", [&] { asset = loader->load(request); });
        // A null result is remembered as a failure, so the loader is not run again for this file
        // in this world.
        if (!asset) {
            e.failed = true;
            return e;
        }
        e.owned = std::move(asset);
        e.object = Ref<Object>(e.owned.get());
    }
    // A failed JSON load leaves object empty, and the cast of a null pointer then skips this
    // block. A name the loader has already set is kept.
    if (auto* a = dynamic_cast<Asset*>(e.object.get())) {
        if (a->name().empty()) a->SetName(name);
        a->SetResourcePath(path);
    }
    return e;
}

// Fills the entry from a JSON file: an object with a "type" key is a record owned by the entry,
// and anything else goes to the template builder, whose objects the world owns. Each failure sets
// failed and leaves object empty.
void ResourcesModule::LoadJson(Entry& e, const AssetRequest& request, const std::string& name) {
    Json doc;
    if (!ReadJsonFile(request.file, request.label, doc)) {
        e.failed = true;
        return;
    }
    if (doc.is_object() && doc.contains("type")) {
        FileLoadContext ctx(world_, request.label);
        std::unique_ptr<ScriptableObject> record = LoadScriptableObject(doc, ctx);
        if (record) {
            // Set before the references resolve, so a record may refer to itself.
            record->SetName(name);
            // Must come before the move below, which leaves record null.
            e.object = Ref<Object>(record.get());
            e.owned = std::move(record);
        }
        ctx.ResolvePending();
        // Checked after the references resolve, so that errors from that step also reject the
        // record.
        if (!ctx.ok() || !e.owned) {
            ctx.ReportErrors();
            e.object.reset();
            e.owned.reset();
            e.failed = true;
        }
        return;
    }
    // A template: objects of the asset scene (never woken, never found).
    ObjectFileBuilder builder(world_, request.label);
    GameObject* root = nullptr;
    e.building = true;
    world_.BeginBuild(kAssetScene);
    // Catching here lets control reach FinishBuild and clear building, so a failed template
    // neither leaves the world's build open nor looks like a cycle afterwards.
    try {
        root = builder.BuildEntry(doc, "$", nullptr, name);
    } catch (const std::exception& ex) {
        builder.Error("$", Str("building the template failed: ", ex.what()));
    }
    world_.FinishBuild(false);
    e.building = false;
    // Known before the references resolve, so a template may refer to itself.
    if (root) e.object = Ref<Object>(root);
    builder.ResolvePending();
    if (!builder.ok() || !root) {
        builder.ReportErrors();
        // The world owns these objects, so dropping the entry's reference would not remove them.
        // Roots that are already dead are skipped.
        for (GameObject* g : builder.roots())
            if (g->IsAlive()) world_.DestroyImmediate(g);
        e.object.reset();
        e.failed = true;
    }
}

// Returns the first asset at the path that the filter accepts. Each null return fills problem with
// the reason; on success problem is left alone.
Object* ResourcesModule::Find(const std::string& path, const AssetFilter& accept, const std::string& typeName,
                              std::string& problem) {
    if (!IsResourcePath(path)) {
        problem = Str("'", path, "' is not a resource path (relative, '/' between folders, no '..')");
        return nullptr;
    }
    // Walks from the newest entry back, so a later Provide for the same path hides an earlier one.
    // Entries whose asset has died are passed over.
    for (auto it = provided_.rbegin(); it != provided_.rend(); ++it)
        if (it->first == path && it->second && (!accept || accept(it->second.get()))) return it->second.get();
    const std::vector<std::string> files = Candidates(path);  // a copy: loading adds to the cache
    if (files.empty()) {
        problem = Str("no asset at '", path, "'");
        return nullptr;
    }
    std::string other;
    bool cycle = false;
    for (const std::string& rel : files) {
        Entry& e = LoadFile(rel);
        if (e.building) cycle = true;
        Object* o = e.object.get();
        if (!o) continue;
        // A rejected asset does not end the search. If level1.json and level1.csv both exist,
        // asking "Levels/level1" for a TextAsset loads the JSON first, rejects it and returns the
        // CSV.
        if (!accept || accept(o)) return o;
        if (other.empty()) other = DescribeObjectType(o);
    }
    // The most telling reason wins: an asset of another type, then a template inside itself, then
    // a load failure.
    if (!other.empty()) {
        problem = Str("'", path, "' is a ", other, ", not a ", typeName);
    } else if (cycle) {
        problem = Str("'", path, "' is still being built: templates may not contain themselves");
    } else {
        problem = Str("'", path, "' failed to load (", AssetLabel(files.front()), " has errors)");
    }
    return nullptr;
}

// Lists a folder's files in load order, without going into subfolders. The list is cached on first
// use, so its warnings appear once per folder and later changes on disk are not seen.
const std::vector<std::string>& ResourcesModule::FolderFiles(const std::string& folder) {
    auto cached = folders_.find(folder);
    if (cached != folders_.end()) return cached->second;
    std::vector<std::string>& out = folders_[folder];
    std::error_code ec;
    if (!fs::is_directory(AssetFile(folder), ec)) {
        Log::Warning(Str("Resources.LoadAll: no folder '", folder, "'"));
        return out;
    }
    // The folder's asset files by entry name (the file name without its kind's extension).
    std::vector<std::pair<std::string, std::string>> files;  // file name, entry name
    for (const auto& item : fs::directory_iterator(AssetFile(folder), ec)) {
        if (!item.is_regular_file()) continue;
        std::string fileName = item.path().filename().string();
        std::string ext;
        // Files no loader claims are left out silently, as is the manifest itself.
        if (fileName == kManifest || !LoaderFor(fileName, &ext)) continue;
        files.emplace_back(fileName, fileName.substr(0, fileName.size() - ext.size()));
    }
    // Directory iteration has no defined order, so sorting keeps the load order the same on every
    // machine.
    std::sort(files.begin(), files.end());
    const std::string manifestRel = folder + "/" + kManifest;
    const std::string manifestLabel = AssetLabel(manifestRel);
    Json manifest;
    bool listed = false;
    if (IsFile(manifestRel)) {
        if (ReadJsonFile(AssetFile(manifestRel), manifestLabel, manifest)) {
            // An empty list passes this test and counts as a manifest; each file in the folder is
            // then reported as not listed and added in file-name order.
            listed = manifest.is_array() && std::all_of(manifest.begin(), manifest.end(),
                                                        [](const Json& v) { return v.is_string(); });
            if (!listed)
                Log::Error(
                    Str(manifestLabel, ": $: expected a list of entry names; loading in file-name order"));
        }
    } else {
        Log::Warning(
            Str("Resources.LoadAll: '", folder, "' has no ", kManifest, "; loading in file-name order"));
    }
    if (!listed) {
        for (auto& [fileName, entry] : files) out.push_back(folder + "/" + fileName);
        return out;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < manifest.size(); ++i) {
        const std::string entry = manifest[i].get<std::string>();
        const std::string at = Str(manifestLabel, ": ", JsonIndexPath("$", i), ": ");
        if (!IsResourcePath(entry)) {
            Log::Error(Str(at, "'", entry, "' is not an entry name"));
            continue;
        }
        // The first mention fixes an entry's position; later ones are logged and skipped.
        if (!seen.insert(entry).second) {
            Log::Error(Str(at, "'", entry, "' is listed twice"));
            continue;
        }
        // One entry name can bring in several files, such as level1.json and level1.csv for
        // "level1", in the order Candidates gives them.
        const auto& found = Candidates(folder + "/" + entry);
        if (found.empty()) Log::Error(Str(at, "'", entry, "' is not in the folder"));
        out.insert(out.end(), found.begin(), found.end());
    }
    // Files missing from the manifest still load, after the listed ones and in file-name order.
    for (auto& [fileName, entry] : files) {
        if (seen.count(entry)) continue;
        Log::Warning(
            Str(manifestLabel, ": '", fileName, "' is not listed; it loads after the listed entries"));
        out.push_back(folder + "/" + fileName);
    }
    return out;
}

// Collects the accepted assets of one folder, files first and then those made in code. Files that
// failed or are still being built are skipped. A provided asset does not hide a file with the same
// path here, unlike in Find.
std::vector<Object*> ResourcesModule::LoadAll(const std::string& folder, const AssetFilter& accept) {
    std::vector<Object*> out;
    if (!IsResourcePath(folder)) {
        Log::Error(Str("Resources.LoadAll: '", folder, "' is not a folder's resource path"));
        return out;
    }
    std::error_code ec;
    const bool onDisk = fs::is_directory(AssetFile(folder), ec);
    // Matches direct children only: for the folder "CharacterSO", "CharacterSO/a" counts and
    // "CharacterSO/sub/a" does not, because of its second slash.
    const bool inCode = std::any_of(provided_.begin(), provided_.end(), [&](const auto& p) {
        return p.first.rfind(folder + "/", 0) == 0 &&
               p.first.find('/', folder.size() + 1) == std::string::npos;
    });
    // A folder that exists only in code skips the disk, which avoids a missing-folder warning; one
    // found in neither place goes through FolderFiles to get that warning.
    if (onDisk || !inCode) {
        const std::vector<std::string> files = FolderFiles(folder);
        for (const std::string& rel : files) {
            Object* o = LoadFile(rel).object.get();
            if (o && (!accept || accept(o))) out.push_back(o);
        }
    }
    for (const auto& [path, asset] : provided_) {
        if (path.rfind(folder + "/", 0) != 0 || path.find('/', folder.size() + 1) != std::string::npos)
            continue;
        if (asset && (!accept || accept(asset.get()))) out.push_back(asset.get());
    }
    return out;
}

// --- Resources ---------------------------------------------------------------------------------

static ResourcesModule* ModuleOf(World* world, const char* what) {
    ResourcesModule* m = world ? world->GetModule<ResourcesModule>() : nullptr;
    if (!m) Log::Error(Str(what, ": there is no world with resources"));
    return m;
}

// Failures go through Report, so asking for the same missing asset every frame logs one warning
// per world.
Object* Resources::Load(const std::string& path, const AssetFilter& accept, const std::string& typeName) {
    ResourcesModule* m = ModuleOf(World::Current(), "Resources.Load");
    if (!m) return nullptr;
    std::string problem;
    Object* o = m->Find(path, accept, typeName, problem);
    if (!o) m->Report("Resources.Load: " + problem);
    return o;
}

// Checks for a world first, since ModuleOf would log an error without one. Only the final failure
// message is dropped; errors logged while a file is being read still appear.
Object* Resources::TryLoad(const std::string& path, const AssetFilter& accept, const std::string& typeName) {
    World* world = World::Current();
    std::string problem;
    return world ? Find(*world, path, accept, typeName, problem) : nullptr;
}

std::vector<Object*> Resources::LoadAll(const std::string& folder, const AssetFilter& accept) {
    ResourcesModule* m = ModuleOf(World::Current(), "Resources.LoadAll");
    return m ? m->LoadAll(folder, accept) : std::vector<Object*>{};
}

Object* Resources::Find(World& world, const std::string& path, const AssetFilter& accept,
                        const std::string& typeName, std::string& problem) {
    ResourcesModule* m = ModuleOf(&world, "Resources");
    if (!m) {
        problem = "there is no world with resources";
        return nullptr;
    }
    return m->Find(path, accept, typeName, problem);
}

// Holds a reference without taking ownership. The entry stays in the list after the asset dies,
// and lookups then pass over it.
void Resources::Provide(const std::string& path, Object* asset) {
    ResourcesModule* m = ModuleOf(World::Current(), "Resources.Provide");
    if (!m || !asset) return;
    m->provided_.emplace_back(path, Ref<Object>(asset));
}

void Resources::RegisterLoader(const std::string& kind, const std::vector<std::string>& extensions,
                               AssetLoader loader) {
    auto& loaders = Loaders();
    // Takes the extensions away from whichever kinds hold them before handing them out.
    // Registering ".txt" for a new kind, for example, leaves TextAsset with ".csv".
    for (auto& l : loaders)
        std::erase_if(l.extensions, [&](const std::string& e) {
            return std::find(extensions.begin(), extensions.end(), e) != extensions.end();
        });
    for (auto& l : loaders) {
        // Registering a known kind again replaces its loader and its whole extension list, so old
        // extensions that are not repeated lose their loader.
        if (l.kind == kind) {
            l.extensions = extensions;
            l.load = std::move(loader);
            return;
        }
    }
    loaders.push_back(LoaderEntry{kind, extensions, std::move(loader)});
}

std::string Resources::ReadableName(const char* typeidName) {
    return ReadableTypeName(typeidName);
}

}  // namespace engine
