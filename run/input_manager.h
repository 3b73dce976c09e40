#pragma once
// InputManager: polls the six virtual buttons every frame and receives the same eighteen events
// as messages from the touch zones. Each jump press, hold and release goes to the herd leader at
// once and to every other member after a delay that grows with its distance from the leader, so
// the herd jumps as a ripple. In the game-over and life-lost states the press calls the level
// manager's game-over or life-lost action instead; the pause button pauses the game.

#include "engine/time/routine.h"
#include "run/base/singleton.h"

class PlayableCharacter;

class InputManager : public Singleton<InputManager> {
public:
    float minionDelay = 0.1f;
    float onJumpStartDelayNoiseMax = 0.05f;
    float onJumpStartDelayNoiseMin = 0.01f;
    float onJumpGoingDelayNoiseMax = 0.05f;
    float onJumpGoingDelayNoiseMin = 0.01f;
    float onJumpEndDelayNoiseMax = 0.05f;
    float onJumpEndDelayNoiseMin = 0.01f;

    void Update() override;
    virtual void HandleKeyboard();

    virtual void PauseButtonDown();
    virtual void PauseButtonUp() {}
    virtual void PauseButtonPressed() {}
    virtual void MainActionButtonDown();
    virtual void MainActionButtonUp();
    virtual void MainActionButtonPressed();
    virtual void LeftButtonDown();
    virtual void LeftButtonUp();
    virtual void LeftButtonPressed();
    virtual void RightButtonDown();
    virtual void RightButtonUp();
    virtual void RightButtonPressed();
    virtual void DownButtonDown();
    virtual void DownButtonUp();
    virtual void DownButtonPressed();
    virtual void UpButtonDown();
    virtual void UpButtonUp();
    virtual void UpButtonPressed();

    // The delayed parts of the ripple: after `delay` seconds of game time, the member then at
    // `index` (if any) gets the operation.
    engine::Routine MainActionStartDelayed(float delay, int index);
    engine::Routine MainActionEndDelayed(float delay, int index);
    engine::Routine MainActionOngoingDelayed(float delay, int index);

private:
    enum class Action { Start, End, Ongoing };
    void Ripple(Action action);
    static void Apply(Action action, PlayableCharacter* character);
    template <typename F>
    void ForEveryMember(F&& f);
    bool GameOverOrLifeLostHandled();
};
