#pragma once
// GameObject: name, tag, layer, own active flag, active-in-hierarchy, scene, transform,
// components. Game objects are owned by the world; keep them across frames through Ref<>.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layer.h"
#include "engine/core/math.h"
#include "engine/core/method_arg.h"
#include "engine/core/transform.h"

namespace engine {

using SceneId = int;
constexpr SceneId kPersistentScene = 0;
constexpr SceneId kAssetScene = -1;  // loaded templates: never updated, found or unloaded

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Object {
public:
    // Creates an active object with a Transform in the active scene (Awake-ready).
    static GameObject* Create(const std::string& name = "New Game Object");
    // Active objects only (rule 6).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;

    std::string GetName() const override { return name_; }
    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_.value(); }
    // A number outside 0 to 31 is a logged error and the object keeps its layer.
    void SetLayer(long long layer);
    void SetLayer(Layer layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable at once for every component whose state changes.
    void SetActive(bool on);

    Transform* transform() const { return transform_; }
    SceneId scene() const { return scene_; }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* p = ComponentAs<T>(c.get()); p && !c->destroyRequested_) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (T* p = ComponentAs<T>(c.get()); p && !c->destroyRequested_) out.push_back(p);
        return out;
    }
    // Appends the components GetComponents<T> would return.
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (T* p = ComponentAs<T>(c.get()); p && !c->destroyRequested_) out.push_back(p);
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* p = GetComponent<T>()) return p;
        for (Transform* child : transform_->children()) {
            if (T* p = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (!includeInactive && !t->gameObject()->activeInHierarchy()) continue;
            if (T* p = t->gameObject()->GetComponent<T>()) return p;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (!includeInactive && !t->gameObject()->activeInHierarchy()) continue;
            t->gameObject()->AppendComponents(out);
        }
        return out;
    }

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <typename T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        raw->hooks_ = HookMaskOf<T>();
        Attach(std::move(c));
        return raw;
    }
    // By registered type name; nullptr (logged) for an unknown type.
    Component* AddComponent(const std::string& typeName);
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // All components, the Transform first. Includes components waiting for their destroy.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component of this object that has it.
    void SendMessage(const std::string& method, const MethodArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(const std::string& method, const MethodArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(const std::string& method, const MethodArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Transform;
    GameObject();
    Component* Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

    std::string name_;
    std::string tag_ = "Untagged";
    Layer layer_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false;    // its destroy has begun: a nested destroy is ignored
    bool awakePending_ = false;  // built by a loader; Awake waits until the whole file exists
    SceneId scene_ = kPersistentScene;
    size_t slot_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
