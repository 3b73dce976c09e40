#pragma once
// The kit's three singleton bases. Each gives a component class one static instance reached
// through Instance(), which never yields nothing: without a live instance it takes the first
// object of the type in the loaded scenes, or creates an object carrying a new one.
//   Singleton<T>                 the last one created wins; it goes with its scene.
//   PersistentSingleton<T>       the first one wins and survives scene loads; later copies
//                                destroy themselves.
//   PersistentHumbleSingleton<T> the newest one wins: it destroys the older copies.
//
// Header-only, so that screen and world classes can use them without linking the run library.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "run/base/hf_event_manager.h"

namespace hf_detail {

template <typename T>
T* FindOrCreate() {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    std::string name = ReadableTypeName(typeid(T));
    engine::GameObject* carrier = engine::GameObject::Create(name);
    return carrier->AddComponent<T>();
}

}  // namespace hf_detail

template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(hf_detail::FindOrCreate<T>());
        return _instance.get();
    }

    void Awake() override { _instance = engine::Ref<T>(static_cast<T*>(this)); }

protected:
    inline static engine::Ref<T> _instance;
};

template <typename T>
class PersistentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(hf_detail::FindOrCreate<T>());
        return _instance.get();
    }

    void Awake() override {
        if (!_instance) {
            _instance = engine::Ref<T>(static_cast<T*>(this));
            engine::DontDestroyOnLoad(gameObject());
            _enabled = true;
        } else if (_instance.get() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
        }
    }

protected:
    inline static engine::Ref<T> _instance;
    bool _enabled = false;
};

template <typename T>
class PersistentHumbleSingleton : public engine::Component {
public:
    // Game time at which this copy was created.
    float InitializationTime = 0;

    // The engine has no hidden objects: a carrier made here is an ordinary object that survives
    // scene loads (its creation step marks it so).
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(hf_detail::FindOrCreate<T>());
        return _instance.get();
    }

    void Awake() override {
        InitializationTime = engine::Time::time();
        engine::DontDestroyOnLoad(gameObject());
        for (T* other : engine::FindObjectsOfType<T>()) {
            if (other != static_cast<T*>(this) && other->InitializationTime < InitializationTime)
                engine::Destroy(other->gameObject());
        }
        if (!_instance) _instance = engine::Ref<T>(static_cast<T*>(this));
    }

protected:
    inline static engine::Ref<T> _instance;
};
