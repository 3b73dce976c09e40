#pragma once
// The world: every loaded game object, the scenes, the clocks, routines and delayed calls, and
// the engine modules (physics, tweens, rendering ...) that plug into the frame. One world is
// current at a time; the game's static calls (GameObject::Find, Time::time, ...) go to it.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"

namespace engine {

class World;

// The phases of a frame, in the order World::Frame runs them (the comment above it says what
// runs in each).
enum class FramePhase {
    Input,  // modules' BeginFrame
    Clocks,
    FixedSteps,  // FixedUpdate, modules' FixedStep, fixed-step routines; up to 8 times
    Starts,
    Update,
    Routines,
    DelayedCalls,  // Invoke / InvokeRepeating
    ModuleUpdate,  // modules' Update
    LateUpdate,    // LateUpdate, then modules' LateUpdate
    Render,        // modules' Render
    EndOfFrame,    // end-of-frame routines
    Destroys,
    SceneLoads,
    End,  // modules' EndFrame
};
// The phase's label for the frame's step observer ("input", "fixed", "tweens" ...).
const char* FramePhaseName(FramePhase phase);

// Where an engine module runs among the others; the same place in every phase it takes part
// in. Every module has its own: a second module for a taken place is refused.
enum class ModulePlace {
    Input,        // BeginFrame: events to button, key, pointer and focus states
    Interface,    // BeginFrame: pointer events and their handlers (onClick ...), input fields;
                  // Update: selectable states, fades
    Physics,      // FixedStep: the 3D step and its contact handlers
    Physics2D,    // FixedStep: the 2D step and its contact handlers
    Net,          // Update: REST continuations
    Tween,        // Update: tweens and their callbacks
    Animation,    // Update: animators and animation events
    Audio,        // LateUpdate: sources follow their objects
    Render,       // Render
    Preferences,  // EndFrame: preferences saved
    EventBus,     // no frame hooks: drops the game event bus's destroyed listeners
    Resources,    // no hooks; last, so the assets outlive the modules that hold them
};
const char* ModulePlaceName(ModulePlace place);

// An engine area that takes part in the frame. Hooks run in the order of the modules' places.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    virtual ModulePlace Place() const = 0;
    virtual void BeginFrame() {}  // FramePhase::Input
    virtual void FixedStep() {}   // FramePhase::FixedSteps, after FixedUpdate
    virtual void Update() {}      // FramePhase::ModuleUpdate
    virtual void LateUpdate() {}  // FramePhase::LateUpdate, after the components'
    virtual void Render() {}      // FramePhase::Render; skipped headless by the render module itself
    virtual void EndFrame() {}    // FramePhase::End
    virtual void OnSceneLoaded(SceneId scene) {}
    // After the components have heard of it.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnObjectDestroying(GameObject* object) {}
    virtual void OnComponentDestroying(Component* component) {}
};

using ModuleFactory = std::function<std::unique_ptr<WorldModule>(World&)>;
// Engine areas register their module once (static initialiser); every new world creates them.
void RegisterModuleFactory(const std::string& name, ModuleFactory factory);

struct SceneRecord {
    SceneId id = 0;
    std::string name;
    bool loaded = false;
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    bool allowSceneActivation = true;
    int priority = 0;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }
    bool failed() const { return failed_; }
    // Replaced by a later synchronous request before it activated: done, the scene not loaded.
    bool cancelled() const { return cancelled_; }
    // Called when the load completes (after activation), fails or is cancelled.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class World;
    std::string scene_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static World& Get();  // throws when there is no world
    void MakeCurrent();

    // One frame, in the documented order (see Frame() in world.cpp).
    void Frame(double realDelta);

    FrameClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    Invoker& invoker() { return invoker_; }

    // Objects.
    GameObject* CreateObject(const std::string& name);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool keepWorld = false);
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(const std::string& name) const;
    // Loaded scene objects in scene order (active only unless asked).
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o || o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* p = o->GetComponent<T>()) return p;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o || o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            o->AppendComponents(out);
        }
        return out;
    }
    // Every loaded scene object (not templates), in creation order; entries may be null.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const;

    // Template objects held by the resources: never updated, never found.
    GameObject* CreateAssetObject(const std::string& name);
    // While a builder runs, new objects go to this scene and wait with their Awake until
    // FinishBuild. Builders nest.
    void BeginBuild(SceneId scene);
    void FinishBuild(bool wake);
    bool building() const { return !buildStack_.empty(); }

    // Scenes.
    using SceneBuilder = std::function<bool(World& world, const std::string& name)>;
    // Code-built scenes (tests, tools) are looked up first, then the file loader.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void SetSceneFileLoader(std::function<bool(World&, const std::string& name)> loader,
                            std::function<bool(const std::string& name)> exists);
    bool SceneExists(const std::string& name) const;
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once, outside the frame (start-up and tests).
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    const SceneRecord& ActiveScene() const;
    const std::vector<SceneRecord>& Scenes() const { return scenes_; }
    int scenesLoaded() const { return scenesLoadedCount_; }
    void UnloadScene(SceneId id);

    // Application events, to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Modules.
    void AddModule(std::unique_ptr<WorldModule> module);
    template <typename T>
    T* GetModule() const {
        for (auto& m : modules_)
            if (auto* p = dynamic_cast<T*>(m.get())) return p;
        return nullptr;
    }

    // Runs fn, catching and logging whatever it throws with the object's name.
    template <typename F>
    static bool SafeCall(const Object* who, const char* what, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            LogException(who, what, e.what());
        } catch (...) {
            LogException(who, what, "unknown exception");
        }
        return false;
    }
    static void LogException(const Object* who, const char* what, const char* message);

    // Order of the frame's steps as run, for the frame-order test.
    std::function<void(const char* step)> stepObserver;

    // Lifecycle plumbing used by GameObject and Component.
    void OnAttached(GameObject* object, Component* component);
    void OnActiveChanged(const std::vector<GameObject*>& changed, bool nowActive);
    void OnComponentEnabledChanged(Component* component);

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        int framesWaited = 0;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    void Step(FramePhase phase) {
        if (stepObserver) stepObserver(FramePhaseName(phase));
    }
    void Wake(GameObject* object);
    void WakeComponent(Component* c);
    void QueueStart(Component* c);
    void RunPendingStarts();
    void RunFixedSteps();
    // The components listed for a hook, in the order they started (a re-enabled one goes last).
    // Removing leaves a hole that a later pass compacts; entries added during a pass wait for
    // the next one.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    void RunHook(int hook, const char* name, void (Component::*fn)());
    void SyncListing(Component* c);
    void SyncListing(GameObject* g);
    void Unlist(Component* c);
    void CompactHookList(int hook);
    void ForEachStarted(const std::function<void(Component*)>& fn);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ReleaseComponent(Component* component);
    static std::vector<Ref<Component>> SnapshotComponents(const GameObject* object);
    void FlushDestroys();
    void ProcessSceneLoads();
    void Complete(AsyncOperation& op, bool ok, bool cancelled);
    bool DoLoad(const std::string& name, LoadSceneMode mode);
    void Compact();
    SceneId NewScene(const std::string& name);

    FrameClock clock_;
    RoutineScheduler routines_;
    Invoker invoker_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> assetObjects_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> pendingStartRefs_;
    std::vector<SceneId> buildStack_;
    std::vector<std::vector<GameObject*>> buildObjects_;
    std::vector<SceneRecord> scenes_;
    SceneId activeScene_ = kPersistentScene;
    SceneId nextScene_ = 1;
    int scenesLoadedCount_ = 0;
    std::vector<std::pair<std::string, SceneBuilder>> codeScenes_;
    std::function<bool(World&, const std::string&)> fileLoader_;
    std::function<bool(const std::string&)> fileExists_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::unique_ptr<WorldModule>> modules_;
    size_t tombstones_ = 0;  // empty slots in objects_
    HookList hookLists_[kHookCount];
    int hookPasses_ = 0;  // passes in progress: no compaction while one walks
    World* previous_ = nullptr;
};

// Free functions in the engine's usual spelling.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool keepWorld = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <typename T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component->gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
template <typename T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component->gameObject(), position, rotation, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}

// Scene management in the engine's usual spelling.
class SceneManager {
public:
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::string ActiveSceneName();
    static int sceneCount();
    // Whether a scene of that name can be loaded (built in code or a scene file).
    static bool SceneExists(const std::string& name) { return World::Get().SceneExists(name); }
};

}  // namespace engine
