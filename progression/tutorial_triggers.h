#pragma once
// The tutorial level's two scene components. ActiveStepTutorial: a trigger that brings up its step
// when the herd's leader enters it; as a retry trigger it stays armed and re-arms `otherActivator`
// (the lesson's own step trigger) at every contact. scaleTimeForTutorial: a solid box that all but
// stops game time when a herd member runs into it and shows a hint until the player taps.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

class ActiveStepTutorial : public engine::Component {
public:
    int id = 0;
    bool tryAgain = false;
    engine::Ref<engine::GameObject> otherActivator;

    void OnTriggerEnter(engine::Collider* other) override;
};

class scaleTimeForTutorial : public engine::Component {
public:
    bool a = false;
    engine::Ref<engine::GameObject> TutorialWindow1;
    engine::Ref<engine::GameObject> congratsText;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;

    static constexpr float kFrozenScale = 0.001f;

private:
    engine::Routine ResumeTime();
};
