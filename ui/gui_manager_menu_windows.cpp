// The small windows of the menu: settings (with the notification switch), language, rate-us, gem
// help, the hidden cheat window, the screenshot share and the social buttons. Every window opens
// and closes by the window convention with the window sound; the completions named here finish
// the close.
#include <filesystem>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/image_io.h"
#include "engine/render/screen_capture.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "progression/social_manager.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

namespace {

// Taps on the hidden button needed to open the cheat window.
constexpr int kCheatTaps = 20;
constexpr const char* kShareSubject = "Thundrove Brawlix";
constexpr const char* kShareText = "Check Out my new Animal";

// The window convention's close, finished by `done` instead of a plain deactivation.
void CloseThen(const Ref<GameObject>& window, Ref<GUIManager> gui, void (GUIManager::*done)()) {
    // With no window there is no tween, so `done` is never called and whatever it would have
    // tidied up stays as it was.
    if (!window) return;
    // The window has to stay active while it shrinks, so switching it off is left to `done`, which
    // runs 0.3 seconds later.
    Tween::Scale(window->transform(), 0.0f, 0.3f).SetEase(Ease::InBack, 1.0f).OnComplete([gui, done] {
        if (gui) (gui.get()->*done)();
    });
}

void SetEach(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const auto& o : objects) SetActive(o, on);
}

}  // namespace

// --- settings and language -------------------------------------------------------------------

void GUIManager::OpenWindowSettings() {
    PlayWindowSound();
    ShowBackdrop(shadowWinMain, true);
    OpenWindow(windowSettings);
}

void GUIManager::CloseWindowSettings() {
    PlayWindowSound();
    CloseThen(windowSettings, Ref<GUIManager>(this), &GUIManager::TurnOffWindowSettings);
}

// Window and backdrop go together after the shrink, whereas DisableRateUs drops the backdrop as
// soon as its close begins.
void GUIManager::TurnOffWindowSettings() {
    SetActive(windowSettings, false);
    ShowBackdrop(shadowWinMain, false);
}

// Leaves the backdrop as it finds it, and so does the closing pair below; only the language window
// itself changes.
void GUIManager::ActivateLanguagerWindow() {
    PlayWindowSound();
    OpenWindow(languagesWindows);
}

void GUIManager::DisableLanguagerWindow() {
    PlayWindowSound();
    CloseThen(languagesWindows, Ref<GUIManager>(this), &GUIManager::DisableLanguagerWindow2);
}

void GUIManager::DisableLanguagerWindow2() {
    SetActive(languagesWindows, false);
}

// A toggle, despite its name. A missing setting counts as on, so the first call on a new install
// stores 0.
void GUIManager::EnableNotification() {
    const bool wasOn = PlayerPrefs::GetInt("notificationEnabled", 1) != 0;
    PlayerPrefs::SetInt("notificationEnabled", wasOn ? 0 : 1);
    // The mark shows when notifications have just gone off, hence the old value and not the new
    // one.
    if (mutes.size() > 4 && mutes[4]) mutes[4]->gameObject()->SetActive(wasOn);
}

// --- rate-us ---------------------------------------------------------------------------------

void GUIManager::EnableRateUs() {
    PlayWindowSound();
    SetActive(animalAdd, false);
    ShowBackdrop(shadowWinMain, true);
    OpenWindow(RateUsWindow);
    // Switched off directly and not through CloseWindowSettings, whose completion would hide the
    // backdrop that the rate-us window now needs.
    SetActive(windowSettings, false);
}

void GUIManager::DisableRateUs() {
    PlayWindowSound();
    CloseThen(RateUsWindow, Ref<GUIManager>(this), &GUIManager::DisableRateUsWindow);
    ShowBackdrop(shadowWinMain, false);
}

void GUIManager::DisableRateUsWindow() {
    SetActive(RateUsWindow, false);
}

// --- gem help --------------------------------------------------------------------------------

void GUIManager::OpenGemInstructions() {
    PlayWindowSound();
    OpenWindow(gemsInstructions);
}

void GUIManager::CloseGemInstructions() {
    PlayWindowSound();
    // The sound plays either way, but a window that is already closed gets no second shrink.
    if (IsOpen(gemsInstructions))
        CloseThen(gemsInstructions, Ref<GUIManager>(this), &GUIManager::DisableGemInstructions);
}

void GUIManager::DisableGemInstructions() {
    SetActive(gemsInstructions, false);
}

// --- the cheat window ------------------------------------------------------------------------

bool GUIManager::CountCheatTap(int& count) {
    // Taps 1 to 19 return false; the 20th returns true and resets the count, so opening again
    // takes another 20. There is no time limit between taps.
    if (++count < kCheatTaps) return false;
    count = 0;
    return true;
}

bool GUIManager::CheatsBuiltIn() {
#if TB_CHEATS
    // An undefined TB_CHEATS counts as 0 in the test above, so a build has to define it as nonzero
    // to get the cheats.
    return true;
#else
    return false;
#endif
}

void GUIManager::WaitOpenCheatWindow() {
    // A release build leaves the hidden button without an effect.
    if (!CheatsBuiltIn()) return;
    if (CountCheatTap(cheatCont)) OpenCheatWindow();
}

void GUIManager::OpenCheatWindow() {
    // Checked here as well as in WaitOpenCheatWindow, so a direct call cannot open the window in a
    // build without cheats.
    if (!CheatsBuiltIn()) return;
    ShowBackdrop(shadowWinMain, true);
    SetActive(cheatWindow, true);
}

// --- share -----------------------------------------------------------------------------------

std::string GUIManager::CaptureSharedImage() {
    // Returns the path of the written picture, or an empty text on failure, which the share
    // routines test. Call it after WaitForEndOfFrame, so that the back buffer holds the frame
    // drawn with their changes.
    ImageData picture;
    std::string error;
    // The screen is read before the cache is emptied, so a failed capture leaves the earlier files
    // in place.
    if (!ScreenCapture::CaptureBackBuffer(picture, error)) {
        Log::Error(Str("share: the screen could not be read: ", error));
        return "";
    }
    // The cache folder is the game's own (inside its data folder): emptying it touches nothing else.
    if (GameControll* hub = GameControll::instance.get())
        hub->ClearCache();
    else
        Folders::ClearCache();
    const std::string file = (std::filesystem::path(Folders::CacheFolder()) / kSharedImage).string();
    if (!WritePng(file, picture, true, error)) {
        Log::Error(Str("share: ", file, " could not be written: ", error));
        return "";
    }
    return file;
}

void GUIManager::TakePicture() {
    PlayWindowSound();
    // The backdrop would otherwise darken the picture; it is not brought back after the share.
    if (shadowWinMain && shadowWinMain->gameObject()->activeSelf()) ShowBackdrop(shadowWinMain, false);
    StartRoutine(ShareRoutine());
}

void GUIManager::TakePictureThundroveProgress() {
    PlayWindowSound();
    if (shadowWinMain && shadowWinMain->gameObject()->activeSelf()) ShowBackdrop(shadowWinMain, false);
    StartRoutine(ProgressShareRoutine());
}

// Hides the buttons and effects that should not be in the picture, waits for a frame without them,
// shares it and then shows them again.
Routine GUIManager::ShareRoutine() {
    const bool unlockWindow = IsOpen(unlockAnimalWindow);
    const bool momentWindow = IsOpen(shareMomentWindow);
    if (unlockWindow) {
        SetEach(fireworks, false);
        SetEach(objectsToDissapearFromShare, false);
    }
    if (momentWindow) {
        if (dailyRewardUnlockedAnimal) dailyRewardUnlockedAnimal->transform()->SetLocalScale({130, 130, 130});
        SetActive(confetti, false);
        SetActive(shareButton, false);
        SetActive(equipButton, false);
    }
    // Without this wait the capture could still hold a frame in which the hidden elements are
    // visible.
    co_await WaitForEndOfFrame();
    const std::string file = CaptureSharedImage();
    // A failed capture skips only the share; the elements below are restored all the same.
    if (!file.empty()) Device::Services().Share(file, kShareSubject, kShareText);
    // Asks again instead of using the flag from before the wait, so a window closed in the
    // meantime does not get its fireworks back.
    if (IsOpen(unlockAnimalWindow)) {
        SetEach(fireworks, true);
        SetEach(objectsToDissapearFromShare, true);
    }
    if (IsOpen(shareMomentWindow)) {
        SetActive(shareButton, true);
        SetActive(equipButton, true);
        SetActive(confetti, true);
    }
}

// The progress window is on only for the picture: it is shown, drawn for one frame, captured and
// switched off, whether or not the capture worked.
Routine GUIManager::ProgressShareRoutine() {
    SetActive(thundroveProgressWindow, true);
    co_await WaitForEndOfFrame();
    const std::string file = CaptureSharedImage();
    if (!file.empty()) Device::Services().Share(file, kShareSubject, kShareText);
    SetActive(thundroveProgressWindow, false);
}

// --- social ----------------------------------------------------------------------------------

namespace {

// Gives null when the hub or its social manager is missing, and the four buttons below then do
// nothing.
SocialManager* Social() {
    GameControll* hub = GameControll::instance.get();
    return hub && hub->_socialManager ? hub->_socialManager.get() : nullptr;
}

}  // namespace

void GUIManager::LoginSocial() {
    if (SocialManager* social = Social()) social->LogIn();
}

void GUIManager::ShowLeaderboard() {
    if (SocialManager* social = Social()) social->Showleaderboard();
}

void GUIManager::ShowLeaderboardsAll() {
    if (SocialManager* social = Social()) social->ShowleaderboardsAll();
}

void GUIManager::ShowAchievesView() {
    if (SocialManager* social = Social()) social->ShowAchieves();
}
