#pragma once
// MatchObject, a fruit: any herd member that touches it hands it to the leader, whose fruit stack
// may grow the herd; the hub's match counter rises. Its colour id picks its idle effect and
// becomes the leader's colour; its object tag names the kind of fruit.

#include "engine/core/component.h"

class MatchObject : public engine::Component {
public:
    int id = 0;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // Hides the fruit so that its pool can hand it out again.
    virtual void destroyMatchObject();
};
