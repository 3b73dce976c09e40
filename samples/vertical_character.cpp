/*
 * Adds sideways motion, wall contact and platform riding to Jumper. Update refreshes the wall
 * flags and the sprite's facing, while FixedUpdate applies the push. Jump reads the flags left by
 * the latest DetectWalls, stores a force in _jumpForce and goes through PrepareJump to
 * PerformJump; ApplyJumpForce hands over that stored vector. CollisionEnter sets _verticalGrounded
 * and attaches the character to the platform, and PrepareJump undoes both. _verticalGrounded is
 * separate from the inherited _grounded, which only the wall slide uses here.
 */
#include "samples/vertical_character.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "run/base/hf_animator.h"
#include "run/base/hf_debug.h"
#include "run/base/rigidbody_interface.h"

using namespace engine;

static const auto kVerticalType = ComponentType<VerticalCharacter>("VerticalCharacter", "Jumper")
                                      .Field("Acceleration", &VerticalCharacter::Acceleration)
                                      .Field("MaxSpeed", &VerticalCharacter::MaxSpeed)
                                      .Method("SetDirection", &VerticalCharacter::SetDirection);

// The base runs first, so the two ground-ray settings below replace whatever it put there.
void VerticalCharacter::Initialize() {
    Jumper::Initialize();
    _spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    _distanceToTheGroundRaycastLength = 1;
    _groundDistanceTolerance = 0.08f;
}

void VerticalCharacter::Update() {
    Jumper::Update();
    DetectWalls();
    FlipSprite();
}

void VerticalCharacter::FixedUpdate() {
    CharacterMovement();
}

void VerticalCharacter::CharacterMovement() {
    if (!_rigidbodyInterface) return;
    // The limit withholds further push but does not cut speed already gained. The sign is ignored:
    // with MaxSpeed 8, both 8 and -8 stop the push.
    if (std::fabs(_rigidbodyInterface->Velocity().x) >= MaxSpeed) return;
    // With direction 1, Acceleration 100 and a step of 0.02 s the force is 2 along x; direction 0,
    // the initial value, gives none.
    _newMovement = Vector3(static_cast<float>(_direction) * Acceleration * Time::deltaTime(), 0, 0);
    _rigidbodyInterface->AddForce(_newMovement);
}

void VerticalCharacter::FlipSprite() {
    // Also flipped while _direction is still 0, before a direction has been chosen.
    if (_spriteRenderer) _spriteRenderer->flipX = _direction != 1;
}

void VerticalCharacter::DetectWalls() {
    _collidingLeft = false;
    _collidingRight = false;
    if (!_rigidbodyInterface) return;
    // Looked up on the first call that gets here and then shared by all instances.
    static const int wallMask = LayerMask::GetMask("Wall");
    if (_rigidbodyInterface->Is2D()) {
        // The 2D rays leave from the collider's lower corners, so walls are sensed at foot height.
        // A collider from x 2 to 3 probes 1.5 to 2 on the left and 3 to 3.5 on the right.
        const Bounds bounds = _rigidbodyInterface->ColliderBounds();
        const Vector2 lowerLeft(bounds.min().x, bounds.min().y);
        const Vector2 lowerRight(bounds.max().x, bounds.min().y);
        if (HFDebug::RayCast(lowerLeft, Vector2(-1, 0), _wallRaycastLength, wallMask, Color::blue(), true))
            _collidingLeft = true;
        if (HFDebug::RayCast(lowerRight, Vector2(1, 0), _wallRaycastLength, wallMask, Color::blue(), true))
            _collidingRight = true;
    } else if (_rigidbodyInterface->Is3D()) {
        // In 3D both rays leave from the transform's position, so the distance from there to the
        // body's side uses up part of the 0.5 reach.
        const Vector3 at = transform()->position();
        if (HFDebug::Raycast3D(at, Vector2(-1, 0), _wallRaycastLength, wallMask, Color::green(), true)
                .collider)
            _collidingLeft = true;
        if (HFDebug::Raycast3D(at, Vector2(1, 0), _wallRaycastLength, wallMask, Color::green(), true)
                .collider)
            _collidingRight = true;
    }
    _wallsliding = (_collidingLeft || _collidingRight) && !_grounded;
}

void VerticalCharacter::CollisionEnter(GameObject* collidingObject) {
    if (!collidingObject || !_rigidbodyInterface) return;
    // Contacts made while rising are ignored, so a jump that touches a platform from below does
    // not land on it.
    if (_rigidbodyInterface->Velocity().y > 0) return;
    // A platform is landed on by the top of its own 2D collider; an object without one is not a
    // platform to stand on.
    auto* platform = collidingObject->GetComponent<Collider2D>();
    if (!platform) return;
    // Landing needs the character's underside at or above the platform's top: with the top at 1.0,
    // an underside at 1.0 lands and one at 0.9 does not.
    if (_rigidbodyInterface->ColliderBounds().min().y < platform->bounds().max().y) return;
    _rigidbodyInterface->SetVelocity(Vector3::zero());
    _verticalGrounded = true;
    transform()->SetParent(collidingObject->transform(), true);
}

void VerticalCharacter::LeftStart() {
    SetDirection(-1);
}

void VerticalCharacter::RightStart() {
    SetDirection(1);
}

void VerticalCharacter::SetDirection(int newDirection) {
    _direction = newDirection;
}

void VerticalCharacter::Jump() {
    // Off a platform, walls come before the ordinary jump, and the left wall wins when both are
    // touched. The force points away from the wall: with MaxSpeed 8, a left wall gives x = 8 and
    // direction 1, a right wall x = -8 and direction -1.
    if (!_verticalGrounded && _collidingLeft) {
        _jumpForce = Vector3(MaxSpeed, JumpForce, 0);
        SetDirection(1);
        PrepareJump();
    } else if (!_verticalGrounded && _collidingRight) {
        _jumpForce = Vector3(-MaxSpeed, JumpForce, 0);
        SetDirection(-1);
        PrepareJump();
    } else if (EvaluateJumpConditions()) {
        _jumpForce = Vector3(static_cast<float>(_direction) * MaxSpeed, JumpForce, 0);
        PrepareJump();
    }
}

void VerticalCharacter::PrepareJump() {
    // Released first, so the platform no longer carries the character along during the jump.
    transform()->SetParent(nullptr, true);
    if (_rigidbodyInterface) _rigidbodyInterface->IsKinematic(false);
    _verticalGrounded = false;
    PerformJump();
}

// The argument is ignored because a single number cannot carry the sideways part that Jump put
// into _jumpForce.
void VerticalCharacter::ApplyJumpForce(float) {
    if (_rigidbodyInterface) _rigidbodyInterface->AddForce(_jumpForce);
}

void VerticalCharacter::UpdateAllAnimators() {
    // The base goes first, so the values below stand if it writes the same parameters.
    // HorizontalSpeed is a magnitude: -8 is reported as 8.
    Jumper::UpdateAllAnimators();
    Animator* animator = _animator.get();
    const float horizontal = _rigidbodyInterface ? std::fabs(_rigidbodyInterface->Velocity().x) : 0.0f;
    HFAnimator::UpdateAnimatorFloatIfExists(animator, "HorizontalSpeed", horizontal);
    HFAnimator::UpdateAnimatorBoolIfExists(animator, "WallSliding", _wallsliding);
    HFAnimator::UpdateAnimatorBoolIfExists(animator, "Grounded", _verticalGrounded);
}
