// The windows around the run that the back key, the set-up and the run's end reach: the rewarded-
// video gate, the lives window, the animal store and offer, the level map, the tournament
// windows and the unlocked-animal window (settings, language and rate-us are in
// gui_manager_menu_windows.cpp). They open and close by the
// window convention; what they hold beyond that (store lists, purchases, the map's buttons, the
// prize count-up) comes with those screens.
#include <charconv>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "progression/achieves_manager.h"
#include "progression/daily_rewards.h"
#include "progression/lives_manager.h"
#include "progression/video_ad_manager.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/continue_controller.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

namespace {

// A whole number written in decimal (optional sign), and nothing else.
bool ParseWholeNumber(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && first != last;
}

void MoveToX0(const Ref<GameObject>& go) {
    if (!go) return;
    if (auto* rect = dynamic_cast<RectTransform*>(go->transform()))
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

}  // namespace

// --- the rewarded-video gate ---------------------------------------------------------------

void GUIManager::ShowAd(const std::string& state) {
    Log::Info(Str("ShowAd, con state: ", state));
    if (PlayerPrefs::GetInt("InternetReachable", 0) != 1) {
        Log::Info("No hay internet y por eso no pidio el video");
        hideVideoOption(state);
        return;
    }
    GameControll* hub = Hub();
    VideoAdManager* ads = hub ? hub->_AdManagerInstance.get() : nullptr;
    if (ads && VideoAdManager::IsRewardedVideoAvailable() && hub->allowDataCollection()) {
        Time::SetTimeScale(0);
        if (hub->_sfxControll) hub->_sfxControll->AudioAfterVideo(true);
        // The offer's countdown stands still while the video plays.
        if (doubleRewardVideo == 0 && continueController) continueController->HoldCounter(true);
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
    Log::Info("No hay video, aunque si hay internet");
    hideVideoOption(state);
}

void GUIManager::hideVideoOption(const std::string& state) {
    Log::Info(Str("El hidevideooption trae el estado: ", state));
    if (state == "continue") {
        SetActive(continueWithCoinsButton, true);
    } else if (state == "double") {
        SetActive(doublePricebutton, false);
        SetActive(noDoublePricebutton, true);
    }
}

void GUIManager::RewardType(bool completed) {
    GameControll* hub = Hub();
    if (hub && hub->_sfxControll) hub->_sfxControll->AudioAfterVideo(false);
    Log::Info(Str("doubleRewardVideo: ", doubleRewardVideo));
    switch (doubleRewardVideo) {
        case 0:
            if (hub) hub->GA_viewAd(hub->maxLevel, "CONTINUE");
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
            if (completed && PlayerPrefs::GetInt("VideoForLife", 0) == 0) {
                if (hub && hub->livesManager) hub->livesManager->refillOneLife();
                PlayerPrefs::SetInt("VideoForLife", 1);
            }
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
    doubleRewardVideo = 3;
    ShowAd("DailyReward");
}

void GUIManager::DoubleDailyReward() {
    RewardsManager* calendar = rewardsManager.get();
    if (!calendar) return;
    const int d = PlayerPrefs::GetInt("CurrentDailyReward", 0);
    GameControll* hub = Hub();
    if (d >= 0 && d <= 5) {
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
}

// --- lives ---------------------------------------------------------------------------------

void GUIManager::OpenExtraLivesWindow() {
    GameControll* hub = Hub();
    LivesManager* lives = hub ? hub->livesManager.get() : nullptr;
    PlayWindowSound();
    ShowBackdrop(shadowWinMain, true);
    if (lives) SetLabel(currentLivesText, Str(lives->currentLives));
    OpenWindow(extraLivesWindow);
}

void GUIManager::CloseExtraLivesWindow() {
    Time::SetTimeScale(1);
    ShowBackdrop(shadowWinMain, false);
    CloseWindow(extraLivesWindow);
}

// --- animals -------------------------------------------------------------------------------

void GUIManager::GetAnimalsUnlocked() {
    if (InTutorial()) return;
    gottenAnimals.clear();
    for (auto& record : animals)
        if (record && CharacterData::IsOwned(record->animalName)) gottenAnimals.push_back(record);
    const int owned = static_cast<int>(gottenAnimals.size());
    SetLabel(numberAnimals, Str(owned <= 9 ? "0" : "", owned, "/", animals.size()));
    if (PlayerPrefs::GetInt("AnimalsUnlocked", 0) < owned) PlayerPrefs::SetInt("AnimalsUnlocked", owned);
}

void GUIManager::OpenAnimalStore() {
    PlayWindowSound();
    PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
    if (continueWindowShowed && continueController) continueController->StopCounter();
    ShowBackdrop(shadowWinMain, true);
    OpenWindow(thundroveCanvas);
}

void GUIManager::CloseAnimalStore() {
    PlayWindowSound();
    ShowBackdrop(shadowWinMain, false);
    CloseWindow(thundroveCanvas);
    if (continueWindowShowed && continueController) continueController->RestartCounter(kContinueSeconds);
}

void GUIManager::CloseAnimalAdd() {
    PlayWindowSound();
    CloseWindow(animalAdd, 0.2f);
}

void GUIManager::CloseConfirmation(bool state) {
    PlayWindowSound();
    if (animalToBuy) Destroy(animalToBuy.get());
    CloseWindow(buyCharacterConfirmation);
}

void GUIManager::EnableUnlockAnimalWindow() {
    PlayWindowSound();
    if (animaltoUnlock) SetLabel(animalShareName2, Lang(animaltoUnlock->animalName));
    OpenWindow(unlockAnimalWindow);
}

void GUIManager::ClaimAnimalAndCoins() {
    for (auto& f : fireworks) SetActive(f, false);
    SetActive(boxParticle, false);
    GameControll* hub = Hub();
    if (hub && hub->allowDataCollection() && hub->_achievesManager)
        hub->_achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    PlayerPrefs::SetInt("claims", PlayerPrefs::GetInt("claims", 0) + 1);
    StartRoutine(LoadNewLevelCo());
}

// --- level map -----------------------------------------------------------------------------

void GUIManager::OpenLevelCanvas() {
    PlayWindowSound();
    PlayerPrefs::SetInt("ThundroveMapTutorial", 1);
    OpenWindow(levelSelection, 0.15f, 0.0f);
}

void GUIManager::CloseLevelCanvas() {
    PlayWindowSound();
    if (shadowWinMain && shadowWinMain->gameObject()->activeSelf()) ShowBackdrop(shadowWinMain, false);
    // Back under the shade, where the set-up lifted it for its tutorial pointer.
    if (levelButton) levelButton->transform()->SetSiblingIndex(9);
    CloseWindow(levelSelection);
}

void GUIManager::UpdateCoins() {
    const std::string coins = Str(PlayerPrefs::GetInt("coins", 0));
    SetLabel(coinCounter, coins);
    SetLabel(coinCounter2, coins);
    SetLabel(coinCounter4, coins);
}

// --- tournament ----------------------------------------------------------------------------

void GUIManager::ActivateTournamentFirstTime(int kind) {
    GameControll* hub = Hub();
    if (!hub || !hub->allowDataCollection()) return;
    SetActive(animalAdd, false);
    SetActive(rewardsWindow, false);
    ShowBackdrop(shadowWinMain, true);
    SetActive(RateUsWindow, false);
    OpenWindow(endlessTournamentWindow1);
    if (currentObjectiveImage && kind >= 0 && static_cast<size_t>(kind) < tournamentRewards.size())
        currentObjectiveImage->sprite = tournamentRewards[kind];
}

void GUIManager::joinTournamet() {
    PlayerPrefs::SetInt("EnterTournament", 1);
    CloseWindow(endlessTournamentWindow1);
    ShowBackdrop(shadowWinMain, false);
}

void GUIManager::EndTournamentPrice(int place, int coins, int kind) {
    GameControll* hub = Hub();
    if (!hub || !hub->allowDataCollection()) return;
    PlayerPrefs::SetInt("TournamentReward", 0);
    SetActive(animalAdd, false);
    SetActive(rewardsWindow, false);
    SetActive(RateUsWindow, false);
    ShowBackdrop(shadowWinMain, true);
    SetLabel(endTournamentText, Str(place));
    SetLabel(tournamentPrice, Str(coins));
    OpenWindow(endlessTournamentWindow2);
}

void GUIManager::CloseNewTournamentWindow() {
    // The button stays pressable while the window shrinks: only the first press pays.
    if (PlayerPrefs::GetInt("TournamentReward", 1) != 0) return;
    PlayerPrefs::SetInt("TournamentReward", 1);
    CloseWindow(endlessTournamentWindow2);
    ShowBackdrop(shadowWinMain, false);
    int prize = 0;
    const std::string shown = tournamentPrice ? tournamentPrice->text() : std::string();
    if (!ParseWholeNumber(shown, prize)) {
        Log::Warning(Str("GUIManager: the tournament prize label \"", shown, "\" is not a number; no coins"));
        prize = 0;
    }
    StartRoutine(TournamentRewardFeedback(prize));
    PlayerPrefs::SetInt("UserRanking", 0);
    const int kind = PlayerPrefs::GetInt("weekOfYearPP", 0) % 4;
    PlayerPrefs::SetInt("OldTournament", kind == 0 ? 4 : kind);
}

Routine GUIManager::TournamentRewardFeedback(int tournamentRewardsForFeedback) {
    const int start = PlayerPrefs::GetInt("coins", 0);
    const int target = start + tournamentRewardsForFeedback;
    for (int shown = start; shown < target; shown += 6) {
        co_await WaitForSeconds(0.01f);
        SetLabel(coinCounter, Str(shown));
    }
    PlayerPrefs::SetInt("coins", target);
    UpdateCoins();
    SetLabel(coinCounter, Str(PlayerPrefs::GetInt("coins", 0)));
}
