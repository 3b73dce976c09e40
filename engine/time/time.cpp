/*
 * Gives game code float readings of the FrameClock held by the world that World::Get returns, and
 * setters that write straight into it, so no value is cached here.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

static FrameClock& C() {
    return World::Get().clock();
}

FrameClock& Time::clock() {
    return C();
}
// Inside a fixed step this and deltaTime follow the fixed clock, so the same code can run in
// either kind of update.
float Time::time() {
    return static_cast<float>(C().inFixedTimeStep ? C().fixedTime : C().time);
}
float Time::deltaTime() {
    return static_cast<float>(C().inFixedTimeStep ? C().fixedDeltaTime : C().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtime);
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(C().fixedDeltaTime);
}
// Passing 0 or a negative value stores 0.0001, so this setter never leaves a step that makes no
// progress.
void Time::SetFixedDeltaTime(float v) {
    C().fixedDeltaTime = std::max(0.0001f, v);
}
float Time::timeScale() {
    return static_cast<float>(C().timeScale);
}
void Time::SetTimeScale(float v) {
    C().timeScale = std::max(0.0f, v);
}
int Time::frameCount() {
    return static_cast<int>(C().frameCount);
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}
bool Time::inFixedTimeStep() {
    return C().inFixedTimeStep;
}

}  // namespace engine
