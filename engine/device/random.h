#pragma once
// Seedable random numbers that are the same on every platform and standard library (PCG32, with
// our own range mapping instead of the standard distributions).

#include <cstdint>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(int seed = 0) { InitState(seed); }
    void InitState(int seed);

    // A value in [0, 1], both ends included.
    float value();
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included (also when min > max).
    float Range(float min, float maxInclusive);
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();

    std::uint32_t NextUInt();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// The game's global generator. Tests inject their own or reseed it.
class Random {
public:
    static void InitState(int seed) { Global().InitState(seed); }
    static float value() { return Global().value(); }
    static int Range(int min, int maxExclusive) { return Global().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Global().Range(min, maxInclusive); }
    static Vector3 insideUnitSphere() { return Global().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return Global().insideUnitCircle(); }

    static RandomGenerator& Global();
    // Null restores a generator seeded with 0.
    static void SetGlobal(std::shared_ptr<RandomGenerator> generator);
};

}  // namespace engine
