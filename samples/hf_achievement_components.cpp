// Local achievements: the rules component and the popup displayer.

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "run/base/hf_fade.h"
#include "run/base/hf_sfx_event.h"
#include "samples/hf_achievement.h"
#include "ui/hud_widgets.h"

using namespace engine;

static const auto kRulesType = ComponentType<HFAchievementRules>("HFAchievementRules");
static const auto kAchievementRulesType =
    ComponentType<AchievementRules>("AchievementRules", "HFAchievementRules");
static const auto kDisplayItemType =
    ComponentType<HFAchievementDisplayItem>("HFAchievementDisplayItem")
        .Field("BackgroundLocked", &HFAchievementDisplayItem::BackgroundLocked)
        .Field("BackgroundUnlocked", &HFAchievementDisplayItem::BackgroundUnlocked)
        .Field("Icon", &HFAchievementDisplayItem::Icon)
        .Field("Title", &HFAchievementDisplayItem::Title)
        .Field("Description", &HFAchievementDisplayItem::Description)
        .Field("ProgressBarDisplay", &HFAchievementDisplayItem::ProgressBarDisplay);
static const auto kDisplayerType =
    ComponentType<HFAchievementDisplayer>("HFAchievementDisplayer")
        .Field("AchievementDisplayPrefab", &HFAchievementDisplayer::AchievementDisplayPrefab)
        .Field("AchievementDisplayDuration", &HFAchievementDisplayer::AchievementDisplayDuration)
        .Field("AchievementFadeDuration", &HFAchievementDisplayer::AchievementFadeDuration);

// --- rules -------------------------------------------------------------------------------------

void HFAchievementRules::Awake() {
    // The list must load first: it supplies the live records that the saved state is matched
    // against and the ID that names the save file. In the other order, fresh copies would replace
    // the restored state.
    HFAchievementManager::LoadAchievementList();
    HFAchievementManager::LoadSavedAchievements();
}

void HFAchievementRules::OnEnable() {
    // Registration is paired with OnDisable, so rules and saving respond only while the component
    // is enabled.
    EventRegister::HFEventStartListening<HFGameEvent>(this);
}

void HFAchievementRules::OnDisable() {
    EventRegister::HFEventStopListening<HFGameEvent>(this);
}

void HFAchievementRules::OnHFEvent(HFGameEvent gameEvent) {
    if (gameEvent.EventName == "Save") HFAchievementManager::SaveAchievements();
}

void AchievementRules::OnHFEvent(HFGameEvent gameEvent) {
    // The base call keeps "Save" working, since this override replaces the handler that writes the
    // file.
    HFAchievementRules::OnHFEvent(gameEvent);
    const std::string& name = gameEvent.EventName;
    if (name.empty()) return;
    if (name == "GameStart") {
        // These IDs must equal an AchievementID in the list asset, as an unknown ID is silently
        // ignored. The event may come many times, because a record already unlocked ignores
        // further unlocks. The "Save" raised by an unlock matches none of these branches, so it
        // starts no further unlock.
        HFAchievementManager::UnlockAchievement("theFirestarter");
    } else if (name == "LifeLost") {
        HFAchievementManager::UnlockAchievement("theEndOfEverything");
    } else if (name == "Pause") {
        // Nothing raises "Pause" (the pause raises "PauseOn"); the rule is kept as the kit has it.
        HFAchievementManager::UnlockAchievement("timeStop");
    } else if (name == "Jump") {
        HFAchievementManager::UnlockAchievement("aSmallStepForMan");
        // Each jump counts one step; the record unlocks itself when the count reaches its
        // ProgressTarget.
        HFAchievementManager::AddProgress("toInfinityAndBeyond", 1);
    }
}

// --- popup -------------------------------------------------------------------------------------

void HFAchievementDisplayer::OnEnable() {
    EventRegister::HFEventStartListening<HFAchievementUnlockedEvent>(this);
    // The wait includes the fade-in because both start together: 0.2 + 5 gives 5.2 seconds, which
    // leaves 5 at full opacity. Changing the durations while enabled alters the fades but not this
    // wait.
    _achievementFadeOutWFS = AchievementFadeDuration + AchievementDisplayDuration;
}

void HFAchievementDisplayer::OnDisable() {
    EventRegister::HFEventStopListening<HFAchievementUnlockedEvent>(this);
}

void HFAchievementDisplayer::OnHFEvent(HFAchievementUnlockedEvent achievementUnlockedEvent) {
    // Each unlock runs its own routine, so popups for unlocks close together overlap in time
    // instead of queueing.
    StartRoutine(DisplayAchievement(achievementUnlockedEvent.Achievement));
}

Routine HFAchievementDisplayer::DisplayAchievement(std::shared_ptr<HFAchievement> achievement) {
    // The record is passed as a shared_ptr by value, so the coroutine holds its own share of it
    // even if the manager reloads its list meanwhile.
    if (!IsAlive() || !gameObject() || !AchievementDisplayPrefab || !achievement) co_return;
    GameObject* popup = Instantiate(AchievementDisplayPrefab.get(), transform(), false);
    if (!popup) co_return;
    // The display item and the CanvasGroup are looked up on the popup's root object, so the prefab
    // must carry both there. The item's own references are optional and are tested one by one.
    auto* item = popup->GetComponent<HFAchievementDisplayItem>();
    if (!item) co_return;
    if (item->Title) item->Title->SetText(achievement->Title);
    if (item->Description) item->Description->SetText(achievement->Description);
    if (item->Icon) item->Icon->sprite = achievement->UnlockedImage;
    if (item->ProgressBarDisplay)
        item->ProgressBarDisplay->gameObject()->SetActive(achievement->AchievementType ==
                                                          AchievementTypes::Progress);
    // The sound is requested before the CanvasGroup is looked up, so it does not depend on the
    // popup being able to fade.
    if (achievement->UnlockedSound) HFEventManager::TriggerEvent(HFSfxEvent(achievement->UnlockedSound));
    Ref<CanvasGroup> group(popup->GetComponent<CanvasGroup>());
    if (!group) co_return;
    // Start transparent so that the popup does not flash at full opacity before the fade-in.
    group->alpha = 0;
    // Started without being awaited, so the wait below runs alongside the fade.
    StartRoutine(HFFade::FadeCanvasGroup(group, AchievementFadeDuration, 1));
    co_await WaitForSeconds(_achievementFadeOutWFS);
    StartRoutine(HFFade::FadeCanvasGroup(group, AchievementFadeDuration, 0));
}
