/*
 * Decides at scene start whether to ask for a rating, from the stored claim count, the dialog's
 * own record and the hub's highest level. If all of them agree, the window is opened through the
 * hub's GUI manager.
 */
#include "progression/rate_us_system.h"

#include "engine/app/settings.h"
#include "engine/core/type_registry.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {
// The rate dialog keeps its record among the preferences.
constexpr const char* kRatedKey = "RateDialog_Rated";
}  // namespace

bool RateDialog::AlreadyRated() {
    // Exactly 1 counts as rated; a missing key reads as 0.
    return PlayerPrefs::GetInt(kRatedKey, 0) == 1;
}

void RateDialog::SetRated(bool rated) {
    PlayerPrefs::SetInt(kRatedKey, rated ? 1 : 0);
}

// Matches exact counts only: 15 opens the window, 16 does not, and nothing above 100 does.
bool RateUsSystem::IsRateClaimCount(int claims) {
    for (int n : {2, 15, 30, 45, 50, 75, 90, 100})
        if (claims == n) return true;
    return false;
}

void RateUsSystem::Start() {
    if (!IsRateClaimCount(PlayerPrefs::GetInt("claims", 0))) return;
    if (RateDialog::AlreadyRated()) return;
    GameControll* hub = GameControll::instance.get();
    // Level 5 still returns here; 6 is the first that passes.
    if (!hub || hub->maxLevel <= 5 || !hub->_guiManager) return;
    hub->_guiManager->EnableRateUs();
}

void RateUsSystem::clickBtnRate() {
    Device::Services().OpenURL("market://details?id=" + Settings::Get().String("storePackageId"));
}

namespace {
const auto reg =
    ComponentType<RateUsSystem>("RateUsSystem").Method("clickBtnRate", &RateUsSystem::clickBtnRate);
}  // namespace
