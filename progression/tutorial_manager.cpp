/*
 * Runs the tutorial as a cycle of hold and release. ViewNextStep() stops the level, records the
 * step and raises its panel; GotIt() reports the step, hides the panel and lets the level move
 * again. Between the two, Update() watches the leader's height for the jump lessons. The routines
 * read currentStep when they resume, so it has to be set before they start. Step 10 slows the
 * level and fades out, and FadeIn() then loads the game scene; GotIt() on the last panel loads it
 * directly.
 */
#include "progression/tutorial_manager.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "progression/service_tools.h"
#include "run/game_controll.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "world/moving_object.h"
#include "world/parallax.h"

using namespace engine;

namespace {

const Color kClear{0, 0, 0, 0};

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The negative test comes before the cast, which would turn -1 into a huge index. Out-of-range and
// unbound entries are ignored, so a scene may fill its lists only partly.
void SetElement(const std::vector<Ref<GameObject>>& list, int index, bool on) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) SetActive(list[index], on);
}

}  // namespace

TutorialManager* TutorialManager::Instance() {
    return tutorialManager.get();
}

// --- creation ------------------------------------------------------------------------------

void TutorialManager::Awake() {
    if (tutorialManager && tutorialManager.get() != this) {
        Destroy(gameObject());
        return;
    }
    tutorialManager = Ref<TutorialManager>(this);
    // Cached because SetSpeed() and Speed() go through this reference; without a mover they do
    // nothing and return 0.
    if (cluster) clusterMoving = Ref<MovingObject>(cluster->GetComponent<MovingObject>());
    PauseParallax();
    // Opens the panel for currentStep, 0 by default, after one second. Its OK button follows a
    // second later, about two seconds into the scene.
    StartRoutine(ShowInstruction(1));
}

void TutorialManager::Start() {
    if (tutorialManager.get() != this) return;
    // The tutorial has no Play button: its run starts with the scene and the level stays held
    // until the first OK.
    LevelManager* level = LevelManager::Existing();
    if (level && !level->StartGame) level->StartLevel();
}

// --- panels --------------------------------------------------------------------------------

GameObject* TutorialManager::Panel(int step) const {
    if (step < 0 || static_cast<size_t>(step) >= instructions.size() || !instructions[step]) {
        Log::Warning(Str("TutorialManager: no instruction panel for step ", step));
        return nullptr;
    }
    return instructions[step].get();
}

// Fades the backdrop to 0.7 alpha in 0.3 seconds from its present colour. ClearBack() makes it
// transparent at once, so that the next fade starts from clear.
void TutorialManager::Dim() {
    if (!back) return;
    back->gameObject()->SetActive(true);
    TweenColor(back.get(), Color{0, 0, 0, kBackAlpha}, 0.3f);
}

void TutorialManager::ClearBack() {
    if (back) back->color = kClear;
}

Routine TutorialManager::ShowInstruction(float duration) {
    co_await WaitForSeconds(duration);
    inStep = true;
    Dim();
    // currentStep is read after the wait, so the panel is the one for the step current at that
    // moment, not at the call.
    if (GameObject* panel = Panel(currentStep)) {
        panel->SetActive(true);
        // The punch is 20 percent of the panel's own scale: a scale of 1 gives 0.2 and a scale of
        // 2 gives 0.4.
        const Vector3 s = panel->transform()->localScale();
        Tween::PunchScale(panel->transform(), s * 0.2f, 0.3f, 2, 0.5f);
    }
    StartRoutine(enableOkButton());
}

// The one-second delay keeps the panel on screen for a moment before it can be dismissed.
Routine TutorialManager::enableOkButton() {
    co_await WaitForSeconds(1.0);
    SetActive(buttonOk, true);
    if (buttonOk2) Tween::Scale(buttonOk2->transform(), 1.0f, 0.2f);
}

void TutorialManager::HideOk() {
    SetActive(buttonOk, false);
    if (buttonOk2) Tween::Scale(buttonOk2->transform(), 0.0f, 0.2f);
}

Routine TutorialManager::HideCurrentInstruction() {
    co_await WaitForSeconds(3.0);
    if (GameObject* panel = Panel(currentStep)) panel->SetActive(false);
    if (cluster)
        if (MovingObject* mover = cluster->GetComponent<MovingObject>()) mover->Speed = kRunSpeed;
}

// --- speed and backgrounds -----------------------------------------------------------------

void TutorialManager::SetSpeed(float speed) {
    if (clusterMoving) clusterMoving->Speed = speed;
}

float TutorialManager::Speed() const {
    return clusterMoving ? clusterMoving->Speed : 0.0f;
}

void TutorialManager::PauseParallax() {
    for (const auto& layer : parallaxes)
        if (layer) layer->ParallaxSpeed = 0;
}

void TutorialManager::PlayParallax() {
    for (const auto& layer : parallaxes)
        if (layer) layer->ParallaxSpeed = kParallaxSpeed;
}

void TutorialManager::SetTapFlag(const std::string& flag, bool value) {
    if (tapAnim) tapAnim->SetBool(flag, value);
}

// --- steps ---------------------------------------------------------------------------------

void TutorialManager::ViewNextStep(int step) {
    // The hold applies to every step number, including -1 and -2. Clearing canJump stops Update()
    // from closing a panel because of the leader's height until GotIt() sets it again.
    inStep = true;
    PauseParallax();
    canJump = false;

    // Shared setup of the three jump lessons: starts the tap hint at the given point, stops the
    // level, and shows the phone, the lesson's ghost and its level piece. Ghosts count from 0 and
    // pieces by step, so step 2 uses ghost 1 and piece 2.
    auto lesson = [&](const char* state, float from, int element) {
        if (tapAnim) {
            tapAnim->Play(state, -1, from);
            tapAnim->SetInteger("Step", step);
        }
        SetActive(phoneUI, true);
        SetSpeed(0);
        if (back) back->gameObject()->SetActive(true);
        SetElement(ghostUi, element, true);
        SetElement(levelClusters, step, true);
    };
    switch (step) {
        // Slides the level to the position for the current lesson and clears its tap flag. In
        // lesson 2, for example, "Step2" becomes false and the level moves to x 148 in one second.
        // The early return leaves currentStep at 2, so the lesson can be met again; other steps
        // use x 17.
        case -2: {
            float x = 17;
            if (currentStep == 1) {
                SetTapFlag("Step1", false);
                x = 213;
            } else if (currentStep == 2) {
                SetTapFlag("Step2", false);
                x = 148;
            } else if (currentStep == 3) {
                SetTapFlag("Step3", false);
                x = 103;
            }
            if (cluster) Tween::MoveX(cluster->transform(), x, 1.0f);
            return;
        }
        // Keeps the level running. currentStep becomes -1, which is outside both panel ranges
        // below.
        case -1:
            SetSpeed(kRunSpeed);
            break;
        case 1:
            lesson("SingleJump_Hint", 0.1f, 0);
            break;
        case 2:
            lesson("HoldJump_Hint", 0.0f, 1);
            break;
        case 3:
            lesson("DoubleJump_Hint", 0.05f, 2);
            break;
        case 4:
        case 5:
            SetSpeed(0);
            if (back) back->gameObject()->SetActive(true);
            SetElement(levelClusters, step, true);
            break;
        // The backdrop isn't activated here, but ShowInstruction(0) below does so through Dim().
        case 6:
            SetSpeed(0);
            SetElement(levelClusters, step, true);
            break;
        case 7:
        case 8:
        case 9:
            SetSpeed(0);
            if (back) back->gameObject()->SetActive(true);
            Dim();
            break;
        case 10:
            // The end fade reports the step it ends on: 10.
            currentStep = step;
            // Sets the balance instead of adding to it: 250 saved coins become 100.
            PlayerPrefs::SetInt("coins", kCoins);
            StartRoutine(EndRun());
            StartRoutine(FadeIn());
            break;
        default:
            break;
    }
    // Must come before the routines below, since ShowInstruction() takes its panel from
    // currentStep.
    currentStep = step;
    // Steps 1 to 6 get a panel, the dimmed backdrop and an OK button. Of steps 7 to 9, which were
    // dimmed in the switch, only 8 gets the button. Other numbers show no panel.
    if (step >= 1 && step <= 6) {
        StartRoutine(enableOkButton());
        if (GameObject* panel = Panel(step)) panel->SetActive(true);
        StartRoutine(ShowInstruction(0));
    } else if (step >= 7 && step <= 9) {
        if (GameObject* panel = Panel(step)) panel->SetActive(true);
        if (step == 8) StartRoutine(enableOkButton());
    }
}

void TutorialManager::GotIt() {
    HideOk();
    // A step is reported as its number minus one, so OK on step 1 reports 0. This must precede the
    // returns below, or the last step would go unreported. Step 0 reports nothing.
    if (currentStep >= 1) StepDone(currentStep - 1);
    PlayParallax();
    // The opening panel starts the run with a ramp, whereas later steps go straight back to full
    // speed.
    if (currentStep == 0) {
        InitTutorial();
        inStep = false;
        return;
    }
    // With maxSteps 9, OK on step 8 is the last: it marks the tutorial done and leaves without the
    // fade or the finish event.
    if (currentStep == maxSteps - 1) {
        PlayerPrefs::SetInt("TutorialDone", 1);
        SceneManager::LoadScene("TB_Gameplay");
        return;
    }
    if (phoneUI && phoneUI->activeSelf()) phoneUI->SetActive(false);
    if (currentStep == 1) SetTapFlag("Step1", true);
    if (currentStep == 2) SetTapFlag("Step2", true);
    HideOk();
    if (back) back->gameObject()->SetActive(false);
    if (GameObject* panel = Panel(currentStep)) panel->SetActive(false);
    canJump = true;
    // Hides all three ghosts without asking which lesson was shown; entries the list lacks are
    // skipped.
    for (int i = 0; i < 3; ++i) SetElement(ghostUi, i, false);
    SetSpeed(kRunSpeed);
    ClearBack();
    inStep = false;
}

// Begins the run after the opening panel. The clock is reset here, so the time reported at the end
// leaves out the wait before the first OK.
void TutorialManager::InitTutorial() {
    StartRoutine(StartingRun());
    SetElement(instructions, 0, false);
    if (back) back->gameObject()->SetActive(false);
    HideOk();
    ClearBack();
    if (AnalyticsEvents* analytics = ServiceTools::Analytics()) analytics->GA_startLevel(0, 0, true);
    countSeconds = 0;
}

void TutorialManager::EndTutorial() {
    // Fades without EndRun(); FadeIn() stops the level itself in its last pass.
    StartRoutine(FadeIn());
}

void TutorialManager::StepDone(int k) {
    // Skips a step equal to the last one reported, so pressing OK twice on it counts once.
    if (k == doneStep) return;
    LevelManager* level = LevelManager::Existing();
    // Step 5 counts only with at least four characters in the herd: three log the message and
    // return, four report step 4. doneStep stays unchanged on that return, so a later OK can still
    // report it. GotIt() continues in either case.
    if (currentStep == 5 && (!level || level->CurrentPlayableCharacters.size() <= 3)) {
        Log::Info("No hizo match");
        return;
    }
    doneStep = k;
    Log::Info(Str("Step resuelto ", k));
    if (GameControll* hub = GameControll::instance.get()) hub->GA_tutorial(k);
}

// --- every frame ---------------------------------------------------------------------------

void TutorialManager::Update() {
    LevelManager* level = LevelManager::Existing();
    PlayableCharacter* leader = nullptr;
    if (level && !level->CurrentPlayableCharacters.empty())
        leader = level->CurrentPlayableCharacters[0].get();
    // The first character stands for the herd. With no level or an empty herd, only the clock
    // advances.
    if (leader && canJump) {
        const float y = leader->transform()->position().y;
        const struct {
            int step;
            float height;
            float speed;
        } lessons[] = {{1, 4, kRunSpeed}, {2, 6, kRunSpeed}, {3, 13, kFastSpeed}};
        // Rising above a lesson's height closes its panel. The limit itself isn't enough: in step
        // 3 a height of 13 does nothing, while 13.1 sets speed 12. This repeats each frame while
        // the leader is higher, and the speed then stays until something else changes it.
        for (const auto& lesson : lessons) {
            if (currentStep != lesson.step || y <= lesson.height) continue;
            SetSpeed(lesson.speed);
            SetElement(instructions, currentStep, false);
            if (back) back->gameObject()->SetActive(false);
        }
    }
    countSeconds += Time::deltaTime();
}

// --- the run's ramps and the end -----------------------------------------------------------

Routine TutorialManager::StartingRun() {
    // Climbs by 8 per second, so reaching 10 takes about 1.25 seconds. The last addition may
    // overshoot; the next pass sets exactly 10 and ends the routine.
    float s = 0;
    while (true) {
        if (Speed() < kRunSpeed) {
            s += kRamp * Time::deltaTime();
            SetSpeed(s);
        } else {
            SetSpeed(kRunSpeed);
            co_return;
        }
        co_await WaitForEndOfFrame();
    }
}

Routine TutorialManager::EndRun() {
    // The ramp counts down from 10 whatever the present speed, so a level moving at 12 drops to
    // just under 10 first. A level already at rest ends the routine at once. A last value below
    // zero is corrected to 0 on the next pass.
    float s = kRunSpeed;
    while (true) {
        if (Speed() > 0) {
            s -= kRamp * Time::deltaTime();
            SetSpeed(s);
        } else {
            SetSpeed(0);
            co_return;
        }
        co_await WaitForEndOfFrame();
    }
}

Routine TutorialManager::FadeIn() {
    // Reports the step current at the call, which is why step 10 is stored before this routine
    // starts.
    if (GameControll* hub = GameControll::instance.get()) hub->GA_tutorial(currentStep);
    if (Loading) Loading->gameObject()->SetActive(true);
    PlayerPrefs::SetInt("TutorialDone", 1);
    float f = 0;
    // f grows by 2 per second up to 2, so the fade lasts about one second. Alpha is capped at 1
    // and reached halfway, which leaves roughly half a second of full black before the scene
    // changes.
    while (f < 2) {
        f += 2 * Time::deltaTime();
        if (fader) fader->color = Color{0, 0, 0, std::min(f, 1.0f)};
        // True only in the pass that takes f beyond 2, the last one, so the level stops and
        // jumping ends under a black screen.
        if (f > 2) {
            SetSpeed(0);
            DesactiveJump();
        }
        co_await WaitForEndOfFrame();
    }
    Log::Info(
        Str("-------------------- Finish tutorial ----------------------- : countSeconds:", countSeconds));
    // The time is cut to whole seconds: 83.9 is sent as 83. Without an analytics object the event
    // is skipped and the scene still loads.
    if (AnalyticsEvents* analytics = ServiceTools::Analytics())
        analytics->GA_finishLevel(0, 0, 0, 0, static_cast<int>(countSeconds), true, true, "", 0, 0, 0);
    SceneManager::LoadScene("TB_Gameplay");
}

// Clears both the allowance and the jumps left, since zeroing the allowance alone would leave the
// remaining count as it was. Characters that aren't a Jumper are passed over.
void TutorialManager::DesactiveJump() {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    for (const auto& member : level->CurrentPlayableCharacters)
        if (member)
            if (auto* jumper = dynamic_cast<Jumper*>(member.get())) {
                jumper->NumberOfJumpsAllowed = 0;
                jumper->_numberOfJumpsLeft = 0;
            }
}

void TutorialManager::ActiveJump() {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    for (const auto& member : level->CurrentPlayableCharacters)
        if (member)
            if (auto* jumper = dynamic_cast<Jumper*>(member.get())) {
                jumper->NumberOfJumpsAllowed = 2;
                jumper->_numberOfJumpsLeft = 2;
            }
}

namespace {
// clusterMoving isn't registered because Awake() derives it from cluster. canJump, countSeconds
// and doneStep are running state and start from their defaults.
const auto reg = ComponentType<TutorialManager>("TutorialManager")
                     .Field("phoneUI", &TutorialManager::phoneUI)
                     .Field("cluster", &TutorialManager::cluster)
                     .Field("levelClusters", &TutorialManager::levelClusters)
                     .Field("currentStep", &TutorialManager::currentStep)
                     .Field("instructions", &TutorialManager::instructions)
                     .Field("ghostUi", &TutorialManager::ghostUi)
                     .Field("fader", &TutorialManager::fader)
                     .Field("buttonOk", &TutorialManager::buttonOk)
                     .Field("buttonOk2", &TutorialManager::buttonOk2)
                     .Field("tapAnim", &TutorialManager::tapAnim)
                     .Field("back", &TutorialManager::back)
                     .Field("Loading", &TutorialManager::Loading)
                     .Field("maxSteps", &TutorialManager::maxSteps)
                     .Field("inStep", &TutorialManager::inStep)
                     .Field("parallaxes", &TutorialManager::parallaxes)
                     .Method("ViewNextStep", &TutorialManager::ViewNextStep)
                     .Method("GotIt", &TutorialManager::GotIt)
                     .Method("EndTutorial", &TutorialManager::EndTutorial)
                     .Method("InitTutorial", &TutorialManager::InitTutorial)
                     .Method("PauseParallax", &TutorialManager::PauseParallax)
                     .Method("PlayParallax", &TutorialManager::PlayParallax);
}  // namespace
