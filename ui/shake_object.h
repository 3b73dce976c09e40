#pragma once
// ShakeObject, the wooden cage of the unlocked-animal window: it shakes every second with the
// crate sound until the player taps it, then bursts (wood, the animal growing out of it, the
// window's texts and one button group popping in, confetti after 0.6 s).

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

class ShakeObject : public engine::Component {
public:
    int vibration = 15;
    int randomness = 40;
    engine::Ref<engine::GameObject> fireworksParticle1;
    engine::Ref<engine::GameObject> fireworksParticle2;
    engine::Ref<engine::GameObject> gemButtonsWithShare;
    engine::Ref<engine::GameObject> gemButtonsWithNoShare;
    engine::Ref<engine::GameObject> levelButtons;
    engine::Ref<engine::GameObject> cageObject;
    engine::Ref<engine::GameObject> welcomeText;
    engine::Ref<engine::GameObject> animalName;
    engine::Ref<engine::GameObject> woodParticle;

    void Start() override;
    void Update() override;
    engine::Routine showAnimalUnlocked();

    bool Revealed() const { return revealed_; }
    // Where a tap opens the cage, in screen pixels; nullopt while it cannot be tapped.
    std::optional<engine::Vector2> TapPoint() const;

private:
    engine::Routine ShakeLoop();
    bool revealed_ = false;
    engine::RoutineHandle loop_;
};
