#pragma once
// Widgets the scenes put on buttons and windows to draw the eye:
//   JumpingButton     hops up and falls back with a bounce every 2.55 s, in real time (it hops
//                     on while the game is paused), optionally flashing white ("_FlashAmount" of
//                     its image's material) and taking its leaves along.
//   ButtonBeats       a small punch of the scale again and again, in game time.
//   GetFocusOnEnable  makes its object the selected one of the event system when shown.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Material;
}

class JumpingButton : public engine::Component {
public:
    // Rest height (world y), taken when the scene's objects start.
    float iPos = 0;
    float fPosOffset = 1;
    bool blink = false;
    float flashAmount = 0;
    engine::Ref<engine::Material> blinkMaterial;
    engine::Ref<engine::GameObject> leaves;

    void Start() override;
    void OnEnable() override;
    // Back at rest without a flash (when the flash is known), then the hops begin.
    void init();

private:
    engine::Routine Hop();
    engine::Routine Leaves();
    void WriteFlash();
    // The image's own copy of the interface material, when the image had none of its own.
    std::unique_ptr<engine::Material> ownMaterial_;
};

class ButtonBeats : public engine::Component {
public:
    float punchScale = 0.033f;
    float duration = 1;
    float delay = 1.1f;
    float punchScaleOverride = 0;
    float durationOverride = 0;
    float delayOverride = 0;
    bool beatOn = false;

    void OnEnable() override;
    void OnDisable() override;
    void beat();
    void nextBeat();

private:
    engine::Routine StartBeats();
};

class GetFocusOnEnable : public engine::Component {
public:
    void OnEnable() override;
};
