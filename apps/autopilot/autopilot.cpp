#include "apps/autopilot/autopilot.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/app_hooks.h"
#include "engine/app/command_line.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"

using namespace engine;

namespace {

const auto kRegistered = ComponentType<Autopilot>("Autopilot")
                             .Field("lookAheadSeconds", &Autopilot::lookAheadSeconds)
                             .Field("minLookAhead", &Autopilot::minLookAhead)
                             .Field("holdSeconds", &Autopilot::holdSeconds)
                             .Field("startRuns", &Autopilot::startRuns);

PlayableCharacter* Leader(LevelManager& level) {
    for (auto& member : level.CurrentPlayableCharacters)
        if (member) return member.get();
    return nullptr;
}

int HerdSize(LevelManager& level) {
    int n = 0;
    for (auto& member : level.CurrentPlayableCharacters)
        if (member && member->gameObject()->activeInHierarchy()) ++n;
    return n;
}

// --autopilot and --level on the command line.
const bool kHooked = [] {
    AppHook hook;
    hook.beforeFirstScene = [](const CommandLine& cmd) {
        if (cmd.level.empty()) return;
        if (cmd.level == "Endless") {
            PlayerPrefs::SetInt("Endless", 1);
            return;
        }
        PlayerPrefs::SetInt("Endless", 0);
        PlayerPrefs::SetInt("Level", std::atoi(cmd.level.c_str()));
    };
    hook.afterFirstScene = [](World& world, const CommandLine& cmd) {
        if (cmd.autopilot) Autopilot::Install(world);
    };
    hook.summary = [] {
        // Only runs that had the autopilot report how they ended.
        return Autopilot::Report().runsStarted > 0 || Autopilot::Report().result != "running"
                   ? Autopilot::Report().Summary()
                   : std::string();
    };
    RegisterAppHook(std::move(hook));
    return true;
}();

}  // namespace

std::string AutopilotReport::Summary() const {
    return Str("result=", result, " level=", level, " herd=", herd);
}

AutopilotReport& Autopilot::Report() {
    static AutopilotReport report;
    return report;
}

Autopilot* Autopilot::Install(World& world) {
    Report() = AutopilotReport{};
    GameObject* carrier = world.CreateObject("Autopilot");
    world.DontDestroyOnLoad(carrier);
    return carrier->AddComponent<Autopilot>();
}

void Autopilot::Update() {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    if (startRuns) StartRunIfWaiting(*level);
    RecordOutcome(*level);
    Steer(*level);
}

void Autopilot::StartRunIfWaiting(LevelManager& level) {
    GameManager* game = FindObjectOfType<GameManager>();
    if (!game || game->Status() != GameStatus::BeforeGameStart || level.StartGame || runStartedHere_) return;
    if (level.CurrentPlayableCharacters.empty()) return;
    runStartedHere_ = true;
    ++Report().runsStarted;
    Report().result = "running";
    Log::Info(Str("Autopilot: starting level ", level.currentLevel));
    level.StartLevel();
}

void Autopilot::RecordOutcome(LevelManager& level) {
    AutopilotReport& report = Report();
    report.level = level.currentLevel;
    report.herd = HerdSize(level);
    if (level.finishGame) {
        report.result = "won";
        return;
    }
    if (GameManager* game = FindObjectOfType<GameManager>()) {
        if (game->Status() == GameStatus::GameOver || game->Status() == GameStatus::LifeLost)
            report.result = "lost";
    }
}

bool Autopilot::GapAhead(const PlayableCharacter& leader, float speed, bool gravityFlipped) const {
    const Vector3 p = leader.transform()->position();
    const float reach = std::max(minLookAhead, speed * lookAheadSeconds);
    const float down = gravityFlipped ? 1.f : -1.f;
    const int ground = LayerMask::GetMask("Ground");
    for (float d = minLookAhead; d <= reach + 1e-3f; d += 0.25f) {
        const Vector3 origin{p.x + d, p.y - down * 1.5f, p.z};
        if (!Physics::Raycast(origin, Vector3{0, down, 0}, 12.f, ground, QueryTriggerInteraction::Ignore))
            return true;
    }
    return false;
}

void Autopilot::Steer(LevelManager& level) {
    GameManager* game = FindObjectOfType<GameManager>();
    const bool running = game && game->Status() == GameStatus::GameInProgress && !level.finishGame;
    if (holding_) {
        holdLeft_ -= Time::deltaTime();
        if (holdLeft_ <= 0 || !running) {
            Input::ReleaseButton("MainAction");
            holding_ = false;
        }
        return;
    }
    if (!running) return;
    PlayableCharacter* leader = Leader(level);
    if (!leader || !leader->_grounded) return;
    if (!GapAhead(*leader, level.Speed, level.changeGravity)) return;
    Input::PressButton("MainAction");
    holding_ = true;
    holdLeft_ = holdSeconds;
    ++Report().jumps;
}
