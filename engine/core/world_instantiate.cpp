// Instantiate: copying an object with its children and registered fields.
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

// --- instantiate --------------------------------------------------------------------------------

namespace {

// Maps each source object and component to its copy for one Instantiate call. It is complete only
// when the whole hierarchy has been walked.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
};

// Copies structure depth first and leaves registered fields to the caller. They have to wait
// because a field may refer to a sibling that is cloned later; pairs remembers which components
// still need them.
void CloneHierarchy(World& w, const GameObject* src, GameObject* dst, CloneMap& m,
                    std::vector<std::pair<const Component*, Component*>>& pairs) {
    m.map[src] = dst;
    dst->SetName(src->name());
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    const Transform* st = src->transform();
    bool first = true;
    for (auto& c : src->components()) {
        if (c->destroyRequested()) continue;
        Component* copy = nullptr;
        // The first live component is taken to be the transform, which the static_cast below
        // relies on. CreateObject has already attached a plain Transform, so only a derived type
        // goes through its factory.
        if (first) {
            first = false;
            if (typeid(*c) != typeid(Transform)) {
                const TypeInfo* info = c->typeInfo();
                if (info && info->factory) copy = dst->AddComponent(info->factory());
            }
            if (!copy) copy = dst->transform();
            Transform* dt = static_cast<Transform*>(copy);
            dt->SetLocalPosition(st->localPosition());
            dt->SetLocalRotation(st->localRotation());
            dt->SetLocalScale(st->localScale());
        } else {
            const TypeInfo* info = c->typeInfo();
            if (!info || !info->factory) {
                Log::Error(Str("Instantiate: component ", c->TypeName(), " on '", src->name(),
                               "' is not registered and is not copied"));
                continue;
            }
            auto fresh = info->factory();
            // Carried over before waking, so a disabled component's copy gets Awake but no
            // OnEnable.
            fresh->SetEnabled(c->enabled());
            copy = dst->AddComponent(std::move(fresh));
        }
        m.map[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : st->children()) {
        if (child->gameObject()->destroyRequested()) continue;
        GameObject* cd = w.CreateObject(child->gameObject()->name());
        cd->transform()->SetParent(dst->transform(), false);
        CloneHierarchy(w, child->gameObject(), cd, m, pairs);
        // Raises no callbacks: the copy still has its awake pending, and OnActiveChanged skips
        // such objects.
        if (!child->gameObject()->activeSelf()) cd->SetActive(false);
    }
}

}  // namespace

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    Vector3 p = original->transform()->localPosition();
    Quaternion q = original->transform()->localRotation();
    // Keeps the local pose: local (1,0,0) under an unrotated, unscaled parent at (5,0,0) ends at
    // world (6,0,0).
    if (parent && !keepWorld) {
        GameObject* g = Instantiate(original, Vector3{}, Quaternion{}, parent);
        if (g) {
            g->transform()->SetLocalPosition(p);
            g->transform()->SetLocalRotation(q);
        }
        return g;
    }
    // Only position and rotation are kept in world space. Local scale is copied as it is, so a
    // copy of scale 1 under a parent of scale 2 appears twice as large.
    return Instantiate(original, original->transform()->position(), original->transform()->rotation(),
                       parent);
}

GameObject* World::Instantiate(const GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    // Build everything first, copy fields, then wake: Awake sees a complete copy.
    // A copy made while a file is being built belongs to that build (a scene, or the templates).
    const bool buildingAssets = building() && buildStack_.back() == kAssetScene;
    SceneId target =
        parent ? parent->gameObject()->scene() : (building() ? buildStack_.back() : activeScene_);
    // Outside a template build, a copy parented to a template object would land among the
    // templates and never wake, so it goes to the active scene.
    if (target == kAssetScene && !buildingAssets) target = activeScene_;
    BeginBuild(target);
    GameObject* root = CreateObject(original->name() + "(Clone)");
    CloneMap m;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CloneHierarchy(*this, original, root, m, pairs);
    // CloneHierarchy has overwritten the root's name with the original's, so the suffix is put
    // back.
    root->SetName(original->name() + "(Clone)");
    // References inside the copied hierarchy move to the copies; anything else, null included,
    // passes through unchanged.
    Remap remap = [&m](Object* o) -> Object* {
        auto it = m.map.find(o);
        return it == m.map.end() ? o : it->second;
    };
    for (auto& [src, dst] : pairs) {
        const TypeInfo* info = src->typeInfo();
        if (!info) continue;
        info->ForEachField([&](const TypeInfo& owner, const FieldInfo& f) {
            if (!owner.toOwner) return;
            f.copy(owner.toOwner(dst), owner.toOwner(const_cast<Component*>(src)), remap);
        });
    }
    // Parented first, so that the world pose set next is resolved against the new parent.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
    if (!original->activeSelf()) root->SetActive(false);
    // Inside an outer build this only hands the new objects over, and they wake when the outermost
    // build finishes.
    FinishBuild(true);
    return root;
}

// Needs a current world, since World::Get throws without one.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
    return World::Get().Instantiate(original, parent, keepWorld);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::Get().Instantiate(original, position, rotation, parent);
}

}  // namespace engine
