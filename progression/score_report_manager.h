#pragma once
// ScoreReportManager, the leaderboard reports (on "SocialPrefab").
// Shell: the reports do nothing here; the boards belong to the progression subsystem.

#include "engine/core/component.h"

class ScoreReportManager : public engine::Component {
public:
    // level: the index of the level board (of the tournament board when tournament is set).
    virtual void ReportScore(double score, int level, bool tournament) {}
    virtual void ReportTournament() {}
};
