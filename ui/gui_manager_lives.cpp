// The rewarded-video gate every video passes through, the dispatch of its outcome by reward
// kind, and the lives window with its once-a-day video life and its refill of every life.
#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/device/culture.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "progression/daily_rewards.h"
#include "progression/internet_class.h"
#include "progression/lives_manager.h"
#include "progression/video_ad_manager.h"
#include "run/game_controll.h"
#include "ui/continue_controller.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

namespace {

// Centres an element horizontally and keeps its height. An object without a RectTransform is left
// alone.
void MoveToX0(const Ref<GameObject>& go) {
    if (!go) return;
    if (auto* rect = dynamic_cast<RectTransform*>(go->transform()))
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

}  // namespace

// --- the rewarded-video gate ---------------------------------------------------------------

void GUIManager::ShowAd(const std::string& state) {
    // The state text only picks what hideVideoOption changes when no video can be shown. The
    // outcome is dispatched by doubleRewardVideo, so a caller must set that before calling.
    Log::Info(Str("ShowAd, con state: ", state));
    // A missing value reads as 0 and counts as offline.
    if (PlayerPrefs::GetInt("InternetReachable", 0) != 1) {
        Log::Info("No hay internet y por eso no pidio el video");
        hideVideoOption(state);
        return;
    }
    GameControll* hub = Hub();
    VideoAdManager* ads = hub ? hub->_AdManagerInstance.get() : nullptr;
    if (ads && VideoAdManager::IsRewardedVideoAvailable() && hub->allowDataCollection()) {
        // Each outcome has to start time again: RewardType does so itself or through the method it
        // calls, and an accepted continue does it in ReactivateGame.
        Time::SetTimeScale(0);
        if (hub->_sfxControll) hub->_sfxControll->AudioAfterVideo(true);
        // The offer's countdown stands still while the video plays.
        if (doubleRewardVideo == 0 && continueController) continueController->HoldCounter(true);
        // Set for every kind of video, not just the continue one; LifeVideoOffered reads it and
        // then stops offering the life video.
        watchedContinue = true;
        if (continueWindow && continueWindow->activeSelf()) {
            Ref<GUIManager> self(this);
            Tween::Scale(continueWindow->transform(), 0.0f, 0.3f)
                .SetEase(Ease::InBack, 1.0f)
                .OnComplete([self] {
                    if (self) self->DisableContinueWindow();
                });
        }
        SetActive(continueWithCoinsButton, true);
        MoveToX0(continueWithCoinsButton);
        // The provider may have lost its video since the check: nothing would answer then.
        if (!ads->ShowVideoAd()) RewardType(false);
        return;
    }
    // Also reached when there is no hub or data collection is not allowed, not only when no video
    // is ready.
    Log::Info("No hay video, aunque si hay internet");
    hideVideoOption(state);
}

// Handles just the two states that have a fallback button. "Life" and "DailyReward" match neither,
// so their windows stay unchanged.
void GUIManager::hideVideoOption(const std::string& state) {
    Log::Info(Str("El hidevideooption trae el estado: ", state));
    if (state == "continue") {
        SetActive(continueWithCoinsButton, true);
    } else if (state == "double") {
        SetActive(doublePricebutton, false);
        SetActive(noDoublePricebutton, true);
    }
}

// Runs once a video has ended or failed to show, and picks the reward by doubleRewardVideo: 0
// continues the run, 1 doubles the coins, 2 gives a life, 3 doubles the daily reward. Sound is
// given back first, whatever the outcome.
void GUIManager::RewardType(bool completed) {
    GameControll* hub = Hub();
    if (hub && hub->_sfxControll) hub->_sfxControll->AudioAfterVideo(false);
    Log::Info(Str("doubleRewardVideo: ", doubleRewardVideo));
    switch (doubleRewardVideo) {
        case 0:
            if (hub) hub->GA_viewAd(hub->maxLevel, "CONTINUE");
            // Releases the hold that ShowAd placed on the countdown, before either outcome goes on
            // to use the controller.
            if (continueController) continueController->HoldCounter(false);
            if (completed) {
                WatchVideoCallback();
            } else {
                // A video that failed to show ends the run as the offer's time-out would.
                if (continueController) continueController->StopCounter();
                SetActive(continueWindow, false);
                Time::SetTimeScale(1);
                GameOver();
            }
            break;
        case 1:
            if (hub) hub->GA_viewAd(hub->maxLevel, "DOUBLE");
            if (completed) {
                DoubleCoinsCallback();
            } else {
                Time::SetTimeScale(1);
                SetActive(doublePricebutton, false);
                SetActive(noDoublePricebutton, true);
            }
            break;
        case 2:
            // VideoForLife is the once-a-day mark: while it is 1 a completed video gives no life.
            // OpenExtraLivesWindow sets it back to 0 after the stored midnight.
            if (completed && PlayerPrefs::GetInt("VideoForLife", 0) == 0) {
                if (hub && hub->livesManager) hub->livesManager->refillOneLife();
                PlayerPrefs::SetInt("VideoForLife", 1);
            }
            // Runs for a failed video too, because this call is also what sets the time scale back
            // to 1.
            CloseExtraLivesWindow();
            break;
        case 3:
            if (completed) DoubleDailyReward();
            Time::SetTimeScale(1);
            break;
        default:
            Time::SetTimeScale(1);
            break;
    }
}

void GUIManager::WatchVideoforDailyReward() {
    // Must come before ShowAd, which can call RewardType at once when the video fails to start.
    doubleRewardVideo = 3;
    ShowAd("DailyReward");
}

// Pays the doubled reward for the day index in CurrentDailyReward. Days 0 to 5 pay coins; day 6
// unlocks an animal, or pays double noAnimalsReward when none is left in the list, and then starts
// the calendar over at 0. An index outside 0 to 6 does nothing.
void GUIManager::DoubleDailyReward() {
    RewardsManager* calendar = rewardsManager.get();
    if (!calendar) return;
    const int d = PlayerPrefs::GetInt("CurrentDailyReward", 0);
    GameControll* hub = Hub();
    if (d >= 0 && d <= 5) {
        // An entry of 50 pays 100; a day beyond the end of the list pays 0 instead of reading past
        // it.
        const int amount =
            2 * (d < static_cast<int>(calendar->rewardAmount.size()) ? calendar->rewardAmount[d] : 0);
        if (hub && hub->_sfxControll) hub->_sfxControll->AddCoins(d <= 2 ? 1 : 2);
        StartRoutine(calendar->CountFinalReward(amount));
        calendar->ClaimCoins(amount);
        if (d < static_cast<int>(calendar->x2.size())) SetActive(calendar->x2[d], true);
        calendar->closeDailyRewards();
        if (rewardSystem) rewardSystem->SetNewRewardTime(1);
    } else if (d == 6) {
        if (!calendar->animals.empty()) {
            calendar->UnlockedAnimalDailyReward();
        } else {
            const int amount = 2 * calendar->noAnimalsReward;
            StartRoutine(calendar->CountFinalReward(amount));
            calendar->ClaimCoins(amount);
        }
        PlayerPrefs::SetInt("CurrentDailyReward", 0);
        calendar->closeDailyRewards();
    }
}

void GUIManager::OffContinueWatchVideo() {
    SetActive(continueOptionsVideo, false);
    SetActive(continueOptionsNoVideo, true);
    // ShowContinue reads this and picks the layout without a video for later offers.
    watchedContinueVideo = true;
}

void GUIManager::OffDoubleWatchVideo() {
    SetActive(doublePricebutton, false);
    SetActive(noDoublePricebutton, true);
    watchedDoubleVideo = true;
}

// --- lives ---------------------------------------------------------------------------------

void GUIManager::WatchVideoforLife() {
    doubleRewardVideo = 2;
    ShowAd("Life");
}

// The level test is strict: with levelToActivateVideos at 3, the offer begins at a maxLevel of 4.
// The hub is tested first because the later terms read through it.
bool GUIManager::LifeVideoOffered() {
    GameControll* hub = Hub();
    return hub && hub->allowDataCollection() && hub->maxLevel > levelToActivateVideos &&
           Device::internetReachability() != NetworkReachability::NotReachable &&
           InternetClass::hasConnection() && !watchedContinue;
}

void GUIManager::OpenExtraLivesWindow() {
    GameControll* hub = Hub();
    LivesManager* lives = hub ? hub->livesManager.get() : nullptr;
    const int L = lives ? lives->currentLives : 0;
    // Full is the real maximum: 5 and the extra slots bought.
    const int full = lives ? lives->getMaxNumberOfLives() : LMConfig::BASIC_LIFE_SLOTS;
    // Without a LivesManager L is 0, so the window still opens. With lives at or above the
    // maximum, the lives display shakes and nothing else happens.
    if (L >= full) {
        if (lives) Tween::ShakePosition(lives->transform(), 0.3f, Vector3(20, 0, 0), 15, 40, false, true);
        return;
    }

    if (LifeVideoOffered()) {
        SetActive(videoForLifesButton, true);
    } else {
        SetActive(videoForLifesButton, false);
        SetActive(noVideoForLifesButton, true);
    }

    // The video life comes back with the first opening after the stored midnight.
    const Clock& clock = Clock::Current();
    const DateTime tomorrow = clock.Today().AddDays(1);
    // The flag lets the midnight be stored once and then left alone. If every opening stored it
    // again, the deadline would keep moving to the next day and never pass.
    if (PlayerPrefs::GetInt("SetTimeLivesVideo", 1) == 1) {
        PlayerPrefs::SetString("TomorrowMidnight", Culture::FormatDateTime(tomorrow));
        PlayerPrefs::SetInt("SetTimeLivesVideo", 0);
    }
    DateTime midnight;
    if (!Culture::ParseDateTime(PlayerPrefs::GetString("TomorrowMidnight", ""), midnight)) {
        // A stored text this device can no longer read (its region changed): the next midnight.
        midnight = tomorrow;
        PlayerPrefs::SetString("TomorrowMidnight", Culture::FormatDateTime(tomorrow));
    }
    // A first opening on Monday at 18:00 stores Tuesday 00:00. Opening on Tuesday at 09:00 is past
    // it, so the video life returns and the flag goes back to 1, which makes the following opening
    // store a new midnight.
    if (clock.Now() > midnight) {
        PlayerPrefs::SetInt("VideoForLife", 0);
        PlayerPrefs::SetInt("SetTimeLivesVideo", 1);
    }

    // Undoes the switch-off in BuyRefillLives, now that lives are missing again.
    if (botonCompraVidas && L != full) botonCompraVidas->SetInteractable(true);

    ShowBackdrop(shadowWinMain, true);
    OpenWindow(extraLivesWindow);
    PlayWindowSound();

    // Comes after the midnight check so that it sees a mark just cleared, and overrides the button
    // choice made above when today's video life is already used.
    if (PlayerPrefs::GetInt("VideoForLife", 0) == 1) {
        SetActive(videoForLifesButton, false);
        SetActive(noVideoForLifesButton, true);
    }

    // One missing life has its own text. With 2 lives of 5, the number 3 is put in front of the
    // text for several.
    const localisation::UIText missing =
        L == full - 1 ? Lang("1Vida")
                      : localisation::UIText(Str(full - L, localisation::TextOrEmpty(Lang("2+Vida"))));
    SetLabel(fullLife1, missing);
    SetLabel(fullLife2, missing);
    SetLabel(currentLivesText, Str(L));
}

void GUIManager::CloseExtraLivesWindow() {
    // RewardType relies on this to restart time after a life video.
    Time::SetTimeScale(1);
    ShowBackdrop(shadowWinMain, false);
    Ref<GUIManager> self(this);
    if (extraLivesWindow)
        Tween::Scale(extraLivesWindow->transform(), 0.0f, 0.3f)
            .SetEase(Ease::InBack, 1.0f)
            .OnComplete([self] {
                if (self) self->DisableExtraLives();
            });
}

void GUIManager::DisableExtraLives() {
    SetActive(extraLivesWindow, false);
}

void GUIManager::BuyRefillLives() {
    GameControll* hub = Hub();
    const int coins = PlayerPrefs::GetInt("coins", 0);
    // A balance equal to the cost is enough; with less, only the window sound answers.
    if (coins < kRefillLivesCost) {
        PlayWindowSound();
        return;
    }
    // Switched off before anything is paid, so a second tap cannot buy the refill twice.
    if (botonCompraVidas) botonCompraVidas->SetInteractable(false);
    if (hub && hub->livesManager) hub->livesManager->refillAllLives();
    // Started before the lower balance is stored, because the routine takes the stored coins as
    // the old balance to count down from.
    StartRoutine(BoughtLivesMoneyFeedback());
    PlayerPrefs::SetInt("coins", coins - kRefillLivesCost);
    if (hub && hub->_sfxControll) hub->_sfxControll->SpendCoins();
    UpdateCoins();
}

Routine GUIManager::BoughtLivesMoneyFeedback() {
    const int saved = PlayerPrefs::GetInt("coins", 0);
    int current = saved;
    const int target = current - kRefillLivesCost;
    while (target < current) {
        co_await WaitForSeconds(0.01);
        SetLabel(coinCounter, Str(current));
        // The step need not divide the cost. If the cost were 20, a balance of 100 would show 100,
        // 94, 88 and 82, and the line after the loop would then put 80.
        current -= 6;
    }
    // Ends on the new balance, whatever the last step of 6 showed.
    SetLabel(coinCounter, Str(PlayerPrefs::GetInt("coins", 0)));
}
