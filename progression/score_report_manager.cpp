/*
 * Brings the cloud's player record and the device's preferences into line, and decodes animal
 * masks and gem codes into single preference keys. UpdateMaxLevel fetches the record and hands it
 * to Reconcile, which compares highest levels: a higher cloud level is copied down, a lower one is
 * pushed up, and equal levels follow the syncAnmials flag. Reconcile then starts the gem pass,
 * which walks the levels through a chain of callbacks. The cloud calls are answered
 * asynchronously, so the hub and the record holder are looked up again in each step and may be
 * null.
 */
#include "progression/score_report_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "progression/animal_tables.h"
#include "progression/db_class_manager.h"
#include "progression/internet_class.h"
#include "progression/social_manager.h"
#include "progression/update_items_manager.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"

using namespace engine;

// The inverse of Binary plus readHash: {1, 0, 1, 1} gives 1 + 4 + 8 = 13. Elements other than 1
// add nothing.
double ScoreReportManager::itemsSummatory(const std::vector<int>& tempArray) {
    double sum = 0;
    for (size_t i = 0; i < tempArray.size(); ++i)
        if (tempArray[i] == 1) sum += std::ldexp(1.0, static_cast<int>(i));
    return sum;
}

std::string ScoreReportManager::Binary(int mask) {
    // Cloud data: a negative mask is read as its unsigned bit pattern, never as a "-" digit.
    uint32_t bits = static_cast<uint32_t>(mask);
    // Zero needs its own answer, since the loop below would leave the string empty.
    if (bits == 0) return "0";
    std::string digits;
    // Bits come out lowest first, so each digit goes in at the front: 13 becomes "1101".
    for (; bits; bits >>= 1) digits.insert(digits.begin(), bits & 1 ? '1' : '0');
    return digits;
}

void ScoreReportManager::readHash(const std::string& binaryArray, int hashID) {
    const auto& table = animal_tables::Table(hashID);
    const size_t n = binaryArray.size();
    for (size_t i = 0; i < n; ++i) {
        if (binaryArray[i] != '1') continue;
        // Turns a string index into a bit number. For "1101", indexes 0, 1 and 3 give positions 3,
        // 2 and 0.
        const size_t position = n - 1 - i;
        // Bits beyond the end of the category's table are ignored.
        if (position < table.size()) PlayerPrefs::SetInt(table[position] + "Item", 1);
    }
}

void ScoreReportManager::UpdateItems(int farmScore, int wildScore, int exoticScore, int exclusiveScore) {
    // The order must match the category numbers, because the index is passed to readHash as the
    // table id.
    const int masks[] = {farmScore, wildScore, exoticScore, exclusiveScore};
    for (int category = 0; category < animal_tables::kCategories; ++category)
        readHash(Binary(masks[category]), category);
    SceneManager::LoadScene("TB_LoadingScreen");
}

void ScoreReportManager::getLevelMaxScore(int level) {
    // Without a record holder the score is 0 at once; otherwise the old value stays until the
    // answer arrives.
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

GameControll* Hub() {
    return GameControll::instance ? GameControll::instance.get() : nullptr;
}

// The hub's holder comes first; the scene search covers a missing hub or an unset reference. The
// result can still be null.
DBClassManager* Holder() {
    GameControll* hub = Hub();
    return hub && hub->_dbClassManager ? hub->_dbClassManager.get() : FindObjectOfType<DBClassManager>();
}

// The digits of a gem code, or "" when the code is not made of gem flags (0 or 1 each, 0..111):
// cloud data is checked before it replaces the device's gems.
std::string GemDigits(int code) {
    // The upper bound also keeps the text to three digits, which the padding in getGemsFromDB
    // relies on. 20 lies in range but is refused for its digit 2, while 0 yields "0" and so counts
    // as a valid code.
    if (code < 0 || code > 111) return {};
    std::string digits = std::to_string(code);
    return digits.find_first_not_of("01") == std::string::npos ? digits : std::string();
}

}  // namespace

void ScoreReportManager::UpdateMaxLevel() {
    DBClassManager* db = Holder();
    if (!db) return;
    db->GetUserRecord(this)
        .Then([this](const UserClass& record) { Reconcile(record); })
        .Catch([this](const RestError& error) {
            // Only a record known to be absent may stand for zeros. Treating another error that
            // way would make the cloud look behind and push the device's levels over records that
            // could not be read.
            if (error.absent()) {
                UserClass zeros("", 0, 0, 0, 0, 0, 0);
                Reconcile(zeros);
            } else {
                ReadFailed();
            }
        });
}

void ScoreReportManager::Reconcile(const UserClass& record) {
    GameControll* hub = Hub();
    DBClassManager* db = Holder();
    if (!db) return;
    const int C = std::max(0, record.maxLevel);
    DBMaxLevel = C;
    const int L = PlayerPrefs::GetInt("MaxLevel_TB", 0);
    // The holder's shared record is filled before the branches because PutUserRecord in the
    // device-ahead branch takes no arguments and works from it.
    UserClass& user = db->userClassObject();
    user.maxLevel = std::max(1, C);
    user.globalScore = record.globalScore;
    user.farmAnimals = record.farmAnimals;
    user.wildAnimals = record.wildAnimals;
    user.exoticAnimals = record.exoticAnimals;
    user.exclusiveAnimals = record.exclusiveAnimals;
    itemsSum = {record.farmAnimals, record.wildAnimals, record.exoticAnimals, record.exclusiveAnimals};
    GetTournamentScore();

    // A manager on this same object is preferred to the hub's.
    UpdateItemsManager* items = GetComponent<UpdateItemsManager>();
    if (!items && hub && hub->_updateItemsManager) items = hub->_updateItemsManager.get();
    if (C > L) {
        Log::Info("Si es mayor el del score que el del playerpref");
        // With C = 12, L = 5 and 10 available levels, H becomes 10. A count of zero or less sets
        // no cap.
        int H = C;
        if (hub && hub->_guiManager && hub->_guiManager->availableLevels > 0)
            H = std::min(H, hub->_guiManager->availableLevels);
        H = std::max(1, H);
        PlayerPrefs::SetInt("MaxLevel_TB", H);
        PlayerPrefs::SetInt("Level", H);
        if (hub) hub->maxLevel = hub->currentLevel = H;
        UpdateItems(record.farmAnimals, record.wildAnimals, record.exoticAnimals, record.exclusiveAnimals);
    } else if (C < L) {
        // Entry 0 of leaderboardID is the highest-level board, hence level 0 with item false.
        ReportScore(L, 0, false);
        user.maxLevel = L;
        db->PutUserRecord();
        LevelClass& level = db->levelClassObject();
        // Creates records for the levels below the device's highest: C = 3 and L = 6 write 3, 4
        // and 5, and C = 0 starts at 1. One shared object is reused, so its fields must be set
        // before each put.
        for (int i = std::max(C, 1); i < L; ++i) {
            level.levelNumber = i;
            level.levelScore = 0;
            level.levelGems = hub ? hub->CheckGems(i) : 0;
            db->PutLevelRecord();
        }
        if (items) items->SyncCharacters();
        SyncClose();
    } else {
        // For equal levels the flag picks the direction for the animals: 0 decodes the cloud's
        // masks onto the device, 1 sends the device's animals up, and 2 means this was done
        // already.
        switch (PlayerPrefs::GetInt("syncAnmials", 0)) {
            case 2:
                SyncClose();
                break;
            case 1:
                if (items) items->SyncCharacters();
                PlayerPrefs::SetInt("syncAnmials", 2);
                SyncClose();
                break;
            case 0:
                // UpdateItems requests the loading screen itself, so this case does not go through
                // SyncClose.
                UpdateItems(record.farmAnimals, record.wildAnimals, record.exoticAnimals,
                            record.exclusiveAnimals);
                PlayerPrefs::SetInt("syncAnmials", 2);
                break;
            default:
                break;
        }
    }
    // Must follow the branches: the pass ends at the hub's maxLevel, which the cloud-ahead branch
    // may just have raised.
    getGemsFromDB(1);
}

void ScoreReportManager::ReadFailed() {
    // While online, a failed read still closes the sync normally, marks the player as logged in
    // and reloads. The offline path leaves isLogged as it was.
    if (InternetClass::Online()) {
        SyncClose();
        return;
    }
    // Offline the sync ends here: the overlay goes and the menu comes back, without a reload.
    GameControll* hub = Hub();
    if (hub && hub->_socialManager && hub->_socialManager->SyncLoader)
        hub->_socialManager->SyncLoader->SetActive(false);
    if (hub && hub->_guiManager && hub->_guiManager->mainScreenCanvas)
        hub->_guiManager->mainScreenCanvas->SetActive(true);
}

void ScoreReportManager::SyncClose() {
    // Only 0 is changed, so another stored value survives.
    if (PlayerPrefs::GetInt("isLogged", 0) == 0) PlayerPrefs::SetInt("isLogged", 1);
    GameControll* hub = Hub();
    if (hub && hub->_socialManager && hub->_socialManager->SyncLoader)
        hub->_socialManager->SyncLoader->SetActive(false);
    if (hub && hub->_guiManager && hub->_guiManager->mainScreenCanvas)
        hub->_guiManager->mainScreenCanvas->SetActive(true);
    SceneManager::LoadScene("TB_LoadingScreen");
}

// Each answer, good or failed, starts the request for the next level, so one bad record does not
// end the pass. The limit is read again on each step.
void ScoreReportManager::getGemsFromDB(int varEntra) {
    GameControll* hub = Hub();
    DBClassManager* db = Holder();
    if (!hub || !db || varEntra >= hub->maxLevel) return;
    const int n = varEntra;
    // Owned by the holder, which outlives the scene: the pass goes on through the reload.
    db->GetLevelRecord(n, db)
        .Then([n](const LevelClass& record) {
            const std::string gemDecoder = GemDigits(record.levelGems);
            const std::string stem = "Level " + std::to_string(n) + "Gem ";
            if (gemDecoder.empty()) {
                // An unusable code leaves the level's gem keys on the device untouched.
                Log::Error("No hay gemas aun?");
            } else {
                // Converting to text drops leading zeros, and without padding the flags would
                // shift: 11 becomes "011", so gem 1 is 0 and gems 2 and 3 are 1.
                const std::string padded = std::string(3 - gemDecoder.size(), '0') + gemDecoder;
                for (int k = 0; k < 3; ++k)
                    PlayerPrefs::SetInt(stem + std::to_string(k + 1), padded[k] - '0');
            }
            getGemsFromDB(n + 1);
        })
        .Catch([n](const RestError&) { getGemsFromDB(n + 1); });
}

namespace {
const auto regScores = ComponentType<ScoreReportManager>("ScoreReportManager")
                           .Field("leaderboardID", &ScoreReportManager::leaderboardID)
                           .Field("tournamentLeaderboards", &ScoreReportManager::tournamentLeaderboards)
                           .Method("ShowTS", &ScoreReportManager::ShowTS)
                           .Method("GetTournamentScore", &ScoreReportManager::GetTournamentScore)
                           .Method("GetRanking", &ScoreReportManager::GetRanking)
                           .Method("ReportTournament", &ScoreReportManager::ReportTournament)
                           .Method("UpdateMaxLevel", &ScoreReportManager::UpdateMaxLevel)
                           .Method("SyncClose", &ScoreReportManager::SyncClose);
}  // namespace
