#pragma once
// LevelManager: the scene singleton that runs one run of a level: it loads the level template
// and the object templates, sets the run speed, builds the herd, starts the run after an
// optional countdown, counts the distance, changes the speed for boosters and speed pickups,
// tells pooled objects when to recycle and characters when they have fallen out of the world,
// removes members hit by hazards, runs the power-up timers, ends the run when the herd is gone,
// resumes it after a continue, and leaves the scene.
//
// One class over three concerns, one source file each: level_manager_run.cpp (the run),
// level_manager_herd.cpp (roster and formation), level_manager_loss.cpp (losses, power-ups).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "run/base/singleton.h"

class CharacterData;
class PlayableCharacter;
class TimerControl;
class Parallax;
class EffectVisualController;
class DistanceSpawner;

enum class Controls { SingleButton = 0, LeftRight = 1, Swipe = 2 };
TB_ENUM_RANGE(Controls, SingleButton, Swipe)

class LevelManager : public Singleton<LevelManager> {
public:
    // --- fields, in the order of the class's data --------------------------------------------
    // Run speed; movers and backgrounds multiply it into their own speed.
    float Speed = 0;
    // Distance of the run in yards.
    float DistanceTraveled = 0;
    // When not 0 the hub does not raise the level at the first start.
    int overrideLevel = 0;
    int currentLevel = 0;
    // Anchor of the herd: the leader's start and the formation's x and z.
    engine::Ref<engine::GameObject> StartingPosition;
    // Pool of random animals for new members.
    std::vector<engine::Ref<CharacterData>> ThundroveBase;
    int PlayersToInstantiate = 0;
    float timeInvulnerability = 3;
    // The herd, leader first.
    std::vector<engine::Ref<PlayableCharacter>> CurrentPlayableCharacters;
    float DistanceBetweenCharacters = 1;
    float DistanceBetweenSwarmRows = 1;
    float maxNoiseBetweenSwarmRows = 1.5f;
    int swarmRows = 5;
    float PointsPerSecond = 20;
    engine::Bounds RecycleBounds;
    engine::Bounds DeathBounds;
    float InitialSpeed = 10;
    float IntroFadeDuration = 1;
    float OutroFadeDuration = 1;
    int StartCountdown = 0;
    int delayCountdown = 0;
    std::string StartText;
    Controls ControlScheme = Controls::SingleButton;
    float _savedPoints = 0;
    engine::Bounds _tmpRecycleBounds;
    bool _temporarySpeedFactorActive = false;
    float _temporarySpeedFactor = 0;
    float _temporarySpeedFactorRemainingTime = 0;
    float _temporarySavedSpeed = 0;
    // The camera reads and clears it.
    bool comeFromExtraJump = false;
    float timeStart = 0;
    int currentCoins = 0;
    // True once the random pool has been filled in this scene.
    bool firstTime = false;
    // True once StartLevel ran; spawners, timeline, camera and jump read it.
    bool StartGame = false;
    engine::Ref<TimerControl> timerControl;
    engine::Ref<engine::GameObject> platformSpawnerIntro;
    int costContinue = 0;
    bool isTutorial = false;
    std::vector<engine::Ref<CharacterData>> SOcharacters;
    // The chosen herd, slot order.
    std::vector<engine::Ref<CharacterData>> thundroveSelection;
    bool changedThundrove = false;
    bool coolDownDie = false;
    float coolDownDieTime = 2;
    std::vector<engine::Ref<Parallax>> parallaxes;
    int MaxSwarm = 3;
    int animalcount = 0;
    engine::Ref<EffectVisualController> powerUpEffect;
    float durationSeconds = 4;
    // Objects handed out by the object pools, in that order.
    std::vector<engine::Ref<engine::GameObject>> activePlatforms;
    int extraJumps = 0;
    bool jumpPOW = false;
    bool invulnerability = false;
    bool finishGame = false;
    bool startGameLine = false;
    bool changeGravity = false;
    engine::Ref<engine::GameObject> limjumpColUp;
    engine::Ref<engine::GameObject> limjumpColDown;
    engine::Ref<engine::GameObject> level;
    engine::Ref<DistanceSpawner> levelSpawner;
    bool hasKey = false;
    bool endless = false;
    std::vector<engine::Ref<engine::GameObject>> prefabsForSpawner;
    std::string path;
    int timeStop = 2;
    bool gotGem1 = false;
    bool gotGem2 = false;
    std::vector<engine::Ref<engine::GameObject>> looseMatchObjects;
    int endlessMatchCounter = 0;
    engine::Ref<EffectVisualController> powerUpEffectinstance;
    engine::RoutineHandle multiJumpsCo;
    engine::RoutineHandle invulnerabilityCo;
    float swarmShapeModifier = 1;
    // Lowers the death bounds set by the clusters the leader enters.
    float deathZoneOffset = 0;
    // Glow colours of the leader by fruit tag.
    engine::Color greenGlowCh = engine::Color::green();    // "Watermelon"
    engine::Color yellowGlowCh = engine::Color::yellow();  // "Banana"
    engine::Color blueGlowCh = engine::Color::blue();      // "Blueberry"
    engine::Color orangeGlowCh{1.0f, 0.5f, 0.0f, 1.0f};    // "Orange"
    // Parent of the level's spawners (the level template's `spawners`).
    engine::Ref<engine::GameObject> platformsSpawners;
    // Seconds of game time, frame time added every frame, never reset.
    float RunningTime = 0;

    // The scene's level manager, or null; unlike Instance() it never creates one.
    static LevelManager* Existing();

    // --- lifecycle ---------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- level and template ------------------------------------------------------------------
    void ReadActualLevel();
    void loadLevel();
    void Init();

    // --- run start ---------------------------------------------------------------------------
    void StartLevel();
    virtual void PrepareStart();
    virtual engine::Routine PrepareStartCountdown();
    virtual void LevelStart();
    // The distance routine, started by the screen manager when play starts; restarts itself.
    engine::Routine CountYards();

    // --- speed -------------------------------------------------------------------------------
    virtual void SetSpeed(float newSpeed);
    virtual void AddSpeed(float speedAdded);
    virtual void TemporarilyMultiplySpeed(float factor, float duration);
    virtual void HandleSpeedFactor();
    void Accelerate(int maxSpeed);

    // --- bounds ------------------------------------------------------------------------------
    virtual bool CheckRecycleCondition(engine::Bounds objectBounds, float destroyDistance);
    virtual bool CheckDeathCondition(engine::Bounds playableCharacterBounds);

    // --- run end and resume ------------------------------------------------------------------
    virtual void AllCharactersAreDead();
    void ContinueGame(bool newCharacters);
    virtual void GotoLevel(std::string levelName);
    virtual engine::Routine GotoLevelCo(std::string levelName);
    virtual void GameOverAction();
    virtual void LifeLostAction();
    virtual void ResetLevel();

    // --- modes (buttons) ---------------------------------------------------------------------
    void Retry();
    void Endless();
    void NormalGame();

    // --- other -------------------------------------------------------------------------------
    virtual void ManageControlScheme();
    void PauseParallax();
    void ResetCameraPos();

    // --- herd roster and formation -----------------------------------------------------------
    virtual void InstantiateCharacters();
    void InstantiateAnimalMesh(PlayableCharacter* member, const std::string& animalName);
    // The formation offset (back, side) of slot n >= 1.
    std::pair<float, float> minionXZC_Displacement(int n);
    void reshapeSwarm();
    void addCharacter(int id, std::string type);
    void CakePow(int amount, float delay);
    void SelectCharacter(int id, engine::Ref<CharacterData> record);
    void AddAnimalBought(engine::Ref<CharacterData> record);
    void SaveThundrove();
    void MaxSwarmAlive();

    // --- member loss and power-ups -----------------------------------------------------------
    virtual void KillCharacter(PlayableCharacter* player, bool deathZone);
    virtual engine::Routine KillCharacterCo(engine::Ref<PlayableCharacter> player);
    void Invulnerability();
    engine::Routine DesactivateInvulnerability();
    void CoolDownDie();
    void onPowerUpMultiJump(int extraJumpsGiven, float duration);
    void onPowerUpInvulnerability(float duration);
    void onPowerUpReshapeSwarm(float modifier, float duration);
    void InvulneravilityPowerUp();
    void MultipleJumpsPowerUp();
    void ActivatePauseButton();

    // The template every herd member is copied from.
    static constexpr const char* kMemberTemplate = "PlayerZooCharacter";
    static constexpr const char* kAnimalModelFolder = "CharacterPrefabs/Character_";

private:
    engine::Routine AccelerateCo(float holdSeconds);
    engine::Routine CakeRoutine(int amount, float delay);
    engine::Routine CoolDownDieCo();
    engine::Routine returnTime();
    engine::Routine MultiJumpCo(float duration);
    engine::Routine InvulnerabilityPowerUpCo(float duration);
    engine::Routine ReshapeSwarmCo(float modifier, float duration);
    void HandOnPowerUpEffect();
    void PowerUpEffectWatch();
    // The slow-motion recovery must not un-freeze the game behind the pause window.
    void GuardSlowMotionAgainstPause();
    // The speed restore of boosters and speed pickups only while the run is being played.
    bool RunIsPlaying() const;
    // Fills ThundroveBase up to `size` with owned (or, in the tutorial, any) records; stops with
    // a log line when no record can qualify.
    void FillRandomPool(size_t size);
    // Creates one member from the template with the animal's model; null (logged) on failure.
    PlayableCharacter* CreateMember(const std::string& animalName, const engine::Vector3& position);
    // The record of a stored herd name, "Rhino" (logged) when none matches.
    engine::Ref<CharacterData> RecordForStoredName(const std::string& name);
    void PlaySpawnClips();
    // Appends the scene's own playable characters that are not herd members (see the .cpp).
    void ListSceneCharacters();

    engine::TweenRef timeScaleTween_;
};
