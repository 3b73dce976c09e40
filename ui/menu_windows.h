#pragma once
// The components of the menu's small windows:
//   SettingsController  the settings window: sign-in and sign-out buttons by consent and sign-in,
//                       the quit button (shown on Android), the notifications-off marker as stored.
//   GemInstructions     a gem help button: opens the gem help window.
//   CheatControll       the cheat window's buttons (reached only in a build made with cheats).
//   MossbrookButton     opens the store page of the maker's other game (the "mossbrookUrl" setting).

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class SettingsController : public engine::Component {
public:
    engine::Ref<engine::GameObject> exitGame;
    engine::Ref<engine::GameObject> logInButton;
    engine::Ref<engine::GameObject> logOutButton;

    void Start() override;
    void ExitGame();
};

class GemInstructions : public engine::Component {
public:
    void OpenGemInstructions();
};

class CheatControll : public engine::Component {
public:
    engine::Ref<engine::Text> levelToPlay;

    void ResetData();
    void CleanProgress();
    void AddCoins();
    // Stores the typed level (a whole number; an empty field stores nothing) and starts the game
    // again through "TB_SplashScene"; a text that is no whole number changes nothing.
    void ApplyChanges();
};

class MossbrookButton : public engine::Component {
public:
    void OpenMossbrook();

    static std::string PageAddress();
};
