/*
 * Runs a herd character frame by frame: Update feeds the animator, steers x back to the starting
 * place, tests the death bounds and casts for the ground last. Because of that order, the animator
 * and the drift work with the _grounded value left by the frame before. A change from airborne to
 * grounded starts the landing tweens, and the leader alone adds the puff and the sound. Awake has
 * to fetch the rigidbody interface first, since the ground test and the drift do nothing without
 * it. Contacts from 2D and 3D physics end in the same four virtual hooks.
 */
#include "run/playable_character.h"

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "run/base/hf_animator.h"
#include "run/base/rigidbody_interface.h"
#include "run/level_manager.h"
#include "run/run_links.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;

// The strings are the registered names of these members, so anything that refers to one by name
// has to change along with it. Run state such as _grounded and canStrech is not registered.
static const auto kPlayableCharacterType =
    ComponentType<PlayableCharacter>("PlayableCharacter")
        .Field("UseDefaultAnimator", &PlayableCharacter::UseDefaultAnimator)
        .Field("ShouldResetPosition", &PlayableCharacter::ShouldResetPosition)
        .Field("ResetPositionSpeed", &PlayableCharacter::ResetPositionSpeed)
        .Field("_distanceToTheGroundRaycastLength", &PlayableCharacter::_distanceToTheGroundRaycastLength)
        .Field("_groundDistanceTolerance", &PlayableCharacter::_groundDistanceTolerance)
        .Field("pivotLookCharacter", &PlayableCharacter::pivotLookCharacter)
        .Field("pivotStrechCharacter", &PlayableCharacter::pivotStrechCharacter)
        .Method("Disable", &PlayableCharacter::Disable)
        .Method("Die", &PlayableCharacter::Die)
        .Method("DisableCollisions", &PlayableCharacter::DisableCollisions)
        .Method("EnableCollisions", &PlayableCharacter::EnableCollisions)
        .Method("ApplyFallForce", &PlayableCharacter::ApplyFallForce);

LevelManager* PlayableCharacter::Level() {
    return LevelManager::Existing();
}

void PlayableCharacter::Awake() {
    Initialize();
}

// A component that is not on the object leaves its reference empty, and the methods below test for
// that instead of assuming it is there.
void PlayableCharacter::Initialize() {
    _rigidbodyInterface = Ref<RigidbodyInterface>(GetComponent<RigidbodyInterface>());
    _animator = Ref<Animator>(GetComponent<Animator>());
    collider_ = Ref<Collider>(GetComponent<Collider>());
    DistanceToTheGround = -1;
}

void PlayableCharacter::SetInitialPosition(Vector3 initialPosition) {
    _initialPosition = initialPosition;
}

void PlayableCharacter::Update() {
    UpdateAnimator();
    ResetPosition();
    CheckDeathConditions();
    ComputeDistanceToTheGround();
}

// Leadership is worked out from the list on each call and not stored, so it passes on as soon as
// another character becomes the front element.
bool PlayableCharacter::IsHerdLeader() const {
    LevelManager* level = Level();
    return level && !level->CurrentPlayableCharacters.empty() &&
           level->CurrentPlayableCharacters.front().get() == this;
}

void PlayableCharacter::ComputeDistanceToTheGround() {
    // Leaving here keeps the previous distance, ground object and _grounded value, since nothing
    // has been reset yet.
    if (!_rigidbodyInterface) return;
    DistanceToTheGround = -1;
    _ground.reset();
    LevelManager* level = Level();
    const bool flipped = level && level->changeGravity;
    // The mask is looked up on the first call only and then shared by all characters.
    static const int groundMask = LayerMask::GetMask("Ground");
    if (_rigidbodyInterface->Is2D()) {
        const Bounds bounds = _rigidbodyInterface->ColliderBounds();
        // Two rays start at the lower left and lower right corners of the collider, so a character
        // standing half over an edge still finds the ground under its other side.
        _raycastLeftOrigin = bounds.min();
        _raycastRightOrigin = _raycastLeftOrigin;
        _raycastRightOrigin.x = bounds.max().x;
        const Vector2 down(0, -1);
        RaycastHit2D left = Physics2D::Raycast(Vector2(_raycastLeftOrigin.x, _raycastLeftOrigin.y), down,
                                               _distanceToTheGroundRaycastLength, groundMask);
        RaycastHit2D right = Physics2D::Raycast(Vector2(_raycastRightOrigin.x, _raycastRightOrigin.y), down,
                                                _distanceToTheGroundRaycastLength, groundMask);
        const RaycastHit2D* nearest = nullptr;
        // The shorter hit wins and a tie goes to the left: with left 1.2 and right 0.4 the
        // distance becomes 0.4. If one ray misses, the other is used; if both miss, the distance
        // stays -1.
        if (left && (!right || left.distance <= right.distance))
            nearest = &left;
        else if (right)
            nearest = &right;
        if (nearest) {
            DistanceToTheGround = nearest->distance;
            _ground = Ref<GameObject>(nearest->gameObject());
        }
    } else {
        RaycastHit hit;
        // The 3D ray starts at the object's position, not at its underside, which is why the
        // grounded test takes off half the height.
        if (Physics::Raycast(transform()->position(), flipped ? Vector3::up() : Vector3::down(), hit,
                             _distanceToTheGroundRaycastLength, groundMask)) {
            DistanceToTheGround = hit.distance;
            _ground = Ref<GameObject>(hit.gameObject());
        }
    }
    // Keeping the old value makes OnLanded run once per landing and not in each frame on the
    // ground. _grounded starts out false, so the first contact after spawning counts as a landing
    // too.
    const bool wasGrounded = _grounded;
    _grounded = DetermineIfGroudedConditionsAreMet();
    if (_grounded && !wasGrounded) OnLanded();
}

bool PlayableCharacter::DetermineIfGroudedConditionsAreMet() {
    // Without this test a miss would pass for ground, because -1 minus the half height is below
    // any positive tolerance.
    if (DistanceToTheGround == -1) return false;
    // With a half height of 0.5 and the default tolerance of 0.05, a distance of 0.53 leaves 0.03
    // and is grounded, while 0.56 leaves 0.06 and is not.
    return DistanceToTheGround - GetPlayableCharacterBounds().extents.y < _groundDistanceTolerance;
}

// Every landing character plays its own tweens, but effects stop at the leader so that a herd
// landing together gives one puff and one clip.
void PlayableCharacter::OnLanded() {
    characterPivotLookUp();
    characterPivotStrechGround();
    if (!IsHerdLeader()) return;
    if (VFXControll* vfx = run_links::Vfx()) vfx->PlayCharacterJump(transform()->position());
    if (SFXControll* sfx = run_links::Sfx()) run_links::PlayAtCamera(sfx->GetCharacterGrounded());
}

void PlayableCharacter::CheckDeathConditions() {
    LevelManager* level = Level();
    // Once the level is won nobody leaves the run: putting the herd back then would restart the
    // run under the final window.
    if (!level || level->finishGame || !level->CheckDeathCondition(GetPlayableCharacterBounds())) return;
    if (VFXControll* vfx = run_links::Vfx()) vfx->PlayExplosionDeathZone(transform());
    // The list still holds this leader here, so a size above 1 means at least one other member
    // remains. The leader test has to come before KillCharacter, which acts on this same
    // character.
    if (IsHerdLeader() && level->CurrentPlayableCharacters.size() > 1) level->ContinueGame(false);
    level->KillCharacter(this, true);
}

// The sources are tried in order: 3D collider, 2D collider, renderer, then a point of zero size at
// the position. Only the 3D collider is cached, and while it is empty the lookup is repeated on
// each call. The grounded test and the death test both depend on this result.
Bounds PlayableCharacter::GetPlayableCharacterBounds() {
    if (collider_ || (collider_ = Ref<Collider>(GetComponent<Collider>()))) return collider_->bounds();
    if (auto* collider2D = GetComponent<Collider2D>()) return collider2D->bounds();
    if (auto* renderer = GetComponent<Renderer>()) return renderer->bounds();
    return Bounds(transform()->position(), Vector3::zero());
}

void PlayableCharacter::UpdateAnimator() {
    if (!_animator || !UseDefaultAnimator) return;
    UpdateAllAnimators();
}

// The animator is passed on without a test here; UpdateAnimator makes that test before calling.
// Without a rigidbody interface the vertical speed is reported as 0.
void PlayableCharacter::UpdateAllAnimators() {
    Animator* animator = _animator.get();
    HFAnimator::UpdateAnimatorBoolIfExists(animator, "Grounded", _grounded);
    const float verticalSpeed = _rigidbodyInterface ? _rigidbodyInterface->Velocity().y : 0.0f;
    HFAnimator::UpdateAnimatorFloatIfExists(animator, "VerticalSpeed", verticalSpeed);
}

void PlayableCharacter::ResetPosition() {
    if (!ShouldResetPosition || !_grounded || !_rigidbodyInterface) return;
    Vector3 velocity = _rigidbodyInterface->Velocity();
    // The speed is proportional to the gap, so it eases off near the target: at x 0 with a start
    // of x 2 and a factor of 0.5 it is 1 unit per second, and halfway there 0.5. Only x is
    // replaced, which leaves a fall or jump untouched.
    velocity.x = (_initialPosition.x - transform()->position().x) * ResetPositionSpeed;
    _rigidbodyInterface->SetVelocity(velocity);
}

void PlayableCharacter::Disable() {
    gameObject()->SetActive(false);
}

void PlayableCharacter::Die() {
    // The hit effect is spawned at the position before the object is destroyed, and is skipped if
    // there is no template for it.
    if (VFXControll* vfx = run_links::Vfx(); vfx && vfx->characterGetHit)
        Instantiate(vfx->characterGetHit.get(), transform()->position(), Quaternion::identity());
    Destroy(gameObject());
}

void PlayableCharacter::DisableCollisions() {
    if (_rigidbodyInterface) _rigidbodyInterface->EnableBoxCollider(false);
}

void PlayableCharacter::EnableCollisions() {
    if (_rigidbodyInterface) _rigidbodyInterface->EnableBoxCollider(true);
}

void PlayableCharacter::OnCollisionEnter2D(const Collision2D& collision) {
    CollisionEnter(collision.gameObject());
}
void PlayableCharacter::OnCollisionExit2D(const Collision2D& collision) {
    CollisionExit(collision.gameObject());
}
void PlayableCharacter::OnTriggerEnter2D(Collider2D* collider) {
    // A null collider is passed on as a null object, so an override of the trigger hooks has to
    // accept null.
    TriggerEnter(collider ? collider->gameObject() : nullptr);
}
void PlayableCharacter::OnTriggerExit2D(Collider2D* collider) {
    TriggerExit(collider ? collider->gameObject() : nullptr);
}
void PlayableCharacter::OnCollisionEnter(const Collision& collision) {
    CollisionEnter(collision.gameObject());
}
void PlayableCharacter::OnCollisionExit(const Collision& collision) {
    CollisionExit(collision.gameObject());
}
void PlayableCharacter::OnTriggerEnter(Collider* collider) {
    TriggerEnter(collider ? collider->gameObject() : nullptr);
}
void PlayableCharacter::OnTriggerExit(Collider* collider) {
    TriggerExit(collider ? collider->gameObject() : nullptr);
}

// --- landing tweens ------------------------------------------------------------------------

void PlayableCharacter::characterPivotLookUp() {
    LevelManager* level = Level();
    if (!level || !pivotLookCharacter) return;
    // The level decides which way is upright, so without one there is no turn. Flipped gravity
    // rolls the pivot over by 180 degrees.
    const Vector3 facing = level->changeGravity ? Vector3(180, 90, 0) : Vector3(0, -90, 0);
    Tween::Rotate(pivotLookCharacter.get(), facing, 0.5f).SetTarget(gameObject());
}

void PlayableCharacter::characterPivotStrechGround() {
    // Squashes on landing: y shrinks while x and z widen. The jump version below has the signs
    // reversed.
    StrechPunch(Vector3(0.25f, -0.25f, 0.25f));
}

void PlayableCharacter::characterPivotStrechJump() {
    StrechPunch(Vector3(-0.33f, 0.33f, -0.33f));
}

void PlayableCharacter::StrechPunch(Vector3 punch) {
    // One punch runs at a time, and a request during it is dropped. This keeps two punches from
    // working on the same scale at once.
    if (!canStrech || !pivotStrechCharacter) return;
    canStrech = false;
    // The callback runs later, when the character may already be destroyed, so it holds a Ref and
    // tests it instead of using a bare this.
    Ref<PlayableCharacter> self(this);
    Tween::PunchScale(pivotStrechCharacter.get(), punch, 0.5f, 3, 1.0f)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (self) self->canStrech = true;
        });
}
