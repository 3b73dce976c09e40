/*
 * Turns linear progress into eased progress with one closed formula for each curve, and gives each
 * curve a printable name. EaseValue first settles input at or beyond the ends, then picks defaults
 * for parameters that are NaN, and only then branches on the curve. The bounce and elastic cases
 * lean on small helpers; the rest are computed in place. Nothing is kept between calls, so a
 * result depends on the arguments alone.
 */
#include "engine/tween/ease.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas that meet at 1, where the bounces touch. Since 7.5625 is 2.75 squared, the first
// piece reaches 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the
// second piece gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The elastic phase shift for amplitude a (raised to 1 when smaller) and period p.
float ElasticShift(float& a, float p) {
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    // Chosen so that a * sin(shift * 2pi / p) is 1, which makes the curve meet its resting value.
    // With a = 2 and p = 0.3 the shift is 0.025. An amplitude below 1 would leave the domain of
    // asin, hence the raise above.
    return p / kTwoPi * std::asin(1.0f / a);
}

}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // The exact ends must be settled here because some formulas only come near them: OutExpo at 1
    // would give 1 - 2^-10, about 0.999.
    if (t >= 1.0f) return 1.0f;
    const bool hasParam = !std::isnan(overshootOrAmplitude);
    // One argument serves both meanings; the back cases read s and the elastic cases read a.
    float s = hasParam ? overshootOrAmplitude : kDefaultOvershoot;
    float a = hasParam ? overshootOrAmplitude : kDefaultElasticAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The doubling stays in effect when the test fails, so the second half goes on with t
            // in [1, 2). For t = 0.75: 1.5, then 0.5, and the result is 0.875. The other in-out
            // cases use the same pattern.
            if ((t *= 2.0f) < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if ((t *= 2.0f) < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if ((t *= 2.0f) < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if ((t *= 2.0f) < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if ((t *= 2.0f) < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if ((t *= 2.0f) < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            float p = std::isnan(period) ? kDefaultElasticPeriod : period;
            float sh = ElasticShift(a, p);
            t -= 1.0f;
            return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - sh) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float p = std::isnan(period) ? kDefaultElasticPeriod : period;
            float sh = ElasticShift(a, p);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - sh) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            float p = std::isnan(period) ? kDefaultElasticPeriod * 1.5f : period;
            float sh = ElasticShift(a, p);
            // Maps progress to -1..1; both halves give 0.5 at the middle.
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - sh) * kTwoPi / p));
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - sh) * kTwoPi / p) * 0.5f + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack:
            // The in-out form halves the dip, so a larger s makes up for it: with the default
            // overshoot the curve still goes about 0.1 beyond each end.
            s *= 1.525f;
            if ((t *= 2.0f) < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - t * 2.0f)) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then plays as linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly.
    static const char* const kNames[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    // A negative value becomes a large unsigned one, so the single bound check covers both sides.
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine
