#pragma once
// Colour gradients (lines, trails, particles): colour keys and alpha keys over 0..1, blended
// linearly, held flat beyond the first and last key. No keys: white.

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
    Color color{1, 1, 1, 1};
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float t) const;
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // Two keys: start at 0, end at 1 (colour and alpha).
    static Gradient TwoColors(const Color& start, const Color& end);
};

}  // namespace engine
