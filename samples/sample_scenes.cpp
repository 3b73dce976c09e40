/*
 * Runs small demonstrations from Start: two build a text in one go and put it on a label, the
 * other two start coroutines that raise game events or start the level after a wait. The samples
 * share no state with each other.
 */
#include "samples/sample_scenes.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "run/base/hf_event_manager.h"
#include "run/level_manager.h"
#include "samples/crypto.h"
#include "samples/stack_sqlapps1.h"

using namespace engine;

static const auto kCryptoSample = ComponentType<CryptoSample>("CryptoSample")
                                      .Field("label", &CryptoSample::label)
                                      .Field("message", &CryptoSample::message);
static const auto kStackSample =
    ComponentType<WindowStackSample>("WindowStackSample").Field("label", &WindowStackSample::label);
static const auto kAchievementsSample =
    ComponentType<AchievementsSample>("AchievementsSample")
        .Field("jumpEvery", &AchievementsSample::jumpEvery, 0.05f, 3600.0f);
static const auto kRunStarter =
    ComponentType<SampleRunStarter>("SampleRunStarter").Field("delay", &SampleRunStarter::delay);

void CryptoSample::Start() {
    // A key of this run only: the utility keeps none and the scene ships none.
    const std::string key = Crypto::RandomString(32);
    // Both calls must get the same key, which lives only as long as this function.
    const std::string sealed = Crypto::Encrypt(message, key);
    const std::string opened = Crypto::Decrypt(sealed, key);
    if (label) label->SetText("Sealed:\n" + sealed + "\n\nOpened again:\n" + opened);
}

void WindowStackSample::Start() {
    std::string text = "window: priority / once\n";
    for (const char* tag :
         {"DailyRewards", "TournamentPrize", "AnimalOffer", "RateUs", "ShareMoment", "LivesWindow"})
        text += Str(tag, ": ", StackSQLAPPS1::getPrioridad(tag), " / ", StackSQLAPPS1::getOnce(tag), "\n");
    // The rows above were collected before this switch, so the label shows the table as it was.
    // Switching on last leaves the window available.
    StackSQLAPPS1::NoAvailable("RateUs");
    StackSQLAPPS1::YesAvailable("RateUs");
    text += Str("a window after priority 3 / 1: ", StackSQLAPPS1::confirmNext(3, 1) ? "yes" : "no");
    if (label) label->SetText(text);
}

void AchievementsSample::Start() {
    // Raised before the routine starts, so it precedes the first "Jump", which comes only after a
    // full jumpEvery.
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    StartRoutine(Jumps());
}

Routine AchievementsSample::Jumps() {
    while (true) {
        co_await WaitForSeconds(jumpEvery);
        HFEventManager::TriggerEvent(HFGameEvent("Jump"));
    }
}

void SampleRunStarter::Start() {
    StartRoutine(StartLater());
}

Routine SampleRunStarter::StartLater() {
    co_await WaitForSeconds(delay);
    // Looked up after the wait, so a level manager created during the delay is still found;
    // without one nothing happens.
    if (LevelManager* level = LevelManager::Existing()) {
        // Set before LevelStart so that the call already sees the flag.
        level->StartGame = true;
        level->LevelStart();
    }
}
