#pragma once
// ScoreReportManager, on "SocialPrefab": the leaderboard reports (shells here) and the cloud's best
// score of the level about to be played.

#include "engine/core/component.h"

class ScoreReportManager : public engine::Component {
public:
    // level: the index of the level board (of the tournament board when tournament is set).
    virtual void ReportScore(double score, int level, bool tournament) {}
    virtual void ReportTournament() {}

    // GETs the level's cloud record: "CurrentLevelScore" becomes its levelScore, or 0 when the
    // cloud has none, the read fails or the stored score is negative.
    virtual void getLevelMaxScore(int level);
};
