#pragma once
// Lights: the renderer uses one directional light, the first enabled one (others are ignored).
// It shines along its transform's forward; without a light, lit materials get ambient only.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
TB_ENUM_RANGE(LightType, Spot, Point)
TB_ENUM_RANGE(LightShadows, None, Soft)

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    LightShadows shadows = LightShadows::None;  // kept; shadows are drawn by projector discs

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
