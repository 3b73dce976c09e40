/*
 * Carries out the presses of the menu's small windows and sets the settings window's buttons when
 * it starts. The handlers keep no state of their own: they write preferences, load a scene or hand
 * the request to the device services or the screen manager. What the cheat buttons change
 * therefore takes effect when other code next reads keys such as "Level" or "TutorialDone".
 */
#include "ui/menu_windows.h"

#include "engine/app/settings.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "progression/platform_games_service.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"
#include "ui/level_map.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

// --- SettingsController ----------------------------------------------------------------------

void SettingsController::Start() {
    GameControll* hub = GameControll::instance.get();
    // A missing hub counts as no consent, and without consent both buttons are hidden. With
    // consent exactly one is shown, depending on the sign-in state.
    const bool consent = hub && hub->allowDataCollection();
    const bool signedIn = PlatformGamesService::LocalUserAuthenticated();
    SetActive(logInButton, consent && !signedIn);
    SetActive(logOutButton, consent && signedIn);
    // On other platforms the quit button is not touched and keeps its state from the scene.
    if (Device::platform() == RuntimePlatform::Android) SetActive(exitGame, true);
    // The notifications-off marker shows the stored choice, so a reload keeps what the switch said.
    GUIManager* gui = GUIManager::Instance();
    // The marker is entry 4 of mutes, so the list must hold at least five entries. The default of
    // 1 means that a player who never used the switch sees no marker.
    if (gui && gui->mutes.size() > 4 && gui->mutes[4])
        gui->mutes[4]->gameObject()->SetActive(PlayerPrefs::GetInt("notificationEnabled", 1) == 0);
}

void SettingsController::ExitGame() {
    Device::Services().Quit();
}

// --- GemInstructions -------------------------------------------------------------------------

void GemInstructions::OpenGemInstructions() {
    // The screen manager's open plays the window sound; one sound per press.
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    gui->OpenGemInstructions();
    SetActive(gui->gemsInstructions, true);
}

// --- CheatControll ---------------------------------------------------------------------------

void CheatControll::ResetData() {
    // Clears every stored preference, not just level progress, so the next start also finds
    // "ComicShown" and "PolicyShown" at their defaults.
    PlayerPrefs::DeleteAll();
}

void CheatControll::CleanProgress() {
    PlayerPrefs::DeleteAll();
    // Has to follow DeleteAll, which would erase it. IntroSceneController reads this key and goes
    // to the gameplay scene instead of the tutorial when it is 1.
    PlayerPrefs::SetInt("TutorialDone", 1);
}

void CheatControll::AddCoins() {
    // Replaces the stored amount; a balance of 500 becomes 999999, not 1000499.
    PlayerPrefs::SetInt("coins", 999999);
}

void CheatControll::ApplyChanges() {
    // A missing field is treated like an empty one: the level is left alone and the game still
    // restarts.
    const std::string typed = levelToPlay ? levelToPlay->text() : std::string();
    if (!typed.empty()) {
        std::optional<int> level = LevelButton::ParseWholeNumber(typed);
        // Returns before the scene load too, so a mistyped level leaves the player in the window.
        if (!level) return;
        PlayerPrefs::SetInt("Level", *level);
    }
    SceneManager::LoadScene("TB_SplashScene");
}

// --- MossbrookButton -------------------------------------------------------------------------

std::string MossbrookButton::PageAddress() {
    // The address comes from the settings, and the second argument is the fallback used when the
    // setting is absent.
    return Settings::Get().String("mossbrookUrl",
                                  "https://play.google.com/store/apps/details?id=com.velmora.mossbrook");
}

void MossbrookButton::OpenMossbrook() {
    Device::Services().OpenURL(PageAddress());
}

namespace {

// The string names are how scene data and buttons refer to these members, so renaming a C++ member
// does not require changing its string.
const auto regSettings = ComponentType<SettingsController>("SettingsController")
                             .Field("exitGame", &SettingsController::exitGame)
                             .Field("logInButton", &SettingsController::logInButton)
                             .Field("logOutButton", &SettingsController::logOutButton)
                             .Method("ExitGame", &SettingsController::ExitGame);
const auto regGems = ComponentType<GemInstructions>("GemInstructions")
                         .Method("OpenGemInstructions", &GemInstructions::OpenGemInstructions);
const auto regCheat = ComponentType<CheatControll>("CheatControll")
                          .Field("levelToPlay", &CheatControll::levelToPlay)
                          .Method("ResetData", &CheatControll::ResetData)
                          .Method("CleanProgress", &CheatControll::CleanProgress)
                          .Method("AddCoins", &CheatControll::AddCoins)
                          .Method("ApplyChanges", &CheatControll::ApplyChanges);
const auto regMossbrook = ComponentType<MossbrookButton>("MossbrookButton")
                              .Method("OpenMossbrook", &MossbrookButton::OpenMossbrook);

}  // namespace
