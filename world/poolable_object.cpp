/*
 * Keeps the spawn-complete handlers and runs a pooled object's life from enable to disable.
 * Enabling measures the size and starts the optional lifetime; Destroy ends it by deactivation,
 * and OnDisable then clears the timer and the platform list.
 */
#include "world/poolable_object.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "world/moving_object.h"
#include "world/run_host.h"

using namespace engine;

namespace {
const auto regPoolable = ComponentType<PoolableObject>("PoolableObject", "ObjectBounds")
                             .Field("LifeTime", &PoolableObject::LifeTime)
                             .Method("Destroy", &PoolableObject::Destroy)
                             .Method("TriggerOnSpawnComplete", &PoolableObject::TriggerOnSpawnComplete);
}  // namespace

// A handler without an owner is kept until it is removed by its handle. Handles start at 1, so 0
// can serve as "none".
Events::Handle Events::Add(Object* owner, std::function<void()> handler) {
    const Handle h = next_++;
    entries_.push_back({h, owner ? owner->lifetime() : nullptr, std::move(handler)});
    return h;
}

void Events::Remove(Handle handle) {
    std::erase_if(entries_, [handle](const Entry& e) { return e.handle == handle; });
}

bool Events::HasHandlers() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.owner || e.owner->alive; });
}

void Events::Raise() {
    std::erase_if(entries_, [](const Entry& e) { return e.owner && !e.owner->alive; });
    // A snapshot: handlers may change the list; one removed before its turn is not called.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        // Checked again because an earlier handler in this same call may have destroyed the owner.
        // A handler added during the call waits for the next Raise.
        if (e.owner && !e.owner->alive) continue;
        if (std::none_of(entries_.begin(), entries_.end(),
                         [&](const Entry& x) { return x.handle == e.handle; }))
            continue;
        e.handler();
    }
}

void PoolableObject::OnEnable() {
    // Extents are half sizes: 3 gives a size of 6.
    size_ = GetBounds().extents * 2.0f;
    // The text must match the method name registered above.
    if (LifeTime > 0) Invoke("Destroy", LifeTime);
}

void PoolableObject::OnDisable() {
    // Otherwise a timer left from this use could end the object's next one early.
    CancelInvoke();
    if (auto* active = RunHost::Get().ActivePlatforms()) world_links::RemoveFrom(*active, gameObject());
}

void PoolableObject::Destroy() {
    // The first call on an anchored object only clears its target and leaves it active; a second
    // call deactivates it.
    if (auto* mover = GetComponent<MovingObject>(); mover && mover->followTarget) {
        mover->followTarget.reset();
        return;
    }
    gameObject()->SetActive(false);
}

void PoolableObject::TriggerOnSpawnComplete() {
    if (OnSpawnComplete.HasHandlers()) OnSpawnComplete.Raise();
}
