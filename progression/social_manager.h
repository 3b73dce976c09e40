#pragma once
// SocialManager, on "SocialPrefab": the automatic sign-in when the game scene starts, the sign-in
// buttons, the answer to a sign-in, and the check when the application resumes. Every sign-in
// needs the player's consent.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/time/routine.h"

class SocialManager : public engine::Component {
public:
    // The overlay shown while the automatic sign-in and its sync run.
    engine::Ref<engine::GameObject> SyncLoader;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    virtual void LogIn();
    virtual void ProcessAuthentication(bool success);
    virtual void LogToggle();
    virtual void Showleaderboard();
    virtual void ShowleaderboardsAll();
    virtual void ShowAchieves() {}
    void ProcessLoadedAchievements() {}

    engine::Routine toggleLoginButton();

private:
    engine::Routine AwaitSignIn();
};
