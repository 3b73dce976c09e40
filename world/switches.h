#pragma once
// What the herd sets in motion by reaching it: the floor switch with its button and actuators,
// the slide gate, the platform activator and the hazard group switch-on. A pooled switch or slide
// gate handed out again starts armed, in its off pose.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "world/moving_object.h"
#include "world/moving_parts.h"

class Switch : public engine::Component {
public:
    engine::Ref<engine::Transform> switch3dModel;
    engine::Ref<engine::Transform> switchPositionOff;
    engine::Ref<engine::Transform> switchPositionOn;
    float timeForSwitchGoOffOn = 0.33f;
    float delayForSwitchGoOffOn = 0;
    bool turnOffSwitchOnExit = false;
    bool turnOffSwitchByWaitTime = false;
    bool needsKey = false;
    float waitTimeAfterSwitchOnThenGoOff = 1;
    float timeForSwitchGoOnOff = 0.33f;
    float delayForSwitchGoOnOff = 0;
    bool switchIsOn = false;
    int minionRequerimentForActivation = 1;
    int minionsOnSwitch = 0;
    std::vector<engine::Ref<engine::Transform>> actuators3dModel;
    std::vector<engine::Ref<engine::Transform>> actuatorsPositionOff;
    std::vector<engine::Ref<engine::Transform>> actuatorsPositionOn;
    std::vector<float> timeForActuatorsGoOffOn;
    std::vector<float> delayForActuatorsGoOffOn;
    std::vector<float> timeForActuatorsGoOnOff;
    std::vector<float> delayForActuatorsGoOnOff;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void onSwitchOn();
    void switchOn();
    void onSwitchOff();
    void switchOff();
    void onActuatorsOn();
    void actuatorsOn(int i);
    void onActuatorsOff();
    void actuatorsOff(int i);

    // A move to a marker: the target's local position and, over the same time, each local Euler
    // angle as a plain number; the position tween.
    static engine::TweenRef MoveToMarker(engine::Transform* target, engine::Transform* marker,
                                         float duration);

private:
    engine::Routine After(float seconds, bool on);
    engine::Routine ActuatorAfter(int i, float seconds, bool on);
    engine::Routine AutoOff();
    // Actuator i's value in one of the per-actuator arrays, or nullopt when the array is short.
    bool Has(const std::vector<float>& values, int i) const;
    // Back in the off pose, unpressed.
    void Rearm();
    bool started_ = false;
};

class SlideGate : public engine::Component {
public:
    engine::Ref<engine::GameObject> switchGate;
    // Seconds from the press to the lift.
    float timeMove = 0;
    bool bandIfCheck = false;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    engine::Routine Lift();

private:
    bool started_ = false;
    engine::Vector3 plateStart_;
    engine::Vector3 gateStart_;
};

class PlatformActivator : public engine::Component {
public:
    engine::Ref<LevitationController> levitation;
    std::vector<engine::Ref<LevitationController>> levitationList;
    bool multipleLevitation = false;
    engine::Ref<rotatePingPong> rotate;
    std::vector<engine::Ref<rotatePingPong>> rotateList;
    bool multipleRotate = false;
    engine::Ref<MovingObject> proyectiles;
    std::vector<engine::Ref<MovingObject>> proyectilesList;
    bool multipleProyectiles = false;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void Hold(bool on);
};

class SpawnHazards : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> childs;

    void ForceActive();
};
