#include "run/base/hf_event_manager.h"

#include <memory>

#include "engine/core/world.h"

void HFEventManager::Forget(const engine::Object* listener) {
    for (auto& [type, list] : _subscribersList) list.RemoveObject(listener);
    DropGone();
}

void HFEventManager::DropGone() {
    for (auto it = _subscribersList.begin(); it != _subscribersList.end();) {
        auto& list = it->second;
        if (list.walking()) {
            ++it;
            continue;
        }
        list.Compact();
        it = list.empty() ? _subscribersList.erase(it) : std::next(it);
    }
}

namespace {

// Ties the bus to the world's lifecycle: a destroyed component is dropped at once, and what a
// world ends without callbacks (its objects are only marked dead) is dropped when it goes.
class EventBusModule : public engine::WorldModule {
public:
    ~EventBusModule() override { HFEventManager::DropGone(); }
    engine::ModulePlace Place() const override { return engine::ModulePlace::EventBus; }
    void OnComponentDestroying(engine::Component* component) override { HFEventManager::Forget(component); }
};

const bool kRegistered = [] {
    engine::RegisterModuleFactory("event bus",
                                  [](engine::World&) { return std::make_unique<EventBusModule>(); });
    return true;
}();

}  // namespace
