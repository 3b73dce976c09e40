/*
 * Runs the seven-day reward calendar. RewardSystem keeps the next due time in PlayerPrefs and
 * opens the rewards window when a scene starts after it; RewardsManager draws the calendar and
 * pays out the claim. The two share the screens object and the stored keys, with
 * "CurrentDailyReward" holding the day from 0 to 6. Days 0 to 5 pay coins, and day 6 gives an
 * animal, or coins when no animal is left to give. The day is read again from storage at the
 * claim, so the stored value decides, not the drawn one.
 */
#include "progression/daily_rewards.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/culture.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"

using namespace engine;

namespace {

// Prefers the hub's own screens object and falls back to the global one; the result can still be
// null, so callers test it.
GUIManager* Screens() {
    GameControll* hub = GameControll::instance.get();
    return hub && hub->_guiManager ? hub->_guiManager.get() : GUIManager::Instance();
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null for an index outside the list as well as for an empty slot, so scene lists shorter
// than the calendar are skipped over.
template <typename T>
T* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i].get() : nullptr;
}

void PlayCoins(int times) {
    GameControll* hub = GameControll::instance.get();
    if (hub && hub->_sfxControll) hub->_sfxControll->AddCoins(times);
}

}  // namespace

// --- the midnight timer --------------------------------------------------------------------

void RewardSystem::Awake() {
    // Both values must exist before SetNewRewardTime runs, since it uses their difference as the
    // waiting time.
    now = Clock::Current().Now();
    tomorrowMidnightLeft = now.Date().AddDays(1);
}

void RewardSystem::Start() {
    GameControll* hub = GameControll::instance.get();
    const bool tutorial = hub && hub->_levelManager && hub->_levelManager->isTutorial;
    // Until the window has been armed and the store tutorial is done, and during a tutorial level,
    // a start only sets the due time and stores 1. The earliest the window can open is therefore a
    // later start.
    if (PlayerPrefs::GetInt("DailyRewardsWindow", 0) != 1 ||
        PlayerPrefs::GetInt("ThundroveStoreTutorial", 0) != 1 || tutorial) {
        SetNewRewardTime(1);
        return;
    }
    DateTime due;
    if (!Culture::ParseIso8601(PlayerPrefs::GetString("MidnightTime", ""), due)) {
        Log::Warning(
            "RewardSystem: the stored reward time does not read back; it is set for the next midnight");
        SetNewRewardTime(1);
        return;
    }
    // Opening the window does not move the due time, so an unclaimed reward is offered again at
    // the next start.
    if (Clock::Current().Now() <= due) return;
    GUIManager* gui = Screens();
    if (!gui) return;
    SetActive(gui->animalAdd, false);
    SetActive(gui->rewardsWindow, true);
    if (gui->shadowWinMain) gui->shadowWinMain->gameObject()->SetActive(true);
    SetActive(gui->RateUsWindow, false);
}

// The argument is stored as the window flag; a value other than 1 makes the next Start set a new
// time instead of opening the window.
void RewardSystem::SetNewRewardTime(int playerprefsvalue) {
    // Adds the span measured in Awake to the present time; a scene that woke at 22:00 has a span
    // of two hours.
    const DateTime due = Clock::Current().Now() + (tomorrowMidnightLeft - now);
    // Must stay in the format that Start parses, or the stored time is discarded there and set
    // anew.
    PlayerPrefs::SetString("MidnightTime", Culture::FormatIso8601(due));
    PlayerPrefs::SetInt("DailyRewardsWindow", playerprefsvalue);
}

// --- the calendar --------------------------------------------------------------------------

void RewardsManager::Start() {
    currentReward = PlayerPrefs::GetInt("CurrentDailyReward", 0);
    // Collects the animals reserved for this reward that the player does not own yet. They are
    // appended to whatever the scene already put in the list.
    if (GUIManager* gui = Screens())
        for (const auto& record : gui->animals)
            if (record && record->blockedByDailyReward &&
                PlayerPrefs::GetInt(record->animalName + "Item", 0) == 0)
                animals.push_back(record);
    GameControll* hub = GameControll::instance.get();
    if (!(hub && hub->allowDataCollection())) SetActive(doublebutton, false);

    const int k = currentReward;
    // A stored day outside 0 to 6 leaves the calendar as the scene set it up.
    if (k < 0 || k > 6) return;
    // Amounts are shown for past days and today, not for days ahead. On day 3, labels 0 to 3 are
    // filled; day 6 has no amount, hence the limit of 5.
    for (int i = 0; i <= std::min(k, 5); ++i)
        if (Text* label = At(rewardsText, i))
            label->SetText(i < static_cast<int>(rewardAmount.size()) ? Str(rewardAmount[i]) : std::string());
    if (k >= 1) {
        // The sprite list is offset by one, because image 0 keeps its scene sprite: on day 3,
        // images 1 to 3 take sprites 0 to 2.
        for (int i = 1; i <= std::min(k, 5); ++i)
            if (Image* image = At(rewardImages, i))
                if (i - 1 < static_cast<int>(UIImages.size())) image->sprite = UIImages[i - 1];
        // Claimed days are dimmed and lose their background, while today stays at full strength:
        // on day 3 this covers 0 to 2. Bags stop at index 4, so on day 6 the images run to 5 but
        // the bags only to 4.
        for (int i = 0; i <= k - 1; ++i)
            if (Image* image = At(rewardImages, i)) image->color.a = 0.57f;
        for (int i = 0; i <= std::min(k - 1, 4); ++i) {
            if (GameObject* bag = At(bags, i)) bag->SetActive(false);
            if (GameObject* shown = At(rewards, i)) shown->SetActive(true);
        }
        for (int i = 0; i <= k - 1; ++i)
            if (GameObject* back = At(fondo, i)) back->SetActive(false);
    }
    // Hidden on the last day even if data collection is allowed.
    if (k == 6) SetActive(doublebutton, false);
}

void RewardsManager::ClaimDailyReward() {
    const int d = PlayerPrefs::GetInt("CurrentDailyReward", 0);
    GUIManager* gui = Screens();
    if (d >= 0 && d <= 5) {
        // A day without a configured amount pays 0 but still moves the calendar on.
        const int amount = d < static_cast<int>(rewardAmount.size()) ? rewardAmount[d] : 0;
        PlayCoins(d <= 2 ? 1 : 2);
        // Started ahead of ClaimCoins because the routine takes the stored balance as its starting
        // number. With 100 coins and a reward of 50 it should count from 100 to 150; if it read
        // the balance after the payment, it would count from 150 to 200.
        StartRoutine(CountFinalReward(amount));
        ClaimCoins(amount);
        closeDailyRewards();
        if (gui && gui->rewardSystem) gui->rewardSystem->SetNewRewardTime(1);
    } else if (d == 6) {
        if (!animals.empty()) {
            UnlockedAnimalDailyReward();
        } else {
            PlayCoins(3);
            StartRoutine(CountFinalReward(noAnimalsReward));
            ClaimCoins(noAnimalsReward);
            if (gui && gui->rewardSystem) gui->rewardSystem->SetNewRewardTime(1);
        }
        // Has to follow ClaimCoins, which raises the day from 6 to 7; resetting earlier would
        // leave the new round at day 1.
        PlayerPrefs::SetInt("CurrentDailyReward", 0);
        closeDailyRewards();
    }
}

// Pays and also advances the day, so each call moves the calendar one step, whatever the amount.
void RewardsManager::ClaimCoins(int coinsAmount) {
    const int coins = PlayerPrefs::GetInt("coins", 0) + coinsAmount;
    PlayerPrefs::SetInt("coins", coins);
    if (GUIManager* gui = Screens()) {
        if (gui->coinCounter) gui->coinCounter->SetText(Str(coins));
        if (gui->coinCounter2) gui->coinCounter2->SetText(Str(coins));
    }
    PlayerPrefs::SetInt("CurrentDailyReward", PlayerPrefs::GetInt("CurrentDailyReward", 0) + 1);
}

// Display only; the balance is stored by ClaimCoins. It shows one coin more per step, so the
// running time grows with the reward.
Routine RewardsManager::CountFinalReward(int reward) {
    const int start = PlayerPrefs::GetInt("coins", 0);
    co_await WaitForSeconds(0.01);
    for (int shown = start; shown <= start + reward; ++shown) {
        // Fetched again at each step, because the screens may disappear during a wait.
        GUIManager* gui = Screens();
        if (gui && gui->coinCounter) gui->coinCounter->SetText(Str(shown));
        if (shown == start + reward) co_return;
        co_await WaitForSeconds(0.01);
    }
}

// The shadow goes at once, while the window shrinks over 0.3 s and is not deactivated here.
void RewardsManager::closeDailyRewards() {
    GUIManager* gui = Screens();
    if (!gui) return;
    if (gui->shadowWinMain) gui->shadowWinMain->gameObject()->SetActive(false);
    if (gui->rewardsWindow)
        Tween::Scale(gui->rewardsWindow->transform(), Vector3(0, 0, 0), 0.3f).SetEase(Ease::InBack, 1.0f);
}

void RewardsManager::UnlockedAnimalDailyReward() {
    // With an empty pool, an animal selected earlier is used again; without one, nothing is
    // unlocked.
    if (!animals.empty()) selectedAnimal = animals[Random::Range(0, static_cast<int>(animals.size()))];
    if (!selectedAnimal) return;
    GUIManager* gui = Screens();
    GameControll* hub = GameControll::instance.get();
    const std::string& name = selectedAnimal->animalName;
    if (gui) {
        SetActive(gui->shareThundroveAnimal, false);
        if (gui->shareAnimalName)
            gui->shareAnimalName->SetText(
                hub && hub->HashTableLang ? hub->HashTableLang->GetUITextTutorial(name) : std::nullopt);
        if (gui->shareMomentWindow) {
            gui->shareMomentWindow->SetActive(true);
            Tween::Scale(gui->shareMomentWindow->transform(), Vector3(1, 1, 1), 0.3f)
                .SetEase(Ease::OutBack, 1.0f)
                .SetDelay(0.1f);
        }
        if (gui->thundroveCanvas && gui->thundroveCanvas->activeSelf())
            gui->thundroveCanvas->SetActive(false);
    }
    // Ownership is stored before the model is loaded, so a missing prefab or window costs only the
    // display. Start tests the same key, which keeps the animal out of the next pool.
    PlayerPrefs::SetInt(name + "Item", 1);
    animalUnlocked = Ref<GameObject>(Resources::Load<GameObject>("CharacterPrefabs/Character_" + name));
    if (!gui) return;
    gui->dailyRewardAnimalUnlocked = true;
    if (!animalUnlocked || !gui->shareMomentWindow) return;
    GameObject* model = Instantiate(animalUnlocked.get(), gui->shareMomentWindow->transform());
    if (!model) return;
    // Stored on the screens object so that other code can reach the displayed model.
    gui->dailyRewardUnlockedAnimal = Ref<GameObject>(model);
    model->SetLayer(5);
    model->transform()->SetLocalPosition(Vector3(0, -80, -651));
    Tween::Scale(model->transform(), 130.0f, 0.0f);
    model->transform()->SetEulerAngles(Vector3(0, 135, 0));
    // The squash-and-stretch idle (UiCharacterStrech) belongs to the screens; the model stands still
    // until they have it.
}

namespace {
// Exposes the method by name; the string is separate from the C++ identifier and has to be kept in
// step with whatever refers to it.
const auto regSystem =
    ComponentType<RewardSystem>("RewardSystem").Method("SetNewRewardTime", &RewardSystem::SetNewRewardTime);
// The lists and amounts come in through these registered fields. The current day and the selected
// animal are not among them, since they are set while running.
const auto regManager = ComponentType<RewardsManager>("RewardsManager")
                            .Field("rewardsText", &RewardsManager::rewardsText)
                            .Field("rewardAmount", &RewardsManager::rewardAmount)
                            .Field("noAnimalsReward", &RewardsManager::noAnimalsReward)
                            .Field("animals", &RewardsManager::animals)
                            .Field("rewardImages", &RewardsManager::rewardImages)
                            .Field("UIImages", &RewardsManager::UIImages)
                            .Field("bags", &RewardsManager::bags)
                            .Field("rewards", &RewardsManager::rewards)
                            .Field("fondo", &RewardsManager::fondo)
                            .Field("doublebutton", &RewardsManager::doublebutton)
                            .Field("x2", &RewardsManager::x2)
                            .Method("ClaimDailyReward", &RewardsManager::ClaimDailyReward)
                            .Method("ClaimCoins", &RewardsManager::ClaimCoins)
                            .Method("closeDailyRewards", &RewardsManager::closeDailyRewards)
                            .Method("UnlockedAnimalDailyReward", &RewardsManager::UnlockedAnimalDailyReward);
}  // namespace
