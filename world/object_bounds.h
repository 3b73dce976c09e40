#pragma once
// ObjectBounds: the world bounds of an object from its 3D collider, its 2D collider or its
// renderer. Base of PoolableObject (and of the parallax layers).

#include "engine/core/component.h"
#include "engine/core/math.h"

enum class WaysToDetermineBounds { Collider = 0, Collider2D = 1, Renderer = 2, Undefined = 3 };
TB_ENUM_RANGE(WaysToDetermineBounds, Collider, Undefined)

class ObjectBounds : public engine::Component {
public:
    WaysToDetermineBounds BoundsBasedOn = WaysToDetermineBounds::Collider;

    // The full bounds size, measured when the object is enabled.
    engine::Vector3 Size() const { return size_; }
    void SetSize(const engine::Vector3& size) { size_ = size; }

    // The editor set-up: the last kind of component found wins (renderer, collider, 2D collider).
    virtual void Reset();
    virtual WaysToDetermineBounds DefineBoundsChoice();
    // A missing component of the chosen kind is a logged error and zero bounds.
    virtual engine::Bounds GetBounds();

protected:
    engine::Vector3 size_;
};
