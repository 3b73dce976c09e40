/*
 * Produces repeatable pseudo-random numbers and shapes them into floats, ranges and points.
 * Everything draws from NextUInt, which advances state_, so the same seed and the same sequence of
 * calls give the same results. Random holds one shared generator that can be replaced.
 */
#include "engine/device/random.h"

namespace engine {

void RandomGenerator::InitState(int seed) {
    // PCG32's standard seeding, one fixed stream.
    state_ = 0;
    // The increment must be odd for the generator to reach its full period; this gives 109.
    increment_ = (54u << 1u) | 1u;
    NextUInt();
    state_ += static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float RandomGenerator::value() {
    // 24 bits map exactly onto floats, 0 and 1 included.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracting in 64 bits avoids overflow when the bounds are far apart. For a span of 6 the
    // threshold is 4: draws 0 to 3 are repeated, leaving a multiple of 6.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r;
    do r = NextUInt();
    while (r < threshold);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float RandomGenerator::Range(float min, float maxInclusive) {
    float t = value();
    // This form gives exactly min at 0 and exactly max at 1.
    float v = (1.0f - t) * min + t * maxInclusive;
    // The bounds may come reversed; clamping stops rounding from stepping outside them.
    float lo = min < maxInclusive ? min : maxInclusive;
    float hi = min < maxInclusive ? maxInclusive : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

Vector3 RandomGenerator::insideUnitSphere() {
    // Points in the cube's corners are redrawn, about half of them, so the number of draws varies.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

namespace {
std::shared_ptr<RandomGenerator>& GlobalGenerator() {
    static std::shared_ptr<RandomGenerator> generator = std::make_shared<RandomGenerator>(0);
    return generator;
}
}  // namespace

RandomGenerator& Random::Global() {
    return *GlobalGenerator();
}

void Random::SetGlobal(std::shared_ptr<RandomGenerator> generator) {
    // Null restores a generator seeded with 0.
    GlobalGenerator() = generator ? std::move(generator) : std::make_shared<RandomGenerator>(0);
}

}  // namespace engine
