#pragma once
// VerticalCharacter: a Jumper that runs left or right under its own push, jumps off walls (2D or
// 3D rays on the layer "Wall"), lands on platforms it falls onto and rides them as their child.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "run/jumper.h"

namespace engine {
class SpriteRenderer;
}

class VerticalCharacter : public Jumper {
public:
    float Acceleration = 100;
    float MaxSpeed = 8;
    bool _verticalGrounded = false;
    int _direction = 0;
    engine::Vector3 _newMovement;
    engine::Vector3 _jumpForce;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _collidingLeft = false;
    bool _collidingRight = false;
    bool _wallsliding = false;
    static constexpr float _wallRaycastLength = 0.5f;

    void Initialize() override;
    void Update() override;
    void UpdateAllAnimators() override;
    void LeftStart() override;
    void RightStart() override;
    void CollisionEnter(engine::GameObject* collidingObject) override;
    void Jump() override;
    void ApplyJumpForce(float force) override;
    void FixedUpdate() override;
    virtual void FlipSprite();
    virtual void CharacterMovement();
    virtual void DetectWalls();
    virtual void SetDirection(int newDirection);
    virtual void PrepareJump();
};
