#pragma once
// ScoreReportManager, on "SocialPrefab": the leaderboard reports (shells here), the current animal
// masks and their decoding into owned animals, and the cloud's best score of the level about to be
// played.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"

class UserClass;

class ScoreReportManager : public engine::Component {
public:
    // The current owned-animal masks by category number (0 Farm, 1 Wild, 2 Exotic, 3 Exclusive).
    std::array<int, 4> itemsSum{};

    // level: the index of the level board (of the tournament board when tournament is set).
    virtual void ReportScore(double score, int level, bool tournament) {}
    virtual void ReportTournament() {}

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
    // The tournament base fetch (the boards are not built yet).
    virtual void GetTournamentScore() {}

    // The cloud's highest level during the last reconciliation.
    int DBMaxLevel = 0;

    // GETs the level's cloud record: "CurrentLevelScore" becomes its levelScore, or 0 when the
    // cloud has none, the read fails or the stored score is negative.
    virtual void getLevelMaxScore(int level);

    void Reconcile(const UserClass& record);
    void ReadFailed();
};
