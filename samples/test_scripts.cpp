/*
 * Registers a set of small scene components by name, with the fields and methods bound to those
 * names, and implements their handlers. Work starts in Start, Update or FixedUpdate, and waits run
 * as routines, so a handler never blocks the frame. Four of the components write the one global
 * time scale: timeController once at Start, testkovrel and VFX_DoTweens later from a routine,
 * TimeManager on every Update. Nothing here arbitrates between them, so the last write stands, and
 * an active TimeManager overrides the others at its next Update.
 */
#include "samples/test_scripts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

using namespace engine;

static const auto kTestkovrel =
    ComponentType<testkovrel>("testkovrel").Method("testTweener", &testkovrel::testTweener);
static const auto kTickTack = ComponentType<tickTack>("tickTack")
                                  .Field("_tickTack", &tickTack::_tickTack)
                                  .Field("tick", &tickTack::tick);
static const auto kTimeController = ComponentType<timeController>("timeController")
                                        .Field("timeScale", &timeController::timeScale)
                                        .Field("cube", &timeController::cube)
                                        .Field("force", &timeController::force);
static const auto kTimeManager = ComponentType<TimeManager>("TimeManager")
                                     .Field("timeScale", &TimeManager::timeScale)
                                     .Field("minTimeScale", &TimeManager::minTimeScale)
                                     .Field("maxTimeScale", &TimeManager::maxTimeScale);
static const auto kTurnOff = ComponentType<TurnOffOnPlay>("TurnOffOnPlay");
static const auto kTurnOn = ComponentType<turnOnOnPlay>("turnOnOnPlay");
static const auto kLevelSelector = ComponentType<LevelSelectorVixTest>("LevelSelectorVixTest")
                                       .Method("LoadScene", &LevelSelectorVixTest::LoadScene);
static const auto kDoTweens = ComponentType<VFX_DoTweens>("VFX_DoTweens")
                                  .Field("pivotBottom", &VFX_DoTweens::pivotBottom)
                                  .Method("spawn", &VFX_DoTweens::spawn);
// These classes add no members to Component, so there is no field or method to bind and the name
// alone is registered.
static const auto kNoEffect1 = ComponentType<stopTime_Messaje_tapResume>("stopTime_Messaje_tapResume");
static const auto kNoEffect2 = ComponentType<KnowAspectRatio>("KnowAspectRatio");
static const auto kNoEffect3 = ComponentType<setActiceDelayed>("setActiceDelayed");
static const auto kNoEffect4 = ComponentType<Zoom>("Zoom");
static const auto kNoEffect5 = ComponentType<TestCompression>("TestCompression");
static const auto kNoEffect6 = ComponentType<SaveDataManager>("SaveDataManager");
static const auto kNoEffect7 = ComponentType<MusicManager>("MusicManager");
static const auto kNoEffect8 = ComponentType<PauseControll>("PauseControll");
static const auto kNoEffect9 = ComponentType<ChangeMaterials>("ChangeMaterials");
static const auto kNoEffect10 = ComponentType<CrystalScript>("CrystalScript");

void testkovrel::Start() {
    StartRoutine(SlowDown());
}

Routine testkovrel::SlowDown() {
    co_await WaitForSeconds(2);
    Time::SetTimeScale(0.2f);
}

void testkovrel::testTweener() {
    Tween::PunchScale(transform(), Vector3(-0.5f, -0.5f, -0.5f), 2, 5, 0.2f);
}

void tickTack::Start() {
    StartRoutine(Tick());
}

// Has no exit of its own. Counting goes on from whatever tick holds, so with the default 0 the
// first text shown is "1".
Routine tickTack::Tick() {
    while (true) {
        co_await WaitForSeconds(1);
        ++tick;
        // The text is optional: without one the count still advances.
        if (_tickTack) _tickTack->SetText(std::to_string(tick));
    }
}

// Applied once, so changing the field later has no effect, unlike in TimeManager.
void timeController::Start() {
    Time::SetTimeScale(timeScale);
}

void timeController::FixedUpdate() {
    if (!Input::GetKey(KeyCode::Space)) return;
    // Logged before the target is checked, so the line appears even when no cube or Rigidbody
    // takes the force.
    Log::Info("Adding vertical force!");
    if (cube)
        if (auto* body = cube->GetComponent<Rigidbody>())
            body->AddForce(Vector3::up() * force * Time::fixedDeltaTime(), ForceMode::Force);
}

void TimeManager::Update() {
    // std::clamp needs its lower bound not above its upper one, which the inner max guarantees.
    // With the defaults 0 and 2, a timeScale of 5 gives 2; with a minimum of 3 and a maximum of 2
    // both bounds become 3, so the result is 3.
    clampedTimeScale = std::clamp(timeScale, minTimeScale, std::max(minTimeScale, maxTimeScale));
    Time::SetTimeScale(clampedTimeScale);
}

void TurnOffOnPlay::Start() {
    gameObject()->SetActive(false);
    Log::Info(kTestScriptLine);
}

void turnOnOnPlay::Start() {
    gameObject()->SetActive(true);
    Log::Info(kTestScriptLine);
}

void LevelSelectorVixTest::LoadScene(std::string scene) {
    SceneManager::LoadScene(scene);
}

void VFX_DoTweens::Start() {
    // Started ahead of the pivot check, so time is slowed even when pivotBottom is not set.
    StartRoutine(HalfSpeedNextFrame());
    if (!pivotBottom) return;
    Transform* pivot = pivotBottom->transform();
    // Tween::Scale is given only the end value, so the starting size has to be put on the pivot
    // first.
    pivot->SetLocalScale(Vector3::zero());
    const Vector3 s = pivot->localScale();
    Log::Info(Str("(", s.x, ", ", s.y, ", ", s.z, ")"));
    Tween::Scale(pivot, Vector3::one(), 2).SetEase(Ease::OutElastic);
}

Routine VFX_DoTweens::HalfSpeedNextFrame() {
    co_await WaitForSeconds(0);
    Time::SetTimeScale(0.5f);
}
