// The pause window and the continue offer.
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "progression/internet_class.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "ui/continue_controller.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

// --- pause ---------------------------------------------------------------------------------

void GUIManager::OpenPauseWindow() {
    // skip
    ShowBanner("TOP");
    PlayWindowSound();
    // The pause flag goes up at once, but time stops only when the opening tween completes and
    // calls StopGame, 0.15 seconds later. With no windowPause, time is not stopped at all.
    if (GameManager* game = FindExisting<GameManager>()) game->isPause = true;
    ShowBackdrop(shadowWinGameplay, true);
    if (!windowPause) return;
    Ref<GUIManager> self(this);
    pauseOpenTween_ = OpenWindow(windowPause, 0.15f, 0.0f).OnComplete([self] {
        if (self) self->StopGame();
    });
}

void GUIManager::StopGame() {
    Time::SetTimeScale(0);
}

void GUIManager::ResumeGame() {
    // A resume during the opening tween must not leave its completion to stop the game later.
    if (pauseOpenTween_.IsActive()) pauseOpenTween_.Kill(false);
    // Drops the finished or killed tween, so a later resume does not act on an old handle.
    pauseOpenTween_ = {};
    HideBanner();
    Time::SetTimeScale(1);
    PlayWindowSound();
    GameManager* game = FindExisting<GameManager>();
    if (game) game->UnPause();
    ShowBackdrop(shadowWinGameplay, false);
    if (windowPause) {
        Ref<GUIManager> self(this);
        // Time is already running again while the window shrinks; DisablePause only switches the
        // window off at the end.
        Tween::Scale(windowPause->transform(), 0.0f, 0.15f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
            if (self) self->DisablePause();
        });
    }
    if (game) game->isPause = false;
}

void GUIManager::DisablePause() {
    SetActive(windowPause, false);
}

// --- the continue offer --------------------------------------------------------------------

void GUIManager::ShowContinue() {
    ShowBanner("BOTTOM");
    continueWindowShowed = true;
    SetActive(continueWindow, true);
    // The run is held by its speed here, not by the time scale; ReactivateGame later sets the
    // speed to 10.
    if (LevelManager* level = Level()) level->SetSpeed(0);
    ShowBackdrop(shadowWinGameplay, true);
    OpenWindow(continueWindow);

    GameControll* hub = Hub();
    const bool consent = hub && hub->allowDataCollection();
    const int maxLevel = hub ? hub->maxLevel : 0;
    // Without a hub, consent is false, so the offer falls to the layout without a video.
    if (consent && maxLevel > levelToActivateVideos) {
        // Any one of these rules the video out: no network, no working connection, or a continue
        // video already used, as marked by OffContinueWatchVideo.
        if (Device::internetReachability() == NetworkReachability::NotReachable ||
            !InternetClass::hasConnection() || watchedContinueVideo) {
            SetActive(continueOptionsVideo, false);
            SetActive(continueOptionsNoVideo, true);
            if (continueWithCoinsButton)
                if (auto* rect = dynamic_cast<RectTransform*>(continueWithCoinsButton->transform()))
                    rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
        } else {
            SetActive(continueOptionsVideo, true);
        }
    } else {
        SetActive(continueOptionsVideo, false);
        SetActive(continueOptionsNoVideo, true);
    }
}

void GUIManager::ContinueWithCoins() {
    HideBanner();
    LevelManager* level = Level();
    const int price = level ? level->costContinue : 0;
    // Having exactly the price is enough: 100 coins at a price of 100 leaves 0.
    if (PlayerPrefs::GetInt("coins", 0) < price) {
        PlayWindowSound();
        return;
    }
    // The current moment is passed as the time to wait for, so the run resumes without a delay
    // while the window is still shrinking.
    StartRoutine(ReactivateGame(Time::realtimeSinceStartup()));
    ShowBackdrop(shadowWinGameplay, false);
    GameControll* hub = Hub();
    const int current = hub ? hub->currentLevel : 0;
    const int maxLevel = hub ? hub->maxLevel : 0;
    if (hub) hub->GA_continue(current, maxLevel, price);
    PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins", 0) - price);
    continueTimes += 1;
    if (hub) hub->GA_extraContinue(current, maxLevel, price);
    if (continueWindow) {
        Ref<GUIManager> self(this);
        Tween::Scale(continueWindow->transform(), 0.0f, 0.3f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
            if (self) self->DisableContinueWindow();
        });
    }
}

// Called by RewardType after a completed continue video. It does not resume the run: the time
// scale set to 0 by ShowAd stays until the player confirms and ConfirmationContinue starts
// ReactivateGame.
void GUIManager::WatchVideoCallback() {
    if (continueController) continueController->HoldCounter(false);
    // The stored mark allows one confirmation window; while it is nonzero, the call ends here.
    if (PlayerPrefs::GetInt("watchedVideoContinue", 0) != 0) return;
    ShowBanner("TOP");
    SetActive(confirmationContinueWin, true);
    SetActive(continueWindow, false);
    PlayerPrefs::SetInt("watchedVideoContinue", 1);
}

void GUIManager::ConfirmationContinue() {
    HideBanner();
    ShowBackdrop(shadowWinGameplay, false);
    StartRoutine(ReactivateGame(Time::realtimeSinceStartup()));
    SetActive(confirmationContinueWin, false);
}

void GUIManager::CloseHeartCounter() {
    if (!continueWindow) return;
    Ref<GUIManager> self(this);
    // Ends in DisableContinueWindow2, which hands over to the countdown controller, and not in
    // DisableContinueWindow, which hides the banner and the window when the run goes on.
    Tween::Scale(continueWindow->transform(), 0.0f, 0.3f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
        if (self) self->DisableContinueWindow2();
    });
}

// The offer's own close button takes the back key's way: the run ends.
void GUIManager::CloseContinueWindow() {
    // Stopped before the shrink, so the countdown cannot run on during those 0.3 seconds.
    if (continueController) continueController->StopCounter();
    CloseHeartCounter();
}

void GUIManager::DisableContinueWindow() {
    HideBanner();
    SetActive(continueWindow, false);
}

void GUIManager::DisableContinueWindow2() {
    if (continueController) continueController->RestartCounter(0);
}

// Waits on real time, which keeps moving at a time scale of 0, as after a video; a wait on scaled
// time would never end there.
Routine GUIManager::ReactivateGame(float time) {
    while (Time::realtimeSinceStartup() < time) co_await NextFrame();
    LevelManager* level = Level();
    if (level) level->ContinueGame(true);
    Time::SetTimeScale(1);
    // Undoes the speed of 0 from ShowContinue, after ContinueGame has put the level back into
    // play.
    if (level) level->SetSpeed(10);
}

void GUIManager::WatchVideo() {
    // Kind 0 must be set first: ShowAd reads it to hold the offer's countdown, and RewardType
    // reads it to choose the continue outcome.
    doubleRewardVideo = 0;
    ShowAd("continue");
}
