#pragma once
// The run the game benchmarks measure: the game scene on level 3 (or the endless level) with a
// herd of 20, played by the autopilot.

#include <algorithm>

#include "apps/autopilot/autopilot.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/support/test_world.h"

namespace bench {

// The level manager of the run, or null when the scene did not start the level asked for.
inline LevelManager* StartHerdOf20(engine::testing::TestWorld& tw, bool endless) {
    engine::PlayerPrefs::SetInt(endless ? "Endless" : "Level", endless ? 1 : 3);
    tw.world().LoadSceneNow("TB_Gameplay");
    LevelManager* level = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
    if (!level || level->endless != endless) return nullptr;
    level->PlayersToInstantiate = 20;
    level->MaxSwarm = std::max(level->MaxSwarm, 20);
    Autopilot::Install(tw.world());
    return level;
}

}  // namespace bench
