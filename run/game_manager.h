#pragma once
// GameManager: the scene singleton holding the run's status and point score, pausing and
// unpausing the run, and setting the frame rate and time scale when the game scene starts.

#include <functional>

#include "engine/time/routine.h"
#include "run/base/singleton.h"

class GameManager : public Singleton<GameManager> {
public:
    enum class GameStatus { BeforeGameStart = 0, GameInProgress = 1, Paused = 2, GameOver = 3, LifeLost = 4 };

    int TotalLives = 3;
    int CurrentLives() const { return currentLives_; }
    float Points() const { return points_; }
    float TimeScale = 1;
    GameStatus Status() const { return status_; }
    // Raised after every status change.
    std::function<void()> GameManagerInspectorNeedRedraw;
    // True while paused (the pause window writes it too).
    bool isPause = false;

    void Start() override;
    virtual void SetPointsPerSecond(float newPointsPerSecond);
    virtual void SetStatus(GameStatus newStatus);
    virtual void Reset();
    // true starts one more score routine; false stops the last one started.
    virtual void AutoIncrementScore(bool status);
    virtual engine::Routine IncrementScore();
    // Recomputes the score from the run's clock and speed; the argument is not used.
    virtual void AddPoints(float pointsToAdd);
    virtual void SetPoints(float points);
    virtual void SetTimeScale(float newTimeScale);
    virtual void ResetTimeScale();
    virtual void Pause();
    virtual void UnPause();
    void OnApplicationQuit() override;

protected:
    float _savedTimeScale = 1;
    float _pointsPerSecond = 0;
    GameStatus _statusBeforePause = GameStatus::BeforeGameStart;
    engine::RoutineHandle _autoIncrementCoroutine;

private:
    int currentLives_ = 0;
    float points_ = 0;
    GameStatus status_ = GameStatus::BeforeGameStart;
};

using GameStatus = GameManager::GameStatus;
