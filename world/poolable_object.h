#pragma once
// PoolableObject: the component every pooled object carries. It measures its size when taken
// out, can return itself to its pool after a lifetime, and raises OnSpawnComplete when a
// spawner asks for it. Leaving the world (deactivation) takes it off `activePlatforms`.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "world/object_bounds.h"

// OnSpawnComplete: handlers with no arguments, each tied to an owner; a handler whose owner is
// gone is dropped, and handlers may add, remove or destroy from inside the call.
class Events {
public:
    using Handle = uint64_t;
    Handle Add(engine::Object* owner, std::function<void()> handler);
    void Remove(Handle handle);
    bool HasHandlers() const;
    void Raise();

private:
    struct Entry {
        Handle handle;
        std::shared_ptr<engine::Lifetime> owner;
        std::function<void()> handler;
    };
    std::vector<Entry> entries_;
    Handle next_ = 1;
};

class PoolableObject : public ObjectBounds {
public:
    Events OnSpawnComplete;
    // Seconds before the object returns to its pool; 0 is unlimited.
    float LifeTime = 0;

    // Returns the object to its pool (deactivates it); an anchored object is only detached.
    virtual void Destroy();
    void Update() override {}
    void OnEnable() override;
    void OnDisable() override;
    void TriggerOnSpawnComplete();
};
