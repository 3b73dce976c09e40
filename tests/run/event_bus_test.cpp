#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "run/base/hf_event_manager.h"
#include "tests/support/test_world.h"

using namespace engine;

// A component that listens, as the screen manager does.
class BusListenerComponent : public Component, public HFEventListener<HFGameEvent> {
public:
    void OnHFEvent(HFGameEvent gameEvent) override { heard.push_back(gameEvent.EventName); }
    std::vector<std::string> heard;
};

namespace {

struct OtherEvent {
    int value = 0;
};

class Listener : public HFEventListener<HFGameEvent>, public HFEventListener<OtherEvent> {
public:
    explicit Listener(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnHFEvent(HFGameEvent gameEvent) override { log_->push_back(name_ + ":" + gameEvent.EventName); }
    void OnHFEvent(OtherEvent other) override { log_->push_back(name_ + ":" + std::to_string(other.value)); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

std::string RemoveError(const std::function<void()>& remove) {
    try {
        remove();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

class EventBusTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(HFEventManager::_subscribersList.empty()) << "a test left listeners on the bus";
    }
};

TEST_F(EventBusTest, DeliversInOrderOfAddingAndOnceForADoubleAdd) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    EventRegister::HFEventStartListening<HFGameEvent>(&b);
    EventRegister::HFEventStartListening<HFGameEvent>(&a);
    EventRegister::HFEventStartListening<HFGameEvent>(&b);  // already there: stays one entry

    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    EXPECT_EQ(log, (std::vector<std::string>{"b:GameStart", "a:GameStart"}));

    EventRegister::HFEventStopListening<HFGameEvent>(&a);
    EventRegister::HFEventStopListening<HFGameEvent>(&b);
}

TEST_F(EventBusTest, EventTypesAreSeparate) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    EventRegister::HFEventStartListening<OtherEvent>(&a);

    HFEventManager::TriggerEvent(HFGameEvent("Jump"));  // nobody listens to this type
    HFEventManager::TriggerEvent(OtherEvent{7});
    EXPECT_EQ(log, (std::vector<std::string>{"a:7"}));
    EXPECT_FALSE(HFEventManager::SubscriptionExists(typeid(HFGameEvent),
                                                    static_cast<HFEventListener<HFGameEvent>*>(&a)));

    EventRegister::HFEventStopListening<OtherEvent>(&a);
}

TEST_F(EventBusTest, RemovingTheOnlyListenerRemovesTheTypeAndRemovingAgainFails) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    EventRegister::HFEventStartListening<HFGameEvent>(&a);
    EventRegister::HFEventStopListening<HFGameEvent>(&a);

    EXPECT_EQ(HFEventManager::_subscribersList.count(typeid(HFGameEvent)), 0u);
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    EXPECT_TRUE(log.empty());

    engine::testing::TestWorld tw;
    auto* component = tw.Make("Listener")->AddComponent<BusListenerComponent>();
    EXPECT_EQ(
        RemoveError([&] { EventRegister::HFEventStopListening<HFGameEvent>(component); }),
        "Removing listener \"Listener (BusListenerComponent)\", but the event type \"HFGameEvent\" isn't "
        "registered.");
}

TEST_F(EventBusTest, RemovingAListenerThatIsNotSubscribedFails) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    EventRegister::HFEventStartListening<HFGameEvent>(&a);

    EXPECT_EQ(RemoveError([&] { EventRegister::HFEventStopListening<HFGameEvent>(&b); }),
              "Removing listener, but the supplied receiver isn't subscribed to event type \"HFGameEvent\".");
    HFEventManager::TriggerEvent(HFGameEvent("PauseOn"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:PauseOn"}));

    EventRegister::HFEventStopListening<HFGameEvent>(&a);
}

}  // namespace
