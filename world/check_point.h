#pragma once
// CheckPoint: the leader passing multiplies the fruit count by the herd size.

#include "engine/core/component.h"

class CheckPoint : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    // matchCounter x herd size, held at the largest int instead of overflowing.
    void check(int herdSize);
};
