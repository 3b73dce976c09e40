/*
 * Decides when a player is signed in to the platform's games service and applies the result.
 * Start() tries automatically, while LogToggle() and Showleaderboard() try on request; these paths
 * meet in LogIn(), whose routine polls for an answer and passes it to ProcessAuthentication(). The
 * saved value "isLogged" links the paths: 2 blocks the automatic attempt, and a request resets it
 * to 0 before signing in. Consent is tested again in LogIn(), whichever path led there.
 */
#include "progression/social_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/services/games_service.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"
#include "progression/platform_games_service.h"
#include "progression/score_report_manager.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

GameControll* Hub() {
    return GameControll::instance ? GameControll::instance.get() : nullptr;
}

// Does nothing if the hub, its GUI manager or the canvas is missing.
void ShowMenu(bool shown) {
    GameControll* hub = Hub();
    if (hub && hub->_guiManager && hub->_guiManager->mainScreenCanvas)
        hub->_guiManager->mainScreenCanvas->SetActive(shown);
}

}  // namespace

void SocialManager::Start() {
    GameControll* hub = Hub();
    // Level 0 is raised to 1 even when the method returns early below.
    if (hub && hub->currentLevel == 0) hub->currentLevel = 1;
    const bool consent = DBClassManager::ConsentGiven();
    const int isLogged = PlayerPrefs::GetInt("isLogged", 0);
    // Read before Activate(), so the decision further down uses the state from before activation.
    const bool signedIn = PlatformGamesService::LocalUserAuthenticated();
    if ((isLogged == 0 || !signedIn) && consent) PlatformGamesService::Activate();
    // A missing "InternetReachable" reads as 0 and counts as offline.
    if (PlayerPrefs::GetInt("InternetReachable", 0) != 1 || !consent) {
        Log::Info("no hay internet o no permite recolleccion de datos y por eso no puede logearse");
        return;
    }
    // A value of 2 comes from a failed sign-in or from the check on resume, and stops the game
    // from asking again at each start. For example, not signed in with isLogged 2 activates the
    // platform above but still returns here.
    if (signedIn || isLogged == 2) {
        Log::Info(Str("SocialManager: no automatic sign-in (signed in: ", signedIn ? "yes" : "no",
                      ", isLogged: ", isLogged, ")"));
        return;
    }
    LevelManager* level = LevelManager::Existing();
    // Must come before the overlay is shown and the menu hidden, so a tutorial level keeps its
    // screen as it was.
    if (level && level->isTutorial) return;
    if (SyncLoader) SyncLoader->SetActive(true);
    ShowMenu(false);
    LogIn();
}

void SocialManager::LogIn() {
    // Consent gates the sign-in itself, so nothing that follows it runs without consent.
    if (!DBClassManager::ConsentGiven()) {
        Log::Info("SocialManager: no consent to online services; no sign-in");
        return;
    }
    StartRoutine(AwaitSignIn());
}

Routine SocialManager::AwaitSignIn() {
    // The platform answers later, on the main thread: never inside the call that asked.
    while (true) {
        co_await NextFrame();
        // The condition tests whether an answer exists, not its value: an empty optional means
        // another frame of waiting, while false is an answer and is passed on as a failure.
        if (std::optional<bool> answer = PlatformGamesService::Authenticate()) {
            ProcessAuthentication(*answer);
            co_return;
        }
    }
}

void SocialManager::ProcessAuthentication(bool success) {
    GameControll* hub = Hub();
    // A refusal resets progress to level 1 in both the saved value and the hub, so the two agree
    // when the loading scene starts. The saved 2 keeps Start() from trying again by itself.
    if (!success) {
        PlayerPrefs::SetInt("isLogged", 2);
        PlayerPrefs::SetInt("Level", 1);
        if (hub) hub->currentLevel = hub->maxLevel = 1;
        SceneManager::LoadScene("TB_LoadingScreen");
        return;
    }
    PlatformGamesService::SetPopupGravity("TOP");
    const std::string name = PlatformGamesService::LocalUserName();
    // The display name only: the player id and the under-age flag stay out of the log.
    Log::Info(Str("SocialManager: signed in as ", name));
    // The hub's manager is preferred; the search through the world is the fallback when the hub or
    // its reference is missing.
    DBClassManager* db =
        hub && hub->_dbClassManager ? hub->_dbClassManager.get() : FindObjectOfType<DBClassManager>();
    // The name goes into both the user record and the level record, so the two carry the same
    // player name.
    if (db) {
        db->userClassObject().userName = name;
        db->levelClassObject().userName = name;
    }
    // A score manager on this same object wins over the hub's.
    ScoreReportManager* scores = GetComponent<ScoreReportManager>();
    if (!scores && hub && hub->_scoreReportmanager) scores = hub->_scoreReportmanager.get();
    if (scores) scores->UpdateMaxLevel();
}

// Signs out when signed in, otherwise signs in. Resetting isLogged to 0 first clears a 2 left by
// an earlier failure.
void SocialManager::LogToggle() {
    if (!DBClassManager::ConsentGiven()) return;
    if (PlatformGamesService::LocalUserAuthenticated()) {
        PlatformGamesService::SignOut();
    } else {
        PlayerPrefs::SetInt("isLogged", 0);
        LogIn();
    }
}

// Needs a connection and consent. A player who isn't signed in gets a sign-in instead, and the
// board does not open by itself afterwards.
void SocialManager::Showleaderboard() {
    if (PlayerPrefs::GetInt("InternetReachable", 0) != 1 || !DBClassManager::ConsentGiven()) return;
    if (PlatformGamesService::LocalUserAuthenticated()) {
        GameControll* hub = Hub();
        ScoreReportManager* scores = GetComponent<ScoreReportManager>();
        if (!scores && hub && hub->_scoreReportmanager) scores = hub->_scoreReportmanager.get();
        // Without a hub the level passed is 0.
        if (scores) scores->ShowLevelBoard(hub ? hub->currentLevel : 0);
    } else {
        PlayerPrefs::SetInt("isLogged", 0);
        LogIn();
    }
}

void SocialManager::ShowleaderboardsAll() {
    GamesService::Instance().ShowAllLeaderboardsUI();
}

void SocialManager::OnApplicationPause(bool paused) {
    // Only the return to the foreground starts the check; going into the background does nothing.
    if (!paused) StartRoutine(toggleLoginButton());
}

Routine SocialManager::toggleLoginButton() {
    co_await WaitForSeconds(1.5);
    // Turns 1 into 2 when the session turns out to be gone 1.5 seconds after resuming. A 0 stays
    // 0, so the automatic sign-in remains possible for that player.
    if (!PlatformGamesService::LocalUserAuthenticated() && PlayerPrefs::GetInt("isLogged", 0) == 1)
        PlayerPrefs::SetInt("isLogged", 2);
}

namespace {
// These methods are virtual, so a call through the registered pointers reaches a subclass's
// override.
const auto regSocial = ComponentType<SocialManager>("SocialManager")
                           .Field("SyncLoader", &SocialManager::SyncLoader)
                           .Method("LogIn", &SocialManager::LogIn)
                           .Method("LogToggle", &SocialManager::LogToggle)
                           .Method("Showleaderboard", &SocialManager::Showleaderboard)
                           .Method("ShowleaderboardsAll", &SocialManager::ShowleaderboardsAll)
                           .Method("ShowAchieves", &SocialManager::ShowAchieves);
}  // namespace
