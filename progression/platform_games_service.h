#pragma once
// The platform games service as the game sees it: the signed-in player and the sign-in itself.
// The stand-in signs in the local player named by the "playerName" setting (none: the sign-in
// fails); tests script the answer instead.

#include <functional>
#include <optional>
#include <string>

class PlatformGamesService {
public:
    static bool LocalUserAuthenticated();
    static std::string LocalUserName();
    static void SetLocalUser(bool authenticated, const std::string& displayName = "");

    // Makes the platform the game's social platform (recorded only).
    static void Activate();
    static bool activated();
    // One sign-in attempt: true signed in, false refused, nullopt no answer (yet).
    static std::optional<bool> Authenticate();
    static void SignOut();
    // Where the platform shows its pop-ups ("TOP" after a sign-in).
    static void SetPopupGravity(const std::string& gravity);
    static std::string popupGravity();

    // Tests: the next sign-ins' answers; null restores the stand-in's own.
    static void SetAuthenticationScript(std::function<std::optional<bool>()> script);
};
