#pragma once
// Re-entrant lifecycle cases: a component that, from inside one of its callbacks, destroys its
// object, its own component, a sibling or its parent, adds a component, deactivates its object or
// instantiates a template; and the check that every component then saw each callback in a sound
// order (Awake once and first, OnEnable / OnDisable alternating, OnDestroy once and last) and,
// once the world has ended, that every woken component was disabled and destroyed.
//
// Include it in one file of a test program (it registers a component type).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace engine::testing {

enum class ProbeHook { Awake, OnEnable, OnDisable, OnDestroy, Contact };
enum class ProbeAct {
    DestroySelf,
    DestroyOwnComponent,
    DestroySibling,
    DestroyParent,
    AddComponent,
    Deactivate,
    Instantiate
};

inline const char* ProbeHookName(ProbeHook h) {
    static const char* const names[] = {"Awake", "OnEnable", "OnDisable", "OnDestroy", "Contact"};
    return names[static_cast<int>(h)];
}
inline const char* ProbeActName(ProbeAct a) {
    static const char* const names[] = {"DestroySelf",   "DestroyOwnComponent", "DestroySibling",
                                        "DestroyParent", "AddComponent",        "Deactivate",
                                        "Instantiate"};
    return names[static_cast<int>(a)];
}

// The callbacks each probe saw, by instance, in the order they ran.
inline std::map<uint64_t, std::vector<std::string>>& ProbeCalls() {
    static std::map<uint64_t, std::vector<std::string>> calls;
    return calls;
}
inline bool& ProbeActed() {
    static bool acted = false;
    return acted;
}

class LifeProbe : public Component {
public:
    ProbeHook when = ProbeHook::Awake;
    ProbeAct act = ProbeAct::DestroySelf;
    bool armed = false;
    Ref<Component> sibling;
    Ref<GameObject> templateObject;

    void Awake() override { Note("Awake", ProbeHook::Awake); }
    void OnEnable() override { Note("OnEnable", ProbeHook::OnEnable); }
    void OnDisable() override { Note("OnDisable", ProbeHook::OnDisable); }
    void OnDestroy() override { Note("OnDestroy", ProbeHook::OnDestroy); }
    void OnTriggerEnter(Collider*) override { Note("Contact", ProbeHook::Contact); }

private:
    void Note(const char* what, ProbeHook hook) {
        ProbeCalls()[GetInstanceID()].push_back(what);
        if (!armed || hook != when) return;
        armed = false;
        ProbeActed() = true;
        switch (act) {
            case ProbeAct::DestroySelf:
                DestroyImmediate(gameObject());
                break;
            case ProbeAct::DestroyOwnComponent:
                DestroyImmediate(this);
                break;
            case ProbeAct::DestroySibling:
                DestroyImmediate(sibling.get());
                break;
            case ProbeAct::DestroyParent:
                if (Transform* p = transform()->parent()) DestroyImmediate(p->gameObject());
                break;
            case ProbeAct::AddComponent:
                gameObject()->AddComponent<LifeProbe>();
                break;
            case ProbeAct::Deactivate:
                gameObject()->SetActive(false);
                break;
            case ProbeAct::Instantiate:
                Instantiate(templateObject.get());
                break;
        }
    }
};

inline const auto kLifeProbeType = ComponentType<LifeProbe>("TestLifeProbe");

// What is wrong with the recorded histories ("" when nothing). `ended`: the world is gone, so
// every woken component must have been disabled and destroyed.
inline std::string CheckProbeHistories(bool ended) {
    std::string problems;
    for (auto& [id, calls] : ProbeCalls()) {
        auto fail = [&](const std::string& why) {
            std::string seq;
            for (auto& c : calls) seq += c + " ";
            problems += "probe " + std::to_string(id) + ": " + why + " [" + seq + "]\n";
        };
        bool awoken = false, enabled = false, destroyed = false;
        for (size_t i = 0; i < calls.size(); ++i) {
            const std::string& c = calls[i];
            if (destroyed) {
                fail("a callback after OnDestroy");
                break;
            }
            if (c == "Awake") {
                if (i != 0) fail("Awake not first or twice");
                awoken = true;
            } else if (!awoken) {
                fail(c + " before Awake");
            } else if (c == "OnEnable") {
                if (enabled) fail("OnEnable twice in a row");
                enabled = true;
            } else if (c == "OnDisable") {
                if (!enabled) fail("OnDisable without OnEnable");
                enabled = false;
            } else if (c == "OnDestroy") {
                if (enabled) fail("OnDestroy while enabled");
                destroyed = true;
            } else if (c == "Contact") {
                if (!enabled) fail("a contact while disabled");
            }
        }
        if (ended && awoken && !destroyed) fail("no OnDestroy by the end of the world");
        if (ended && enabled) fail("no OnDisable by the end of the world");
    }
    return problems;
}

// Runs one case: a parent P with a child C holding three probes (the middle one acts; the last
// one is its sibling), then C is woken, toggled, and P destroyed (or, with `leaveToTheEnd`, left
// for the world's end). `contact` (may be empty) adds what makes C's probes receive a trigger
// contact during the first frames.
inline std::string RunProbeCase(ProbeHook hook, ProbeAct act,
                                const std::function<void(TestWorld&, GameObject* c)>& contact = {},
                                bool leaveToTheEnd = false) {
    ProbeCalls().clear();
    ProbeActed() = false;
    std::string during;
    {
        TestWorld tw(0.02);
        GameObject* templ = tw.world().CreateAssetObject("T");
        templ->AddComponent<LifeProbe>();
        GameObject* p = tw.Make("P");
        GameObject* c = tw.Make("C", p);
        c->SetActive(false);
        c->AddComponent<LifeProbe>();
        auto* actor = c->AddComponent<LifeProbe>();
        auto* after = c->AddComponent<LifeProbe>();
        actor->when = hook;
        actor->act = act;
        actor->armed = true;
        actor->sibling = Ref<Component>(after);
        actor->templateObject = Ref<GameObject>(templ);
        if (contact) contact(tw, c);
        Ref<GameObject> pr(p), cr(c);
        c->SetActive(true);
        for (int i = 0; i < 3; ++i) tw.Step();
        if (cr) {
            cr->SetActive(false);
            if (cr) cr->SetActive(true);
        }
        tw.Step();
        if (pr && !leaveToTheEnd) Destroy(pr.get());
        tw.Step();
        during = CheckProbeHistories(false);
    }
    return (ProbeActed() ? "" : "the callback never ran\n") + during + CheckProbeHistories(true);
}

}  // namespace engine::testing
