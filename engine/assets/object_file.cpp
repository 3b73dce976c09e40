/*
 * Builds game objects in a world from scene and template JSON. Each entry becomes either a new
 * object with components and children or a copy of a template with overrides, and lists recurse
 * through ListAt, EntryAt and BuildObject. The builder keeps one growing path string, a depth
 * counter and the list of parentless objects, which later serves to look up references. Most
 * mistakes are recorded and building goes on, so one load reports as many as it can. References
 * wait for ResolvePending, which must run after the objects are built and before ok is read.
 */
#include "engine/assets/object_file.h"

#include <filesystem>
#include <initializer_list>
#include <optional>

#include "engine/assets/asset_folder.h"
#include "engine/assets/json_file.h"
#include "engine/assets/project_names.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A resource path of a single part: "Demo" passes, while "Levels/Demo" and ".." do not, so the
// file looked up sits directly in the scenes folder.
bool IsSceneName(const std::string& name) {
    return IsResourcePath(name) && name.find('/') == std::string::npos;
}

std::string SceneFile(const std::string& name) {
    return "scenes/" + name + ".json";
}

bool Allowed(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

bool SceneFileExists(const std::string& name) {
    // The name is checked first, so a malformed one never reaches the file system.
    return IsSceneName(name) && std::filesystem::is_regular_file(AssetFile(SceneFile(name)));
}

bool LoadSceneFile(World& world, const std::string& name) {
    if (!IsSceneName(name)) {
        Log::Error(Str("LoadScene: '", name, "' is not a scene name"));
        return false;
    }
    const std::string rel = SceneFile(name);
    const std::string label = AssetLabel(rel);
    Json doc;
    if (!ReadJsonFile(AssetFile(rel), label, doc)) return false;
    ObjectFileBuilder builder(world, label);
    if (!doc.is_object()) {
        builder.Error("$", "expected a scene {\"objects\": [...]}, found " + JsonTypeName(doc));
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") builder.Error(JsonKeyPath("$", it.key()), "unknown key of a scene");
        if (!doc.contains("objects")) {
            builder.Error("$", "a scene needs an \"objects\" list");
        } else {
            builder.BuildList(doc["objects"], "$.objects", nullptr);
        }
    }
    // Runs even after build errors, so that broken references are reported in the same load. It
    // cannot run earlier, because a reference may name an object that stands later in the file.
    builder.ResolvePending();
    if (!builder.ok()) {
        // The world discards whatever was built.
        builder.ReportErrors();
        return false;
    }
    return true;
}

// The path and depth start afresh here and in BuildEntry, so one builder can be used for several
// lists or entries. The recursion below goes through ListAt and EntryAt, which keep both running.
void ObjectFileBuilder::BuildList(const Json& list, const std::string& path, Transform* parent) {
    path_ = path;
    depth_ = 0;
    ListAt(list, parent);
}

GameObject* ObjectFileBuilder::BuildEntry(const Json& entry, const std::string& path, Transform* parent,
                                          const std::string& defaultName) {
    path_ = path;
    depth_ = 0;
    return EntryAt(entry, parent, defaultName);
}

void ObjectFileBuilder::ListAt(const Json& list, Transform* parent) {
    if (!list.is_array()) {
        Error(path_, "expected a list of objects, found " + JsonTypeName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // Adds "[i]" to path_ for this element and removes it at the end of the iteration, even
        // though EntryAt changes the same string meanwhile.
        JsonPathStep step(path_, i);
        EntryAt(list[i], parent, {});
    }
}

GameObject* ObjectFileBuilder::EntryAt(const Json& entry, Transform* parent, const std::string& defaultName) {
    // path_ grows and shrinks back as the children are built; at each use here it is this entry's.
    const std::string& path = path_;
    if (!entry.is_object()) {
        Error(path, "expected an object, found " + JsonTypeName(entry));
        return nullptr;
    }
    // The "template" key alone chooses the kind of entry, so an entry with both "template" and
    // "components" is an instance, and "components" is reported as an unknown key.
    GameObject* go = entry.contains("template") ? BuildInstance(entry, path, parent, defaultName)
                                                : BuildObject(entry, path, parent, defaultName);
    // Only objects without a parent are recorded. FindObjectByPath starts from these and reaches
    // the others through their transforms.
    if (go && !parent) roots_.push_back(go);
    return go;
}

// Leaves name untouched when the key is absent or not a string, so callers put their default in it
// first and may ignore the result.
bool ObjectFileBuilder::ReadName(const Json& entry, const std::string& path, std::string& name) {
    if (!entry.contains("name")) return false;
    const Json& v = entry["name"];
    if (!v.is_string()) {
        Error(JsonKeyPath(path, "name"), "expected a string, found " + JsonTypeName(v));
        return false;
    }
    name = v.get<std::string>();
    return true;
}

GameObject* ObjectFileBuilder::BuildObject(const Json& entry, const std::string& path, Transform* parent,
                                           const std::string& defaultName) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // An unknown key is recorded but does not stop the object from being built, so errors
        // further down are found too.
        if (!Allowed(it.key(), {"name", "tag", "layer", "active", "transform", "components", "children"}))
            Error(JsonKeyPath(path, it.key()), "unknown key of an object");
    }
    std::string name = defaultName.empty() ? std::string("GameObject") : defaultName;
    ReadName(entry, path, name);
    GameObject* go = world().CreateObject(name);
    if (parent) go->transform()->SetParent(parent, false);
    ApplyTagAndLayer(go, entry, path);
    // The false marks a new object, whose transform may still be changed to another type. This
    // comes before the children, which attach to whatever transform the object then has.
    if (entry.contains("transform"))
        ApplyTransform(go, entry["transform"], JsonKeyPath(path, "transform"), false);
    if (entry.contains("components")) {
        const Json& list = entry["components"];
        const std::string listPath = JsonKeyPath(path, "components");
        if (!list.is_array()) {
            Error(listPath, "expected a list of components, found " + JsonTypeName(list));
        } else {
            for (size_t i = 0; i < list.size(); ++i)
                AddComponentFrom(go, list[i], JsonIndexPath(listPath, i));
        }
    }
    if (entry.contains("children")) {
        // Extends path_, which the path parameter refers to when called from EntryAt. The step
        // must therefore end with this block, before ApplyActive uses path again for this entry.
        JsonPathStep step(path_, "children");
        const Json& children = entry["children"];
        // Top-level entries have depth 0, so with a limit of 3 the levels 0, 1 and 2 are built,
        // and children under level 2 are refused because 2 + 1 >= 3. This bounds the recursion. An
        // empty list passes harmlessly, and a value that is not a list goes on to ListAt for its
        // own message.
        if (depth_ + 1 >= kMaxObjectDepth && children.is_array() && !children.empty()) {
            Error(path_, Str("objects nest deeper than ", kMaxObjectDepth, " levels"));
        } else {
            ++depth_;
            // The transform is fetched here rather than kept from above, since ApplyTransform may
            // have replaced it.
            ListAt(children, go->transform());
            --depth_;
        }
    }
    // Comes last, when the components, their plain field values and the children are in place;
    // references to objects and assets are still pending at this point.
    ApplyActive(go, entry, path);
    return go;
}

GameObject* ObjectFileBuilder::BuildInstance(const Json& entry, const std::string& path, Transform* parent,
                                             const std::string& defaultName) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // Instances take no "components" or "children"; changes to what the template holds go
        // through "overrides".
        if (!Allowed(it.key(), {"template", "name", "tag", "layer", "active", "transform", "overrides"}))
            Error(JsonKeyPath(path, it.key()), "unknown key of a template instance");
    }
    const Json& t = entry["template"];
    const std::string templatePath = JsonKeyPath(path, "template");
    if (!t.is_string()) {
        Error(templatePath, "expected a template's resource path, found " + JsonTypeName(t));
        return nullptr;
    }
    std::string problem;
    // The callback accepts game objects only, so an asset of another kind at that path is not
    // taken as a template. A null result leaves the reason in problem.
    auto* original = dynamic_cast<GameObject*>(Resources::Find(
        world(), t.get<std::string>(), [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; },
        "template", problem));
    if (!original) {
        Error(templatePath, problem);
        return nullptr;
    }
    // The changes below are made on the copy, so the original stays as it is for other instances.
    GameObject* go = world().Instantiate(original, parent, false);
    if (!go) {
        Error(templatePath, "the template could not be copied");
        return nullptr;
    }
    // The name falls back in steps: the entry's own, then the caller's default, then the
    // template's. SetName runs in each case, so the result does not depend on how Instantiate
    // names a copy.
    std::string name = defaultName.empty() ? original->name() : defaultName;
    ReadName(entry, path, name);
    go->SetName(name);
    ApplyTagAndLayer(go, entry, path);
    // The true marks an instance, which must keep the transform type of its template.
    if (entry.contains("transform"))
        ApplyTransform(go, entry["transform"], JsonKeyPath(path, "transform"), true);
    if (entry.contains("overrides")) ApplyOverrides(go, entry["overrides"], JsonKeyPath(path, "overrides"));
    ApplyActive(go, entry, path);
    return go;
}

// Shared by new objects and instances. A value that is missing or refused leaves the tag or layer
// the object already has, which for an instance comes from the template.
void ObjectFileBuilder::ApplyTagAndLayer(GameObject* go, const Json& entry, const std::string& path) {
    if (entry.contains("tag")) {
        const Json& v = entry["tag"];
        if (!v.is_string()) {
            Error(JsonKeyPath(path, "tag"), "expected a string, found " + JsonTypeName(v));
        } else if (!ProjectNames::IsTag(v.get<std::string>())) {
            Error(JsonKeyPath(path, "tag"),
                  Str("'", v.get<std::string>(), "' is not a tag (settings/project.json)"));
        } else {
            go->SetTag(v.get<std::string>());
        }
    }
    if (entry.contains("layer")) {
        const Json& v = entry["layer"];
        const std::string layerPath = JsonKeyPath(path, "layer");
        if (v.is_number()) {
            // The number is read into a wide type so that Layer::From can judge it before any
            // narrowing. A number that cannot be converted leaves layer empty and gets the same
            // range message as one that From refuses.
            long long n = -1;
            std::string problem;
            std::optional<Layer> layer;
            if (JsonToNumber(v, n, problem)) layer = Layer::From(n);
            if (!layer) {
                Error(layerPath, Str("layer ", v.dump(), " is out of range (0 to ", Layer::kCount - 1, ")"));
            } else {
                go->SetLayer(*layer);
            }
        } else if (v.is_string()) {
            // A negative result means that no layer has this name.
            int layer = ProjectNames::NameToLayer(v.get<std::string>());
            if (layer < 0) {
                Error(layerPath,
                      Str("no layer is named '", v.get<std::string>(), "' (settings/project.json)"));
            } else {
                go->SetLayer(layer);
            }
        } else {
            Error(layerPath, "expected a layer number or name, found " + JsonTypeName(v));
        }
    }
}

void ObjectFileBuilder::ApplyActive(GameObject* go, const Json& entry, const std::string& path) {
    if (!entry.contains("active")) return;
    bool active = true;
    // The state is set only if the value loads, so a bad "active" leaves the object as it was.
    if (FieldTraits<bool>::Load(active, entry["active"], *this, JsonKeyPath(path, "active")))
        go->SetActive(active);
}

// Sets the position, rotation and scale in local terms and treats the remaining keys as fields of
// the transform's registered type. The instance flag forbids changing that type. Keys that are
// absent leave their values alone, so an instance giving only "position" keeps the template's
// rotation and scale.
void ObjectFileBuilder::ApplyTransform(GameObject* go, const Json& t, const std::string& path,
                                       bool instance) {
    if (!t.is_object()) {
        Error(path, "expected a transform {\"position\": [x, y, z], ...}, found " + JsonTypeName(t));
        return;
    }
    const TypeInfo* info = go->transform()->typeInfo();
    if (t.contains("type")) {
        const Json& v = t["type"];
        const std::string typePath = JsonKeyPath(path, "type");
        if (!v.is_string()) {
            Error(typePath, "expected a transform type name, found " + JsonTypeName(v));
            return;
        }
        const std::string typeName = v.get<std::string>();
        // Naming the type the transform already has is no change, so it is allowed on an instance
        // as well.
        if (!info || info->name != typeName) {
            if (instance) {
                Error(typePath, Str("an instance keeps its template's transform (",
                                    info ? info->name : std::string("Transform"), ")"));
                return;
            }
            const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
            // An unknown name and a type without a factory both end with made empty and share one
            // message.
            std::unique_ptr<Component> made = wanted && wanted->factory ? wanted->factory() : nullptr;
            if (!made) {
                Error(typePath, Str("unknown transform type '", typeName, "'"));
                return;
            }
            // Checked before the component is handed over, so a wrong type is dropped with made
            // and the object stays unchanged.
            if (!dynamic_cast<Transform*>(made.get())) {
                Error(typePath, Str("'", typeName, "' is not a transform type"));
                return;
            }
            go->AddComponent(std::move(made));  // replaces the plain transform, keeping the hierarchy
            info = wanted;
        }
    }
    // Must be read after the possible swap above, because a pointer taken before it would refer to
    // the replaced transform.
    Transform* tr = go->transform();
    Json extras = Json::object();
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& key = it.key();
        const std::string keyPath = JsonKeyPath(path, key);
        if (key == "type") continue;
        if (key == "position") {
            Vector3 p;
            if (FieldTraits<Vector3>::Load(p, it.value(), *this, keyPath)) tr->SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            if (FieldTraits<Quaternion>::Load(q, it.value(), *this, keyPath)) tr->SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            if (FieldTraits<Vector3>::Load(s, it.value(), *this, keyPath)) tr->SetLocalScale(s);
        } else {
            // Set aside for LoadComponentFields, which also reports the keys that match no
            // registered field.
            extras[key] = it.value();
        }
    }
    if (extras.empty()) return;
    // Matters only when there are extra keys: an unregistered transform type can still take
    // position, rotation and scale.
    if (!info) {
        Error(path, "the transform's type is not registered");
        return;
    }
    LoadComponentFields(*tr, *info, extras, *this, path);
}

// Checks the entry, makes the component through its type's factory, and attaches it before loading
// its fields. Each early return leaves the object without this component but records the reason.
void ObjectFileBuilder::AddComponentFrom(GameObject* go, const Json& c, const std::string& path) {
    if (!c.is_object()) {
        Error(path, "expected a component {\"type\": ..., \"fields\": {...}}, found " + JsonTypeName(c));
        return;
    }
    for (auto it = c.begin(); it != c.end(); ++it)
        if (!Allowed(it.key(), {"type", "enabled", "fields"}))
            Error(JsonKeyPath(path, it.key()), "unknown key of a component");
    if (!c.contains("type")) {
        Error(path, "a component needs a \"type\"");
        return;
    }
    const Json& type = c["type"];
    const std::string typePath = JsonKeyPath(path, "type");
    if (!type.is_string()) {
        Error(typePath, "expected a component type name, found " + JsonTypeName(type));
        return;
    }
    const std::string typeName = type.get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        Error(typePath, Str("unknown component type '", typeName, "'"));
        return;
    }
    // Tested before the factory so that a registered type that is not a component gets its own
    // message instead of being called abstract.
    if (!info->toOwner) {
        Error(typePath, Str("'", typeName, "' is not a component type"));
        return;
    }
    if (!info->factory) {
        Error(typePath, Str("component type '", typeName, "' is abstract"));
        return;
    }
    std::unique_ptr<Component> made = info->factory();
    // A transform has its own key in an object entry, so one listed among the components is
    // refused, and made destroys it on return.
    if (dynamic_cast<Transform*>(made.get())) {
        Error(typePath,
              Str("'", typeName, "' is a transform: write \"transform\": {\"type\": \"", typeName, "\"}"));
        return;
    }
    if (c.contains("enabled")) {
        bool enabled = true;
        // Set before AddComponent, so the component joins the object already enabled or disabled
        // as the file says.
        if (FieldTraits<bool>::Load(enabled, c["enabled"], *this, JsonKeyPath(path, "enabled")))
            made->SetEnabled(enabled);
    }
    // Ownership moves to the object and made is empty afterwards, so the fields are loaded through
    // the returned pointer.
    Component* added = go->AddComponent(std::move(made));
    if (c.contains("fields"))
        LoadComponentFields(*added, *info, c["fields"], *this, JsonKeyPath(path, "fields"));
}

// Walks three levels: the object's path below the instance, a component type name, and the values
// to change. A bad path or type skips just that part, and the rest is still applied.
void ObjectFileBuilder::ApplyOverrides(GameObject* root, const Json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        Error(path, "expected {\"Child/Path\": {\"TypeName\": {\"field\": value}}}, found " +
                        JsonTypeName(overrides));
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& childPath = it.key();
        const std::string targetPath = JsonKeyPath(path, childPath);
        // An empty path stands for the instance's root; others are searched from the root's
        // transform, so they leave out the root's own name.
        GameObject* target = root;
        if (!childPath.empty()) {
            Transform* t = root->transform()->Find(childPath);
            if (!t) {
                Error(targetPath, Str("the template has no object '", childPath, "'"));
                continue;
            }
            target = t->gameObject();
        }
        const Json& byType = it.value();
        if (!byType.is_object()) {
            Error(targetPath, "expected {\"TypeName\": {\"field\": value}}, found " + JsonTypeName(byType));
            continue;
        }
        for (auto ct = byType.begin(); ct != byType.end(); ++ct) {
            const std::string& typeName = ct.key();
            const std::string typePath = JsonKeyPath(targetPath, typeName);
            // The exact type first, then the first component derived from it.
            Component* found = nullptr;
            for (int pass = 0; pass < 2 && !found; ++pass) {
                for (auto& c : target->components()) {
                    const TypeInfo* info = c->typeInfo();
                    if (!info || c->destroyRequested()) continue;
                    // If a component derived from T stands before a plain T, an override for "T"
                    // still reaches the plain one: pass 0 compares exact names, and pass 1 accepts
                    // derived types only when pass 0 found nothing. Of several equal matches the
                    // first is taken.
                    if (pass == 0 ? info->name == typeName : info->IsA(typeName)) {
                        found = c.get();
                        break;
                    }
                }
            }
            if (!found) {
                Error(typePath, Str("'", childPath.empty() ? root->name() : childPath, "' has no ", typeName,
                                    " component"));
                continue;
            }
            // The transform takes the "position", "rotation" and "scale" keys, which
            // LoadComponentFields does not treat specially. The true keeps an override from
            // changing its type.
            if (found == target->transform()) {
                ApplyTransform(target, ct.value(), typePath, true);
            } else {
                // Uses the type of the component found, not the name written in the file, so an
                // override under a base type name can also set fields of the derived type.
                LoadComponentFields(*found, *found->typeInfo(), ct.value(), *this, typePath);
            }
        }
    }
}

// The first part names a top-level object and the rest is searched below it: "Root/A/B" looks for
// "A/B" under "Root". Without a slash the whole path is the name.
GameObject* ObjectFileBuilder::FindObjectByPath(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (!root->IsAlive() || root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // If this root has no such child the loop goes on, so a later root of the same name can
        // still match; for a bare name the first live root wins.
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
