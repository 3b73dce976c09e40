/*
 * Moves a character between numbered lanes by gliding it along z. A button press checks the lane
 * limits and _isMoving, starts the MoveTo routine and updates the lane number at once, so
 * _currentLane names the destination during a glide. MoveTo holds _isMoving until it arrives,
 * which keeps two glides from running together.
 */
#include "samples/lane_runner.h"

#include <algorithm>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"

using namespace engine;

static const auto kLaneRunnerType = ComponentType<LaneRunner>("LaneRunner", "PlayableCharacter")
                                        .Field("LaneWidth", &LaneRunner::LaneWidth)
                                        .Field("NumberOfLanes", &LaneRunner::NumberOfLanes, 1, 1000)
                                        .Field("ChangingLaneSpeed", &LaneRunner::ChangingLaneSpeed)
                                        .Field("Explosion", &LaneRunner::Explosion);

void LaneRunner::Awake() {
    PlayableCharacter::Awake();
    // Picks the middle lane, counted from 1: 3 lanes give 1 + 1 = 2, and 4 lanes give 2, the lower
    // of the middle pair.
    _currentLane = NumberOfLanes / 2 + (NumberOfLanes % 2 == 1 ? 1 : 0);
}

void LaneRunner::Update() {
    UpdateAnimator();
    CheckDeathConditions();
}

void LaneRunner::LeftStart() {
    // Presses during a glide are dropped, not queued, so each glide starts from a settled lane
    // position.
    if (_currentLane < 2 || _isMoving) return;
    StartRoutine(MoveTo(transform()->position() + Vector3::forward() * LaneWidth, ChangingLaneSpeed));
    --_currentLane;
}

void LaneRunner::RightStart() {
    if (_currentLane == NumberOfLanes || _isMoving) return;
    StartRoutine(MoveTo(transform()->position() - Vector3::forward() * LaneWidth, ChangingLaneSpeed));
    ++_currentLane;
}

Routine LaneRunner::MoveTo(Vector3 destination, float movementDuration) {
    float elapsed = 0;
    const Vector3 start = transform()->position();
    _isMoving = true;
    // The distance is taken from the place set, not read back through the transform, so that
    // arriving means exactly zero.
    Vector3 at = start;
    float d = (at - destination).SqrMagnitude();
    while (d > 0) {
        elapsed += Time::deltaTime();
        // A duration of zero or less arrives in the first step and avoids the division. With
        // duration 1 and width 3, 0.25 s gives a shift of 0.75.
        const float factor = movementDuration > 0 ? std::min(elapsed / movementDuration, 1.0f) : 1.0f;
        at = factor >= 1 ? destination : start + (destination - start) * factor;
        transform()->SetPosition(at);
        d = (at - destination).SqrMagnitude();
        co_await NextFrame();
    }
    _isMoving = false;
}

void LaneRunner::Die() {
    if (Explosion) {
        Vector3 at = transform()->position();
        // Colliders may sit off the pivot, so the explosion prefers the box centre.
        if (auto* box = GetComponent<BoxCollider>()) at = box->bounds().center;
        Instantiate(Explosion.get(), at, Quaternion::identity());
    }
    Destroy(gameObject());
}
