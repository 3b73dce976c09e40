// The leaderboard reports and the weekly tournament of ScoreReportManager.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/services/games_service.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"
#include "progression/score_report_manager.h"
#include "run/game_controll.h"

using namespace engine;

namespace {

// Packs week and points into one number: week 12 with 345 points is 12,000,345, and dividing by
// this gives back 12. That holds only while the points stay below 1,000,000.
constexpr int kWeekBase = 1000000;

// Board answers go to the persistent hub's lifetime: a report at the end of a run may be answered
// after the scene that asked has been unloaded, and the ranking must still be read.
RestOwner BoardOwner(const ScoreReportManager* self) {
    if (GameControll::instance) return RestOwner(GameControll::instance);
    return RestOwner(self);
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

int ScoreReportManager::Week() {
    if (GameControll::instance) return GameControll::instance->weekOfYear;
    return PlayerPrefs::GetInt("weekOfYearPP", 0);
}

const char* ScoreReportManager::WeeklyCounter(int week) {
    static const char* kCounters[] = {"EndlessFlags", "EndlessMatches", "EndlessCoins", "EndlessYards"};
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again to keep the index within 0 to 3. Week 14 gives 2, and -1 gives 3.
    return kCounters[((week % 4) + 4) % 4];
}

int ScoreReportManager::KindCode(int week) {
    const int kind = ((week % 4) + 4) % 4;
    // Kind 0 is stored as 4, so codes run from 1 to 4: week 12 gives 4, week 13 gives 1.
    return kind == 0 ? 4 : kind;
}

std::string ScoreReportManager::BoardAt(const std::vector<std::string>& table, int index,
                                        const char* tableName) const {
    // The negative test must come first, as the cast would turn a negative index into a huge one.
    // An empty id counts as no board.
    if (index < 0 || static_cast<size_t>(index) >= table.size() || table[index].empty()) {
        Log::Info(
            Str("ScoreReportManager: ", tableName, " has no board for entry ", index, "; nothing reported"));
        return {};
    }
    return table[index];
}

void ScoreReportManager::ReportScore(double score, int level, bool item) {
    const std::string board = item ? BoardAt(tournamentLeaderboards, level, "tournamentLeaderboards")
                                   : BoardAt(leaderboardID, level, "leaderboardID");
    if (board.empty()) return;
    // Set before the consent check, so it names the chosen board even when nothing is sent.
    leaderboardString = board;
    if (!DBClassManager::ConsentGiven()) return;
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (!std::isfinite(score)) {
        Log::Warning("Failed to report score");
        return;
    }
    // Truncated toward zero, within the 64-bit range.
    const double limit = 9.2e18;
    // The limit lies just under the largest 64-bit value, because converting a larger double is
    // undefined too. -3.9 becomes -3.
    const int64_t value = static_cast<int64_t>(std::trunc(std::clamp(score, -limit, limit)));
    const bool ranking = item && level == 0;
    // The callback tests this reference before use, as the manager may be gone by then; the board
    // id is captured so that the ranking can still be read without it.
    Ref<ScoreReportManager> self(this);
    GamesService::Instance().ReportScore(
        value, board,
        [self, ranking, board](bool ok) {
            if (!ok) {
                Log::Info("Failed to report score");
                return;
            }
            if (!ranking) return;
            if (self)
                self->GetRanking();
            else
                LoadRanking(board, self);
        },
        BoardOwner(this));
}

// Sets the base that ReportTournament adds the weekly points to, so it has to be answered before a
// report can carry the right week.
void ScoreReportManager::GetTournamentScore() {
    const std::string board = BoardAt(tournamentLeaderboards, 0, "tournamentLeaderboards");
    if (board.empty()) return;
    Ref<ScoreReportManager> self(this);
    GamesService::Instance().LoadScores(
        board,
        [self](const BoardScores& loaded) {
            if (!self) return;
            const int week = Week();
            // Multiplied in 64 bits first: week 2147 still fits an int, and later weeks are
            // clamped.
            const int base = ClampToInt(static_cast<int64_t>(week) * kWeekBase);
            if (!loaded.scores.empty()) {
                self->TS = loaded.own ? ClampToInt(loaded.own->value) : 0;
                // In week 12 an own value of 12,000,345 divides to 12 and stops here with base
                // 12,000,000; a value of 11,000,900 gives 11 and goes on to register the new week.
                if (self->TS / kWeekBase == week) {
                    // This week's entry is on the board already: its points are in the weekly
                    // counter too, so the base stays the week's own and nothing counts twice.
                    PlayerPrefs::SetInt("TSPP", base);
                    return;
                }
            }
            self->TS = base;
            // A bare base with no points enters the player for the week. ReportScore may hold it
            // back for lack of consent, but TSPP is stored either way.
            self->ReportScore(self->TS, 0, true);
            PlayerPrefs::SetInt("TSPP", self->TS);
        },
        BoardOwner(this));
}

void ScoreReportManager::ReportTournament() {
    // Held in 64 bits so that the sum below cannot overflow before it is clamped.
    const int64_t points = PlayerPrefs::GetInt(WeeklyCounter(Week()), 0);
    TS = ClampToInt(points + PlayerPrefs::GetInt("TSPP", 0));
    ReportScore(TS, 0, true);
}

void ScoreReportManager::GetRanking() {
    const std::string board = BoardAt(tournamentLeaderboards, 0, "tournamentLeaderboards");
    if (!board.empty()) LoadRanking(board, Ref<ScoreReportManager>(this));
}

// Static, with the manager passed as a reference that may be null, so the preferences are updated
// even when only TS has nowhere to go.
void ScoreReportManager::LoadRanking(const std::string& board, Ref<ScoreReportManager> self) {
    GamesService::Instance().LoadScores(
        board,
        [self](const BoardScores& loaded) {
            // An empty board leaves the earlier ranking values in place.
            if (loaded.scores.empty()) return;
            const int value = loaded.own ? ClampToInt(loaded.own->value) : 0;
            // Rank 0 stands for a player without an entry on a board that has others.
            PlayerPrefs::SetInt("UserRanking", loaded.own ? loaded.own->rank : 0);
            PlayerPrefs::SetInt("TotalScores", loaded.total);
            PlayerPrefs::SetInt("OldTournament", KindCode(value / kWeekBase));
            if (self) self->TS = value;
        },
        BoardOwner(self ? self.get() : nullptr));
}

void ScoreReportManager::ShowTS() {
    const std::string board = BoardAt(tournamentLeaderboards, 0, "tournamentLeaderboards");
    if (!board.empty()) GamesService::Instance().ShowLeaderboardUI(board);
}

void ScoreReportManager::ShowLevelBoard(int level) {
    const std::string board = BoardAt(leaderboardID, level, "leaderboardID");
    if (!board.empty()) GamesService::Instance().ShowLeaderboardUI(board);
}
