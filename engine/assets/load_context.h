#pragma once
// The loader side of LoadContext: errors collected as "<file>: <JSON path>: <message>", and
// references resolved once the whole file is built: {"ref": "Root/Child"} (optionally with
// "component": "TypeName") to an object of the same file, {"asset": "Prefabs/g_coin"} to an asset.
// Asset kinds that read JSON (materials, records ...) use it for their fields too.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/type_registry.h"

namespace engine {

class World;
class GameObject;
class Component;

class FileLoadContext : public LoadContext {
public:
    FileLoadContext(World& world, std::string label);

    void Error(const std::string& path, const std::string& message) override;
    void ResolveObject(const Json& value, const std::string& path, const std::string& expected,
                       std::function<bool(Object*)> assign) override;

    // Resolves every reference read so far; call when all the file's objects exist.
    void ResolvePending();
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // Logs every error (one line each; a very long list ends with a count of the rest).
    void ReportErrors() const;

    World& world() const { return world_; }
    const std::string& label() const { return label_; }

protected:
    // The object at a path of this file; files without objects (records, materials) have none.
    virtual bool HasObjects() const { return false; }
    virtual GameObject* FindObjectByPath(const std::string& path) const { return nullptr; }

private:
    struct Pending {
        bool asset = false;
        std::string target;     // object path or resource path
        std::string component;  // optional component type name
        std::string path;
        std::string expected;
        std::function<bool(Object*)> assign;
    };
    void ResolveRef(const Pending& p);
    void ResolveAsset(const Pending& p);

    World& world_;
    std::string label_;
    std::vector<std::string> errors_;
    std::vector<Pending> pending_;
};

// Loads the members of a JSON object into the registered fields of a type and its bases;
// ownerFor gives the object as the type that registered the field. Unknown members are errors.
bool LoadTypeFields(const TypeInfo& info, const std::function<void*(const TypeInfo& owner)>& ownerFor,
                    const Json& fields, LoadContext& ctx, const std::string& path);
bool LoadComponentFields(Component& component, const TypeInfo& info, const Json& fields, LoadContext& ctx,
                         const std::string& path);

// "N6engine9TransformE" (a typeid name) -> "Transform"; the engine's namespace is left out.
std::string ReadableTypeName(const std::string& typeidName);
// The registered or C++ type of an object, for messages.
std::string DescribeObjectType(const Object* object);

}  // namespace engine
