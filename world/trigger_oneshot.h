#pragma once
// Trigger_Oneshot: the mine. It throws and kills the first member that touches it, hides, and
// is armed again 2 s later (never in the tutorial) or when its pool hands it out again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/routine.h"

class Trigger_Oneshot : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;
    // 1 while the mine is spent.
    int kia = 0;
    // The mine and every object below it that was active at the start, the mine first.
    std::vector<engine::Ref<engine::Transform>> childs;
    // A tutorial mine is never armed again.
    bool forTutorial = false;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    engine::Routine ReArm();

private:
    void CollectChilds();
    void SetArmed(bool armed);
};
