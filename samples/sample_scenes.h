#pragma once
// The glue of the sample scenes: each shows one utility at work on a label, or starts the run of
// a character sample. Nothing outside the sample scenes uses them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Text;
}

// Seals a text under a key made for this run, opens it again and shows both.
class CryptoSample : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::string message = "Thundrove Brawlix";
    void Start() override;
};

// Reads the window-stack table, switches one window off and on again, and shows the rows.
class WindowStackSample : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    void Start() override;
};

// Raises the game events the local achievements listen to: "GameStart" at once, then a "Jump"
// every `jumpEvery` seconds.
class AchievementsSample : public engine::Component {
public:
    float jumpEvery = 1;
    void Start() override;

private:
    engine::Routine Jumps();
};

// Starts the run `delay` seconds after the scene starts, as the menu's play button would.
class SampleRunStarter : public engine::Component {
public:
    float delay = 1;
    void Start() override;

private:
    engine::Routine StartLater();
};
