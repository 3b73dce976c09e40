#include "progression/score_report_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "progression/animal_tables.h"
#include "progression/db_class_manager.h"

using namespace engine;

double ScoreReportManager::itemsSummatory(const std::vector<int>& tempArray) {
    double sum = 0;
    for (size_t i = 0; i < tempArray.size(); ++i)
        if (tempArray[i] == 1) sum += std::ldexp(1.0, static_cast<int>(i));
    return sum;
}

std::string ScoreReportManager::Binary(int mask) {
    // Cloud data: a negative mask is read as its unsigned bit pattern, never as a "-" digit.
    uint32_t bits = static_cast<uint32_t>(mask);
    if (bits == 0) return "0";
    std::string digits;
    for (; bits; bits >>= 1) digits.insert(digits.begin(), bits & 1 ? '1' : '0');
    return digits;
}

void ScoreReportManager::readHash(const std::string& binaryArray, int hashID) {
    const auto& table = animal_tables::Table(hashID);
    const size_t n = binaryArray.size();
    for (size_t i = 0; i < n; ++i) {
        if (binaryArray[i] != '1') continue;
        const size_t position = n - 1 - i;
        if (position < table.size()) PlayerPrefs::SetInt(table[position] + "Item", 1);
    }
}

void ScoreReportManager::UpdateItems(int farmScore, int wildScore, int exoticScore, int exclusiveScore) {
    const int masks[] = {farmScore, wildScore, exoticScore, exclusiveScore};
    for (int category = 0; category < animal_tables::kCategories; ++category)
        readHash(Binary(masks[category]), category);
    SceneManager::LoadScene("TB_LoadingScreen");
}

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

namespace {
const auto regScores = ComponentType<ScoreReportManager>("ScoreReportManager")
                           .Method("ReportTournament", &ScoreReportManager::ReportTournament);
}  // namespace
