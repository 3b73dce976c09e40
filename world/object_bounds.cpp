/*
 * Measures an object through the component kind named by BoundsBasedOn. DefineBoundsChoice picks
 * that kind from the components present and Reset stores it; GetBounds trusts the stored choice
 * and does not fall back to another kind.
 */
#include "world/object_bounds.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {
const auto regBounds =
    ComponentType<ObjectBounds>("ObjectBounds").Field("BoundsBasedOn", &ObjectBounds::BoundsBasedOn);
}  // namespace

void ObjectBounds::Reset() {
    BoundsBasedOn = DefineBoundsChoice();
}

WaysToDetermineBounds ObjectBounds::DefineBoundsChoice() {
    WaysToDetermineBounds choice = WaysToDetermineBounds::Undefined;
    // The tests run from weakest to strongest and each overwrites the last, so their order is the
    // priority: an object with a Renderer and a Collider2D ends as Collider2D.
    if (GetComponent<Renderer>()) choice = WaysToDetermineBounds::Renderer;
    if (GetComponent<Collider>()) choice = WaysToDetermineBounds::Collider;
    if (GetComponent<Collider2D>()) choice = WaysToDetermineBounds::Collider2D;
    return choice;
}

Bounds ObjectBounds::GetBounds() {
    const char* missing = nullptr;
    // A case either returns or sets `missing` before it breaks, since the error line below appends
    // that text; a new case must do the same. Undefined returns zero bounds without logging.
    switch (BoundsBasedOn) {
        case WaysToDetermineBounds::Collider:
            if (auto* c = GetComponent<Collider>()) return c->bounds();
            missing = " is set as having Collider based bounds but no Collider component can be found.";
            break;
        case WaysToDetermineBounds::Collider2D:
            if (auto* c = GetComponent<Collider2D>()) return c->bounds();
            missing = " is set as having Collider2D based bounds but no Collider2D component can be found.";
            break;
        case WaysToDetermineBounds::Renderer:
            if (auto* r = GetComponent<Renderer>()) return r->bounds();
            missing = " is set as having Renderer based bounds but no Renderer component can be found.";
            break;
        case WaysToDetermineBounds::Undefined:
            return Bounds();
    }
    Log::Error("The PoolableObject " + gameObject()->name() + missing);
    return Bounds();
}
