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
        if (auto m = factory(*this)) AddModule(std::move(m));
    }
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

const char* FramePhaseName(FramePhase phase) {
    static const char* const names[] = {"input",      "clocks",  "fixed",  "start", "update",
                                        "routines",   "invokes", "tweens", "late",  "render",
                                        "endofframe", "destroy", "scenes", "end"};
    return names[static_cast<int>(phase)];
}

const char* ModulePlaceName(ModulePlace place) {
    static const char* const names[] = {"input",  "interface",   "physics",   "physics2d",
                                        "net",    "tween",       "animation", "audio",
                                        "render", "preferences", "event bus", "resources"};
    return names[static_cast<int>(place)];
}

void World::AddModule(std::unique_ptr<WorldModule> module) {
    for (auto& m : modules_) {
        if (m->Place() == module->Place()) {
            Log::Error(Str("a second module for the frame place '", ModulePlaceName(module->Place()),
                           "' is refused"));
            return;
        }
    }
    auto at = std::upper_bound(modules_.begin(), modules_.end(), module->Place(),
                               [](ModulePlace p, const auto& m) { return p < m->Place(); });
    modules_.insert(at, std::move(module));
}

// ---------------------------------------------------------------------------------------------
// The frame. One order, always (FramePhase names each phase; modules run in ModulePlace order).
// Every place a game callback can run:
//  1. Input: input sampled; OnApplicationFocus / OnApplicationPause when they changed (Input);
//     pointer events and their handlers: enter, exit, down, up, click, drag, Button onClick,
//     Toggle and Slider onValueChanged, input field edits and submits (Interface)
//  2. Clocks: frame time = min(real delta, maximumDeltaTime) x time scale
//  3. FixedSteps, of fixedDeltaTime game time, at most 8: FixedUpdate; the physics steps and
//     their trigger and collision handlers (Physics, Physics2D); routines waiting for the step
//  4. Starts; Update; Routines (next frame, game time, real time, conditions); DelayedCalls
//     (Invoke by name); ModuleUpdate: REST continuations (Net), tween updates and callbacks
//     (Tween), animation events (Animation)
//  5. LateUpdate (components, then Audio); Render (no game callbacks); EndOfFrame routines
//  6. Destroys: OnDisable and OnDestroy; SceneLoads: OnDisable and OnDestroy of what a single
//     load unloads, Awake and OnEnable of the new scene, the loads' completed handlers; End
//     (Preferences saved)
// Anywhere, synchronously: Awake / OnEnable / OnDisable / OnDestroy inside Instantiate,
// AddComponent, SetActive, SetEnabled, SetParent and DestroyImmediate; SendMessage and friends;
// OnApplicationQuit when the application stops (between frames).
// ---------------------------------------------------------------------------------------------
void World::Frame(double realDelta) {
    World* saved = g_current;
    g_current = this;
    if (realDelta < 0) realDelta = 0;

    Step(FramePhase::Input);
    for (auto& m : modules_) SafeCall(nullptr, "input", [&] { m->BeginFrame(); });

    Step(FramePhase::Clocks);
    ++clock_.frameCount;
    double unscaled = std::min(realDelta, clock_.maximumDeltaTime);
    clock_.realtime += realDelta;
    clock_.unscaledDeltaTime = unscaled;
    clock_.unscaledTime += unscaled;
    clock_.deltaTime = unscaled * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    Step(FramePhase::FixedSteps);
    RunFixedSteps();

    Step(FramePhase::Starts);
    RunPendingStarts();
    Step(FramePhase::Update);
    RunHook(0, "Update", &Component::Update);
    Step(FramePhase::Routines);
    routines_.ResumeUpdate();
    Step(FramePhase::DelayedCalls);
    invoker_.Run();
    Step(FramePhase::ModuleUpdate);
    for (auto& m : modules_) SafeCall(nullptr, "module update", [&] { m->Update(); });

    Step(FramePhase::LateUpdate);
    RunHook(1, "LateUpdate", &Component::LateUpdate);
    for (auto& m : modules_) SafeCall(nullptr, "module late update", [&] { m->LateUpdate(); });
    Step(FramePhase::Render);
    for (auto& m : modules_) SafeCall(nullptr, "render", [&] { m->Render(); });
    Step(FramePhase::EndOfFrame);
    routines_.ResumeEndOfFrame();

    Step(FramePhase::Destroys);
    FlushDestroys();
    Step(FramePhase::SceneLoads);
    ProcessSceneLoads();
    Step(FramePhase::End);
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
        RunHook(2, "FixedUpdate", &Component::FixedUpdate);
        for (auto& m : modules_) SafeCall(nullptr, "physics", [&] { m->FixedStep(); });
        routines_.ResumeFixed();
        clock_.inFixedTimeStep = false;
    }
    if (steps == 8 && clock_.fixedAccumulator > dt) clock_.fixedAccumulator = 0;
    if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
}

void World::RunHook(int hook, const char* name, void (Component::*fn)()) {
    if (hookPasses_ == 0) CompactHookList(hook);
    ++hookPasses_;
    HookList& list = hookLists_[hook];
    // By index: handlers may list more (they wait for the next pass) or unlist (a hole).
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        GameObject* g = c->gameObject_;
        // A destroy asked for this frame stops the updates at once.
        if (c->destroyRequested_ || g->destroyRequested_ || !c->enabled_ || !g->activeInHierarchy_) continue;
        SafeCall(c, name, [&] { (c->*fn)(); });
    }
    --hookPasses_;
}

void World::ForEachStarted(const std::function<void(Component*)>& fn) {
    std::vector<Ref<Component>> list;
    for (auto& o : objects_) {
        if (!o || !o->activeInHierarchy_ || o->destroyRequested_) continue;
        for (auto& c : o->components_)
            if (c.get() != o->transform_ && c->started_ && c->enabled_ && !c->destroyRequested_)
                list.emplace_back(c.get());
    }
    for (auto& c : list)
        if (c && c->enabled_ && !c->destroyRequested_ && c->gameObject_->activeInHierarchy_) fn(c.get());
}

void World::SendApplicationPause(bool paused) {
    ForEachStarted([paused](Component* c) {
        SafeCall(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
    for (auto& m : modules_) SafeCall(nullptr, "application pause", [&] { m->OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    ForEachStarted([focused](Component* c) {
        SafeCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
    for (auto& m : modules_) SafeCall(nullptr, "application focus", [&] { m->OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
    ForEachStarted([](Component* c) { SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
    for (auto& m : modules_) SafeCall(nullptr, "application quit", [&] { m->OnApplicationQuit(); });
}

}  // namespace engine
