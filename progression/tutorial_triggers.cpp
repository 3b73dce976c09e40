/*
 * Runs two tutorial pieces driven by physics callbacks. ActiveStepTutorial turns a trigger contact
 * by the leader into a ViewNextStep call on the tutorial manager, then switches its own object off
 * unless it is a retry trigger. scaleTimeForTutorial freezes time on a collision, waits in Update
 * for a press, and hands over to the ResumeTime routine; the flag a links the two stages.
 */
#include "progression/tutorial_triggers.h"

#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "progression/tutorial_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"

using namespace engine;

// --- step trigger --------------------------------------------------------------------------

void ActiveStepTutorial::OnTriggerEnter(Collider* other) {
    // A null collider, a missing level or an empty character list leaves one of these pointers
    // null, so no step is shown.
    GameObject* entering = other ? other->gameObject() : nullptr;
    LevelManager* level = LevelManager::Existing();
    PlayableCharacter* leader = level && !level->CurrentPlayableCharacters.empty()
                                    ? level->CurrentPlayableCharacters[0].get()
                                    : nullptr;
    if (entering && leader && entering == leader->gameObject()) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->ViewNextStep(id);
        gameObject()->SetActive(false);
    }
    // Outside the leader check, so any collider gets here. It has to follow the deactivation
    // above, which it undoes for a retry trigger.
    if (tryAgain) {
        if (otherActivator) otherActivator->SetActive(true);
        gameObject()->SetActive(true);
    }
}

// --- time-freeze hint ----------------------------------------------------------------------

void scaleTimeForTutorial::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    // With its box off, the obstacle cannot freeze time again when the next herd member arrives.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (TutorialWindow1) Tween::Scale(TutorialWindow1->transform(), 1.0f, 0.001f);
    a = true;
    Time::SetTimeScale(kFrozenScale);
}

void scaleTimeForTutorial::Update() {
    if (!a || !Input::GetMouseButtonDown(0)) return;
    // Cleared first, so a second press cannot start another ResumeTime.
    a = false;
    StartRoutine(ResumeTime());
    if (TutorialWindow1) Tween::Scale(TutorialWindow1->transform(), 0.0f, 0.01f);
}

Routine scaleTimeForTutorial::ResumeTime() {
    // Each call adds 0.5 and starts a new routine in its place: 0.001, 0.501, 1.001. The third
    // call finds the scale no longer below 1 and goes on to the congratulation, which therefore
    // plays once.
    if (Time::timeScale() < 1) {
        Time::SetTimeScale(Time::timeScale() + 0.5f);
        co_await WaitForSeconds(0.001);
        StartRoutine(ResumeTime());
        co_return;
    }
    if (!congratsText) co_return;
    co_await WaitForSeconds(0.9);
    Tween::Scale(congratsText->transform(), 1.0f, 0.15f).SetEase(Ease::OutBack, 1.0f);
    co_await WaitForSeconds(1.0);
    Tween::Scale(congratsText->transform(), 0.0f, 0.15f);
}

namespace {
const auto regStep = ComponentType<ActiveStepTutorial>("ActiveStepTutorial")
                         .Field("id", &ActiveStepTutorial::id)
                         .Field("tryAgain", &ActiveStepTutorial::tryAgain)
                         .Field("otherActivator", &ActiveStepTutorial::otherActivator);
const auto regFreeze = ComponentType<scaleTimeForTutorial>("scaleTimeForTutorial")
                           .Field("a", &scaleTimeForTutorial::a)
                           .Field("TutorialWindow1", &scaleTimeForTutorial::TutorialWindow1)
                           .Field("congratsText", &scaleTimeForTutorial::congratsText);
}  // namespace
