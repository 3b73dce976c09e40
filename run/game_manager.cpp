/*
 * Keeps the run's status, score and pause state and announces changes to the rest of the game. The
 * methods here change the status through SetStatus, which also runs the game-over sound and the
 * redraw hook; start, pause, resume and quit go out as events. The score is computed from the
 * level's clock and speed, and the score routine only decides when it is refreshed, which it does
 * while the status is in progress.
 */
#include "run/game_manager.h"

#include "engine/core/type_registry.h"
#include "engine/time/time.h"
#include "run/base/hf_event_manager.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"

using namespace engine;

namespace {

SFXControll* SoundHub() {
    // Null when there is no hub to ask, so callers test the result.
    if (!GameControll::instance) return nullptr;
    return GameControll::instance->_sfxControll.get();
}

}  // namespace

void GameManager::Start() {
    Time::SetTargetFrameRate(300);
    currentLives_ = TotalLives;
    _savedTimeScale = TimeScale;
    Time::SetTimeScale(TimeScale);
    if (GUIManager* gui = GUIManager::Instance()) gui->Initialize();
}

void GameManager::SetPointsPerSecond(float newPointsPerSecond) {
    _pointsPerSecond = newPointsPerSecond;
}

void GameManager::SetStatus(GameStatus newStatus) {
    status_ = newStatus;
    if (newStatus == GameStatus::GameOver) {
        if (SFXControll* sound = SoundHub()) {
            sound->PlayGameOver();
            sound->MuteSong(0);
        }
    }
    // Calling an empty std::function throws, hence the test.
    if (GameManagerInspectorNeedRedraw) GameManagerInspectorNeedRedraw();
}

void GameManager::Reset() {
    points_ = 0;
    TimeScale = 1;
    SetStatus(GameStatus::GameInProgress);
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    if (GUIManager* gui = GUIManager::Instance()) gui->RefreshPoints();
}

void GameManager::AutoIncrementScore(bool status) {
    if (status) {
        _autoIncrementCoroutine = StartRoutine(IncrementScore());
    } else if (_autoIncrementCoroutine) {
        StopRoutine(_autoIncrementCoroutine);
    }
}

Routine GameManager::IncrementScore() {
    while (true) {
        // The amount passed on does not scale the score; the rate only decides whether ticks
        // refresh it, and 0 turns them off.
        if (status_ == GameStatus::GameInProgress && _pointsPerSecond != 0) AddPoints(_pointsPerSecond / 100);
        co_await WaitForSeconds(0.01);
    }
}

void GameManager::AddPoints(float pointsToAdd) {
    LevelManager* level = LevelManager::Instance();
    // With 20 seconds since timeStart and Speed 10 this gives 240; at Speed 15 the same moment
    // gives 360, as the current speed applies to the whole elapsed time. It overwrites whatever
    // SetPoints or Reset stored.
    points_ = (Time::time() - level->timeStart) * level->Speed * 1.2f;
    if (GUIManager* gui = GUIManager::Instance()) gui->RefreshPoints();
}

void GameManager::SetPoints(float points) {
    points_ = points;
    if (GUIManager* gui = GUIManager::Instance()) gui->RefreshPoints();
}

void GameManager::SetTimeScale(float newTimeScale) {
    _savedTimeScale = Time::timeScale();
    Time::SetTimeScale(newTimeScale);
}

void GameManager::ResetTimeScale() {}

void GameManager::Pause() {
    // A stopped clock counts as already paused, so a second press resumes.
    if (Time::timeScale() <= 0) {
        UnPause();
        return;
    }
    isPause = true;
    if (SFXControll* sound = SoundHub()) sound->PlayBtnPause();
    // Saved before SetStatus overwrites it; UnPause puts this value back.
    _statusBeforePause = status_;
    SetStatus(GameStatus::Paused);
    HFEventManager::TriggerEvent(HFGameEvent("PauseOn"));
}

void GameManager::UnPause() {
    isPause = false;
    ResetTimeScale();
    // The pause window stops time without Pause: the status is then still the run's own and
    // stays, so a run in progress goes on scoring after the resume.
    SetStatus(status_ == GameStatus::Paused ? _statusBeforePause : status_);
    HFEventManager::TriggerEvent(HFGameEvent("PauseOff"));
}

void GameManager::OnApplicationQuit() {
    HFEventManager::TriggerEvent(HFGameEvent("Save"));
}

namespace {
const auto reg = ComponentType<GameManager>("GameManager")
                     .Field("TotalLives", &GameManager::TotalLives)
                     .Field("TimeScale", &GameManager::TimeScale)
                     .Field("isPause", &GameManager::isPause)
                     .Method("Pause", &GameManager::Pause)
                     .Method("UnPause", &GameManager::UnPause)
                     .Method("Reset", &GameManager::Reset);
}  // namespace
