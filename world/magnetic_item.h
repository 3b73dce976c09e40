#pragma once
// MagneticItem: on a child of a pickup; once a member enters its trigger the parent flies to
// that member every frame until the object is disabled.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class MagneticItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;
    bool followPlayer = false;
    engine::Vector3 parentLocalPosition;
    float followSpeed = 20;
    // When false only the leader starts the flight.
    bool allowCaptureByMinions = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

private:
    void Reset();
};
