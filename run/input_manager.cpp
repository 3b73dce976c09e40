/*
 * Turns button states into calls on the herd. Update walks a table of buttons and calls the
 * matching handlers. Main-action events go through Ripple, which acts on the leader at once and
 * starts a timed routine for each follower, while direction events reach all members within the
 * same call. The routines carry a position in the herd rather than a member and look it up again
 * when they wake. The control scheme decides whether the main action or the left button answers
 * the game-over and life-lost states.
 */
#include "run/input_manager.h"

#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/input/input.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/player_minion.h"
#include "run/run_links.h"

using namespace engine;

// All three events of each button are registered, the empty pause handlers included. The strings
// stand apart from the C++ names, so renaming a method leaves its registered name as it was.
static const auto kInputManagerType =
    ComponentType<InputManager>("InputManager")
        .Field("minionDelay", &InputManager::minionDelay)
        .Field("onJumpStartDelayNoiseMax", &InputManager::onJumpStartDelayNoiseMax)
        .Field("onJumpStartDelayNoiseMin", &InputManager::onJumpStartDelayNoiseMin)
        .Field("onJumpGoingDelayNoiseMax", &InputManager::onJumpGoingDelayNoiseMax)
        .Field("onJumpGoingDelayNoiseMin", &InputManager::onJumpGoingDelayNoiseMin)
        .Field("onJumpEndDelayNoiseMax", &InputManager::onJumpEndDelayNoiseMax)
        .Field("onJumpEndDelayNoiseMin", &InputManager::onJumpEndDelayNoiseMin)
        .Method("PauseButtonDown", &InputManager::PauseButtonDown)
        .Method("PauseButtonUp", &InputManager::PauseButtonUp)
        .Method("PauseButtonPressed", &InputManager::PauseButtonPressed)
        .Method("MainActionButtonDown", &InputManager::MainActionButtonDown)
        .Method("MainActionButtonUp", &InputManager::MainActionButtonUp)
        .Method("MainActionButtonPressed", &InputManager::MainActionButtonPressed)
        .Method("LeftButtonDown", &InputManager::LeftButtonDown)
        .Method("LeftButtonUp", &InputManager::LeftButtonUp)
        .Method("LeftButtonPressed", &InputManager::LeftButtonPressed)
        .Method("RightButtonDown", &InputManager::RightButtonDown)
        .Method("RightButtonUp", &InputManager::RightButtonUp)
        .Method("RightButtonPressed", &InputManager::RightButtonPressed)
        .Method("DownButtonDown", &InputManager::DownButtonDown)
        .Method("DownButtonUp", &InputManager::DownButtonUp)
        .Method("DownButtonPressed", &InputManager::DownButtonPressed)
        .Method("UpButtonDown", &InputManager::UpButtonDown)
        .Method("UpButtonUp", &InputManager::UpButtonUp)
        .Method("UpButtonPressed", &InputManager::UpButtonPressed);

void InputManager::Update() {
    HandleKeyboard();
}

// The table holds pointers to virtual methods, and a call through one still reaches a subclass's
// override. Each row must fill in all three, even with an empty method, because the loop calls
// them without a null test.
void InputManager::HandleKeyboard() {
    struct Button {
        const char* name;
        void (InputManager::*down)();
        void (InputManager::*up)();
        void (InputManager::*pressed)();
    };
    static const Button kButtons[] = {
        {"Pause", &InputManager::PauseButtonDown, &InputManager::PauseButtonUp,
         &InputManager::PauseButtonPressed},
        {"MainAction", &InputManager::MainActionButtonDown, &InputManager::MainActionButtonUp,
         &InputManager::MainActionButtonPressed},
        {"Left", &InputManager::LeftButtonDown, &InputManager::LeftButtonUp,
         &InputManager::LeftButtonPressed},
        {"Right", &InputManager::RightButtonDown, &InputManager::RightButtonUp,
         &InputManager::RightButtonPressed},
        {"Up", &InputManager::UpButtonDown, &InputManager::UpButtonUp, &InputManager::UpButtonPressed},
        {"Down", &InputManager::DownButtonDown, &InputManager::DownButtonUp,
         &InputManager::DownButtonPressed},
    };
    // The three checks are independent, so one frame can deliver several events for a button, a
    // press before a release. Pause stands first in the table and so takes effect before a jump
    // pressed in the same frame.
    for (const Button& b : kButtons) {
        if (Input::GetButtonDown(b.name)) (this->*b.down)();
        if (Input::GetButtonUp(b.name)) (this->*b.up)();
        if (Input::GetButton(b.name)) (this->*b.pressed)();
    }
}

// --- the ripple ----------------------------------------------------------------------------

void InputManager::Apply(Action action, PlayableCharacter* character) {
    if (!character) return;
    switch (action) {
        case Action::Start:
            character->MainActionStart();
            break;
        case Action::End:
            character->MainActionEnd();
            break;
        case Action::Ongoing:
            character->MainActionOngoing();
            break;
    }
}

// A held button brings this call every frame: with five members, each held frame starts four more
// Ongoing routines, each with its own random delay.
void InputManager::Ripple(Action action) {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    float noiseMin = onJumpStartDelayNoiseMin, noiseMax = onJumpStartDelayNoiseMax;
    if (action == Action::End) noiseMin = onJumpEndDelayNoiseMin, noiseMax = onJumpEndDelayNoiseMax;
    if (action == Action::Ongoing) noiseMin = onJumpGoingDelayNoiseMin, noiseMax = onJumpGoingDelayNoiseMax;
    // A copy: a member acting at once may change the herd.
    const std::vector<Ref<PlayableCharacter>> herd = level->CurrentPlayableCharacters;
    for (size_t i = 0; i < herd.size(); ++i) {
        PlayableCharacter* member = herd[i].get();
        // An empty slot is skipped but keeps its number: if slot 0 is empty nobody acts at once,
        // and the followers still wait out their delays.
        if (!member) continue;
        if (i == 0) {
            Apply(action, member);
            continue;
        }
        // A follower without a PlayerMinion counts as distance 0, which makes its whole delay 0
        // whatever the noise.
        auto* minion = member->GetComponent<PlayerMinion>();
        const float distance = minion ? minion->getJumpDelay() : 0.0f;
        // minionDelay enters twice: a member 3 units away acts 0.033 to 0.045 s after the leader.
        const float delay = (minionDelay + Random::Range(noiseMin, noiseMax)) * distance * minionDelay;
        const int index = static_cast<int>(i);
        switch (action) {
            case Action::Start:
                StartRoutine(MainActionStartDelayed(delay, index));
                break;
            case Action::End:
                StartRoutine(MainActionEndDelayed(delay, index));
                break;
            case Action::Ongoing:
                StartRoutine(MainActionOngoingDelayed(delay, index));
                break;
        }
    }
}

namespace {
// Resolves a position at the moment of waking. If the herd has shrunk from four to two meanwhile,
// index 2 fails the size test and gives null, which Apply ignores; index 1 gives whoever stands
// there now, perhaps not the member the delay was computed for.
PlayableCharacter* MemberAt(int index) {
    LevelManager* level = LevelManager::Existing();
    if (!level || index < 0 || index >= static_cast<int>(level->CurrentPlayableCharacters.size()))
        return nullptr;
    return level->CurrentPlayableCharacters[static_cast<size_t>(index)].get();
}
}  // namespace

Routine InputManager::MainActionStartDelayed(float delay, int index) {
    co_await WaitForSeconds(delay);
    Apply(Action::Start, MemberAt(index));
}

Routine InputManager::MainActionEndDelayed(float delay, int index) {
    co_await WaitForSeconds(delay);
    Apply(Action::End, MemberAt(index));
}

Routine InputManager::MainActionOngoingDelayed(float delay, int index) {
    co_await WaitForSeconds(delay);
    Apply(Action::Ongoing, MemberAt(index));
}

// Calls f on the members without delay, walking a copy so that a callback which adds or removes
// members cannot invalidate the iteration.
template <typename F>
void InputManager::ForEveryMember(F&& f) {
    LevelManager* level = LevelManager::Existing();
    if (!level) return;
    const std::vector<Ref<PlayableCharacter>> herd = level->CurrentPlayableCharacters;
    for (const auto& member : herd)
        if (member) f(member.get());
}

// Returns true when the level's game-over or life-lost action has used up the press; the caller
// must then keep it from the herd. Without a game or level manager it returns false, as in the
// other statuses.
bool InputManager::GameOverOrLifeLostHandled() {
    GameManager* game = run_links::Game();
    LevelManager* level = LevelManager::Existing();
    if (!game || !level) return false;
    if (game->Status() == GameStatus::GameOver) {
        level->GameOverAction();
        return true;
    }
    if (game->Status() == GameStatus::LifeLost) {
        level->LifeLostAction();
        return true;
    }
    return false;
}

// --- the eighteen events -------------------------------------------------------------------

void InputManager::PauseButtonDown() {
    GameManager::Instance()->Pause();
}

void InputManager::MainActionButtonDown() {
    LevelManager* level = LevelManager::Existing();
    // In the LeftRight scheme the left button answers the end states, so here the press goes
    // straight to the herd.
    const bool leftRight = level && level->ControlScheme == Controls::LeftRight;
    if (!leftRight && GameOverOrLifeLostHandled()) return;
    Ripple(Action::Start);
}

// A release is passed on in every status, so after a press used up by a game-over action the herd
// still gets an End without a Start.
void InputManager::MainActionButtonUp() {
    Ripple(Action::End);
}

void InputManager::MainActionButtonPressed() {
    Ripple(Action::Ongoing);
}

void InputManager::LeftButtonDown() {
    LevelManager* level = LevelManager::Existing();
    if (level && level->ControlScheme == Controls::LeftRight && GameOverOrLifeLostHandled()) return;
    ForEveryMember([](PlayableCharacter* c) { c->LeftStart(); });
}

void InputManager::LeftButtonUp() {
    ForEveryMember([](PlayableCharacter* c) { c->LeftEnd(); });
}
void InputManager::LeftButtonPressed() {
    ForEveryMember([](PlayableCharacter* c) { c->LeftOngoing(); });
}
// Unlike the left button, the right one has no end-state check, so its press goes to the herd in
// the LeftRight scheme too.
void InputManager::RightButtonDown() {
    ForEveryMember([](PlayableCharacter* c) { c->RightStart(); });
}
void InputManager::RightButtonUp() {
    ForEveryMember([](PlayableCharacter* c) { c->RightEnd(); });
}
void InputManager::RightButtonPressed() {
    ForEveryMember([](PlayableCharacter* c) { c->RightOngoing(); });
}
// Jumper leaves the left, right, up and down operations to its base class.
void InputManager::DownButtonDown() {
    ForEveryMember([](PlayableCharacter* c) { c->DownStart(); });
}
void InputManager::DownButtonUp() {
    ForEveryMember([](PlayableCharacter* c) { c->DownEnd(); });
}
void InputManager::DownButtonPressed() {
    ForEveryMember([](PlayableCharacter* c) { c->DownOngoing(); });
}
void InputManager::UpButtonDown() {
    ForEveryMember([](PlayableCharacter* c) { c->UpStart(); });
}
void InputManager::UpButtonUp() {
    ForEveryMember([](PlayableCharacter* c) { c->UpEnd(); });
}
void InputManager::UpButtonPressed() {
    ForEveryMember([](PlayableCharacter* c) { c->UpOngoing(); });
}
