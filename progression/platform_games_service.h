#pragma once
// The platform games service as the game sees it: whether the local player is signed in, and
// the display name.
// Shell: the sign-in itself belongs to the progression subsystem; here the state is only set.

#include <string>

class PlatformGamesService {
public:
    static bool LocalUserAuthenticated();
    static std::string LocalUserName();
    static void SetLocalUser(bool authenticated, const std::string& displayName = "");
};
