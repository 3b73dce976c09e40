// The animal store window of the menu: opening and closing it.
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "progression/analytics_events.h"
#include "progression/service_tools.h"
#include "run/game_controll.h"
#include "ui/animal_store.h"
#include "ui/continue_controller.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

UICurrentThundrove* GUIManager::StorePanel() const {
    return thundroveCanvas ? thundroveCanvas->GetComponent<UICurrentThundrove>() : nullptr;
}

void GUIManager::OpenAnimalStore() {
    GameControll* hub = Hub();
    const int maxLevel = hub ? hub->maxLevel : 0;
    ShowBackdrop(shadowWinMain, false);
    // Moves the tutorial flag from 0 to 1, and only at a maxLevel of 2; CloseAnimalStore tests for
    // that 1 before it puts thundroveButton back in its place.
    if (maxLevel == 2 && PlayerPrefs::GetInt("ThundroveStoreTutorial", 0) == 0)
        PlayerPrefs::SetInt("ThundroveStoreTutorial", 1);
    PlayWindowSound();
    // Stopped so that the countdown does not run on behind the store; CloseAnimalStore starts it
    // again.
    if (continueWindowShowed && continueController) continueController->StopCounter();
    OpenWindow(thundroveCanvas);
    if (AnalyticsEvents* analytics = ServiceTools::Analytics(); analytics && hub)
        analytics->GA_OpenAnimalStore(hub->currentLevel, maxLevel);
}

void GUIManager::CloseAnimalStore() {
    GameControll* hub = Hub();
    const int maxLevel = hub ? hub->maxLevel : 0;
    // Back under the shade, where the set-up lifted it for its tutorial pointer.
    if (maxLevel == 2 && PlayerPrefs::GetInt("ThundroveStoreTutorial", 0) == 1 && thundroveButton)
        thundroveButton->transform()->SetSiblingIndex(9);
    ShowBackdrop(shadowWinMain, false);
    PlayWindowSound();
    // Begins again from kContinueSeconds, not from where StopCounter left it.
    if (continueWindowShowed && continueController) continueController->RestartCounter(kContinueSeconds);
    UpdateCoins();
    if (!thundroveCanvas) return;
    Ref<GUIManager> self(this);
    // The canvas is switched off only once the 0.3 s shrink has ended; doing it here would hide
    // the animation. self is tested at that point because the manager may be gone.
    Tween::Scale(thundroveCanvas->transform(), 0.0f, 0.3f).SetEase(Ease::InBack, 1.0f).OnComplete([self] {
        if (self) self->DisableAnimalStore();
    });
}

void GUIManager::DisableAnimalStore() {
    SetActive(thundroveCanvas, false);
}
