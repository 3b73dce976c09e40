#pragma once
// ParallaxOffset: a texture whose horizontal offset scrolls with the run speed and wraps at 1.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Renderer;
}  // namespace engine

class ParallaxOffset : public engine::Component {
public:
    float Speed = 0;
    float yOffset = 0;
    inline static engine::Ref<ParallaxOffset> CurrentParallaxOffset;
    engine::Ref<engine::Renderer> _renderer;
    engine::Vector2 _newOffset;
    float _position = 0;

    void Start() override;
    void Update() override;
};
