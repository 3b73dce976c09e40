#pragma once
// Recording doubles of the classes the run code calls in the other subsystems, and a guard that
// puts every process-wide service back as a fresh one around a test.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/device/clock.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"
#include "progression/score_report_manager.h"
#include "run/base/hf_event_manager.h"
#include "ui/gui_manager.h"
#include "world/sfx_controll.h"

namespace run_test {

// Listens to the named game events while it lives.
class BusRecorder : public HFEventListener<HFGameEvent> {
public:
    BusRecorder();
    ~BusRecorder() override;
    void OnHFEvent(HFGameEvent gameEvent) override { names.push_back(gameEvent.EventName); }
    std::vector<std::string> names;
};

class RecordingGUIManager : public GUIManager {
public:
    void Initialize() override { calls.push_back("Initialize"); }
    void RefreshPoints() override { ++refreshes; }
    void SetPause(bool state) override { calls.push_back(state ? "SetPause(true)" : "SetPause(false)"); }
    void OnGameStart() override { calls.push_back("OnGameStart"); }
    void EndTournamentPrice(int place, int coins, int kind) override {
        prizes.emplace_back(place, coins, kind);
    }

    std::vector<std::string> calls;
    int refreshes = 0;
    std::vector<std::tuple<int, int, int>> prizes;
};

class RecordingSFXControll : public SFXControll {
public:
    void PlayGameOver() override { ++gameOvers; }
    void MuteSong(float volume) override { mutes.push_back(volume); }
    void PlayBtnPause() override { ++pauseClicks; }

    int gameOvers = 0;
    int pauseClicks = 0;
    std::vector<float> mutes;
};

class RecordingScoreReportManager : public ScoreReportManager {
public:
    void ReportScore(double score, int level, bool tournament) override {
        scores.emplace_back(score, level, tournament);
    }
    // The cloud's best score answers at once when set (>= 0); nothing is sent.
    void getLevelMaxScore(int level) override {
        bestScoreFetches.push_back(level);
        if (cloudBest >= 0) engine::PlayerPrefs::SetInt("CurrentLevelScore", cloudBest);
    }
    std::vector<std::tuple<double, int, bool>> scores;
    std::vector<int> bestScoreFetches;
    int cloudBest = -1;
};

class RecordingDBClassManager : public DBClassManager {
public:
    std::vector<std::pair<std::string, UserClass>> userPuts;
    std::vector<std::pair<std::string, LevelClass>> levelPuts;

protected:
    void SendUser(const std::string& path, const UserClass& record) override {
        userPuts.emplace_back(path, record);
    }
    void SendLevel(const std::string& path, const LevelClass& record) override {
        levelPuts.emplace_back(path, record);
    }
};

// Fresh preferences, a fake clock, no network, nobody signed in and no analytics while it
// lives; everything back to the defaults afterwards.
class ServiceGuard {
public:
    ServiceGuard();
    ~ServiceGuard();
    ServiceGuard(const ServiceGuard&) = delete;
    ServiceGuard& operator=(const ServiceGuard&) = delete;

    engine::FakeClock& clock() { return *clock_; }
    // Device reachability, the probe's answer and the signed-in player in one go.
    void SetOnline(bool reachable, bool probeAnswers, bool signedIn, const std::string& userName = "Player");

private:
    std::shared_ptr<engine::FakeClock> clock_;
};

}  // namespace run_test
