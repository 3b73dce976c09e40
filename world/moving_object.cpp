/*
 * Each frame either copies the follow target's position or moves along Direction and then
 * accelerates. The random extra speed is drawn once, in Awake; OnEnable returns to that speed, so
 * a reused object loses what it gained by acceleration.
 */
#include "world/moving_object.h"

#include "engine/core/transform.h"
#include "engine/device/random.h"
#include "engine/time/time.h"

using namespace engine;

std::function<float()>& MovingObject::RunSpeed() {
    static std::function<float()> source;
    return source;
}

void MovingObject::Awake() {
    if (minExtraSpeed != 0 || maxExtraSpeed != 0) Speed += Random::Range(minExtraSpeed, maxExtraSpeed);
    _initialSpeed = Speed;
}

void MovingObject::OnEnable() {
    Speed = _initialSpeed;
}

void MovingObject::Update() {
    if (followTarget)
        Follow();
    else
        Move();
}

void MovingObject::Move() {
    float run = RunSpeed() ? RunSpeed()() : 1.0f;
    // Speed 50 with run speed 2 and a 0.02 s frame moves 0.2 units.
    _movement = Direction * (Speed / 10.0f) * run * Time::deltaTime();
    transform()->Translate(_movement, Space::World);
    Speed += Acceleration * Time::deltaTime();
}

void MovingObject::SetDirection(const Vector3& direction) {
    if (DirectionCanBeChangedBySpawner) Direction = direction;
}

void MovingObject::Follow() {
    if (followTarget) transform()->SetPosition(followTarget->transform()->position());
}
