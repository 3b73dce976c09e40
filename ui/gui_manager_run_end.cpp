// Game over, level complete, the coin flights and counts, and leaving the run.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "progression/achieves_manager.h"
#include "progression/internet_class.h"
#include "progression/score_report_manager.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "ui/hud_widgets.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

namespace {

int HerdSize(LevelManager* level) {
    return level ? static_cast<int>(level->CurrentPlayableCharacters.size()) : 0;
}

int RunCoins(LevelManager* level) {
    return level ? level->currentCoins : 0;
}

int Distance(LevelManager* level) {
    return level ? static_cast<int>(level->DistanceTraveled) : 0;
}

// The stored mode flag, separate from LevelManager::endless. GameOver reads both: the level's flag
// decides records and payment, this one decides which window opens.
bool EndlessPref() {
    return PlayerPrefs::GetInt("Endless", 0) == 1;
}

// Changes the stored balance alone. No label is touched, so callers refresh or count up the coin
// counters themselves.
void AddCoins(int amount) {
    PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins", 0) + amount);
}

}  // namespace

// --- game over -----------------------------------------------------------------------------

void GUIManager::GameOver() {
    LevelManager* level = Level();
    GameControll* hub = Hub();
    // True only with a hub, so later lines that test consent use hub without checking it again.
    const bool consent = hub && hub->allowDataCollection();
    const int distance = Distance(level);
    const int coins = RunCoins(level);
    const bool endless = level && level->endless;

    // A tutorial run adds nothing to the yards total and shows no banner. Other runs add to it in
    // both modes, not just endless: 880 stored plus 120 now gives 1000.
    if (!InTutorial()) {
        ShowBanner("BOTTOM");
        yardsThislevel = distance;
        yardsSoFar = PlayerPrefs::GetInt("EndlessYards", 0);
        totalYards = yardsThislevel + yardsSoFar;
        PlayerPrefs::SetInt("EndlessYards", totalYards);
        if (consent && hub->_scoreReportmanager) hub->_scoreReportmanager->ReportTournament();
    }
    if (level) level->finishGame = true;
    HideGamePlayElements();

    if (endless) {
        if (PlayerPrefs::GetInt("EndlessNewRecordYards", 0) < distance) {
            PlayerPrefs::SetInt("EndlessNewRecordYards", distance);
            StartRoutine(newRecordStampAppear(newRecordStampEndless));
        }
    } else if (!wonCoinsGameover.empty()) {
        // Outside endless mode a lost run pays half, rounded down by the integer division: 25
        // coins show as 12, the amount banked below.
        SetLabel(wonCoinsGameover[0], Str(coins / 2));
    }

    if (!EndlessPref()) {
        OpenWindow(gameOverWindow);
    } else {
        SetActive(uiGameOverEndless, true);
        // The banking is the last step of this method, so this still shows the balance without the
        // run's coins. CountFinalReward later counts the same label up.
        SetLabel(coinCounter3, Str(PlayerPrefs::GetInt("coins", 0)));
        SetActive(coinsScored, true);
        OpenWindow(uiGameOverEndless);
    }
    // Started before the coins are banked, but it waits a second before reading the balance and
    // relies on AddCoins below having run by then.
    StartRoutine(CountGameOverReward());

    if (hub) {
        GameManager* game = FindExisting<GameManager>();
        hub->GA_finishLevel(hub->currentLevel, hub->maxLevel, totalThundrove,
                            game ? static_cast<int>(game->Points()) : 0, static_cast<int>(secondsPlayed),
                            false, newBestScore, lastCluster, level ? level->MaxSwarm : 0, continueTimes,
                            rewardedCoins + coins, false);
    }
    if (endless) {
        StartRoutine(endelssYardsFeedback());
        StartRoutine(endelssOrbesFeedback());
        StartRoutine(endelssCoinsFeedback());
    }
    if (consent && hub->_achievesManager)
        hub->_achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    AddCoins(endless ? coins : coins / 2);
}

Routine GUIManager::CountGameOverReward() {
    co_await WaitForSeconds(1.0);
    const int coins = RunCoins(Level());
    // Counts the balance from before the banking up to the balance after it.
    const int banked = EndlessPref() ? coins : coins / 2;
    // Works backwards, since the banking is already done: a balance of 112 after a lost run with
    // 25 coins gives banked = 12, so s runs from 100 to 112.
    int s = PlayerPrefs::GetInt("coins", 0) - banked;
    final = s + banked;
    while (s <= final) {
        SetLabel(coinCounter5, Str(s));
        s += 1;
        co_await WaitForSeconds(0.01);
    }
    StartRoutine(InstantiateCoins(2, gameOverWindow, -1.7f, -2.5f));
}

Routine GUIManager::endelssYardsFeedback() {
    const int y = Distance(Level());
    // Steps of 10 shorten the count, and the line after the loop sets the exact figure: 47 yards
    // show 0, 10, 20, 30, 40, then 47.
    for (int shown = 0; shown < y; shown += 10) {
        SetLabel(endelssAmountYardsText, Str(shown));
        co_await WaitForSeconds(0.01);
    }
    SetLabel(endelssAmountYardsText, Str(y));
}

Routine GUIManager::endelssOrbesFeedback() {
    const int n = PlayerPrefs::GetInt("ColorBallsThisRun", 0);
    for (int shown = 0; shown <= n; ++shown) {
        SetLabel(endlessOrbesAmountText, Str(shown));
        if (shown < n) co_await WaitForSeconds(0.5);
    }
}

Routine GUIManager::endelssCoinsFeedback() {
    const int c = RunCoins(Level());
    // Entry 1 is the label for endless runs; entry 0 is the one GameOver fills otherwise. A list
    // that is too short gives an empty Ref.
    Ref<Text> label = wonCoinsGameover.size() > 1 ? wonCoinsGameover[1] : Ref<Text>();
    for (int shown = 0; shown < c; shown += 4) {
        SetLabel(label, Str(shown));
        co_await WaitForSeconds(0.03);
    }
    SetLabel(label, Str(c));
}

// --- level complete ------------------------------------------------------------------------

void GUIManager::CalculateFinalScore(bool finalLevel) {
    LevelManager* level = Level();
    GameControll* hub = Hub();
    HideGamePlayElements();
    SetActive(windowScore, true);
    SetActive(coinsScored, true);
    SetActive(gemsScored, true);
    OpenWindow(windowScore);
    Time::SetTimeScale(1);

    totalThundrove = HerdSize(level);
    SetLabel(finalThundroveCounterText, Str(totalThundrove));
    SetLabel(finalCoinsText, Str(RunCoins(level)));
    rewardedCoins = totalThundrove * 10;
    StartRoutine(CalculateScoreDelay(rewardedCoins, false));
    secondsPlayed = Time::time() - startTimePlay;

    GameManager* game = FindExisting<GameManager>();
    const int points = game ? static_cast<int>(game->Points()) : 0;
    newBestScore = false;
    if (PlayerPrefs::GetInt("bestScore", 0) < points) {
        PlayerPrefs::SetInt("bestScore", points);
        newBestScore = true;
    }
    if (finalLevel && hub) {
        hub->GA_finishLevel(hub->currentLevel, hub->maxLevel, totalThundrove, points,
                            static_cast<int>(secondsPlayed), false, newBestScore, lastCluster,
                            level ? level->MaxSwarm : 0, continueTimes, rewardedCoins + RunCoins(level),
                            true);
    }
}

// Pays and animates the tally, once normally and once more for the double reward. With 30 coins
// and 5 animals the first pass gets e = 50, banks 80 and leaves finalCoins at 80.
// DoubleCoinsCallback passes that 80 back in; the second pass banks another 80 and counts the
// label from 80 to 160.
Routine GUIManager::CalculateScoreDelay(int extraCoins, bool isDouble) {
    LevelManager* level = Level();
    const int h = HerdSize(level);
    const int c = RunCoins(level);
    const int e = extraCoins;
    if (!isDouble) {
        AddCoins(c + h * 10);
        EndScore();
        co_await WaitForSeconds(0.5);
        finalCoins = e + c;
    } else {
        AddCoins(c + h * 10);
        doubleCoinsDone = true;
        if (temporalCoins == 0) temporalCoins = c + 10 * (cornerThundrove ? cornerThundrove->animalCount : h);
        finalCoins += e;
    }
    if (e == 0) finalCoins = c;
    co_await WaitForSeconds(0.2);

    if (!reward) reward2 = true;
    if (GameControll* hub = Hub(); hub && hub->_sfxControll) hub->_sfxControll->AddCoins(h);
    int counted = 0;
    int nextHerdStep = 10;
    int herdShown = h;
    float stepTimer = 0;
    // One step of 3 a frame (at most 300 a second), the last value shown for a frame.
    while (counted < e) {
        stepTimer += 300.0f * Time::deltaTime();
        if (stepTimer >= 1.0f) {
            stepTimer = 0;
            counted += 3;
            if (!isDouble) {
                // Every 10 coins counted take one animal off the herd label. With e = 50 the steps
                // of 3 pass 10, 20, 30, 40 and 50 at 12, 21, 30, 42 and 51, so 5 animals reach 0.
                if (counted >= nextHerdStep) {
                    nextHerdStep += 10;
                    herdShown -= 1;
                }
                SetLabel(finalThundroveCounterText, Str(herdShown));
                SetLabel(finalCoinsText, Str(c + counted));
            } else {
                SetLabel(finalCoinsText, Str(temporalCoins + counted));
            }
        }
        co_await NextFrame();
    }
    const int total = isDouble ? (c + h * 10) * 2 : c + h * 10;
    // The steps of 3 can overshoot: 30 + 51 shows 81, and this puts the exact 80 back.
    SetLabel(finalCoinsText, Str(total));
    finalReward = total;
    // Must be set before the coins fly: the flight leads to CountFinalReward, which subtracts
    // finalScoreCount from the balance to find where to start.
    finalScoreCount = total;
    const bool endless = level && level->endless;
    StartRoutine(InstantiateCoins(4, endless ? uiGameOverEndless : windowScore, -3.0f, -4.5f));
    reward = true;
    SetLabel(coinCounter6, Str(PlayerPrefs::GetInt("coins", 0)));
}

void GUIManager::EndScore() {
    GameControll* hub = Hub();
    const bool consent = hub && hub->allowDataCollection();
    const int maxLevel = hub ? hub->maxLevel : 0;
    // Swaps the buttons when one of these conditions rules out the double offer, and otherwise
    // leaves them as they are. Without a hub consent is false, so the swap happens.
    if (!consent || maxLevel <= levelToActivateVideos ||
        Device::internetReachability() == NetworkReachability::NotReachable ||
        !InternetClass::hasConnection() || watchedDoubleVideo) {
        SetActive(doublePricebutton, false);
        SetActive(noDoublePricebutton, true);
    }
}

void GUIManager::newRecord() {
    StartRoutine(newRecordStampAppear(newRecordStamp));
}

void GUIManager::newRecordEndless() {
    StartRoutine(newRecordStampAppear(newRecordStampEndless));
}

// The stamp is tested after the wait, since it may have been destroyed in the meantime.
Routine GUIManager::newRecordStampAppear(Ref<GameObject> stamp) {
    co_await WaitForSeconds(1.7);
    if (stamp) OpenWindow(stamp);
}

void GUIManager::DoubleCoins() {
    doubleRewardVideo = 1;
    ShowAd("double");
}

void GUIManager::DoubleCoinsCallback() {
    // The doubled tally sets doubleCoinsDone, so a repeated callback pays nothing more. finalCoins
    // goes in as the amount to add, so the first tally must have stored it already.
    if (doubleCoinsDone) return;
    StartRoutine(CalculateScoreDelay(finalCoins, true));
}

// --- coin flight ---------------------------------------------------------------------------

Routine GUIManager::InstantiateCoins(int count, Ref<GameObject> parent, float x, float y) {
    // Without an image or a parent no coins are made, but SendCoinUi is still started, because it
    // also starts the count of the balance.
    if (coinImage && parent) {
        // The offsets are in units of 100 reference pixels of the canvas.
        Canvas* canvas = parent->GetComponentInParent<Canvas>();
        // With a scale factor of 1.5 a unit is 150, so an x of -3 places the coins 450 to the
        // left.
        const float unit = 100.0f * (canvas ? canvas->scaleFactor() : 1.0f);
        const Vector3 origin = parent->transform()->position() + Vector3(x * unit, y * unit, 0);
        for (int i = 0; i < count; ++i) {
            GameObject* coin =
                Instantiate(coinImage->gameObject(), origin, Quaternion::identity(), parent->transform());
            if (!coin) continue;
            coin->SetActive(true);
            coin->transform()->SetSiblingIndex(12);
            RewarsCoins.emplace_back(coin->GetComponent<Image>());
        }
    }
    co_await NextFrame();
    StartRoutine(SendCoinUi(count));
}

Routine GUIManager::SendCoinUi(int count) {
    StartRoutine(CountFinalReward());
    // New coins are appended, so the last count entries belong to this flight; if the list is
    // shorter, all of it is taken.
    const size_t first = RewarsCoins.size() >= static_cast<size_t>(count) ? RewarsCoins.size() - count : 0;
    // A copy, because another flight may append to RewarsCoins during the waits below and
    // invalidate iterators into it.
    std::vector<Ref<Image>> batch(RewarsCoins.begin() + static_cast<long>(first), RewarsCoins.end());
    for (Ref<Image>& coin : batch) {
        if (!coin || !coinCounter3) continue;
        co_await WaitForSeconds(0.2);
        if (!coin || !coinCounter3) continue;
        Tween::Move(coin->transform(), coinCounter3->transform()->position(), 0.2f).SetSnapping(true);
        // Twice the length of the move, so the coin has arrived before it is destroyed. Each coin
        // takes 0.6 s in all, a flight of four 2.4 s.
        co_await WaitForSeconds(0.4);
        if (coin) Destroy(coin->gameObject());
    }
}

Routine GUIManager::CountFinalReward() {
    LevelManager* level = Level();
    const int coins = PlayerPrefs::GetInt("coins", 0);
    if (level && level->endless) {
        // Endless runs bank their coins in full, so a balance of 140 with 40 earned counts from
        // 100 to 140.
        for (int s = coins - RunCoins(level); s <= coins; ++s) {
            SetLabel(coinCounter3, Str(s));
            co_await WaitForSeconds(0.01);
        }
        co_return;
    }
    // From the balance before the tally's banking up to the balance after it.
    SetLabel(coinCounter6, Str(coins));
    // After a doubling finalScoreCount covers both payments: with 360 stored and 160 paid, the
    // count starts at 200.
    const int start = coins - finalScoreCount;
    for (int s = start; s <= start + finalScoreCount; ++s) {
        SetLabel(coinCounter3, Str(s));
        co_await WaitForSeconds(0.01);
    }
}

// --- claims and leaving --------------------------------------------------------------------

void GUIManager::ClaimCoins() {
    GameControll* hub = Hub();
    if (hub && hub->allowDataCollection() && hub->_achievesManager)
        hub->_achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    PlayerPrefs::SetInt("claims", PlayerPrefs::GetInt("claims", 0) + 1);
    // With nothing unlocked the run is left at once. Otherwise the score window shrinks away
    // first, and leaving is up to the claim in the unlock window.
    if (!unlockedByGems && !unlockedByLevel) {
        StartRoutine(LoadNewLevelCo());
        return;
    }
    if (windowScore) {
        Ref<GUIManager> self(this);
        Tween::Scale(windowScore->transform(), 0.0f, 0.3f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
            if (self) self->EnableUnlockAnimalWindow();
        });
    }
}

void GUIManager::ClaimGameoverCoins() {
    HideBanner();
    PlayerPrefs::SetInt("claims", PlayerPrefs::GetInt("claims", 0) + 1);
    StartRoutine(LoadNewLevelCo());
}

void GUIManager::BackToMenu() {
    GameControll* hub = Hub();
    const bool consent = hub && hub->allowDataCollection();
    if (!InTutorial()) {
        HideBanner();
        // Adds the run's yards just as GameOver does, but this way out banks no coins.
        PlayerPrefs::SetInt("EndlessYards", PlayerPrefs::GetInt("EndlessYards", 0) + Distance(Level()));
        if (consent && hub->_scoreReportmanager) hub->_scoreReportmanager->ReportTournament();
    }
    if (consent && hub->_achievesManager)
        hub->_achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    StartRoutine(LoadNewLevelCo());
}

void GUIManager::LoadNextLevel() {
    StartRoutine(LoadNewLevelCo());
}

Routine GUIManager::LoadNewLevelCo() {
    float v = 0;
    if (Fader) Fader->gameObject()->SetActive(true);
    // The fade advances per frame, not by elapsed time: a fixed step of 0.02 adds 0.04 a frame, so
    // it takes 50 frames. Alpha is capped at 1 and gets there halfway, which keeps the screen
    // black for the second half. The 1e-4 margin stops float rounding from adding a frame.
    while (v < 2.0f - 1e-4f) {
        co_await WaitForEndOfFrame();
        v += 2.0f * Time::fixedDeltaTime();
        if (Fader) Fader->color = Color(0, 0, 0, std::min(1.0f, v));
    }
    // The time scale is global, so a paused or slowed value would carry over into the next scene.
    Time::SetTimeScale(1);
    SceneManager::LoadScene("TB_LoadingScreen");
}

void GUIManager::DeactivateGameoverButtons() {
    for (auto& button : gameOverButtons)
        if (button) button->SetInteractable(false);
}
