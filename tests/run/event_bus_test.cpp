/*
 * Tests the event bus: delivery order, separation by event type, the errors on a wrong removal,
 * and what happens when listeners come and go in the middle of a delivery. Plain listeners
 * subscribe and unsubscribe by hand, while component listeners subscribe on being enabled and rely
 * on their destruction to take them off. The bus is one static list for the process, so the
 * fixture checks after each test that it is empty. The parameterised cases let the middle one of
 * three listeners change the bus and compare what is heard then and at the next event.
 */
#include <gtest/gtest.h>

#include <functional>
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

// A listening component that, like a careless subclass, subscribes when enabled and never
// unsubscribes; what it does on hearing an event is up to the test.
class BusMember : public Component, public HFEventListener<HFGameEvent> {
public:
    // Adding the component is enough to subscribe it, so the order in which a test adds members is
    // their order on the bus.
    void OnEnable() override { EventRegister::HFEventStartListening<HFGameEvent>(this); }
    void OnHFEvent(HFGameEvent gameEvent) override {
        // The entry is written before the action runs, so "b:Go" comes ahead of whatever the
        // action sets off.
        if (log) log->push_back(name() + ":" + gameEvent.EventName);
        if (onEvent) onEvent(gameEvent);
    }
    std::vector<std::string>* log = nullptr;
    std::function<void(const HFGameEvent&)> onEvent;
};

namespace {

// A second event type, to show that a listener gets only the types it subscribed to.
struct OtherEvent {
    int value = 0;
};

// Listens to two event types through two bases, each with its own subscription. It is no
// component, so nothing takes it off the bus for it: a test must unsubscribe it before it goes out
// of scope.
class Listener : public HFEventListener<HFGameEvent>, public HFEventListener<OtherEvent> {
public:
    explicit Listener(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnHFEvent(HFGameEvent gameEvent) override { log_->push_back(name_ + ":" + gameEvent.EventName); }
    void OnHFEvent(OtherEvent other) override { log_->push_back(name_ + ":" + std::to_string(other.value)); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Gives back the text of the invalid_argument that a removal throws. The "no error" result makes a
// missing throw show up in the comparison, and other exceptions pass through and fail the test.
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
    // A listener left behind would be called by later tests through a pointer to an object that is
    // gone.
    void TearDown() override {
        EXPECT_TRUE(HFEventManager::_subscribersList.empty()) << "a test left listeners on the bus";
    }
};

TEST_F(EventBusTest, DeliversInOrderOfAddingAndOnceForADoubleAdd) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    // b goes first on purpose: sorting by name, or moving b to the end on the second add, would
    // change the log.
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
    // Listener has two listener bases, so the cast picks the one that belongs to this event type.
    EXPECT_FALSE(HFEventManager::SubscriptionExists(typeid(HFGameEvent),
                                                    static_cast<HFEventListener<HFGameEvent>*>(&a)));

    EventRegister::HFEventStopListening<OtherEvent>(&a);
}

TEST_F(EventBusTest, RemovingTheOnlyListenerRemovesTheTypeAndRemovingAgainFails) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    EventRegister::HFEventStartListening<HFGameEvent>(&a);
    EventRegister::HFEventStopListening<HFGameEvent>(&a);

    // The type itself must go with its last listener, not stay behind with an empty list. The
    // check in TearDown counts on that.
    EXPECT_EQ(HFEventManager::_subscribersList.count(typeid(HFGameEvent)), 0u);
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    EXPECT_TRUE(log.empty());

    // A component is used here because the message then names the object and its class.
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
    // With a subscribed the type is known, so removing b reaches the second kind of error instead
    // of "isn't registered".
    EventRegister::HFEventStartListening<HFGameEvent>(&a);

    EXPECT_EQ(RemoveError([&] { EventRegister::HFEventStopListening<HFGameEvent>(&b); }),
              "Removing listener, but the supplied receiver isn't subscribed to event type \"HFGameEvent\".");
    // The failed removal must leave the other subscription as it was.
    HFEventManager::TriggerEvent(HFGameEvent("PauseOn"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:PauseOn"}));

    EventRegister::HFEventStopListening<HFGameEvent>(&a);
}

TEST_F(EventBusTest, ADestroyedListenerIsDroppedThoughItNeverUnsubscribed) {
    const std::type_index type = typeid(HFGameEvent);
    std::vector<std::string> log;
    {
        engine::testing::TestWorld tw;
        auto* gone = tw.Make("Gone")->AddComponent<BusMember>();
        auto* stays = tw.Make("Stays")->AddComponent<BusMember>();
        gone->log = stays->log = &log;
        EXPECT_TRUE(HFEventManager::SubscriptionExists(type, gone));

        engine::Destroy(gone->gameObject());
        // Destroy takes effect at the end of the frame, so a step has to pass before the listener
        // is off the bus.
        tw.Step();
        EXPECT_FALSE(HFEventManager::SubscriptionExists(type, gone));
        HFEventManager::TriggerEvent(HFGameEvent("Jump"));
        EXPECT_EQ(log, (std::vector<std::string>{"Stays:Jump"}));

        // Only the component is destroyed here, not its object, and that must be enough to
        // unsubscribe it.
        engine::DestroyImmediate(stays);
        EXPECT_EQ(HFEventManager::_subscribersList.count(type), 0u);

        // A world that ends takes its listeners off the bus, though it runs no callbacks.
        tw.Make("Last")->AddComponent<BusMember>();
        EXPECT_EQ(HFEventManager::_subscribersList.count(type), 1u);
    }
    EXPECT_EQ(HFEventManager::_subscribersList.count(type), 0u);
}

// What listener "b" of a, b, c does when it hears the first "Go".
struct BusCase {
    const char* name;
    // Gets the three members in order of subscription, and the world for cases that make new
    // objects.
    std::function<void(std::vector<BusMember*>&, engine::testing::TestWorld&)> atB;
    std::vector<std::string> first;   // heard for that "Go"
    std::vector<std::string> second;  // heard for the next "Go"
};

// Inherits the check that the bus is empty at the end of each case.
class EventBusChangeTest : public EventBusTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(EventBusChangeTest, ListenersChangingTheBusDuringDeliveryIsSafeAndWellDefined) {
    std::vector<std::string> log;
    {
        // The inner scope ends the world before the last check, since the members still subscribed
        // leave the bus only with it.
        engine::testing::TestWorld tw;
        std::vector<BusMember*> m;
        for (const char* name : {"a", "b", "c"}) {
            m.push_back(tw.Make(name)->AddComponent<BusMember>());
            m.back()->log = &log;
        }
        bool done = false;
        m[1]->onEvent = [&](const HFGameEvent& e) {
            // The action runs once, on the first "Go". Without the name test, the "Inner" events
            // raised by some cases would come back here as well.
            if (e.EventName != "Go" || done) return;
            done = true;
            GetParam().atB(m, tw);
        };
        HFEventManager::TriggerEvent(HFGameEvent("Go"));
        EXPECT_EQ(log, GetParam().first);
        // Cleared so that the second list shows only the lasting effect of the change.
        log.clear();
        HFEventManager::TriggerEvent(HFGameEvent("Go"));
        EXPECT_EQ(log, GetParam().second);
    }
    EXPECT_TRUE(HFEventManager::_subscribersList.empty());
}

using Heard = std::vector<std::string>;

// Throws if the member is not subscribed, so a case may call it only once for each member.
void Unsubscribe(BusMember* m) {
    EventRegister::HFEventStopListening<HFGameEvent>(m);
}

// The expected lists state the rule: a removal counts at once for listeners not yet reached, an
// addition only from the next event. If b removes c, the first "Go" is heard by a and b. If b adds
// d, the first is heard by a, b and c, and d joins at the second. An event raised during a
// delivery is delivered in full before the outer one goes on, which puts "c:Go" after "c:Inner".
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusChangeTest,
    ::testing::Values(
        BusCase{"UnsubscribesItself", [](auto& m, auto&) { Unsubscribe(m[1]); },
                Heard{"a:Go", "b:Go", "c:Go"}, Heard{"a:Go", "c:Go"}},
        BusCase{"UnsubscribesALaterOne", [](auto& m, auto&) { Unsubscribe(m[2]); }, Heard{"a:Go", "b:Go"},
                Heard{"a:Go", "b:Go"}},
        BusCase{"UnsubscribesAnEarlierOne", [](auto& m, auto&) { Unsubscribe(m[0]); },
                Heard{"a:Go", "b:Go", "c:Go"}, Heard{"b:Go", "c:Go"}},
        BusCase{"UnsubscribesEveryone",
                [](auto& m, auto&) {
                    // This takes off a, already called, b, being called now, and c, still to come.
                    // The last removal also drops the type, and asking for a subscription must
                    // then give false and not fail.
                    for (BusMember* x : m) Unsubscribe(x);
                    EXPECT_FALSE(HFEventManager::SubscriptionExists(typeid(HFGameEvent), m[2]));
                },
                Heard{"a:Go", "b:Go"}, Heard{}},
        BusCase{"SubscribesANewOne",
                [](std::vector<BusMember*>& m, engine::testing::TestWorld& tw) {
                    // AddComponent subscribes d while "Go" is still being delivered.
                    auto* d = tw.Make("d")->AddComponent<BusMember>();
                    d->log = m[0]->log;
                },
                Heard{"a:Go", "b:Go", "c:Go"}, Heard{"a:Go", "b:Go", "c:Go", "d:Go"}},
        BusCase{"DestroysALaterOne", [](auto& m, auto&) { engine::DestroyImmediate(m[2]->gameObject()); },
                Heard{"a:Go", "b:Go"}, Heard{"a:Go", "b:Go"}},
        BusCase{"DestroysItself", [](auto& m, auto&) { engine::DestroyImmediate(m[1]->gameObject()); },
                Heard{"a:Go", "b:Go", "c:Go"}, Heard{"a:Go", "c:Go"}},
        BusCase{"DestroysALaterOneAtTheEndOfTheFrame",
                [](auto& m, auto&) { engine::Destroy(m[2]->gameObject()); }, Heard{"a:Go", "b:Go", "c:Go"},
                Heard{"a:Go", "b:Go", "c:Go"}},
        BusCase{
            "RaisesAnotherEvent", [](auto&, auto&) { HFEventManager::TriggerEvent(HFGameEvent("Inner")); },
            Heard{"a:Go", "b:Go", "a:Inner", "b:Inner", "c:Inner", "c:Go"}, Heard{"a:Go", "b:Go", "c:Go"}},
        BusCase{"RaisesAnotherEventWhoseListenerDestroysOne",
                [](auto& m, auto&) {
                    m[0]->onEvent = [&m](const HFGameEvent&) { engine::DestroyImmediate(m[2]); };
                    HFEventManager::TriggerEvent(HFGameEvent("Inner"));
                },
                Heard{"a:Go", "b:Go", "a:Inner", "b:Inner"}, Heard{"a:Go", "b:Go"}}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

}  // namespace
