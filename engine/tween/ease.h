#pragma once
// Easing curves: progress t in [0, 1] to eased progress. Every curve gives exactly 0 at t = 0 and
// exactly 1 at t = 1; back and elastic curves overshoot in between.

#include <cmath>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;
// Back eases overshoot by this much unless given another value.
constexpr float kDefaultOvershoot = 1.70158f;
// Elastic eases: amplitude 1 and period 0.3 (0.45 for in-out) unless given.
constexpr float kDefaultElasticAmplitude = 1.0f;
constexpr float kDefaultElasticPeriod = 0.3f;

// overshootOrAmplitude: the back overshoot or the elastic amplitude; period: elastic only.
// NaN picks the default.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = NAN, float period = NAN);
const char* EaseName(Ease ease);

}  // namespace engine
