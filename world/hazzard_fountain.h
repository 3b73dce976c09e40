#pragma once
// Hazzard_fountain: throws the member that touches it straight up and gives back a jump.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

class Hazzard_fountain : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    float force = 0;
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
