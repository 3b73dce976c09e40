/*
 * Handles component attachment, active state, tag lookup and messages sent by method name, leaving
 * creation and lookup by name to the World. activeInHierarchy_ caches the object's own flag
 * combined with its parent's, and SetActive refreshes it for the whole subtree before the World is
 * told. Attach likewise finishes its own bookkeeping before calling OnAttached. Message handlers
 * may destroy objects, so dispatch holds Refs and tests them again before each use.
 */
#include "engine/core/game_object.h"

#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

// The parameter is wider than int so that the range check sees the caller's real number;
// 4294967296, for instance, would typically narrow to layer 0 in an int.
void GameObject::SetLayer(long long layer) {
    if (std::optional<Layer> l = Layer::From(layer)) {
        layer_ = *l;
        return;
    }
    Log::Error(Str("SetLayer: ", layer, " is not a layer (0 to ", Layer::kCount - 1, "); '", name_,
                   "' stays on layer ", layer_.value()));
}

GameObject* GameObject::Create(const std::string& name) {
    return World::Get().CreateObject(name);
}

GameObject* GameObject::Find(const std::string& name) {
    return World::Get().Find(name);
}

// Returns the first match in the order of the World's list, passing over null entries, inactive
// objects and those waiting to be destroyed.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto& o : World::Get().objects())
        if (o && !o->destroyRequested_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto& o : World::Get().objects())
        if (o && !o->destroyRequested_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// Takes ownership of c and returns a raw pointer that the component list keeps alive.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    if (raw->hooks_ == Component::kHooksUnknown) {
        // Made by a factory or handed over: the registry knows the hooks of an exact registered type.
        const TypeInfo* info = raw->typeInfo();
        // The registry's hooks are used only if the registered type is exactly the object's
        // dynamic type. A derived class that reports its base's info could have hooks the base
        // lacks, so it gets kAllHooks.
        raw->hooks_ = info && info->type == std::type_index(typeid(*raw)) ? info->hooks : kAllHooks;
    }
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // A second transform (a rect transform) replaces the first, keeping the hierarchy.
        if (transform_) {
            Transform* old = transform_;
            t->parent_ = old->parent_;
            t->children_ = old->children_;
            t->localPosition_ = old->localPosition_;
            t->localRotation_ = old->localRotation_;
            t->localScale_ = old->localScale_;
            for (Transform* ch : t->children_) ch->parent_ = t;
            if (t->parent_) {
                // The new transform takes the old one's place in the parent's list, which
                // preserves sibling order.
                for (auto& s : t->parent_->children_)
                    if (s == old) s = t;
            }
            old->HandOverWatches(t);
            old->parent_ = nullptr;
            old->children_.clear();
            old->MarkDead();
            for (auto& slot : components_) {
                if (slot.get() == old) {
                    // The old transform is held in dead until this scope ends, so it still exists
                    // while OnAttached runs. Reusing its slot keeps the transform at the same
                    // position in the component list.
                    auto dead = std::move(slot);
                    slot = std::move(c);
                    transform_ = t;
                    if (World::Current()) World::Current()->OnAttached(this, t);
                    return raw;
                }
            }
        }
        transform_ = t;
        // A first transform goes to the front even if other components are already attached, since
        // components() promises it comes first.
        components_.insert(components_.begin(), std::move(c));
    } else {
        components_.push_back(std::move(c));
    }
    if (World::Current()) World::Current()->OnAttached(this, raw);
    return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info || !info->factory) {
        Log::Error(Str("AddComponent: unknown component type '", typeName, "' on '", name_, "'"));
        return nullptr;
    }
    return Attach(info->factory());
}

// Recomputes the cached flag from the top down and appends each object whose value changed,
// parents before children. A child with its own flag off stays inactive when the parent is
// switched on, and is not listed. Needs transform_ to be set.
void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (Transform* c : transform_->children()) c->gameObject()->UpdateActiveInHierarchy(now, changed);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parentActive, changed);
    // Under an inactive parent only activeSelf_ changes, the list stays empty and the World is not
    // notified.
    if (!changed.empty() && World::Current()) World::Current()->OnActiveChanged(changed, on);
}

static bool CallOn(GameObject* go, const std::string& method, const MethodArg& arg) {
    bool any = false;
    // A snapshot: components added by a handler are not called in this dispatch, removed ones
    // are skipped.
    std::vector<Ref<Component>> list;
    list.reserve(go->components().size());
    for (auto& c : go->components()) list.emplace_back(c.get());
    Ref<GameObject> self(go);
    for (auto& r : list) {
        if (!r || r->destroyRequested()) continue;
        Component* c = r.get();
        const TypeInfo* info = c->typeInfo();
        const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
        if (!m) continue;
        // Set before the call, so a method that rejects its argument still counts as a receiver
        // and logs only its own error.
        any = true;
        World::SafeCall(c, method.c_str(), [&] {
            std::string err;
            if (!m->call(*c, arg, err))
                Log::Error(Str("SendMessage ", method, " on '", go->name(), "': ", err));
        });
        // A handler may have destroyed the object, in which case the remaining components are not
        // called.
        if (!self) break;
    }
    return any;
}

void GameObject::SendMessage(const std::string& method, const MethodArg& arg, SendMessageOptions options) {
    // Messages to an inactive object are not delivered.
    if (!activeInHierarchy_ || destroyRequested_) return;
    bool any = CallOn(this, method, arg);
    if (!any && options == SendMessageOptions::RequireReceiver)
        Log::Error(Str("SendMessage ", method, " has no receiver on '", name_, "'"));
}

void GameObject::SendMessageUpwards(const std::string& method, const MethodArg& arg,
                                    SendMessageOptions options) {
    bool any = false;
    Ref<GameObject> self(this);
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An inactive object is skipped, but the climb continues to its parents.
        if (go->activeInHierarchy_) any = CallOn(go, method, arg) || any;
        // If a handler destroyed this object, neither the walk nor name_ may be used any more.
        if (!self) return;
    }
    if (!any && options == SendMessageOptions::RequireReceiver)
        Log::Error(Str("SendMessage ", method, " has no receiver on '", name_, "'"));
}

void GameObject::BroadcastMessage(const std::string& method, const MethodArg& arg,
                                  SendMessageOptions options) {
    // The whole subtree is listed before the first call, so objects added by a handler are not
    // reached, and those destroyed or deactivated by one are skipped below.
    std::vector<Ref<GameObject>> all;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.emplace_back(g);
        auto& ch = g->transform_->children();
        // Children are pushed in reverse so that the first is popped first: for children A and B
        // the order is this object, A, A's descendants, then B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    bool any = false;
    for (auto& r : all)
        if (r && r->activeInHierarchy_) any = CallOn(r.get(), method, arg) || any;
    if (!any && options == SendMessageOptions::RequireReceiver)
        Log::Error(Str("BroadcastMessage ", method, " has no receiver on '", name_, "'"));
}

}  // namespace engine
