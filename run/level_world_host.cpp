// The run's side of the level world's host: the level manager, hub, game manager, herd and
// screens looked up afresh on every call.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "progression/achieves_manager.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "run/player_minion.h"
#include "run/run_links.h"
#include "ui/gui_manager.h"
#include "world/effect_visual_controller.h"
#include "world/match_object.h"
#include "world/run_host.h"

using namespace engine;

namespace {

// Lets level world code reach the run through the RunHost interface alone. It keeps no state of
// its own. When a manager, screen or component is absent, queries give a neutral answer such as
// null, false, 0 or an empty optional, and setters do nothing, so callers need no checks before a
// call. Pointers handed out lead into live objects: use them at once and do not store them.
class LevelWorldHost : public RunHost {
public:
    // Construction installs the host and destruction withdraws it, so RunHost is not left pointing
    // at a destroyed object.
    LevelWorldHost() { RunHost::Install(this); }
    ~LevelWorldHost() override { RunHost::Install(nullptr); }

    // The world is tested before Existing is asked, because that would return a cached instance
    // even with no current world.
    static LevelManager* Level() { return World::Current() ? LevelManager::Existing() : nullptr; }
    // Gives null both for a null member and for one without a Jumper, so the jump calls below need
    // a single check.
    static Jumper* JumperOf(GameObject* member) { return member ? member->GetComponent<Jumper>() : nullptr; }

    bool HasLevelManager() const override { return Level() != nullptr; }

    // False can mean that the flag is off or that there is no level manager; HasLevelManager tells
    // the two apart.
    bool Flag(RunFlag flag) const override {
        LevelManager* lm = Level();
        return lm && *FlagOf(*lm, flag);
    }
    // Writes straight into the manager's field, so nothing else happens on a change. Without a
    // manager the value is lost.
    void SetFlag(RunFlag flag, bool value) override {
        if (LevelManager* lm = Level()) *FlagOf(*lm, flag) = value;
    }
    // This is the manager's own list, not a copy. The order of changes made through it matters,
    // since StartLevel takes the last entry as the newest platform.
    std::vector<Ref<GameObject>>* ActivePlatforms() override {
        LevelManager* lm = Level();
        return lm ? &lm->activePlatforms : nullptr;
    }
    GameObject* PlatformsSpawners() override {
        LevelManager* lm = Level();
        return lm ? lm->platformsSpawners.get() : nullptr;
    }
    // An empty result means there is no manager to ask, which differs from false, the answer for
    // an object still within the bounds.
    std::optional<bool> CheckRecycleCondition(const Bounds& bounds, float distance) override {
        LevelManager* lm = Level();
        if (!lm) return std::nullopt;
        return lm->CheckRecycleCondition(bounds, distance);
    }
    void TemporarilyMultiplySpeed(float factor, float duration) override {
        if (LevelManager* lm = Level()) lm->TemporarilyMultiplySpeed(factor, duration);
    }
    void Accelerate(int maxSpeed) override {
        if (LevelManager* lm = Level()) lm->Accelerate(maxSpeed);
    }
    // The leader is whoever holds slot 0. If that slot is empty the result is null, even when
    // later slots are filled.
    GameObject* Leader() override {
        LevelManager* lm = Level();
        if (!lm || lm->CurrentPlayableCharacters.empty() || !lm->CurrentPlayableCharacters[0]) return nullptr;
        return lm->CurrentPlayableCharacters[0]->gameObject();
    }
    // Counts slots, including empty ones, so it equals the length of the list that Herd returns.
    int HerdSize() override {
        LevelManager* lm = Level();
        return lm ? static_cast<int>(lm->CurrentPlayableCharacters.size()) : 0;
    }
    GameObject* JumpLimit(bool up) override {
        LevelManager* lm = Level();
        if (!lm) return nullptr;
        return up ? lm->limjumpColUp.get() : lm->limjumpColDown.get();
    }
    void PowerUpMultiJump(int extraJumps, float duration) override {
        if (LevelManager* lm = Level()) lm->onPowerUpMultiJump(extraJumps, duration);
    }
    void PowerUpInvulnerability(float duration) override {
        if (LevelManager* lm = Level()) lm->onPowerUpInvulnerability(duration);
    }
    void PowerUpReshapeSwarm(float modifier, float duration) override {
        if (LevelManager* lm = Level()) lm->onPowerUpReshapeSwarm(modifier, duration);
    }
    void CakePow(int amount, float delay) override {
        if (LevelManager* lm = Level()) lm->CakePow(amount, delay);
    }
    void ReshapeSwarm() override {
        if (LevelManager* lm = Level()) lm->reshapeSwarm();
    }
    // Searches the leader's children, inactive ones included. Without a leader the previous effect
    // is kept, but a leader that carries no such component leaves powerUpEffect empty.
    void TakePowerUpEffectFromLeader() override {
        LevelManager* lm = Level();
        GameObject* leader = Leader();
        if (lm && leader)
            lm->powerUpEffect =
                Ref<EffectVisualController>(leader->GetComponentInChildren<EffectVisualController>(true));
    }
    // Returns the total after counting, so with 4 coins the call gives 5. Without a manager
    // nothing is counted and the answer is 0.
    int AddCoin() override {
        LevelManager* lm = Level();
        return lm ? ++lm->currentCoins : 0;
    }
    // The index refers to the list that LevelManager::Start loads from "Prefabs". With 4 prefabs,
    // 0 to 3 are valid and anything higher gives null.
    GameObject* PrefabForSpawner(size_t i) override {
        LevelManager* lm = Level();
        return lm && i < lm->prefabsForSpawner.size() ? lm->prefabsForSpawner[i].get() : nullptr;
    }

    bool IsCharacter(GameObject* object) override {
        return object && object->GetComponent<PlayableCharacter>() != nullptr;
    }
    // True means the request was passed on. It needs both a level manager and a PlayableCharacter
    // on the object; otherwise nothing happens and the caller gets false.
    bool KillCharacter(GameObject* member) override {
        LevelManager* lm = Level();
        PlayableCharacter* character = member ? member->GetComponent<PlayableCharacter>() : nullptr;
        if (!lm || !character) return false;
        lm->KillCharacter(character, false);
        return true;
    }
    // Objects without a PlayerMinion are ignored, so a hazard can pass on whatever it touched.
    void DieByHazard(GameObject* member, const Vector3& hazardPosition) override {
        if (auto* minion = member ? member->GetComponent<PlayerMinion>() : nullptr)
            minion->DieByHazard(hazardPosition);
    }
    void DeathDelayed(GameObject* member) override {
        if (auto* minion = member ? member->GetComponent<PlayerMinion>() : nullptr) minion->deathDelayed();
    }
    // Returns -1 for an object without a Jumper, because 0 is a real answer: no jumps left.
    int JumpsLeft(GameObject* member) override {
        Jumper* jumper = JumperOf(member);
        return jumper ? jumper->_numberOfJumpsLeft : -1;
    }
    // Stores the number as given, without a range check.
    void SetJumpsLeft(GameObject* member, int jumps) override {
        if (Jumper* jumper = JumperOf(member)) jumper->_numberOfJumpsLeft = jumps;
    }
    void StopResetPosition(GameObject* member) override {
        if (Jumper* jumper = JumperOf(member)) jumper->stopResetPosition();
    }
    void RestartResetPosition(GameObject* member) override {
        if (Jumper* jumper = JumperOf(member)) jumper->restartResetPosition();
    }
    // True says that the member is a minion and was handed the fruit, not what takeMatch did with
    // it.
    bool TakeMatch(GameObject* member, MatchObject* fruit) override {
        auto* minion = member ? member->GetComponent<PlayerMinion>() : nullptr;
        if (!minion) return false;
        minion->takeMatch(fruit);
        return true;
    }

    bool HasHub() const override { return run_links::Hub() != nullptr; }
    // A missing hub looks the same as a count of 0; use HasHub where the difference matters.
    int MatchCounter() const override {
        GameControll* hub = run_links::Hub();
        return hub ? hub->matchCounter : 0;
    }
    void SetMatchCounter(int value) override {
        if (GameControll* hub = run_links::Hub()) hub->matchCounter = value;
    }
    bool DataConsent() const override { return run_links::Consent(); }
    // Falls back to 1 rather than 0, so a caller that adds this value per match still counts
    // something without a hub.
    int CollectMatcherValue() const override {
        GameControll* hub = run_links::Hub();
        return hub ? hub->collectMatcherValue : 1;
    }
    // This is the hub's level, not the level manager's. The two can differ, because
    // LevelManager::Init moves the hub to a fallback level only if both agreed before.
    int CurrentLevel() const override {
        GameControll* hub = run_links::Hub();
        return hub ? hub->currentLevel : 0;
    }
    int MaxLevel() const override {
        GameControll* hub = run_links::Hub();
        return hub ? hub->maxLevel : 0;
    }
    std::optional<std::string> Text(const std::string& key) override { return run_links::Text(key); }
    // The report is dropped unless both the hub and its achievements manager exist.
    void ReportDestroyed(int total, const std::string& kind) override {
        GameControll* hub = run_links::Hub();
        if (hub && hub->_achievesManager) hub->_achievesManager->destroyObectReport(total, kind);
    }
    // Gives the hub's own list, so changes made through the pointer last as long as the hub does.
    std::vector<Ref<GameObject>>* ActualPlatformSpawners() override {
        GameControll* hub = run_links::Hub();
        return hub ? &hub->_actualPlatformSpawners : nullptr;
    }
    std::vector<Ref<GameObject>>* ActualMatchSpawners() override {
        GameControll* hub = run_links::Hub();
        return hub ? &hub->_actualMatchSpawners : nullptr;
    }
    SwarmRunnerControll* Swarm() override {
        GameControll* hub = run_links::Hub();
        return hub ? hub->_swarmRunnerControll.get() : nullptr;
    }
    SFXControll* Sfx() override { return run_links::Sfx(); }
    VFXControll* Vfx() override { return run_links::Vfx(); }

    // Looks at the status alone. Unlike LevelManager::RunIsPlaying it ignores finishGame, which
    // has to be asked for through Flag.
    bool GameInProgress() const override {
        GameManager* game = run_links::Game();
        return game && game->Status() == GameStatus::GameInProgress;
    }
    // Either sign of a pause is enough, the isPause flag or the status, so this can be true while
    // the status is something else.
    bool Paused() const override {
        GameManager* game = run_links::Game();
        return game && (game->isPause || game->Status() == GameStatus::Paused);
    }
    void AddPoints(float points) override {
        if (GameManager* game = run_links::Game()) game->AddPoints(points);
    }

    void SetCornerMessage(const std::optional<std::string>& text, int colour) override {
        if (GUIManager* gui = run_links::Gui()) gui->SetCornerMessage(text, colour);
    }
    void ResetCorner() override {
        if (GUIManager* gui = run_links::Gui()) gui->ResetCorner();
    }
    // The screen may exist without this text field, so both are checked; the two setters that
    // follow do the same.
    void SetMatchScore(const std::string& text) override {
        GUIManager* gui = run_links::Gui();
        if (gui && gui->matchScore) gui->matchScore->SetText(text);
    }
    void SetCoinCounter(const std::string& text) override {
        GUIManager* gui = run_links::Gui();
        if (gui && gui->coinCounter) gui->coinCounter->SetText(text);
    }
    void SetOrbesAmount(const std::string& text) override {
        GUIManager* gui = run_links::Gui();
        if (gui && gui->orbesAmountText) gui->orbesAmountText->SetText(text);
    }
    GameObject* ScreensObject() override {
        GUIManager* gui = run_links::Gui();
        return gui ? gui->gameObject() : nullptr;
    }
    // Gives the slot's position at the time of the call. An index past the end or an unset slot
    // gives an empty result, so with 3 crystals index 3 has no position.
    std::optional<Vector3> CrystalSlot(size_t i) override {
        GUIManager* gui = run_links::Gui();
        if (!gui || i >= gui->UIGameCrystals.size() || !gui->UIGameCrystals[i]) return std::nullopt;
        return gui->UIGameCrystals[i]->transform()->position();
    }
    bool LevelCompleteShown() override {
        GUIManager* gui = run_links::Gui();
        return gui && gui->windowScore && gui->windowScore->activeInHierarchy();
    }
    bool GameOverShown() override {
        GUIManager* gui = run_links::Gui();
        return gui && gui->gameOverWindow && gui->gameOverWindow->activeInHierarchy();
    }
    // Gems are numbered from 1 to 3; 0 or 4 gives null, as an unset slot does.
    GameObject* Gem(int k) override {
        Ref<GameObject>* slot = GemSlot(k);
        return slot ? slot->get() : nullptr;
    }
    // Replaces only the reference in the slot; the gem that was there is not destroyed here. A
    // null gem empties the slot.
    void SetGem(int k, GameObject* gem) override {
        if (Ref<GameObject>* slot = GemSlot(k)) *slot = Ref<GameObject>(gem);
    }

    // Empty when there is no manager, because 0 is a valid speed for a world at rest.
    std::optional<float> RunSpeed() const override {
        LevelManager* lm = Level();
        return lm ? std::optional<float>(lm->Speed) : std::nullopt;
    }
    std::optional<float> InitialSpeed() const override {
        LevelManager* lm = Level();
        return lm ? std::optional<float>(lm->InitialSpeed) : std::nullopt;
    }
    std::optional<Vector3> StartingPosition() const override {
        LevelManager* lm = Level();
        if (!lm || !lm->StartingPosition) return std::nullopt;
        return lm->StartingPosition->transform()->position();
    }
    // Empty slots are returned as null instead of being left out, so indices match the manager's
    // list and entry 0 is the same object that Leader returns.
    std::vector<GameObject*> Herd() override {
        std::vector<GameObject*> out;
        if (LevelManager* lm = Level())
            for (const auto& member : lm->CurrentPlayableCharacters)
                out.push_back(member ? member->gameObject() : nullptr);
        return out;
    }
    // False also when there is no leader, so it does not prove that one is in the air.
    bool LeaderGrounded() override {
        LevelManager* lm = Level();
        if (!lm || lm->CurrentPlayableCharacters.empty() || !lm->CurrentPlayableCharacters[0]) return false;
        return lm->CurrentPlayableCharacters[0]->_grounded;
    }
    // The negative check must come before the cast, since -1 as a size_t would be a huge index.
    GameObject* MuteIcon(int index) override {
        GUIManager* gui = run_links::Gui();
        if (!gui || index < 0 || index >= static_cast<int>(gui->mutes.size())) return nullptr;
        const auto& icon = gui->mutes[static_cast<size_t>(index)];
        return icon ? icon->gameObject() : nullptr;
    }
    bool SoundWindowOpen(bool pause) override {
        GUIManager* gui = run_links::Gui();
        if (!gui) return false;
        // Bound by reference to the chosen field, so the Ref is not copied.
        const Ref<GameObject>& window = pause ? gui->windowPause : gui->windowSettings;
        return window && window->activeInHierarchy();
    }

private:
    // Returns the address of the screen's own reference, so Gem and SetGem share one mapping from
    // number to slot.
    static Ref<GameObject>* GemSlot(int k) {
        GUIManager* gui = run_links::Gui();
        if (!gui) return nullptr;
        switch (k) {
            case 1:
                return &gui->gem1;
            case 2:
                return &gui->gem2;
            case 3:
                return &gui->gem3;
            default:
                return nullptr;
        }
    }
    // Returns a pointer so that a single switch serves both reading and writing. A new RunFlag
    // needs its own case here.
    static bool* FlagOf(LevelManager& lm, RunFlag flag) {
        switch (flag) {
            case RunFlag::StartGame:
                return &lm.StartGame;
            case RunFlag::startGameLine:
                return &lm.startGameLine;
            case RunFlag::invulnerability:
                return &lm.invulnerability;
            case RunFlag::coolDownDie:
                return &lm.coolDownDie;
            case RunFlag::isTutorial:
                return &lm.isTutorial;
            case RunFlag::hasKey:
                return &lm.hasKey;
            case RunFlag::changeGravity:
                return &lm.changeGravity;
            case RunFlag::jumpPOW:
                return &lm.jumpPOW;
            case RunFlag::comeFromExtraJump:
                return &lm.comeFromExtraJump;
            case RunFlag::endless:
                return &lm.endless;
            case RunFlag::finishGame:
                return &lm.finishGame;
            case RunFlag::gotGem1:
                return &lm.gotGem1;
            case RunFlag::gotGem2:
                return &lm.gotGem2;
        }
        // Flag and SetFlag dereference the result without a check, so this path must not return
        // null. A value with no case above ends up reading or writing StartGame.
        return &lm.StartGame;
    }
};

// Creating this object is what installs the host. It has static storage, so that happens during
// static initialisation, before any scene code asks for it.
LevelWorldHost host;

}  // namespace
