#include "engine/core/world.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Every live world, oldest first: when the current one ends, the newest remaining one is current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

std::vector<std::pair<std::string, ModuleFactory>>& Factories() {
    static std::vector<std::pair<std::string, ModuleFactory>> f;
    return f;
}
}  // namespace

void RegisterModuleFactory(const std::string& name, ModuleFactory factory) {
    for (auto& [n, f] : Factories()) {
        if (n == name) {
            f = std::move(factory);
            return;
        }
    }
    Factories().emplace_back(name, std::move(factory));
}

World::World() {
    previous_ = g_current;
    g_current = this;
    LiveWorlds().push_back(this);
    scenes_.push_back(SceneRecord{kPersistentScene, "DontDestroyOnLoad", true});
    for (auto& [name, factory] : Factories()) {
        if (auto m = factory(*this)) modules_.push_back(std::move(m));
    }
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

World::~World() {
    World* saved = g_current;
    g_current = this;
    // Tear down without running game callbacks: routines first (they refer to components).
    routines_.Clear();
    invoker_.Clear();
    for (auto& o : objects_)
        if (o) {
            for (auto& c : o->components_) c->MarkDead();
            o->MarkDead();
        }
    for (auto& o : assetObjects_)
        if (o) {
            for (auto& c : o->components_) c->MarkDead();
            o->MarkDead();
        }
    modules_.clear();
    objects_.clear();
    assetObjects_.clear();
    graveyard_.clear();
    auto& live = LiveWorlds();
    std::erase(live, this);
    if (saved != this) g_current = saved;
    else g_current = live.empty() ? nullptr : live.back();
}

World* World::Current() { return g_current; }

World& World::Get() {
    if (!g_current) throw std::logic_error("no world is running");
    return *g_current;
}

void World::MakeCurrent() { g_current = this; }

void World::LogException(const Object* who, const char* what, const char* message) {
    std::string name = who ? who->GetName() : std::string("?");
    Log::Error(Str("exception in ", what, " of '", name, "': ", message));
}

void World::AddModule(std::unique_ptr<WorldModule> module) {
    modules_.push_back(std::move(module));
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------------------------------------
// The frame. One order, always:
//  1. input sampled                       (modules: BeginFrame)
//  2. clocks advance: frame time = min(real delta, maximumDeltaTime) x time scale
//  3. fixed steps of fixedDeltaTime game time, at most 8: FixedUpdate, physics step and contact
//     callbacks (modules: FixedStep), routines waiting for the fixed step
//  4. pending Starts; Update; routines resumed (next frame, game time, real time, conditions);
//     delayed calls by name; tweens (modules: Update)
//  5. LateUpdate (components, then modules); rendering (modules: Render); end-of-frame routines
//  6. deferred destroys; pending scene loads; modules: EndFrame (preferences saved)
// ---------------------------------------------------------------------------------------------
void World::Frame(double realDelta) {
    World* saved = g_current;
    g_current = this;
    if (realDelta < 0) realDelta = 0;

    Step("input");
    for (auto& m : modules_) SafeCall(nullptr, "input", [&] { m->BeginFrame(); });

    Step("clocks");
    ++clock_.frameCount;
    double unscaled = std::min(realDelta, clock_.maximumDeltaTime);
    clock_.realtime += realDelta;
    clock_.unscaledDeltaTime = unscaled;
    clock_.unscaledTime += unscaled;
    clock_.deltaTime = unscaled * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    Step("fixed");
    RunFixedSteps();

    Step("start");
    RunPendingStarts();
    Step("update");
    ForEachComponent([](Component* c) { SafeCall(c, "Update", [&] { c->Update(); }); });
    Step("routines");
    routines_.ResumeUpdate();
    Step("invokes");
    invoker_.Run();
    Step("tweens");
    for (auto& m : modules_) SafeCall(nullptr, "module update", [&] { m->Update(); });

    Step("late");
    ForEachComponent([](Component* c) { SafeCall(c, "LateUpdate", [&] { c->LateUpdate(); }); });
    for (auto& m : modules_) SafeCall(nullptr, "module late update", [&] { m->LateUpdate(); });
    Step("render");
    for (auto& m : modules_) SafeCall(nullptr, "render", [&] { m->Render(); });
    Step("endofframe");
    routines_.ResumeEndOfFrame();

    Step("destroy");
    FlushDestroys();
    Step("scenes");
    ProcessSceneLoads();
    Step("end");
    for (auto& m : modules_) SafeCall(nullptr, "end of frame", [&] { m->EndFrame(); });
    Compact();
    g_current = saved ? saved : this;
}

void World::RunFixedSteps() {
    clock_.fixedAccumulator += clock_.deltaTime;
    int steps = 0;
    const double dt = clock_.fixedDeltaTime;
    while (clock_.fixedAccumulator + 1e-9 >= dt && steps < 8) {
        clock_.fixedAccumulator -= dt;
        ++steps;
        ++clock_.fixedStepCount;
        clock_.fixedTime += dt;
        clock_.inFixedTimeStep = true;
        ForEachComponent([](Component* c) { SafeCall(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
        for (auto& m : modules_) SafeCall(nullptr, "physics", [&] { m->FixedStep(); });
        routines_.ResumeFixed();
        clock_.inFixedTimeStep = false;
    }
    if (steps == 8 && clock_.fixedAccumulator > dt) clock_.fixedAccumulator = 0;
    if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
}

void World::ForEachComponent(const std::function<void(Component*)>& fn) {
    // The list of components a pass calls is kept until the structure changes (a start, an
    // activation, an enable, an attach or a destroy). Objects and components added during the
    // pass wait for the next one; removed ones are skipped. A pass holds its list, so a nested
    // pass or a rebuild never changes what it walks.
    if (passListVersion_ != structureVersion_ || !passList_) {
        auto list = std::make_shared<std::vector<Component*>>();
        list->reserve(passList_ ? passList_->size() : 64);
        for (auto& o : objects_) {
            if (!o || !o->activeInHierarchy_ || o->destroyRequested_) continue;
            for (auto& c : o->components_) {
                Component* p = c.get();
                // Transforms have no per-frame hooks.
                if (p == o->transform_) continue;
                if (p->started_ && p->enabled_ && !p->destroyRequested_) list->push_back(p);
            }
        }
        passList_ = std::move(list);
        passListVersion_ = structureVersion_;
    }
    std::shared_ptr<std::vector<Component*>> list = passList_;
    for (Component* c : *list) {
        if (!c->IsAlive() || !c->enabled_ || c->destroyRequested_ || !c->gameObject_->activeInHierarchy_) continue;
        fn(c);
    }
}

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
    Ref<GameObject> keep(object);
    size_t n = object->components_.size();
    for (size_t i = 0; i < n && i < object->components_.size(); ++i) {
        if (!keep || !object->activeInHierarchy_) return;
        WakeComponent(object->components_[i].get());
    }
}

void World::QueueStart(Component* c) {
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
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
        ++structureVersion_;
        SafeCall(c, "Start", [&] { c->Start(); });
    }
    pendingStarts_.clear();
    pendingStartRefs_.clear();
}

void World::OnAttached(GameObject* object, Component* component) {
    ++structureVersion_;
    if (object->scene_ == kAssetScene || object->awakePending_) return;
    if (object->activeInHierarchy_ && !object->destroyRequested_) WakeComponent(component);
}

void World::OnActiveChanged(const std::vector<GameObject*>& changed, bool nowActive) {
    ++structureVersion_;
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        if (!r) continue;
        GameObject* g = r.get();
        if (g->scene_ == kAssetScene || g->awakePending_) continue;
        if (g->activeInHierarchy_) {
            Wake(g);
        } else {
            size_t n = g->components_.size();
            for (size_t i = 0; i < n && i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
                }
                routines_.StopAll(c);
                if (!r) break;
            }
        }
    }
    (void)nowActive;
}

void World::OnComponentEnabledChanged(Component* c) {
    ++structureVersion_;
    GameObject* g = c->gameObject_;
    if (!g || g->scene_ == kAssetScene || g->awakePending_ || !g->activeInHierarchy_) return;
    if (c->enabled_) {
        WakeComponent(c);
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

// --- instantiate --------------------------------------------------------------------------------

namespace {

struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
};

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
    if (parent && !keepWorld) {
        GameObject* g = Instantiate(original, Vector3{}, Quaternion{}, parent);
        if (g) {
            g->transform()->SetLocalPosition(p);
            g->transform()->SetLocalRotation(q);
        }
        return g;
    }
    return Instantiate(original, original->transform()->position(), original->transform()->rotation(), parent);
}

GameObject* World::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    // Build everything first, copy fields, then wake: Awake sees a complete copy.
    // A copy made while a file is being built belongs to that build (a scene, or the templates).
    const bool buildingAssets = building() && buildStack_.back() == kAssetScene;
    SceneId target = parent ? parent->gameObject()->scene() : (building() ? buildStack_.back() : activeScene_);
    if (target == kAssetScene && !buildingAssets) target = activeScene_;
    BeginBuild(target);
    GameObject* root = CreateObject(original->name() + "(Clone)");
    CloneMap m;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CloneHierarchy(*this, original, root, m, pairs);
    root->SetName(original->name() + "(Clone)");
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
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
    if (!original->activeSelf()) root->SetActive(false);
    FinishBuild(true);
    return root;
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
        destroyQueue_.push_back(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyRequested_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error(Str("Destroy: a Transform cannot be destroyed; destroy the object '", c->name(), "'"));
            return;
        }
        c->destroyRequested_ = true;
        componentDestroyQueue_.push_back(c);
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

void World::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    ++structureVersion_;
    GameObject* g = c->gameObject_;
    c->destroyRequested_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    for (auto& m : modules_) m->OnComponentDestroying(c);
    routines_.StopAll(c);
    invoker_.Cancel(c);
    c->MarkDead();
    for (auto it = g->components_.begin(); it != g->components_.end(); ++it) {
        if (it->get() == c) {
            graveyard_.push_back(std::move(*it));
            g->components_.erase(it);
            break;
        }
    }
}

void World::DestroyNow(GameObject* g) {
    if (!g->IsAlive()) return;
    ++structureVersion_;
    g->destroyRequested_ = true;
    // Children first.
    auto children = g->transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow((*it)->gameObject());
    for (auto& m : modules_) m->OnObjectDestroying(g);
    for (auto& c : g->components_) {
        Component* p = c.get();
        if (!p->IsAlive()) continue;
        if (p->enabledCalled_) {
            p->enabledCalled_ = false;
            SafeCall(p, "OnDisable", [&] { p->OnDisable(); });
        }
    }
    for (auto& c : g->components_) {
        Component* p = c.get();
        if (!p->IsAlive()) continue;
        if (p->awoken_) SafeCall(p, "OnDestroy", [&] { p->OnDestroy(); });
        for (auto& m : modules_) m->OnComponentDestroying(p);
        routines_.StopAll(p);
        invoker_.Cancel(p);
    }
    if (g->transform_->parent_) {
        auto& sib = g->transform_->parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), g->transform_));
        g->transform_->parent_ = nullptr;
    }
    for (Transform* c : g->transform_->children_) c->parent_ = nullptr;
    g->transform_->children_.clear();
    for (auto& c : g->components_) c->MarkDead();
    g->MarkDead();
    auto& pool = g->scene_ == kAssetScene ? assetObjects_ : objects_;
    if (g->scene_ != kAssetScene && g->slot_ < objects_.size() && objects_[g->slot_].get() == g) {
        graveyard_.push_back(std::move(objects_[g->slot_]));
        tombstones_ = true;
        return;
    }
    for (auto& slot : pool) {
        if (slot.get() == g) {
            graveyard_.push_back(std::move(slot));
            tombstones_ = true;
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
        for (Component* c : comps) {
            // Pointers stay valid until the graveyard is emptied; dead ones were handled already.
            if (c->IsAlive()) DestroyComponentNow(c);
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
        for (auto& r : refs)
            if (r) DestroyNow(r.get());
    }
}

void World::Compact() {
    graveyard_.clear();
    if (!tombstones_) return;
    tombstones_ = false;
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
        Log::Warning(Str("DontDestroyOnLoad only works for root objects; '", object->name(), "' keeps its scene"));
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

// --- scenes -------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : codeScenes_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    codeScenes_.emplace_back(name, std::move(builder));
}

void World::SetSceneFileLoader(std::function<bool(World&, const std::string&)> loader,
                               std::function<bool(const std::string&)> exists) {
    fileLoader_ = std::move(loader);
    fileExists_ = std::move(exists);
}

bool World::SceneExists(const std::string& name) const {
    for (auto& [n, b] : codeScenes_)
        if (n == name) return true;
    return fileExists_ && fileExists_(name);
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    // The last request of a frame wins.
    for (auto& p : pendingLoads_)
        if (p.op) p.op->superseded_ = true;
    pendingLoads_.clear();
    pendingLoads_.push_back(PendingLoad{name, mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->mode_ = mode;
    // A newer request replaces a pending synchronous one of this frame; earlier asynchronous
    // loads keep running.
    std::erase_if(pendingLoads_, [](const PendingLoad& p) { return !p.op; });
    pendingLoads_.push_back(PendingLoad{name, mode, op, 0});
    return op;
}

bool World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    World* saved = g_current;
    g_current = this;
    bool ok = DoLoad(name, mode);
    g_current = saved ? saved : this;
    return ok;
}

void World::ProcessSceneLoads() {
    if (pendingLoads_.empty()) return;
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    std::vector<PendingLoad> keep;
    for (auto& p : loads) {
        if (!p.op) {
            DoLoad(p.name, p.mode);
            continue;
        }
        AsyncOperation& op = *p.op;
        if (op.superseded_) continue;
        // Loading "takes" two frames; then it waits at 0.9 until activation is allowed.
        ++p.framesWaited;
        if (p.framesWaited < 2) {
            op.progress_ = 0.45f;
            keep.push_back(std::move(p));
            continue;
        }
        op.progress_ = 0.9f;
        if (!op.allowSceneActivation) {
            keep.push_back(std::move(p));
            continue;
        }
        bool ok = DoLoad(p.name, p.mode);
        op.failed_ = !ok;
        op.progress_ = 1.0f;
        op.done_ = true;
        if (op.completed) SafeCall(nullptr, "scene load completed", [&] { op.completed(op); });
    }
    for (auto& p : keep) pendingLoads_.insert(pendingLoads_.begin(), std::move(p));
}

bool World::DoLoad(const std::string& name, LoadSceneMode mode) {
    SceneBuilder code;
    for (auto& [n, b] : codeScenes_)
        if (n == name) code = b;
    if (!code && !(fileExists_ && fileExists_(name))) {
        Log::Error(Str("LoadScene: no scene named '", name, "'"));
        return false;
    }
    SceneId id = NewScene(name);
    BeginBuild(id);
    bool ok = false;
    SafeCall(nullptr, "scene build", [&] { ok = code ? code(*this, name) : fileLoader_(*this, name); });
    if (!ok) {
        // Nothing of a bad scene stays loaded.
        std::vector<GameObject*> built = std::move(buildObjects_.back());
        buildStack_.pop_back();
        buildObjects_.pop_back();
        for (GameObject* g : built) {
            if (g->IsAlive()) g->awakePending_ = false;
        }
        for (GameObject* g : built)
            if (g->IsAlive() && !g->transform()->parent()) DestroyNow(g);
        std::erase_if(scenes_, [id](const SceneRecord& s) { return s.id == id; });
        Log::Error(Str("LoadScene: scene '", name, "' failed to load"));
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Unload every scene object that is not persistent, additive scenes included.
        std::vector<Ref<GameObject>> old;
        for (auto& o : objects_)
            if (o && o->scene_ != kPersistentScene && o->scene_ != id && !o->transform_->parent()) old.emplace_back(o.get());
        for (auto& r : old)
            if (r) DestroyNow(r.get());
        std::erase_if(scenes_, [id](const SceneRecord& s) { return s.id != kPersistentScene && s.id != id; });
        activeScene_ = id;
    }
    for (auto& s : scenes_)
        if (s.id == id) s.loaded = true;
    ++scenesLoadedCount_;
    for (auto& m : modules_) SafeCall(nullptr, "scene loaded", [&] { m->OnSceneLoaded(id); });
    FinishBuild(true);
    return true;
}

void World::UnloadScene(SceneId id) {
    if (id == kPersistentScene) return;
    std::vector<Ref<GameObject>> old;
    for (auto& o : objects_)
        if (o && o->scene_ == id && !o->transform_->parent()) old.emplace_back(o.get());
    for (auto& r : old)
        if (r) DestroyNow(r.get());
    std::erase_if(scenes_, [id](const SceneRecord& s) { return s.id == id; });
    if (activeScene_ == id) activeScene_ = scenes_.size() > 1 ? scenes_.back().id : kPersistentScene;
}

const SceneRecord& World::ActiveScene() const {
    for (auto& s : scenes_)
        if (s.id == activeScene_) return s;
    return scenes_.front();
}

void World::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component* c) { SafeCall(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}
void World::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component* c) { SafeCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}
void World::SendApplicationQuit() {
    ForEachComponent([](Component* c) { SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

// --- free functions -------------------------------------------------------------------------------

GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
    return World::Get().Instantiate(original, parent, keepWorld);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::Get().Instantiate(original, position, rotation, parent);
}
void Destroy(Object* object, float delay) {
    if (World::Current()) World::Current()->Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    if (World::Current()) World::Current()->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) { World::Get().DontDestroyOnLoad(object); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { World::Get().LoadScene(name, mode); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Get().LoadSceneAsync(name, mode);
}
std::string SceneManager::ActiveSceneName() { return World::Get().ActiveScene().name; }
int SceneManager::sceneCount() { return static_cast<int>(World::Get().Scenes().size()) - 1; }

}  // namespace engine
