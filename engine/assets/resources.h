#pragma once
// Assets by resource path, relative to the asset folder and without the file's extension:
// Resources::Load<GameObject>("Prefabs/g_coin") reads assets/Prefabs/g_coin.json once per world
// and keeps the template for the world's lifetime; Resources::LoadAll<CharacterData>("CharacterSO")
// returns a folder's assets of that type in the order of the folder's manifest.json (a JSON list
// of entry names). A missing asset yields nullptr and a log line naming the path.
//
// Kinds of asset are chosen by file extension. Built in: ".json" (an object template, or a record
// {"type": ..., "fields": ...}: see scriptable_object.h) and ".txt" / ".csv" (TextAsset). Other
// areas add theirs from a static initialiser:
//
//   static const bool reg = (engine::Resources::RegisterLoader("Material", {".mat.json"},
//       [](const engine::AssetRequest& r) { return LoadMaterial(r); }), true);
//
// A loader returns the asset (nullptr after logging "<r.label>: <what is wrong>"); Asset
// subclasses get their name and resource path set by the resources.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class World;

struct AssetRequest {
    World& world;
    std::string path;   // the resource path asked for ("PlatformsTextures/Snow")
    std::string file;   // the file to read
    std::string label;  // the file as messages name it ("assets/PlatformsTextures/Snow.png")
};

using AssetLoader = std::function<std::unique_ptr<Object>(const AssetRequest&)>;
// Accepts (true) or rejects an asset of a path when several files share it.
using AssetFilter = std::function<bool(Object*)>;

class Resources {
public:
    template <typename T>
    static T* Load(const std::string& path) {
        return LoadAs<T>(path, false);
    }
    // Like Load, without the log line when there is no such asset: for code that asks whether an
    // optional asset exists ("is there a Levels/Level_7?").
    template <typename T>
    static T* TryLoad(const std::string& path) {
        return LoadAs<T>(path, true);
    }

    template <typename T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<Component, T>) {
            for (Object* o : LoadAll(folder, [](Object* x) {
                     auto* g = dynamic_cast<GameObject*>(x);
                     return g && g->GetComponent<T>();
                 }))
                out.push_back(static_cast<GameObject*>(o)->GetComponent<T>());
        } else {
            for (Object* o : LoadAll(folder, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; }))
                out.push_back(dynamic_cast<T*>(o));
        }
        return out;
    }

    // The first asset at the path that the filter accepts (any, without one).
    static Object* Load(const std::string& path, const AssetFilter& accept = {},
                        const std::string& typeName = "asset");
    static Object* TryLoad(const std::string& path, const AssetFilter& accept = {},
                           const std::string& typeName = "asset");
    // A folder's assets that the filter accepts, in manifest order (file-name order, with a
    // warning, when the folder has no manifest).
    static std::vector<Object*> LoadAll(const std::string& folder, const AssetFilter& accept = {});

    static void RegisterLoader(const std::string& kind, const std::vector<std::string>& extensions,
                               AssetLoader loader);

    // Tests and tools: an asset made in code (a template from World::CreateAssetObject, a record)
    // answers Load(path) before any file, and LoadAll of its folder lists it after the folder's
    // files, in the order provided. The current world keeps the entry while the asset lives;
    // the caller keeps ownership of assets that are not templates.
    static void Provide(const std::string& path, Object* asset);

    // For loaders and the scene loader: no log line; on failure problem says why.
    static Object* Find(World& world, const std::string& path, const AssetFilter& accept,
                        const std::string& typeName, std::string& problem);

private:
    template <typename T>
    static T* LoadAs(const std::string& path, bool quiet) {
        auto load = [quiet](const std::string& p, const AssetFilter& accept, const std::string& type) {
            return quiet ? TryLoad(p, accept, type) : Load(p, accept, type);
        };
        if constexpr (std::is_base_of_v<Component, T>) {
            // A component type asks for the template whose root carries it.
            auto* g = dynamic_cast<GameObject*>(load(
                path,
                [](Object* o) {
                    auto* x = dynamic_cast<GameObject*>(o);
                    return x && x->GetComponent<T>();
                },
                TypeName<T>()));
            return g ? g->GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(load(
                path, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, TypeName<T>()));
        }
    }
    template <typename T>
    static std::string TypeName() {
        return ReadableName(typeid(T).name());
    }
    static std::string ReadableName(const char* typeidName);
};

}  // namespace engine
