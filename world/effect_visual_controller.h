#pragma once
// EffectVisualController, the look of the power-up trail: the gradients of its three strands and
// the colour of its sparks by the kind of power-up.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/gradient.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

enum class TypeofPowup { Jump = 0, Invulnerability = 1 };
TB_ENUM_RANGE(TypeofPowup, Jump, Invulnerability)

struct effectSet {
    TypeofPowup powerUp = TypeofPowup::Jump;
    engine::Gradient gradientBase;
    engine::Gradient gradientThin;
    engine::Gradient gradientOutline;
    engine::Color colorSparks{1, 1, 1, 1};
};

class EffectVisualController : public engine::Component {
public:
    std::vector<effectSet> effectSets;
    TypeofPowup powupType = TypeofPowup::Jump;
    engine::Ref<engine::LineRenderer> targetBase;
    engine::Ref<engine::LineRenderer> targetThin;
    engine::Ref<engine::LineRenderer> targetOutline;
    engine::Ref<engine::ParticleSystem> targetPS;
    bool editMode = false;

    void Start() override;
    void ChangeColor();

private:
    engine::Routine Refresh();
};
