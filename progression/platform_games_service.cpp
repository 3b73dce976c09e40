/*
 * Keeps the local player's sign-in state in one function-local record and passes sign-ins and
 * sign-outs on to the engine's games service. Authenticate takes an answer from the installed
 * script or, without one, from the playerName setting, and hands a true answer to SetLocalUser,
 * which updates both places. An app hook, registered during static initialisation, opens the
 * service's store.
 */
#include "progression/platform_games_service.h"

#include "engine/app/app_hooks.h"
#include "engine/app/settings.h"
#include "engine/services/games_service.h"

namespace {
struct State {
    bool authenticated = false;
    std::string name;
    bool activated = false;
    std::string gravity;
    std::function<std::optional<bool>()> script;
};
// The game keeps its boards and achievements in the data folder (set from --data-dir by then);
// anything else (tests) keeps them in memory.
const bool kOpenStoreHook = [] {
    engine::RegisterAppHook(engine::AppHook{[](const engine::CommandLine&) {
                                                engine::GamesService::Instance().OpenStore(
                                                    engine::GamesService::DefaultStorePath());
                                            },
                                            nullptr, nullptr});
    return true;
}();
// Built on the first call, so it can be used whatever the order of static initialisation.
State& S() {
    static State state;
    return state;
}
}  // namespace

bool PlatformGamesService::LocalUserAuthenticated() {
    return S().authenticated;
}
std::string PlatformGamesService::LocalUserName() {
    return S().name;
}
void PlatformGamesService::SetLocalUser(bool authenticated, const std::string& displayName) {
    S().authenticated = authenticated;
    S().name = displayName;
    // The stand-in's player id is the local name: one device, one player per name.
    if (authenticated)
        engine::GamesService::Instance().SetPlayer("local:" + displayName, displayName);
    else
        engine::GamesService::Instance().SetPlayer("", "");
}
void PlatformGamesService::Activate() {
    S().activated = true;
}
bool PlatformGamesService::activated() {
    return S().activated;
}
// The name stays in the record, so a later scripted sign-in uses it ahead of the setting.
void PlatformGamesService::SignOut() {
    S().authenticated = false;
    engine::GamesService::Instance().SetPlayer("", "");
}
void PlatformGamesService::SetPopupGravity(const std::string& gravity) {
    S().gravity = gravity;
}
std::string PlatformGamesService::popupGravity() {
    return S().gravity;
}
void PlatformGamesService::SetAuthenticationScript(std::function<std::optional<bool>()> script) {
    S().script = std::move(script);
}

// Without a script the setting is read again on each attempt and replaces the remembered name.
std::optional<bool> PlatformGamesService::Authenticate() {
    std::optional<bool> answer;
    std::string name = S().name;
    if (S().script) {
        answer = S().script();
        if (name.empty()) name = engine::Settings::Get().String("playerName");
    } else {
        name = engine::Settings::Get().String("playerName");
        answer = !name.empty();
    }
    // False and nullopt change nothing here: a player who was signed in before the attempt stays
    // signed in.
    if (answer && *answer) SetLocalUser(true, name);
    return answer;
}
