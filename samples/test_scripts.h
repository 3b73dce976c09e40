#pragma once
// Small components the kit's makers used to try out the time scale, tweens, physics forces and
// scene loading, and the ones that do nothing; each acts only where a scene object carries it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Text;
}

// The line TurnOffOnPlay and turnOnOnPlay write when the scene starts.
inline constexpr const char* kTestScriptLine = "test script: on play";

class testkovrel : public engine::Component {
public:
    void Start() override;
    void testTweener();

private:
    engine::Routine SlowDown();
};

class tickTack : public engine::Component {
public:
    engine::Ref<engine::Text> _tickTack;
    int tick = 0;
    void Start() override;

private:
    engine::Routine Tick();
};

class timeController : public engine::Component {
public:
    float timeScale = 1;
    engine::Ref<engine::GameObject> cube;
    float force = 0;
    void Start() override;
    void FixedUpdate() override;
};

class TimeManager : public engine::Component {
public:
    float timeScale = 1;
    float minTimeScale = 0;
    float maxTimeScale = 2;
    float clampedTimeScale = 1;
    void Update() override;
};

class TurnOffOnPlay : public engine::Component {
public:
    void Start() override;
};

class turnOnOnPlay : public engine::Component {
public:
    void Start() override;
};

class LevelSelectorVixTest : public engine::Component {
public:
    void LoadScene(std::string scene);
};

class VFX_DoTweens : public engine::Component {
public:
    engine::Ref<engine::GameObject> pivotBottom;
    void Start() override;
    void spawn() {}

private:
    engine::Routine HalfSpeedNextFrame();
};

// The components without effect: they only look at their own object, or have empty handlers.
class stopTime_Messaje_tapResume : public engine::Component {};
class KnowAspectRatio : public engine::Component {};
class setActiceDelayed : public engine::Component {};
class Zoom : public engine::Component {};
class TestCompression : public engine::Component {};
class SaveDataManager : public engine::Component {};
class MusicManager : public engine::Component {};
class PauseControll : public engine::Component {};
class ChangeMaterials : public engine::Component {};
class CrystalScript : public engine::Component {};
