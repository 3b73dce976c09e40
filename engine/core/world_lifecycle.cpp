// Creating objects, waking them (Awake, OnEnable, Start), activation and enabling, and
// destroying them.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// --- creation and lifecycle -------------------------------------------------------------------

SceneId World::NewScene(const std::string& name) {
    SceneId id = nextScene_++;
    scenes_.push_back(SceneRecord{id, name, false});
    return id;
}

GameObject* World::CreateObject(const std::string& name) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = name;
    if (!buildStack_.empty()) {
        raw->scene_ = buildStack_.back();
        raw->awakePending_ = true;
    } else {
        raw->scene_ = activeScene_;
    }
    if (raw->scene_ == kAssetScene) {
        assetObjects_.push_back(std::move(go));
    } else {
        raw->slot_ = objects_.size();
        objects_.push_back(std::move(go));
    }
    if (!buildStack_.empty()) buildObjects_.back().push_back(raw);
    raw->Attach(std::make_unique<Transform>());
    return raw;
}

GameObject* World::CreateAssetObject(const std::string& name) {
    BeginBuild(kAssetScene);
    GameObject* g = CreateObject(name);
    buildStack_.pop_back();
    buildObjects_.pop_back();
    return g;
}

void World::BeginBuild(SceneId scene) {
    buildStack_.push_back(scene);
    buildObjects_.emplace_back();
}

void World::FinishBuild(bool wake) {
    if (buildStack_.empty()) return;
    SceneId scene = buildStack_.back();
    std::vector<GameObject*> built = std::move(buildObjects_.back());
    buildStack_.pop_back();
    buildObjects_.pop_back();
    if (scene == kAssetScene) return;  // templates never wake
    if (!buildObjects_.empty()) {
        // A nested build (a template instantiated by a scene file) wakes with its outer build.
        for (GameObject* g : built) buildObjects_.back().push_back(g);
        return;
    }
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (auto& r : refs) {
        if (!r) continue;
        r->awakePending_ = false;
    }
    if (!wake) return;
    for (auto& r : refs) {
        if (r && r->activeInHierarchy_ && !r->destroyRequested_) Wake(r.get());
    }
}

void World::WakeComponent(Component* c) {
    if (c->destroyRequested_ || !c->IsAlive()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        SafeCall(c, "Awake", [&] { c->Awake(); });
    }
    if (!c->IsAlive() || c->destroyRequested_) return;
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy_) {
        c->enabledCalled_ = true;
        SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
    if (!c->startQueued_ && !c->destroyRequested_) QueueStart(c);
}

void World::Wake(GameObject* object) {
    // A snapshot: handlers may add or destroy components of this object while it wakes.
    Ref<GameObject> keep(object);
    for (auto& c : SnapshotComponents(object)) {
        if (!keep || !object->activeInHierarchy_ || object->destroying_) return;
        if (c) WakeComponent(c.get());
    }
}

std::vector<Ref<Component>> World::SnapshotComponents(const GameObject* object) {
    std::vector<Ref<Component>> out;
    out.reserve(object->components_.size());
    for (auto& c : object->components_) out.emplace_back(c.get());
    return out;
}

void World::QueueStart(Component* c) {
    c->startQueued_ = true;
    pendingStartRefs_.emplace_back(c);
}

void World::RunPendingStarts() {
    // Starts queued by a Start run in the same pass, before any Update.
    size_t i = 0;
    while (i < pendingStartRefs_.size()) {
        Ref<Component> r = pendingStartRefs_[i];
        ++i;
        if (!r) continue;
        Component* c = r.get();
        // Destroyed during Awake (the component or its whole object): no Start.
        if (c->started_ || c->destroyRequested_ || c->gameObject_->destroyRequested_) continue;
        if (!c->gameObject_->activeInHierarchy_ || !c->enabled_) {
            // Starts when it is first enabled.
            c->startQueued_ = false;
            continue;
        }
        c->started_ = true;
        SyncListing(c);
        SafeCall(c, "Start", [&] { c->Start(); });
    }
    pendingStartRefs_.clear();
}

void World::OnAttached(GameObject* object, Component* component) {
    if (object->scene_ == kAssetScene || object->awakePending_) return;
    if (object->activeInHierarchy_ && !object->destroyRequested_) WakeComponent(component);
}

void World::OnActiveChanged(const std::vector<GameObject*>& changed, bool nowActive) {
    for (GameObject* g : changed) SyncListing(g);
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        if (!r) continue;
        GameObject* g = r.get();
        if (g->scene_ == kAssetScene || g->awakePending_) continue;
        if (g->activeInHierarchy_) {
            Wake(g);
        } else {
            for (auto& c : SnapshotComponents(g)) {
                // A handler that reactivated the object has woken it again.
                if (!r || g->activeInHierarchy_) break;
                if (!c) continue;
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    SafeCall(c.get(), "OnDisable", [&] { c->OnDisable(); });
                }
                if (c) routines_.StopAll(c.get());
            }
        }
    }
    (void)nowActive;
}

void World::OnComponentEnabledChanged(Component* c) {
    SyncListing(c);
    GameObject* g = c->gameObject_;
    if (!g || g->scene_ == kAssetScene || g->awakePending_ || !g->activeInHierarchy_) return;
    if (c->enabled_) {
        WakeComponent(c);
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

// --- hook lists ---------------------------------------------------------------------------------

// Called wherever what decides the listing changes: a start, an enable or disable, an
// (in)activation, a release. Never rebuilds a list.
void World::SyncListing(Component* c) {
    GameObject* g = c->gameObject_;
    bool want = c->started_ && c->enabled_ && !c->released_ && g && g->activeInHierarchy_ &&
                c != g->transform_ && g->scene_ != kAssetScene;
    if (want == c->listed_) return;
    if (!want) {
        Unlist(c);
        return;
    }
    c->listed_ = true;
    for (int h = 0; h < kHookCount; ++h) {
        if (!(c->hooks_ & (1u << h))) continue;
        c->hookSlot_[h] = static_cast<uint32_t>(hookLists_[h].items.size());
        hookLists_[h].items.push_back(c);
    }
}

void World::SyncListing(GameObject* g) {
    for (auto& c : g->components_) SyncListing(c.get());
}

void World::Unlist(Component* c) {
    if (!c->listed_) return;
    c->listed_ = false;
    for (int h = 0; h < kHookCount; ++h) {
        if (!(c->hooks_ & (1u << h))) continue;
        hookLists_[h].items[c->hookSlot_[h]] = nullptr;
        ++hookLists_[h].holes;
    }
}

void World::CompactHookList(int hook) {
    HookList& list = hookLists_[hook];
    // Amortised: only once the holes are a good part of the list.
    if (list.holes == 0 || list.holes * 4 < list.items.size()) return;
    size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        c->hookSlot_[hook] = static_cast<uint32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

// --- destroy ------------------------------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(object), clock_.time + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroyRequested_ || g->scene_ == kAssetScene) return;
        std::vector<GameObject*> stack{g};
        while (!stack.empty()) {
            GameObject* x = stack.back();
            stack.pop_back();
            x->destroyRequested_ = true;
            for (Transform* c : x->transform_->children()) stack.push_back(c->gameObject());
        }
        destroyQueue_.emplace_back(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyRequested_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error(Str("Destroy: a Transform cannot be destroyed; destroy the object '", c->name(), "'"));
            return;
        }
        c->destroyRequested_ = true;
        componentDestroyQueue_.emplace_back(c);
    } else {
        // Assets and other objects: dead at once for every reference.
        object->MarkDead();
    }
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyNow(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(c);
    } else {
        object->MarkDead();
    }
}

// Destroying is re-entrant: handlers may destroy, add, deactivate or instantiate anything. A
// component or object already being destroyed ignores a nested destroy (its own walk finishes
// the job, each callback once); walks go over snapshots; memory of what was destroyed stays in the
// graveyard until the end of the frame, so pointers held by a walk in progress stay valid.

void World::ReleaseComponent(Component* c) {
    if (c->released_) return;
    c->released_ = true;
    Unlist(c);
    for (auto& m : modules_) m->OnComponentDestroying(c);
    routines_.StopAll(c);
    invoker_.Cancel(c);
    c->MarkDead();
}

void World::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (!c->IsAlive() || c->destroying_ || (g && g->destroying_)) return;
    c->destroying_ = true;
    c->destroyRequested_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    ReleaseComponent(c);
    for (auto it = g->components_.begin(); it != g->components_.end(); ++it) {
        if (it->get() == c) {
            graveyard_.push_back(std::move(*it));
            g->components_.erase(it);
            break;
        }
    }
}

void World::DestroyNow(GameObject* g) {
    if (!g->IsAlive() || g->destroying_) return;
    g->destroying_ = true;
    g->destroyRequested_ = true;
    // The components this destroy looks after; one destroyed on its own right now finishes itself.
    std::vector<Ref<Component>> mine;
    for (auto& c : SnapshotComponents(g)) {
        if (!c || c->destroying_) continue;
        c->destroying_ = true;
        c->destroyRequested_ = true;
        mine.push_back(c);
    }
    // Children first, again for children attached by the handlers below.
    auto destroyChildren = [&] {
        std::vector<Ref<GameObject>> children;
        for (Transform* t : g->transform_->children_) children.emplace_back(t->gameObject());
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (*it) DestroyNow(it->get());
    };
    destroyChildren();
    for (auto& m : modules_) m->OnObjectDestroying(g);
    for (auto& c : mine) {
        if (c && c->enabledCalled_) {
            c->enabledCalled_ = false;
            SafeCall(c.get(), "OnDisable", [&] { c->OnDisable(); });
        }
    }
    for (auto& c : mine) {
        if (!c) continue;
        if (c->awoken_) SafeCall(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        ReleaseComponent(c.get());
    }
    destroyChildren();
    // Components added by the handlers never woke; they go quietly.
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (!c->destroying_) {
            c->destroying_ = true;
            c->destroyRequested_ = true;
            ReleaseComponent(c);
        }
    }
    if (Transform* parent = g->transform_->parent_) {
        auto& sib = parent->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), g->transform_), sib.end());
        g->transform_->parent_ = nullptr;
    }
    // A child still being destroyed on its own (it asked for this destroy) is let go.
    for (Transform* c : g->transform_->children_) c->parent_ = nullptr;
    g->transform_->children_.clear();
    for (auto& c : g->components_) c->MarkDead();
    g->MarkDead();
    auto& pool = g->scene_ == kAssetScene ? assetObjects_ : objects_;
    if (g->scene_ != kAssetScene && g->slot_ < objects_.size() && objects_[g->slot_].get() == g) {
        graveyard_.push_back(std::move(objects_[g->slot_]));
        ++tombstones_;
        return;
    }
    for (auto& slot : pool) {
        if (slot.get() == g) {
            graveyard_.push_back(std::move(slot));
            ++tombstones_;
            return;
        }
    }
}

void World::FlushDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].target) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (delayedDestroys_[i].due <= clock_.time + 1e-5) {
            Object* o = delayedDestroys_[i].target.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
    // OnDestroy handlers may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.get());
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (r) DestroyNow(r.get());
    }
}

void World::Compact() {
    graveyard_.clear();
    // The empty slots of destroyed objects are closed up once they are an eighth of the list:
    // every walk skips them, and closing them up costs a pass over every object.
    if (tombstones_ == 0 || (tombstones_ < 4096 && tombstones_ * 8 < objects_.size())) return;
    tombstones_ = 0;
    size_t out = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        if (out != i) objects_[out] = std::move(objects_[i]);
        objects_[out]->slot_ = out;
        ++out;
    }
    objects_.resize(out);
    std::erase_if(assetObjects_, [](const auto& p) { return !p; });
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (auto& o : objects_)
        if (o && !o->destroyRequested_) ++n;
    return n;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    Transform* root = object->transform()->root();
    if (root != object->transform()) {
        Log::Warning(
            Str("DontDestroyOnLoad only works for root objects; '", object->name(), "' keeps its scene"));
        return;
    }
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = kPersistentScene;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

GameObject* World::Find(const std::string& name) const {
    if (name.find('/') != std::string::npos) {
        // "Root/Child": the first active root of that name, then the path below it.
        size_t slash = name.find('/');
        std::string rootName = name.substr(0, slash);
        for (auto& o : objects_) {
            if (!o || o->destroyRequested_ || !o->activeInHierarchy_ || o->transform_->parent()) continue;
            if (o->name_ != rootName) continue;
            if (Transform* t = o->transform_->Find(name.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o && !o->destroyRequested_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

void Destroy(Object* object, float delay) {
    if (World::Current()) World::Current()->Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    if (World::Current()) World::Current()->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    World::Get().DontDestroyOnLoad(object);
}

}  // namespace engine
