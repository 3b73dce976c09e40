#pragma once
// Components of the demo scene: it shows the engine's lifecycle, routines and tweens at work
// until the game's own scenes take over the start-up.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace demo {

// Logs its lifecycle hooks, so a headless run shows the order they ran in.
class DemoLifecycle : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Shows and hides a target every `period` seconds from a routine.
class DemoBlinker : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float period = 0.5f;
    int blinks = 0;
    void Start() override;

private:
    engine::Routine Blink(float period);
};

// Bobs up and down and spins, by tweens that loop for ever.
class DemoBobber : public engine::Component {
public:
    float height = 0.5f;
    float duration = 1.0f;
    float spinSeconds = 4.0f;
    void Start() override;
};

}  // namespace demo

class UIHashtableLang;
namespace engine {
class Text;
}

namespace demo {

// Switches the demo's texts between the 11 languages in place: each press of the language
// button moves to the next table and fills the listed labels again from their keys.
class DemoLanguageSwitch : public engine::Component {
public:
    engine::Ref<UIHashtableLang> texts;
    std::vector<engine::Ref<engine::Text>> labels;
    std::vector<std::string> keys;
    engine::Ref<engine::Text> languageName;
    void Start() override;
    void Next();
    void Refresh();
};

}  // namespace demo
