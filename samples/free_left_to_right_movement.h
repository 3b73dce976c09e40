#pragma once
// The kit's free movers: FreeLeftToRightMovement moves a character along one axis while the left
// or right button is held, eased by an inertia and kept inside the level's death bounds;
// AlbatrossController is such a flyer that also bobs and rolls; AlbatrossNPC bobs any object.

#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "run/playable_character.h"

enum class PossibleMovementAxis { X = 0, Y = 1, Z = 2 };
TB_ENUM_RANGE(PossibleMovementAxis, X, Z)

class FreeLeftToRightMovement : public PlayableCharacter {
public:
    PossibleMovementAxis MovementAxis = PossibleMovementAxis::X;
    float MoveSpeed = 5;
    float MovementInertia = 0;
    bool ConstrainMovementToDeathBounds = true;
    float _movementLeft = 0;
    float _movementRight = 0;
    float _movement = 0;
    float _currentMovement = 0;
    engine::Vector3 _newPosition;
    float _minBound = 0;
    float _maxBound = 0;
    float _boundsSecurity = 10;
    engine::Vector3 _movementAxis;

    void Start() override;
    void Update() override;
    void LeftStart() override;
    void LeftEnd() override;
    void RightStart() override;
    void RightEnd() override;
    virtual void MoveCharacter();
    virtual void LeftButtonPressed();
    virtual void RightButtonPressed();

protected:
    // Without a level manager there are no death bounds to stay in.
    bool hasBounds_ = false;
};

class AlbatrossController : public FreeLeftToRightMovement {
public:
    engine::Ref<engine::GameObject> AlbatrossBody;
    float MaximumAlbatrossRotation = 45;
    float Frequency = 2;
    engine::Vector3 _originalPosition;
    float _randomVariation = 0;

    void Start() override;
    void Update() override;
    virtual void HandleAlbatrossMovement();
};

class AlbatrossNPC : public engine::Component {
public:
    float Amplitude = 2;
    float Frequency = 2;
    engine::Vector3 _newPosition;
    engine::Vector3 _originalPosition;
    float _randomVariation = 0;

    void Start() override;
    void Update() override;
    virtual void HandleAlbatrossMovement();
};
