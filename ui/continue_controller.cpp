/*
 * Runs a timed offer to continue a run at a price: enabling the object sets the price labels,
 * hands the price to the level manager and starts a countdown with a beating heart. Counter owns
 * the deadline and starts the heartbeat itself, while HoldCounter and SecondsLeft work through the
 * shared held_, running_ and deadline_. When time runs out it calls GameOver and switches its own
 * object off.
 */
#include "ui/continue_controller.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

void ContinueController::OnEnable() {
    GameControll* hub = GameControll::instance.get();
    if (hub && hub->maxLevel == 1) {
        costContinue = costoPrimerContinue;
        SetLabel(coinsCostText, Lang("Free2"));
        SetLabel(coinsCostText2, Lang("Free2"));
    } else {
        SetLabel(coinsCostText, Str(costContinue));
        SetLabel(coinsCostText2, Str(costContinue));
    }
    if (heartCounter) heartCounter->transform()->SetLocalScale(Vector3(0.9f, 0.9f, 0.9f));
    // A hold left over from an earlier showing would freeze the new countdown.
    held_ = false;
    counterRoutine = StartRoutine(Counter(GUIManager::kContinueSeconds));
    // The level gets the price shown now, before the raise below. With a price of 100 and a raise
    // of 50, label and level both hold 100, and the next enable starts from 150 unless maxLevel is
    // 1, which resets the price first.
    if (LevelManager* level = LevelManager::Existing()) level->costContinue = costContinue;
    costContinue += sumaContinue;
    SetLabel(currentCoins, Str(PlayerPrefs::GetInt("coins", 0)));
}

Routine ContinueController::Counter(float seconds) {
    heartBeatingCo = StartRoutine(HeartBeating());
    deadline_ = Time::realtimeSinceStartup() + seconds;
    running_ = true;
    float last = Time::realtimeSinceStartup();
    while (true) {
        const float now = Time::realtimeSinceStartup();
        // While held, the deadline moves on by the time since the last pass, so the time left
        // stays put: a 3 second hold ends the countdown 3 seconds later.
        if (held_) deadline_ += now - last;
        last = now;
        if (!held_ && now >= deadline_ - 1e-4f) {
            // Cleared before GameOver, so SecondsLeft already gives 0 during that call.
            running_ = false;
            if (GUIManager* gui = GUIManager::Instance()) gui->GameOver();
            gameObject()->SetActive(false);
            co_return;
        }
        // The cast drops the fraction: 4.9 seconds left shows 4, and the whole last second shows
        // 0.
        SetLabel(counter, Str(static_cast<int>(deadline_ - now)));
        co_await NextFrame();
    }
}

// Loops until stopped from outside: a weak beat, a stronger one 0.2 seconds later, then a 1 second
// rest. Each punch is a share of the heart's current scale.
Routine ContinueController::HeartBeating() {
    while (true) {
        if (heartCounter) {
            Transform* heart = heartCounter->transform();
            Tween::PunchScale(heart, heart->localScale() * 0.05f, 0.2f, 2, 0.5f)
                .SetEase(Ease::OutExpo)
                .SetUpdate(true);
        }
        co_await WaitForSecondsRealtime(0.2);
        if (heartCounter) {
            Transform* heart = heartCounter->transform();
            Tween::PunchScale(heart, heart->localScale() * 0.12f, 0.3f, 2, 0.5f)
                .SetEase(Ease::OutExpo)
                .SetUpdate(true);
        }
        co_await WaitForSecondsRealtime(1.0);
    }
}

void ContinueController::RestartCounter(float seconds) {
    // Counter starts its own heartbeat, so the old pair must stop first, or two countdowns would
    // share one deadline and label.
    StopCounter();
    held_ = false;
    counterRoutine = StartRoutine(Counter(seconds));
    SetLabel(currentCoins, Str(PlayerPrefs::GetInt("coins", 0)));
}

void ContinueController::StopCounter() {
    if (heartCounter) Tween::Kill(heartCounter->gameObject());
    StopRoutine(counterRoutine);
    StopRoutine(heartBeatingCo);
    running_ = false;
}

void ContinueController::HoldCounter(bool hold) {
    held_ = hold;
}

// Gives 0 when no countdown runs, and never a negative value.
float ContinueController::SecondsLeft() const {
    return running_ ? std::max(0.0f, deadline_ - Time::realtimeSinceStartup()) : 0.0f;
}

namespace {
const auto reg = ComponentType<ContinueController>("ContinueController")
                     .Field("heartCounter", &ContinueController::heartCounter)
                     .Field("counter", &ContinueController::counter)
                     .Field("coinsCostText", &ContinueController::coinsCostText)
                     .Field("coinsCostText2", &ContinueController::coinsCostText2)
                     .Field("currentCoins", &ContinueController::currentCoins)
                     .Field("costoPrimerContinue", &ContinueController::costoPrimerContinue)
                     .Field("costContinue", &ContinueController::costContinue)
                     .Field("sumaContinue", &ContinueController::sumaContinue)
                     .Method("StopCounter", &ContinueController::StopCounter);
}  // namespace
