/*
 * Keeps a list of events with a time or score threshold and fires each entry once when its
 * threshold is met. Start lets the derived class fill the list through Scenario, then a repeating
 * timer compares it with the level's running time and the game's points. Firing runs the stored
 * action and can also raise a named game event. The derived scenarios only add entries whose
 * lambdas call their own methods, so the evaluation lives in one place.
 */
#include "samples/scenario_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "run/base/hf_debug.h"
#include "run/base/hf_event_manager.h"
#include "run/base/hf_time.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "world/distance_spawner.h"
#include "world/multiple_object_pooler.h"

using namespace engine;

// Start passes "EvaluateScenario" to InvokeRepeating as a string, so the name registered here has
// to keep the same spelling.
static const auto kScenarioManagerType =
    ComponentType<ScenarioManager>("ScenarioManager")
        .Field("EvaluationFrequency", &ScenarioManager::EvaluationFrequency)
        .Field("UseEventManager", &ScenarioManager::UseEventManager)
        .Method("EvaluateScenario", &ScenarioManager::EvaluateScenario)
        .Method("StopScenario", &ScenarioManager::StopScenario);
static const auto kExampleType = ComponentType<ExampleScenario>("ExampleScenario", "ScenarioManager");
static const auto kAlbatrossScenarioType =
    ComponentType<AlbatrossScenario>("AlbatrossScenario", "ScenarioManager")
        .Field("RocksSpawner", &AlbatrossScenario::RocksSpawner)
        .Field("WallsSpawner", &AlbatrossScenario::WallsSpawner)
        .Field("ScoreText", &AlbatrossScenario::ScoreText)
        .Method("SwitchToRocksSpawner", &AlbatrossScenario::SwitchToRocksSpawner)
        .Method("SwitchToWallsSpawner", &AlbatrossScenario::SwitchToWallsSpawner);
static const auto kVerticalScenarioType =
    ComponentType<VerticalScenario>("VerticalScenario", "ScenarioManager")
        .Field("PlatformSpawner", &VerticalScenario::PlatformSpawner);

// Score comes before time here, the reverse of the field order. Both are floats, so swapped
// arguments would compile unnoticed. Status true means the event has not fired yet.
ScenarioEvent::ScenarioEvent(float startScore, float startTime, std::function<void()> scenarioEventAction,
                             std::string eventName, ScenarioEventTypes scenarioEventType)
    : ScenarioEventType(scenarioEventType),
      StartTime(startTime),
      StartScore(startScore),
      Status(true),
      HFEventName(std::move(eventName)),
      ScenarioEventAction(std::move(scenarioEventAction)) {}

void ScenarioManager::Awake() {
    // Has to happen before Start, where Scenario adds the entries.
    _scenario.clear();
}

void ScenarioManager::Start() {
    Scenario();
    // The first evaluation comes one full EvaluationFrequency after Start, so an event can fire up
    // to about that much later than its threshold.
    InvokeRepeating("EvaluateScenario", EvaluationFrequency, EvaluationFrequency);
}

void ScenarioManager::AddTimeEvent(const std::string& timeInStringNotation, std::function<void()> action,
                                   const std::string& eventName) {
    // Parsed before anything is stored, so a malformed time adds no entry. "00:01:00:000" becomes
    // 60 seconds. The score of 0 passed below is not compared, because the type selects which
    // threshold counts.
    const float startTime = HFTime::TimeStringToFloat(timeInStringNotation);
    _scenario.emplace_back(0.0f, startTime, std::move(action), eventName, ScenarioEventTypes::TimeBased);
}

void ScenarioManager::AddScoreEvent(float startScore, std::function<void()> action,
                                    const std::string& eventName) {
    _scenario.emplace_back(startScore, 0.0f, std::move(action), eventName, ScenarioEventTypes::ScoreBased);
}

// A missing level or game counts as 0, which still meets thresholds of 0. Thresholds are compared
// with <=, so one pass can fire several entries in the order they were added: a score jumping from
// 90 to 310 fires 100, 200 and 300.
void ScenarioManager::EvaluateScenario() {
    LevelManager* level = LevelManager::Existing();
    GameManager* game = FindObjectOfType<GameManager>();
    const float time = level ? level->RunningTime : 0.0f;
    const float score = game ? game->Points() : 0.0f;
    for (size_t i = 0; i < _scenario.size(); ++i) {
        auto fire = [this, i] {
            if (_scenario[i].ScenarioEventAction) _scenario[i].ScenarioEventAction();
            // Cleared before the game event is raised, so a listener that evaluates the scenario
            // again does not fire this entry twice.
            _scenario[i].Status = false;
            if (!_scenario[i].HFEventName.empty() && UseEventManager)
                HFEventManager::TriggerEvent(HFGameEvent(_scenario[i].HFEventName));
        };
        if (_scenario[i].ScenarioEventType == ScenarioEventTypes::TimeBased &&
            _scenario[i].StartTime <= time && _scenario[i].Status)
            fire();
        if (i < _scenario.size() && _scenario[i].ScenarioEventType == ScenarioEventTypes::ScoreBased &&
            _scenario[i].StartScore <= score && _scenario[i].Status)
            fire();
    }
}

void ScenarioManager::StopScenario() {
    // Stops the timer but keeps the list and its Status flags; a direct call to EvaluateScenario
    // would still fire what is due.
    CancelInvoke();
}

void ScenarioManager::TestMethod(const std::string& someMessage) {
    HFDebug::DebugLogTime("test : " + someMessage);
}

// --- the kit's scenarios -----------------------------------------------------------------------

void ExampleScenario::Scenario() {
    AddTimeEvent("00:00:01:000", [this] { TestMethod("this event will occur after one second"); });
    AddTimeEvent("00:00:05:000", [this] { TestMethod("this event will occur after five seconds "); });
    AddTimeEvent("00:00:10:000", [this] { TestMethod("this event will occur after ten seconds"); });
    // Runs the action and then raises "ten", provided UseEventManager is on.
    AddScoreEvent(
        10,
        [this] {
            TestMethod(
                "this event will occur when the score reaches 10 and will also trigger the 'ten' HFEvent");
        },
        "ten");
    AddScoreEvent(150, [this] { TestMethod("this event will occur when the score reaches 150"); });
}

void AlbatrossScenario::Scenario() {
    // Walls run from 30 to 60 seconds, rocks until 120, then walls again. Until the first switch,
    // the spawners stay as the scene set them.
    AddTimeEvent("00:00:30:000", [this] { SwitchToWallsSpawner(); });
    AddTimeEvent("00:01:00:000", [this] { SwitchToRocksSpawner(); });
    AddTimeEvent("00:02:00:000", [this] { SwitchToWallsSpawner(); });
    // Adds ten entries, 100 to 1000. The score is captured by value because the loop variable is
    // gone when the action runs.
    for (int score = 100; score <= 1000; score += 100)
        AddScoreEvent(static_cast<float>(score), [this, score] { LaunchScoreText(std::to_string(score)); });
}

// Mirror of SwitchToWallsSpawner: each sets both spawners, so the result does not depend on which
// was active before.
void AlbatrossScenario::SwitchToRocksSpawner() {
    if (RocksSpawner) RocksSpawner->gameObject()->SetActive(true);
    if (WallsSpawner) WallsSpawner->gameObject()->SetActive(false);
}

void AlbatrossScenario::SwitchToWallsSpawner() {
    if (RocksSpawner) RocksSpawner->gameObject()->SetActive(false);
    if (WallsSpawner) WallsSpawner->gameObject()->SetActive(true);
}

void AlbatrossScenario::LaunchScoreText(const std::string& message) {
    if (!ScoreText) return;
    Transform* t = ScoreText->transform();
    const Vector3 p = t->position();
    // Puts the text at its parent's depth and leaves x and y alone; without a parent the position
    // does not change.
    const float z = t->parent() ? t->parent()->position().z : p.z;
    t->SetPosition(Vector3(p.x, p.y, z));
    ScoreText->gameObject()->SetActive(true);
    ScoreText->SetText(message);
}

void VerticalScenario::Scenario() {
    AddTimeEvent("00:00:20:000", [this] { EnablePlatform("blue"); });
    AddTimeEvent("00:00:40:000", [this] { EnablePlatform("green"); });
    AddTimeEvent("00:01:00:000", [this] { EnablePlatform("red"); });
}

// Exactly one colour stays enabled, because all three pools are set on each call. An unknown
// colour returns before any pool is touched, so the current platforms remain.
void VerticalScenario::EnablePlatform(const std::string& platformColor) {
    if (!PlatformSpawner) return;
    bool red = false, green = false, blue = false;
    if (platformColor == "blue") {
        blue = true;
    } else if (platformColor == "green") {
        green = true;
    } else if (platformColor == "red") {
        red = true;
    } else {
        return;
    }
    PlatformSpawner->EnableObjects("VerticalPlatformRed", red);
    PlatformSpawner->EnableObjects("VerticalPlatformGreen", green);
    PlatformSpawner->EnableObjects("VerticalPlatformBlue", blue);
}
