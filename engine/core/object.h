#pragma once
// Objects and dead-reference-safe references.
//
// Every engine object (game objects, components, assets) has a shared lifetime record. A Ref<T>
// holds that record: it tests false once the object is destroyed (or its scene unloaded), and
// reaching through a dead Ref throws DeadReferenceError, which the frame loop catches and logs as
// an error with the callback's object name: the step is skipped, nothing crashes.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct Lifetime {
    Object* object = nullptr;
    bool alive = true;
};

class DeadReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    bool IsAlive() const { return life_->alive; }
    // The object's name (a component answers with its game object's name).
    virtual std::string GetName() const { return {}; }
    // Marks the object dead for every Ref; the memory goes away with its owner.
    void MarkDead() { life_->alive = false; }

private:
    uint64_t id_;
    std::shared_ptr<Lifetime> life_;
};

[[noreturn]] void ThrowDeadReference(const char* typeName);

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifetime();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.lifetime()), ptr_(o.raw()) {}

    explicit operator bool() const { return ptr_ && life_ && life_->alive; }
    T* get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const {
        if (!*this) ThrowDeadReference(typeid(T).name());
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    // Like the engine's null test: a dead reference equals null.
    bool operator==(std::nullptr_t) const { return !*this; }
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }

    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    // Raw access without the liveness test (for remapping and diagnostics only).
    T* raw() const { return ptr_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

private:
    std::shared_ptr<Lifetime> life_;
    T* ptr_ = nullptr;
};

// Checked downcast of a reference.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& r) {
    T* p = dynamic_cast<T*>(r.get());
    return Ref<T>(p);
}

// True when the reference is set and its object alive (Unity-style "obj != null").
template <typename T>
bool Alive(const Ref<T>& r) {
    return static_cast<bool>(r);
}
inline bool Alive(const Object* o) {
    return o && o->IsAlive();
}

}  // namespace engine
