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
    // Ending the world ends what it holds as a destroy would: OnDisable then OnDestroy, children
    // first, so listeners that unsubscribe there never dangle. Handlers that make new objects
    // get a few more rounds; whatever is still left after them goes without callbacks.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& o : objects_)
            if (o && o->IsAlive() && !o->transform_->parent_) roots.emplace_back(o.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
    size_t left = 0;
    for (auto& o : objects_)
        if (o && o->IsAlive()) ++left;
    if (left)
        Log::Error(Str("ending the world: handlers kept making objects; ", left, " go without callbacks"));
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
    if (saved != this)
        g_current = saved;
    else
        g_current = live.empty() ? nullptr : live.back();
}

World* World::Current() {
    return g_current;
}

World& World::Get() {
    if (!g_current) throw std::logic_error("no world is running");
    return *g_current;
}

void World::MakeCurrent() {
    g_current = this;
}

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
        if (!c->IsAlive() || !c->enabled_ || c->destroyRequested_ || !c->gameObject_->activeInHierarchy_)
            continue;
        fn(c);
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component* c) {
        SafeCall(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
    for (auto& m : modules_) SafeCall(nullptr, "application pause", [&] { m->OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component* c) {
        SafeCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
    for (auto& m : modules_) SafeCall(nullptr, "application focus", [&] { m->OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
    ForEachComponent([](Component* c) { SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
    for (auto& m : modules_) SafeCall(nullptr, "application quit", [&] { m->OnApplicationQuit(); });
}

}  // namespace engine
