#pragma once
// ClusterElements: the six group transforms under a cluster root; the level builder puts each
// object it places into one of them by the object's kind.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class ClusterElements : public engine::Component {
public:
    engine::Ref<engine::Transform> Geometry;
    engine::Ref<engine::Transform> Hazards;
    engine::Ref<engine::Transform> Coins;
    engine::Ref<engine::Transform> Matchers;
    engine::Ref<engine::Transform> PowerUps;
    engine::Ref<engine::Transform> Decoration;
};
