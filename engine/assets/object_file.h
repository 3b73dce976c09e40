#pragma once
// Scene and template files (the format is described in README.md). A scene file is
// {"objects": [...]} at assets/scenes/<Name>.json; a template file is one object (or one
// template instance) at its resource path, assets/Prefabs/g_coin.json.

#include <string>
#include <vector>

#include "engine/assets/load_context.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Scene files, for World::SetSceneFileLoader: the loader builds into the world's current build
// and returns false (every error logged, with the file and the JSON path) for a bad file.
bool SceneFileExists(const std::string& name);
bool LoadSceneFile(World& world, const std::string& name);

// How deep objects may nest in one file (the root is level 1).
constexpr int kMaxObjectDepth = 256;

// Builds the objects of one file. References in field values resolve against the file's root
// objects once ResolvePending runs.
class ObjectFileBuilder : public FileLoadContext {
public:
    ObjectFileBuilder(World& world, std::string label) : FileLoadContext(world, std::move(label)) {}

    // One entry of an object list: an object, or an instance of a template ({"template": ...}).
    // defaultName names an object (or instance) whose entry has no "name".
    GameObject* BuildEntry(const Json& entry, const std::string& path, Transform* parent,
                           const std::string& defaultName = {});
    void BuildList(const Json& list, const std::string& path, Transform* parent);
    // The file's root objects, in file order.
    const std::vector<GameObject*>& roots() const { return roots_; }

protected:
    bool HasObjects() const override { return true; }
    GameObject* FindObjectByPath(const std::string& path) const override;

private:
    // The recursive builders; they read the JSON path of the value at hand from path_.
    void ListAt(const Json& list, Transform* parent);
    GameObject* EntryAt(const Json& entry, Transform* parent, const std::string& defaultName);
    GameObject* BuildObject(const Json& entry, const std::string& path, Transform* parent,
                            const std::string& defaultName);
    GameObject* BuildInstance(const Json& entry, const std::string& path, Transform* parent,
                              const std::string& defaultName);
    bool ReadName(const Json& entry, const std::string& path, std::string& name);
    void ApplyTagAndLayer(GameObject* go, const Json& entry, const std::string& path);
    void ApplyActive(GameObject* go, const Json& entry, const std::string& path);
    void ApplyTransform(GameObject* go, const Json& t, const std::string& path, bool instance);
    void AddComponentFrom(GameObject* go, const Json& c, const std::string& path);
    void ApplyOverrides(GameObject* root, const Json& overrides, const std::string& path);

    std::vector<GameObject*> roots_;
    std::string path_;
    int depth_ = 0;  // levels of children above the entry being built
};

}  // namespace engine
