#pragma once
// FlareFXBehaviour: an interface flare whose own copy of its material gets the zoom, fade and
// tint properties from its fields every frame (so an animation of the fields drives it).

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

class FlareFXBehaviour : public engine::Component {
public:
    engine::Ref<engine::Material> material;
    float spriteFade = 1.0f;
    float zoomFlares = 1.0f;
    float outerRingZoom = 2.25f;
    float innerRingZoom = 2.5f;
    engine::Color outeRingColor{1, 1, 1, 1};
    engine::Color innerRingColor{1, 1, 1, 1};
    engine::Ref<engine::Image> image;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> copy_;
};
