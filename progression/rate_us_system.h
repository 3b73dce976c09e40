#pragma once
// RateUsSystem: when the game scene starts, opens the rate-us window at fixed numbers of claimed
// run ends, once the player is past level 5 and while the rate dialog has no record of a rating.
// RateDialog is that dialog's record; the game's own rate button does not set it.

#include "engine/core/component.h"

class RateDialog {
public:
    static bool AlreadyRated();
    static void SetRated(bool rated);
};

class RateUsSystem : public engine::Component {
public:
    void Start() override;
    // The rate button: the game's page in the store app.
    void clickBtnRate();

    // Whether that many claims open the window.
    static bool IsRateClaimCount(int claims);
};
