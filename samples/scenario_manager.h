#pragma once
// ScenarioManager: one-shot events fired when the level's running time or the score reaches
// their threshold, evaluated every EvaluationFrequency seconds of game time. A game derives from
// it and adds its events in Scenario. ExampleScenario logs test lines, AlbatrossScenario
// switches obstacle spawners and shows the score, VerticalScenario switches platform colours.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
class DistanceSpawner;
class MultipleObjectPooler;

enum class ScenarioEventTypes { ScoreBased = 0, TimeBased = 1 };
TB_ENUM_RANGE(ScenarioEventTypes, ScoreBased, TimeBased)

struct ScenarioEvent {
    ScenarioEventTypes ScenarioEventType = ScenarioEventTypes::TimeBased;
    float StartTime = 0;
    float StartScore = 0;
    bool Status = true;
    std::string HFEventName;
    std::function<void()> ScenarioEventAction;

    ScenarioEvent(float startScore, float startTime, std::function<void()> scenarioEventAction,
                  std::string eventName, ScenarioEventTypes scenarioEventType);
};

class ScenarioManager : public engine::Component {
public:
    float EvaluationFrequency = 1;
    bool UseEventManager = true;
    std::vector<ScenarioEvent> _scenario;

    void Awake() override;
    void Start() override;
    virtual void Scenario() {}
    // Throws std::invalid_argument for a time that is not "hh:mm:ss:SSS".
    virtual void AddTimeEvent(const std::string& timeInStringNotation, std::function<void()> action,
                              const std::string& eventName = "");
    virtual void AddScoreEvent(float startScore, std::function<void()> action,
                               const std::string& eventName = "");
    virtual void EvaluateScenario();
    virtual void StopScenario();
    virtual void TestMethod(const std::string& someMessage);
};

class ExampleScenario : public ScenarioManager {
public:
    void Scenario() override;
};

class AlbatrossScenario : public ScenarioManager {
public:
    engine::Ref<DistanceSpawner> RocksSpawner;
    engine::Ref<DistanceSpawner> WallsSpawner;
    engine::Ref<engine::Text> ScoreText;

    void Scenario() override;
    virtual void SwitchToRocksSpawner();
    virtual void SwitchToWallsSpawner();
    virtual void LaunchScoreText(const std::string& message);
};

class VerticalScenario : public ScenarioManager {
public:
    engine::Ref<MultipleObjectPooler> PlatformSpawner;

    void Scenario() override;
    virtual void EnablePlatform(const std::string& platformColor);
};
