#pragma once
// RunHost: the run as the level world sees it. The level world sits below the run code, so it
// reaches the level manager, the hub, the game status, the herd and the screens through this
// interface; the run library installs the real host. Without one (a tool, or a test of a lone
// component) every query answers "absent" and every command does nothing.
//
// Nothing here is kept: each call looks the run's objects up afresh, so a host never holds an
// object that a scene change has destroyed.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class RandomGenerator;
class Collider;
class GameObject;
}  // namespace engine
class SFXControll;
class VFXControll;
class SwarmRunnerControll;
class MatchObject;

// The level manager's run flags that the level world reads or sets.
enum class RunFlag {
    StartGame,
    startGameLine,
    invulnerability,
    coolDownDie,
    isTutorial,
    hasKey,
    changeGravity,
    jumpPOW,
    comeFromExtraJump,
    endless,
    finishGame,
    gotGem1,
    gotGem2
};

class RunHost {
public:
    virtual ~RunHost() = default;

    // The installed host, or the absent one.
    static RunHost& Get();
    // nullptr puts the absent host back. The host must outlive its use.
    static void Install(RunHost* host);

    // --- level manager ---------------------------------------------------------------------
    virtual bool HasLevelManager() const { return false; }
    virtual bool Flag(RunFlag flag) const { return false; }
    virtual void SetFlag(RunFlag flag, bool value) {}
    // The objects handed out by the simple pools (`activePlatforms`), or null.
    virtual std::vector<engine::Ref<engine::GameObject>>* ActivePlatforms() { return nullptr; }
    // The parent of the level's spawners (`platformsSpawners`), or null.
    virtual engine::GameObject* PlatformsSpawners() { return nullptr; }
    // nullopt without a level manager.
    virtual std::optional<bool> CheckRecycleCondition(const engine::Bounds& bounds, float distance) {
        return std::nullopt;
    }
    virtual void TemporarilyMultiplySpeed(float factor, float duration) {}
    virtual void Accelerate(int maxSpeed) {}
    // The leader's object (element 0 of the herd), or null.
    virtual engine::GameObject* Leader() { return nullptr; }
    virtual int HerdSize() { return 0; }
    // `limjumpColUp` (up) or `limjumpColDown`, or null.
    virtual engine::GameObject* JumpLimit(bool up) { return nullptr; }
    // The power-ups and the cake (`onPowerUpMultiJump`, `onPowerUpInvulnerability`,
    // `onPowerUpReshapeSwarm`, `CakePow`), the formation, and `powerUpEffect` taken from the
    // leader's children.
    virtual void PowerUpMultiJump(int extraJumps, float duration) {}
    virtual void PowerUpInvulnerability(float duration) {}
    virtual void PowerUpReshapeSwarm(float modifier, float duration) {}
    virtual void CakePow(int amount, float delay) {}
    virtual void ReshapeSwarm() {}
    virtual void TakePowerUpEffectFromLeader() {}
    // The run's coins (`currentCoins`); the new count, 0 without a level manager.
    virtual int AddCoin() { return 0; }
    // Element i of the loaded "Prefabs" templates (`prefabsForSpawner`), or null.
    virtual engine::GameObject* PrefabForSpawner(size_t i) { return nullptr; }

    // --- herd members ----------------------------------------------------------------------
    // Whether the object carries a herd character (`PlayableCharacter`).
    virtual bool IsCharacter(engine::GameObject* object) { return false; }
    // `KillCharacter` (its character, false) on the level manager; false when it is not one.
    virtual bool KillCharacter(engine::GameObject* member) { return false; }
    // The member's `PlayerMinion`: the hazard kill effect, and the delayed death.
    virtual void DieByHazard(engine::GameObject* member, const engine::Vector3& hazardPosition) {}
    virtual void DeathDelayed(engine::GameObject* member) {}
    // The member's `Jumper`: jumps left (-1 without one), and its drift back to its place.
    virtual int JumpsLeft(engine::GameObject* member) { return -1; }
    virtual void SetJumpsLeft(engine::GameObject* member, int jumps) {}
    virtual void StopResetPosition(engine::GameObject* member) {}
    virtual void RestartResetPosition(engine::GameObject* member) {}
    // `takeMatch` of the member's `PlayerMinion`; false when it has none.
    virtual bool TakeMatch(engine::GameObject* member, MatchObject* fruit) { return false; }

    // --- hub -------------------------------------------------------------------------------
    virtual bool HasHub() const { return false; }
    virtual int MatchCounter() const { return 0; }
    virtual void SetMatchCounter(int value) {}
    virtual bool DataConsent() const { return false; }
    virtual int CollectMatcherValue() const { return 1; }
    virtual int CurrentLevel() const { return 0; }
    virtual int MaxLevel() const { return 0; }
    // The text of a key in the current language, or nullopt.
    virtual std::optional<std::string> Text(const std::string& key) { return std::nullopt; }
    // `destroyObectReport` (total, kind) of the achievements manager.
    virtual void ReportDestroyed(int total, const std::string& kind) {}
    // The hub's lists of the platform and fruit spawners the timeline has switched on, or null.
    virtual std::vector<engine::Ref<engine::GameObject>>* ActualPlatformSpawners() { return nullptr; }
    virtual std::vector<engine::Ref<engine::GameObject>>* ActualMatchSpawners() { return nullptr; }
    virtual SwarmRunnerControll* Swarm() { return nullptr; }
    virtual SFXControll* Sfx() { return nullptr; }
    virtual VFXControll* Vfx() { return nullptr; }

    // --- game manager ----------------------------------------------------------------------
    virtual bool GameInProgress() const { return false; }
    virtual bool Paused() const { return false; }
    virtual void AddPoints(float points) {}

    // --- screens ---------------------------------------------------------------------------
    virtual void SetCornerMessage(const std::optional<std::string>& text, int colour) {}
    virtual void ResetCorner() {}
    // Sets the HUD text `matchScore` when it exists.
    virtual void SetMatchScore(const std::string& text) {}

    // --- what the sound and effect hubs, the camera and the backgrounds read ----------------
    // The level manager's run speed `Speed` and `InitialSpeed`, or nullopt without one.
    virtual std::optional<float> RunSpeed() const { return std::nullopt; }
    virtual std::optional<float> InitialSpeed() const { return std::nullopt; }
    // The position of the level manager's `StartingPosition`, or nullopt.
    virtual std::optional<engine::Vector3> StartingPosition() const { return std::nullopt; }
    // The herd's members in order, the leader first (a missing member as null).
    virtual std::vector<engine::GameObject*> Herd() { return {}; }
    // Whether the leader stands on the ground.
    virtual bool LeaderGrounded() { return false; }
    // The screen manager's mute icon by index (0 and 1: all sound and music of the settings
    // window, 2 and 3: of the pause window), or null.
    virtual engine::GameObject* MuteIcon(int index) { return nullptr; }
    // Whether the settings window (pause false) or the pause window (pause true) is open.
    virtual bool SoundWindowOpen(bool pause) { return false; }
    // Sets the HUD texts `coinCounter` and `orbesAmountText` when they exist.
    virtual void SetCoinCounter(const std::string& text) {}
    virtual void SetOrbesAmount(const std::string& text) {}
    // The gems: the screen manager's own object (the HUD parent of a taken gem), the world
    // position of HUD crystal slot i, whether the level-complete or game-over window shows, and
    // the screen manager's `gem1`, `gem2`, `gem3` (k = 1..3).
    virtual engine::GameObject* ScreensObject() { return nullptr; }
    virtual std::optional<engine::Vector3> CrystalSlot(size_t i) { return std::nullopt; }
    virtual bool LevelCompleteShown() { return false; }
    virtual bool GameOverShown() { return false; }
    virtual engine::GameObject* Gem(int k) { return nullptr; }
    virtual void SetGem(int k, engine::GameObject* gem) {}
};

namespace world_links {

// A one-shot clip at the main camera's position (the object tagged "MainCamera"); a null clip
// plays nothing.
void PlayAtCamera(engine::AudioClip* clip, float volume = 1.0f);
// A copy of an effect template, optionally under a parent (world pose kept); null when the
// template is missing.
engine::GameObject* SpawnEffect(engine::GameObject* effectTemplate, const engine::Vector3& position,
                                const engine::Quaternion& rotation, engine::GameObject* parent = nullptr);
// The random numbers of sounds and looks (clip pickers, blinks, tumbles): a sequence of their own,
// so that cosmetic draws never shift the game's random sequence (spawns, speeds) and a run at a
// seed plays the same with or without its sounds.
engine::RandomGenerator& CosmeticRandom();
// Drops every entry of the list that is the object (or dead).
void RemoveFrom(std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* object);

}  // namespace world_links
