// The menu windows of the screen manager that have no file of their own: the level map and the
// tournament windows (settings, language and rate-us are in gui_manager_menu_windows.cpp; the
// video gate and the lives window, the animal store, buying and the unlocked-animal window have
// their own files). They open and close by the window convention.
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

}  // namespace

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
