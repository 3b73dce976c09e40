#pragma once
// Jumper: the character every herd member uses. A press jumps (force straight up, down while
// gravity is flipped), releasing early cuts the rise, a second press in the air makes the air
// jump; landing refills the jumps. It also runs the squash loop while running on the ground.

#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "run/playable_character.h"

class Jumper : public PlayableCharacter {
public:
    // The tutorial's hold bar (set in the template).
    engine::Ref<engine::GameObject> tutorialBar;
    engine::Ref<engine::GameObject> tutorialBarInside;
    float JumpForce = 20;
    int NumberOfJumpsAllowed = 2;
    float CooldownBetweenJumps = 0;
    bool JumpsAllowedWhenGroundedOnly = false;
    // Vertical speed removed per second after an early release.
    float JumpReleaseSpeed = 50;
    bool JumpProportionalToPress = true;
    int _numberOfJumpsLeft = 0;
    // True from a jump until the member's next frame step.
    bool _jumping = false;
    float _lastJumpTime = 0;
    bool anticipateJump = false;
    bool automaticJump = false;
    float anticipateCurrentTime = 0;
    float iMousePosY = 0;
    float currentTime = 0;
    // True from a jump until its press is released.
    bool busyJumping = false;
    engine::Ref<engine::GameObject> runVfx;
    bool startRun = false;
    // This member's copy of the jump counter ("NumberJumps").
    int numberJumps = 0;
    // Seconds per half cycle of the run squash loop.
    float runVelocity = 0.25f;
    // Squash amplitude.
    float scaleValue = 0.1f;
    float originalResetSpeed = 0;

    void Start() override;
    void Update() override;
    void UpdateAllAnimators() override;
    void ApplyFallForce() override;
    void MainActionStart() override;
    void MainActionEnd() override;
    virtual void Jump();
    virtual void PerformJump();
    virtual void ApplyJumpForce(float force);
    virtual bool EvaluateJumpConditions();
    virtual engine::Routine JumpSlow();
    // Replaces the base's forwarding: an invulnerable member runs through blocks.
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Running();
    void RunningCallback();
    // Called by the transporters while a member rides one.
    void stopResetPosition();
    void restartResetPosition();

private:
    engine::Routine ResetSpeedRamp();
    int JumpAllowance() const;
};
