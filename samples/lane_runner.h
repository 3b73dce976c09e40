#pragma once
// LaneRunner: a character in one of NumberOfLanes parallel lanes along the world's forward
// axis; the left and right buttons glide it one lane over ChangingLaneSpeed seconds. Lane 1 lies
// furthest towards +z.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/time/routine.h"
#include "run/playable_character.h"

class LaneRunner : public PlayableCharacter {
public:
    float LaneWidth = 3;
    int NumberOfLanes = 3;
    // Seconds one change takes (a duration, whatever the name says).
    float ChangingLaneSpeed = 1;
    engine::Ref<engine::GameObject> Explosion;
    int _currentLane = 2;
    bool _isMoving = false;

    void Awake() override;
    void Update() override;
    void Die() override;
    void LeftStart() override;
    void RightStart() override;
    engine::Routine MoveTo(engine::Vector3 destination, float movementDuration);
};
