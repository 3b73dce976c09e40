#include "progression/score_report_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"

using namespace engine;

void ScoreReportManager::getLevelMaxScore(int level) {
    DBClassManager* db = FindObjectOfType<DBClassManager>();
    if (!db) {
        PlayerPrefs::SetInt("CurrentLevelScore", 0);
        return;
    }
    db->GetLevelRecord(level, this)
        .Then([](const LevelClass& record) {
            PlayerPrefs::SetInt("CurrentLevelScore", std::max(0, record.levelScore));
        })
        .Catch([](const RestError&) { PlayerPrefs::SetInt("CurrentLevelScore", 0); });
}
