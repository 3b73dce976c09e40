#pragma once
// SocialManager, sign-in and the platform screens (on "SocialPrefab").
// Shell: sign-in and the screens belong to the progression subsystem.

#include "engine/core/component.h"

class SocialManager : public engine::Component {
public:
    virtual void LogIn() {}
    virtual void LogToggle() {}
    virtual void Showleaderboard() {}
    virtual void ShowleaderboardsAll() {}
    virtual void ShowAchieves() {}
};
