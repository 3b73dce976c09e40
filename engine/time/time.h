#pragma once
// The clocks: game time (scaled), unscaled time, real time since start, the fixed step and the
// time scale. Values belong to the current world; game code reads them through Time::.

#include <cstdint>

namespace engine {

struct FrameClock {
    double time = 0;       // game time, scaled
    double deltaTime = 0;  // this frame's scaled time
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtime = 0;  // real seconds since start, never clamped
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1.0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    int targetFrameRate = -1;
    bool inFixedTimeStep = false;
};

class Time {
public:
    static float time();
    static float deltaTime();  // the fixed step inside FixedUpdate
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float v);
    static float timeScale();
    static void SetTimeScale(float v);  // negative values are clamped to 0
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedTimeStep();
    // Full-precision clock of the current world.
    static FrameClock& clock();
};

}  // namespace engine
