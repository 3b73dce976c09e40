#pragma once
// PlayableCharacter: the base of the herd's characters. It keeps the ground test (one ray to the
// layer "Ground", down, or up while gravity is flipped), the drift back to the formation's x,
// the death-bounds test, the animator's default parameters, the landing tweens and the input
// hooks, which do nothing here; Jumper fills in the jump.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"

namespace engine {
class Animator;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
}  // namespace engine
class RigidbodyInterface;
class LevelManager;

class PlayableCharacter : public engine::Component {
public:
    bool UseDefaultAnimator = true;
    bool ShouldResetPosition = true;
    float ResetPositionSpeed = 0.5f;
    // Distance along the ground ray to the ground, -1 when there is none.
    float DistanceToTheGround = -1;
    engine::Vector3 _initialPosition;
    bool _grounded = false;
    engine::Ref<RigidbodyInterface> _rigidbodyInterface;
    engine::Ref<engine::Animator> _animator;
    float _distanceToTheGroundRaycastLength = 50;
    engine::Ref<engine::GameObject> _ground;
    float _groundDistanceTolerance = 0.05f;
    engine::LayerMask _collisionMaskSave;
    engine::Vector3 _raycastLeftOrigin;
    engine::Vector3 _raycastRightOrigin;
    engine::Ref<engine::Transform> pivotLookCharacter;
    engine::Ref<engine::Transform> pivotStrechCharacter;
    bool canStrech = true;

    void Awake() override;
    void Start() override {}
    virtual void Initialize();
    virtual void SetInitialPosition(engine::Vector3 initialPosition);
    void Update() override;
    virtual void ComputeDistanceToTheGround();
    virtual bool DetermineIfGroudedConditionsAreMet();
    virtual void CheckDeathConditions();
    virtual engine::Bounds GetPlayableCharacterBounds();
    virtual void UpdateAnimator();
    virtual void UpdateAllAnimators();
    virtual void ResetPosition();
    virtual void Disable();
    virtual void Die();
    virtual void DisableCollisions();
    virtual void EnableCollisions();
    virtual void ApplyFallForce() {}

    virtual void MainActionStart() {}
    virtual void MainActionEnd() {}
    virtual void MainActionOngoing() {}
    virtual void DownStart() {}
    virtual void DownEnd() {}
    virtual void DownOngoing() {}
    virtual void UpStart() {}
    virtual void UpEnd() {}
    virtual void UpOngoing() {}
    virtual void LeftStart() {}
    virtual void LeftEnd() {}
    virtual void LeftOngoing() {}
    virtual void RightStart() {}
    virtual void RightEnd() {}
    virtual void RightOngoing() {}

    // The contact handlers pass the other object on to the four hooks below.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* collider) override;
    void OnTriggerExit2D(engine::Collider2D* collider) override;
    void OnTriggerEnter(engine::Collider* collider) override;
    void OnTriggerExit(engine::Collider* collider) override;
    virtual void CollisionEnter(engine::GameObject* collidingObject) {}
    virtual void CollisionExit(engine::GameObject* collidingObject) {}
    virtual void TriggerEnter(engine::GameObject* collidingObject) {}
    virtual void TriggerExit(engine::GameObject* collidingObject) {}

    // Landing and jump tweens of the pivots.
    void characterPivotLookUp();
    void characterPivotStrechGround();
    void characterPivotStrechJump();

    // Whether this character leads the herd (element 0 of the level manager's list).
    bool IsHerdLeader() const;

protected:
    // The scene's level manager, or null (characters never create one).
    static LevelManager* Level();
    // The landing: tweens, and for the herd leader the puff and a landing clip.
    virtual void OnLanded();
    void StrechPunch(engine::Vector3 punch);

private:
    // The 3D collider, looked up once: the bounds are read twice a frame.
    engine::Ref<engine::Collider> collider_;
};
