// Scenes: registration, synchronous and asynchronous loads, unloading.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// --- scenes -------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Replacing the builder in place keeps a single entry per name, so the lookups by name in
    // SceneExists and DoLoad have only one match to find.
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
    // An empty std::function throws when called, so fileExists_ is tested first; with no loader
    // installed only scenes registered from code exist.
    return fileExists_ && fileExists_(name);
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    // The last request of a frame wins; the loads it replaces end as cancelled.
    for (auto& p : pendingLoads_) p.cancelled = true;
    // The null operation is what marks a request as synchronous; LoadSceneAsync and
    // ProcessSceneLoads tell the two sorts apart by it.
    pendingLoads_.push_back(PendingLoad{name, mode, nullptr});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->mode_ = mode;
    // A newer request replaces a pending synchronous one of this frame; earlier asynchronous
    // loads keep running.
    for (auto& p : pendingLoads_)
        if (!p.op) p.cancelled = true;
    // The queue and the caller share the operation, so the load goes on even if the caller drops
    // its pointer.
    pendingLoads_.push_back(PendingLoad{name, mode, op});
    return op;
}

bool World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    // This path skips the queue and runs the load with this world as the current one. If no world
    // was current before, this one stays current afterwards.
    World* saved = Current();
    MakeCurrent();
    bool ok = DoLoad(name, mode);
    (saved ? saved : this)->MakeCurrent();
    return ok;
}

void World::ProcessSceneLoads() {
    // By index over the requests made before this point: the loads and their handlers may ask
    // for more (those wait for the next frame) or cancel the ones still waiting here.
    const size_t n = pendingLoads_.size();
    // Entries are only marked during the loop and removed after it, so indexes below n stay valid
    // while handlers append requests.
    std::vector<bool> finished(n, false);
    bool held = false;  // an earlier load waits for its activation: later ones wait behind it
    for (size_t i = 0; i < n; ++i) {
        PendingLoad& p = pendingLoads_[i];
        std::shared_ptr<AsyncOperation> op = p.op;
        if (p.cancelled) {
            finished[i] = true;
            if (op) Complete(*op, false, true);
            continue;
        }
        if (!op) {
            finished[i] = true;
            // DoLoad can run code that queues another load, and the push may reallocate the vector
            // and leave p dangling. Name, mode and op are therefore taken out of p beforehand.
            std::string name = p.name;
            DoLoad(name, p.mode);
            continue;
        }
        // Loading "takes" two frames; then it waits at 0.9 until activation is allowed.
        if (++p.framesWaited < 2) {
            op->progress_ = 0.45f;
            continue;
        }
        op->progress_ = 0.9f;
        if (held || !op->allowSceneActivation) {
            // The flag starts false on each pass, so a load whose activation has been allowed
            // meanwhile goes ahead on the next call.
            held = true;
            continue;
        }
        finished[i] = true;
        std::string name = p.name;
        LoadSceneMode mode = p.mode;
        bool ok = DoLoad(name, mode);
        Complete(*op, ok, false);
    }
    // Close the gaps in request order. With n = 3, entries 0 and 2 finished and one request added
    // meanwhile, entries 1 and 3 move to 0 and 1 and the size becomes 2.
    size_t out = 0;
    for (size_t i = 0; i < pendingLoads_.size(); ++i) {
        if (i < n && finished[i]) continue;
        if (out != i) pendingLoads_[out] = std::move(pendingLoads_[i]);
        ++out;
    }
    pendingLoads_.resize(out);
}

// A cancelled load is not also reported as failed, and progress reaches 1 only on success. done_
// is set before the handler runs, so the handler sees the final state.
void World::Complete(AsyncOperation& op, bool ok, bool cancelled) {
    op.failed_ = !ok && !cancelled;
    op.cancelled_ = cancelled;
    if (ok) op.progress_ = 1.0f;
    op.done_ = true;
    if (op.completed) SafeCall(nullptr, "scene load completed", [&] { op.completed(op); });
}

bool World::DoLoad(const std::string& name, LoadSceneMode mode) {
    // The builder is copied, so it stays intact if the running scene code registers a new builder
    // under the same name.
    SceneBuilder code;
    for (auto& [n, b] : codeScenes_)
        if (n == name) code = b;
    // A name registered from code takes precedence over a file. An unknown name is turned down
    // before anything is created or unloaded.
    if (!code && !(fileExists_ && fileExists_(name))) {
        Log::Error(Str("LoadScene: no scene named '", name, "'"));
        return false;
    }
    // The new scene is built beside the old ones, which are unloaded only once the build has
    // succeeded; a failed load leaves them in place.
    SceneId id = NewScene(name);
    BeginBuild(id);
    bool ok = false;
    SafeCall(nullptr, "scene build", [&] { ok = code ? code(*this, name) : fileLoader_(*this, name); });
    if (!ok) {
        // Nothing of a bad scene stays loaded.
        std::vector<GameObject*> built = std::move(buildObjects_.back());
        // This path never reaches FinishBuild, so the build opened by BeginBuild is closed by
        // hand, after its object list has been moved out.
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
        // Roots are gathered before any is destroyed, so objects_ is not walked while objects go;
        // each reference is tested again before its turn.
        for (auto& o : objects_)
            if (o && o->scene_ != kPersistentScene && o->scene_ != id && !o->transform_->parent())
                old.emplace_back(o.get());
        for (auto& r : old)
            if (r) DestroyNow(r.get());
        std::erase_if(scenes_, [id](const SceneRecord& s) { return s.id != kPersistentScene && s.id != id; });
        // Only a Single load changes the active scene; an additive one leaves it as it was.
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
    // With more than one record left, the last in the list becomes active; otherwise only the
    // persistent scene remains.
    if (activeScene_ == id) activeScene_ = scenes_.size() > 1 ? scenes_.back().id : kPersistentScene;
}

const SceneRecord& World::ActiveScene() const {
    for (auto& s : scenes_)
        if (s.id == activeScene_) return s;
    // The fallback needs at least one record; the persistent scene's is kept by both unloading
    // paths.
    return scenes_.front();
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    World::Get().LoadScene(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Get().LoadSceneAsync(name, mode);
}
std::string SceneManager::ActiveSceneName() {
    return World::Get().ActiveScene().name;
}
int SceneManager::sceneCount() {
    // The persistent scene's record is left out of the count.
    return static_cast<int>(World::Get().Scenes().size()) - 1;
}

}  // namespace engine
