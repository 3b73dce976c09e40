#pragma once
// ContinueController, on the continue window: the price of the offer, the 6 s countdown on real
// time (it runs while the time scale is 0) with the beating heart, and the balance. It starts
// whenever the window becomes active; the countdown ends the run when it runs out.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ContinueController : public engine::Component {
public:
    engine::Ref<engine::Image> heartCounter;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Text> coinsCostText;
    engine::Ref<engine::Text> coinsCostText2;
    engine::Ref<engine::Text> currentCoins;
    int costoPrimerContinue = 0;
    int costContinue = 50;
    int sumaContinue = 50;
    engine::RoutineHandle counterRoutine;
    engine::RoutineHandle heartBeatingCo;

    void OnEnable() override;
    void RestartCounter(float seconds);
    void StopCounter();
    // The countdown stands still while a continue video plays and goes on from where it was.
    void HoldCounter(bool hold);
    // Seconds left on the running countdown (0 when none runs).
    float SecondsLeft() const;

private:
    engine::Routine Counter(float seconds);
    engine::Routine HeartBeating();
    float deadline_ = 0;
    bool running_ = false;
    bool held_ = false;
    float heldLeft_ = 0;
};
