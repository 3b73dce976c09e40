#pragma once
// ScoreReportManager, on "SocialPrefab": the leaderboard reports and the weekly tournament, the
// current animal masks and their decoding into owned animals, and the cloud's best score of the
// level about to be played.
//
// The tournament has one all-time board: a value is W x 1,000,000 + the week's points (W the week
// number), so this week's entries outrank every older one and the all-time rank is the week's.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"

class UserClass;

class ScoreReportManager : public engine::Component {
public:
    // The current owned-animal masks by category number (0 Farm, 1 Wild, 2 Exotic, 3 Exclusive).
    std::array<int, 4> itemsSum{};

    // Board ids (scene data): [0] the highest level reached, [n] the best score of level n.
    std::vector<std::string> leaderboardID;
    // [0] the weekly tournament board.
    std::vector<std::string> tournamentLeaderboards;
    // The tournament value of the last fetch, report or ranking read.
    int TS = 0;
    // The board of the last report.
    std::string leaderboardString;

    // Reports score (truncated) to tournamentLeaderboards[level] when item is set, else to
    // leaderboardID[level]; needs consent. A level without a board is skipped with a log line. A
    // successful tournament report (item, level 0) reads the ranking.
    virtual void ReportScore(double score, int level, bool item);
    // Reports this week's value: "TSPP" + the weekly counter of this week's kind.
    virtual void ReportTournament();
    // Reads the player's entry of the tournament board: "UserRanking", "TotalScores" and
    // "OldTournament" (the kind code of the entry's week).
    virtual void GetRanking();
    // Opens the tournament board's screen.
    void ShowTS();
    // Opens the screen of the board of level n (leaderboardID[n]).
    void ShowLevelBoard(int level);

    // The week number W (the hub's, else "weekOfYearPP").
    static int Week();
    // The weekly counter of a week's kind (W mod 4): "EndlessFlags", "EndlessMatches",
    // "EndlessCoins", "EndlessYards".
    static const char* WeeklyCounter(int week);
    // The kind code of a week: 4 flags, 1 matches, 2 coins, 3 yards.
    static int KindCode(int week);

    // The sum of 2^i over every i whose element is exactly 1.
    static double itemsSummatory(const std::vector<int>& tempArray);
    // Decodes one mask given as base-2 digits (rightmost = bit 0): table[p] + "Item" = 1 for every
    // "1" at a position p inside category hashID's table. Never marks an animal as not owned.
    static void readHash(const std::string& binaryArray, int hashID);
    // The mask's base-2 digits, of its unsigned 32-bit pattern ("0" for 0).
    static std::string Binary(int mask);
    // Decodes the four masks, then loads "TB_LoadingScreen".
    virtual void UpdateItems(int farmScore, int wildScore, int exoticScore, int exclusiveScore);

    // The sign-in sync: GETs the user record and reconciles it with the device (an absent record
    // counts as a record of zeros, so the first sign-in creates the cloud records).
    virtual void UpdateMaxLevel();
    // The closing step: "isLogged" 0 becomes 1, the overlay hides, the menu shows, the game scene
    // reloads through "TB_LoadingScreen".
    virtual void SyncClose();
    // The gem pass: the cloud's gem codes of levels n .. the hub's maxLevel - 1, one GET at a time.
    // It depends only on the hub and the record holder, so it goes on through a scene reload.
    static void getGemsFromDB(int varEntra);
    // Fetches this week's tournament base into "TSPP": W x 1,000,000, registered on the board when
    // the player has no entry of week W yet.
    virtual void GetTournamentScore();

    // The cloud's highest level during the last reconciliation.
    int DBMaxLevel = 0;

    // GETs the level's cloud record: "CurrentLevelScore" becomes its levelScore, or 0 when the
    // cloud has none, the read fails or the stored score is negative.
    virtual void getLevelMaxScore(int level);

    void Reconcile(const UserClass& record);
    void ReadFailed();

private:
    // The ranking read of GetRanking; it goes on when the manager has gone with its scene.
    static void LoadRanking(const std::string& board, engine::Ref<ScoreReportManager> self);
    // The board id at index, or "" (logged) when the table has no such entry.
    std::string BoardAt(const std::vector<std::string>& table, int index, const char* tableName) const;
};
