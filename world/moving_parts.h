#pragma once
// The behaviours that keep parts of level objects moving while the world scrolls past: hovering
// and spinning parts, turns, slides, pushers, the punching glove, rising spikes, bullets at a
// random height and platforms circling a centre. Loops that start with the scene's objects start
// again when a pool hands the object out again.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

class LevitationController : public engine::Component {
public:
    bool Levitation = false;
    float height = 0;
    float translationTimeMe = 1;
    float waitTimeBeforeChangeDirectiont = 0;
    // Hover along the local x axis instead of y.
    bool horizontal = false;
    bool rotation = false;
    float x = 0, y = 0, z = 0;
    float rotationSpeed = 1;
    bool worldRotation = false;
    engine::Vector3 originalPosition;
    bool coroutineEnable = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    engine::Routine Up();
    engine::Routine Down();

private:
    engine::Routine Hover(float sign);
    engine::RoutineHandle loop_;
};

// 100 degrees per second about the world vertical.
class Rotate : public engine::Component {
public:
    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

class rotatePingPong : public engine::Component {
public:
    bool enableRotation = true;
    engine::Vector3 startRotation;
    engine::Vector3 endRotation;
    float delayBetweenRotations = 0;
    float timeForRotation = 2;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Forward();
    engine::Routine Backward();
    // Begins the loop at a random phase; a scene may start it.
    engine::Routine StartWithDelay();

private:
    engine::Routine Turn(bool forward);
    engine::RoutineHandle loop_;
    engine::TweenRef tween_;
};

// Slides along world x around its parent.
class moveSideToside : public engine::Component {
public:
    float translationTime = 1;
    float distance = 1;
    float waitBeforeChangeDirection = 1;
    engine::Vector3 initialPosition;
    engine::Ref<engine::Transform> _parent;

    void Start() override;
    void OnEnable() override;
    engine::Routine Slide();

private:
    bool started_ = false;
};

// Pushes out along world z and back.
class sidePusher : public engine::Component {
public:
    // The place it starts from each time it is enabled (local to its parent).
    engine::Vector3 originalPosition;
    float distance = 1;
    // Seconds of one push.
    float velocity = 1;
    float wait1 = 1;
    float wait2 = 1;

    void Awake() override;
    void OnEnable() override;
    engine::Routine Out();
    engine::Routine In();
};

class PunchController : public engine::Component {
public:
    engine::Ref<engine::GameObject> punch;
    engine::Ref<engine::GameObject> strech;
    float timeForHit = 1.5f;
    float startPosition = 0;
    float endPosition = 3.5f;
    float startStrech = 200;
    float endStrech = 1200;

    void Start() override;
    void OnEnable() override;
    engine::Routine Hit();
    engine::Routine Return();

private:
    bool started_ = false;
};

class SpikesController : public engine::Component {
public:
    engine::Ref<engine::GameObject> spikes;
    float startSize = 0.3f;
    float endSize = 1.5f;
    int repeatingRate = 4;
    bool spikesDown = true;

    void Start() override;
    // Called by name, at once and then every `repeatingRate` seconds.
    void SpikesMove();
};

class BulletController : public engine::Component {
public:
    int minHeight = 0;
    int maxHeight = 0;

    void OnEnable() override;
};

// Circles the world position of `center` at 20 degrees per second about the world z axis.
class PlatformsAround : public engine::Component {
public:
    engine::Ref<engine::GameObject> center;
    bool isBackward = false;
    engine::Ref<LevitationController> rotatingObjects;

    void Start() override;
    void Update() override;
};
