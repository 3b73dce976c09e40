/*
 * Turns left and right input into eased motion along one axis and adds a sine bob for the
 * albatross types. Input callbacks only store a direction per side; MoveCharacter later sums the
 * sides, eases the result, clamps it to the bounds found in Start and writes the transform.
 * AlbatrossController runs that same step and then replaces the height, so its bob has to come
 * last in the frame. AlbatrossNPC shares no movement code and takes no input.
 */
#include "samples/free_left_to_right_movement.h"

#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/time/time.h"
#include "run/level_manager.h"

using namespace engine;

static const auto kFreeType =
    ComponentType<FreeLeftToRightMovement>("FreeLeftToRightMovement", "PlayableCharacter")
        .Field("MovementAxis", &FreeLeftToRightMovement::MovementAxis)
        .Field("MoveSpeed", &FreeLeftToRightMovement::MoveSpeed)
        .Field("MovementInertia", &FreeLeftToRightMovement::MovementInertia)
        .Field("ConstrainMovementToDeathBounds", &FreeLeftToRightMovement::ConstrainMovementToDeathBounds)
        .Method("LeftButtonPressed", &FreeLeftToRightMovement::LeftButtonPressed)
        .Method("RightButtonPressed", &FreeLeftToRightMovement::RightButtonPressed);
static const auto kAlbatrossType =
    ComponentType<AlbatrossController>("AlbatrossController", "FreeLeftToRightMovement")
        .Field("AlbatrossBody", &AlbatrossController::AlbatrossBody)
        .Field("MaximumAlbatrossRotation", &AlbatrossController::MaximumAlbatrossRotation)
        .Field("Frequency", &AlbatrossController::Frequency);
static const auto kAlbatrossNpcType = ComponentType<AlbatrossNPC>("AlbatrossNPC")
                                          .Field("Amplitude", &AlbatrossNPC::Amplitude)
                                          .Field("Frequency", &AlbatrossNPC::Frequency);

namespace {

float AxisPart(const Vector3& v, PossibleMovementAxis axis) {
    return axis == PossibleMovementAxis::X ? v.x : axis == PossibleMovementAxis::Y ? v.y : v.z;
}

// The conditional yields a reference to the chosen component, so the assignment changes v itself.
void SetAxisPart(Vector3& v, PossibleMovementAxis axis, float value) {
    (axis == PossibleMovementAxis::X ? v.x : axis == PossibleMovementAxis::Y ? v.y : v.z) = value;
}

}  // namespace

void FreeLeftToRightMovement::Start() {
    PlayableCharacter::Start();
    if (LevelManager* level = Level()) {
        const Vector3 origin = level->transform()->position() + level->DeathBounds.center;
        const Vector3 extents = level->DeathBounds.extents;
        // The margin pulls both limits inward: centre 0, extent 50 and margin 10 allow -40 to 40.
        _minBound = AxisPart(origin, MovementAxis) - AxisPart(extents, MovementAxis) + _boundsSecurity;
        _maxBound = AxisPart(origin, MovementAxis) + AxisPart(extents, MovementAxis) - _boundsSecurity;
        hasBounds_ = true;
    }
    _movementAxis = MovementAxis == PossibleMovementAxis::X   ? Vector3::right()
                    : MovementAxis == PossibleMovementAxis::Y ? Vector3::up()
                                                              : Vector3::forward();
}

void FreeLeftToRightMovement::Update() {
    MoveCharacter();
    PlayableCharacter::Update();
}

void FreeLeftToRightMovement::MoveCharacter() {
    const float dt = Time::deltaTime();
    _movement = _movementLeft + _movementRight;
    // Inertia 0 follows the input at once, which also avoids dividing by zero. With inertia 0.5
    // and a 0.02 s frame, follow is 0.04, so a full press takes the eased value from 0 to 0.04 and
    // then 0.0784.
    const float follow = MovementInertia == 0 ? 1.0f : Mathf::Clamp01(dt / MovementInertia);
    _currentMovement = Mathf::Lerp(_currentMovement, _movement, follow);
    const Vector3 position = transform()->position();
    _newPosition = position + _movementAxis * (_currentMovement * MoveSpeed);
    // The target lies one full second of travel away and the blend takes the frame's share of it:
    // speed 5 at full input moves 0.1 in 0.02 s. The clamp limits a very long frame to one second
    // of travel.
    _newPosition = Vector3::Lerp(position, _newPosition, Mathf::Clamp01(dt));
    if (ConstrainMovementToDeathBounds && hasBounds_)
        SetAxisPart(_newPosition, MovementAxis,
                    Mathf::Clamp(AxisPart(_newPosition, MovementAxis), _minBound, _maxBound));
    transform()->SetPosition(_newPosition);
}

void FreeLeftToRightMovement::LeftStart() {
    // Clearing the other side makes the latest press win. The End methods clear only their own
    // side, so a late release of the earlier button does not stop the newer direction.
    _movementLeft = -1;
    _movementRight = 0;
}

void FreeLeftToRightMovement::LeftEnd() {
    _movementLeft = 0;
}

void FreeLeftToRightMovement::RightStart() {
    _movementLeft = 0;
    _movementRight = 1;
}

void FreeLeftToRightMovement::RightEnd() {
    _movementRight = 0;
}

void FreeLeftToRightMovement::LeftButtonPressed() {
    // Unlike LeftStart this leaves the right side alone, so both sides set give -1 + 1 = 0 and the
    // character eases to a stop.
    _movementLeft = -1;
}

void FreeLeftToRightMovement::RightButtonPressed() {
    _movementRight = 1;
}

// --- albatross ---------------------------------------------------------------------------------

void AlbatrossController::Start() {
    FreeLeftToRightMovement::Start();
    _originalPosition = transform()->position();
    _randomVariation = Random::Range(0.0f, 100.0f);
}

void AlbatrossController::Update() {
    // MoveCharacter is called directly because going through FreeLeftToRightMovement::Update would
    // leave no separate place for the bob after the base update.
    MoveCharacter();
    PlayableCharacter::Update();
    HandleAlbatrossMovement();
}

void AlbatrossController::HandleAlbatrossMovement() {
    _newPosition = transform()->position();
    // Height is computed from the starting height, not added to the current one, so it cannot
    // drift and stays within one unit of the start. The random offset shifts the phase so that
    // several birds do not bob in step.
    _newPosition.y = _originalPosition.y + std::sin(Frequency * (Time::time() + _randomVariation));
    transform()->SetPosition(_newPosition);
    if (AlbatrossBody)
        AlbatrossBody->transform()->SetLocalRotation(
            Quaternion::Euler(0, 0, -(_currentMovement * MaximumAlbatrossRotation)));
}

void AlbatrossNPC::Start() {
    _originalPosition = transform()->position();
    _randomVariation = Random::Range(0.0f, 100.0f);
}

void AlbatrossNPC::Update() {
    HandleAlbatrossMovement();
}

void AlbatrossNPC::HandleAlbatrossMovement() {
    _newPosition = transform()->position();
    _newPosition.y =
        _originalPosition.y + Amplitude * std::sin(Frequency * (Time::time() + _randomVariation));
    transform()->SetPosition(_newPosition);
}
