// LevelManager: the class's registration, the level template, the course of a run, speed,
// bounds, the end of a run and the mode buttons.

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "progression/achieves_manager.h"
#include "progression/tutorial_manager.h"
#include "run/base/hf_event_manager.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "run/playable_character.h"
#include "run/run_links.h"
#include "ui/gui_manager.h"
#include "ui/loading_scene_manager.h"
#include "world/distance_spawner.h"
#include "world/level_prefab.h"
#include "world/moving_object.h"
#include "world/opening_cluster.h"
#include "world/parallax.h"
#include "world/sfx_controll.h"
#include "world/timer_control.h"
#include "world/vfx_controll.h"

using namespace engine;
using run_links::Gui;
using run_links::Hub;

namespace {

// The run's speed after a booster, whatever the level's initial speed.
constexpr float kBoosterRestSpeed = 10.0f;
constexpr float kBoosterStep = 0.2f;
constexpr float kBoosterStepSeconds = 0.01f;

// Answers by trying the load, so true means the path really yields a GameObject. Init asks once
// for the stored level and then once for each lower number until one answers.
bool TemplateExists(const std::string& path) {
    return Resources::TryLoad<GameObject>(path) != nullptr;
}

// An unset reference counts as closed, so callers can pass window fields without checking them
// first.
bool WindowOpen(const Ref<GameObject>& window) {
    return window && window->activeInHierarchy();
}

// The pause key stops the run's status but not the world: a speed restore due meanwhile waits
// for the resume instead of being dropped.
bool PausedDuringRun(const LevelManager& level) {
    // finishGame is part of the test so that a pause after the end does not hold the loops in
    // AccelerateCo, which would otherwise go on waiting for a resume.
    GameManager* game = run_links::Game();
    return game && game->Status() == GameStatus::Paused && !level.finishGame;
}

}  // namespace

// Each member is registered under a string equal to its C++ name. String and member pointer are
// separate, so renaming a member in C++ alone leaves its registered name as it was. Run state such
// as Speed, DistanceTraveled and finishGame is not registered here.
static const auto kLevelManagerType =
    ComponentType<LevelManager>("LevelManager")
        .Field("overrideLevel", &LevelManager::overrideLevel)
        .Field("currentLevel", &LevelManager::currentLevel)
        .Field("StartingPosition", &LevelManager::StartingPosition)
        .Field("ThundroveBase", &LevelManager::ThundroveBase)
        .Field("PlayersToInstantiate", &LevelManager::PlayersToInstantiate)
        .Field("timeInvulnerability", &LevelManager::timeInvulnerability)
        .Field("DistanceBetweenCharacters", &LevelManager::DistanceBetweenCharacters)
        .Field("DistanceBetweenSwarmRows", &LevelManager::DistanceBetweenSwarmRows)
        .Field("maxNoiseBetweenSwarmRows", &LevelManager::maxNoiseBetweenSwarmRows)
        .Field("swarmRows", &LevelManager::swarmRows)
        .Field("PointsPerSecond", &LevelManager::PointsPerSecond)
        .Field("RecycleBounds", &LevelManager::RecycleBounds)
        .Field("DeathBounds", &LevelManager::DeathBounds)
        .Field("InitialSpeed", &LevelManager::InitialSpeed)
        .Field("IntroFadeDuration", &LevelManager::IntroFadeDuration)
        .Field("OutroFadeDuration", &LevelManager::OutroFadeDuration)
        .Field("StartCountdown", &LevelManager::StartCountdown)
        .Field("delayCountdown", &LevelManager::delayCountdown)
        .Field("StartText", &LevelManager::StartText)
        .Field("ControlScheme", &LevelManager::ControlScheme)
        .Field("comeFromExtraJump", &LevelManager::comeFromExtraJump)
        .Field("platformSpawnerIntro", &LevelManager::platformSpawnerIntro)
        .Field("costContinue", &LevelManager::costContinue)
        .Field("isTutorial", &LevelManager::isTutorial)
        .Field("coolDownDieTime", &LevelManager::coolDownDieTime)
        .Field("parallaxes", &LevelManager::parallaxes)
        .Field("durationSeconds", &LevelManager::durationSeconds)
        .Field("limjumpColUp", &LevelManager::limjumpColUp)
        .Field("limjumpColDown", &LevelManager::limjumpColDown)
        .Field("timeStop", &LevelManager::timeStop)
        .Field("looseMatchObjects", &LevelManager::looseMatchObjects)
        .Field("deathZoneOffset", &LevelManager::deathZoneOffset)
        .Field("greenGlowCh", &LevelManager::greenGlowCh)
        .Field("yellowGlowCh", &LevelManager::yellowGlowCh)
        .Field("blueGlowCh", &LevelManager::blueGlowCh)
        .Field("orangeGlowCh", &LevelManager::orangeGlowCh)
        .Method("Init", &LevelManager::Init)
        .Method("StartLevel", &LevelManager::StartLevel)
        .Method("PrepareStart", &LevelManager::PrepareStart)
        .Method("LevelStart", &LevelManager::LevelStart)
        .Method("SetSpeed", &LevelManager::SetSpeed)
        .Method("AddSpeed", &LevelManager::AddSpeed)
        .Method("Accelerate", &LevelManager::Accelerate)
        .Method("ContinueGame", &LevelManager::ContinueGame)
        .Method("GotoLevel", &LevelManager::GotoLevel)
        .Method("GameOverAction", &LevelManager::GameOverAction)
        .Method("LifeLostAction", &LevelManager::LifeLostAction)
        .Method("ResetLevel", &LevelManager::ResetLevel)
        .Method("Retry", &LevelManager::Retry)
        .Method("Endless", &LevelManager::Endless)
        .Method("NormalGame", &LevelManager::NormalGame)
        .Method("ManageControlScheme", &LevelManager::ManageControlScheme)
        .Method("PauseParallax", &LevelManager::PauseParallax)
        .Method("ResetCameraPos", &LevelManager::ResetCameraPos)
        .Method("InstantiateCharacters", &LevelManager::InstantiateCharacters)
        .Method("reshapeSwarm", &LevelManager::reshapeSwarm)
        .Method("SaveThundrove", &LevelManager::SaveThundrove)
        .Method("MaxSwarmAlive", &LevelManager::MaxSwarmAlive)
        .Method("Invulnerability", &LevelManager::Invulnerability)
        .Method("CoolDownDie", &LevelManager::CoolDownDie)
        .Method("InvulneravilityPowerUp", &LevelManager::InvulneravilityPowerUp)
        .Method("MultipleJumpsPowerUp", &LevelManager::MultipleJumpsPowerUp)
        .Method("ActivatePauseButton", &LevelManager::ActivatePauseButton);

// Prefers the cached instance and searches the world only without one. The object found is not
// written to _instance here, so the search repeats on later calls until something sets it. The
// result can be null, and callers must allow for that.
LevelManager* LevelManager::Existing() {
    if (_instance) return _instance.get();
    return World::Current() ? FindObjectOfType<LevelManager>(true) : nullptr;
}

// --- level and template --------------------------------------------------------------------

void LevelManager::ReadActualLevel() {
    // Level 1 is the default when nothing is stored. A stored 7 gives "Levels/Level_7"; whether
    // that template exists is tested later, in Init.
    currentLevel = PlayerPrefs::GetInt("Level", 1);
    path = Str("Levels/Level_", currentLevel);
}

void LevelManager::loadLevel() {
    // In the tutorial no template is loaded here, which is one reason why StartLevel tests
    // timerControl before using it.
    if (!isTutorial) Init();
}

// Chooses the template path, instantiates the template and picks out the parts that the run needs
// later. Outside endless mode it works from path and currentLevel as ReadActualLevel sets them, so
// that must have run before. A failed lookup or load logs an error and returns before anything is
// instantiated.
void LevelManager::Init() {
    if (PlayerPrefs::GetInt("Endless", 0) == 1) {
        endless = true;
        path = "Levels/Level_Endless";
        // Only an endless run clears this counter; a numbered level leaves the stored value alone.
        PlayerPrefs::SetInt("ColorBallsThisRun", 0);
    } else {
        endless = false;
    }
    // Endless is exempt because it has no numbered neighbours to fall back to. If its template is
    // missing, the null check after the load catches it.
    if (!endless && !TemplateExists(path)) {
        // A stored level beyond the last template: play the highest one there is.
        int fallback = currentLevel - 1;
        while (fallback >= 1 && !TemplateExists(Str("Levels/Level_", fallback))) --fallback;
        // With level 12 stored and 10 as the highest template, the loop tries 11 and stops at 10.
        // It ends at 0 when it finds none, and a stored level of 1 starts at 0 without trying
        // anything.
        if (fallback < 1) {
            Log::Error(
                Str("LevelManager: no level template \"", path, "\" nor any below it; no level loaded"));
            return;
        }
        Log::Error(Str("LevelManager: no level template \"", path, "\"; loading \"Levels/Level_", fallback,
                       "\" instead"));
        // The hub follows only if it was on the level being replaced; a hub on another level keeps
        // its number. The comparison has to come before currentLevel is overwritten.
        if (GameControll* hub = Hub(); hub && hub->currentLevel == currentLevel) hub->currentLevel = fallback;
        // The stored "Level" is not rewritten, so while it stays that high, the next
        // ReadActualLevel returns it again and the fallback repeats.
        currentLevel = fallback;
        path = Str("Levels/Level_", fallback);
    }
    GameObject* levelTemplate = Resources::Load<GameObject>(path);
    if (!levelTemplate) {
        Log::Error(Str("LevelManager: the level template \"", path, "\" is missing; no level loaded"));
        return;
    }
    level = Ref<GameObject>(Instantiate(levelTemplate));
    if (!level) return;
    levelSpawner = Ref<DistanceSpawner>(level->GetComponentInChildren<DistanceSpawner>(true));
    // Without a LevelPrefab the level object stays in the scene, but timerControl and
    // platformsSpawners keep the values they had before.
    if (auto* prefab = level->GetComponent<LevelPrefab>()) {
        timerControl = prefab->timerControl;
        platformsSpawners = prefab->spawners;
    } else {
        Log::Error(Str("LevelManager: the level template \"", path, "\" has no LevelPrefab at its root"));
    }
}

// --- scene start ---------------------------------------------------------------------------

void LevelManager::Start() {
    // The movers of the level world scroll by this run's speed.
    Ref<LevelManager> self(this);
    // The callback outlives this call, so it holds a Ref and answers 1 when that is empty. It
    // reads Speed each time it is asked, so a later speed change reaches the movers without
    // installing it again.
    MovingObject::RunSpeed() = [self] { return self ? self->Speed : 1.0f; };
    // Cleared first so that filling it again cannot double the entries. A prefab's position in
    // this list is the index that PrefabForSpawner in the level world's host takes, so the order
    // of loading matters.
    prefabsForSpawner.clear();
    for (GameObject* g : Resources::LoadAll<GameObject>("Prefabs")) prefabsForSpawner.emplace_back(g);
    MaxSwarm = 3;
    SOcharacters.clear();
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO")) SOcharacters.emplace_back(c);
    changedThundrove = false;

    if (SFXControll* sfx = run_links::Sfx()) sfx->SetSavedValues();

    // CountYards and GotoLevelCo both test the time scale, so a scene has to begin at 1 whatever
    // value the previous one left.
    Time::SetTimeScale(1);
    Speed = InitialSpeed;
    DistanceTraveled = 0;

    InstantiateCharacters();
    ManageControlScheme();

    GameManager* game = GameManager::Instance();
    // Gives _savedPoints a value before the first Update, which then refreshes it every frame.
    // AllCharactersAreDead writes it back to the game manager.
    _savedPoints = game->Points();
    game->SetStatus(GameStatus::BeforeGameStart);
    game->SetPointsPerSecond(PointsPerSecond);

    if (GUIManager* gui = GUIManager::Instance()) {
        gui->SetLevelName(SceneManager::ActiveSceneName());
        // False fades the scene in; GotoLevel passes true to cover it again.
        gui->FaderOn(false, IntroFadeDuration);
    }
}

// Runs the work that is due on each frame. RunningTime grows in every game status, so it also
// includes the time spent before the start. The countdown of a temporary speed factor depends on
// HandleSpeedFactor being called from here.
void LevelManager::Update() {
    RunningTime += Time::deltaTime();
    if (GameManager* game = run_links::Game()) _savedPoints = game->Points();
    HandleSpeedFactor();
    PowerUpEffectWatch();
    GuardSlowMotionAgainstPause();
}

// --- run start -----------------------------------------------------------------------------

void LevelManager::StartLevel() {
    // The hub may be absent. Its reports are then skipped and the run starts all the same.
    GameControll* hub = Hub();
    if (changedThundrove && hub) {
        for (const auto& record : thundroveSelection)
            if (record) hub->GA_charSelected(currentLevel, hub->maxLevel, record->animalName);
    }
    SaveThundrove();
    if (SFXControll* sfx = run_links::Sfx()) sfx->StartMatch();
    if (hub) hub->GA_startLevel(currentLevel, hub->maxLevel, isTutorial);

    // Start has already filled this list, so without the clear each character would be in it
    // twice.
    SOcharacters.clear();
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO")) SOcharacters.emplace_back(c);
    ThundroveBase.clear();
    FillRandomPool(40);

    // Set before PrepareStart because that may call LevelStart at once, and listeners to its
    // GameStart event should then find StartGame true. The timer is likewise initialised before
    // the countdown, not after it.
    StartGame = true;
    if (timerControl) timerControl->InitTimer();
    PrepareStart();
    if (platformSpawnerIntro) platformSpawnerIntro->SetActive(false);

    // The start sign of the most recent platform, when there is one that carries it.
    OpeningCluster* opening = nullptr;
    // The newest platform is at the back. The empty test must come first, since back() on an empty
    // vector is undefined behaviour. An empty entry or a platform without the component ends in
    // the warning below.
    if (!activePlatforms.empty() && activePlatforms.back())
        opening = activePlatforms.back()->GetComponent<OpeningCluster>();
    if (opening) {
        opening->ShowStartSign();
    } else {
        Log::Warning(
            "LevelManager: no opening cluster among the active platforms; the start sign is skipped");
    }

    if (GUIManager* gui = GUIManager::Instance())
        gui->UpdateThundroveCounter(static_cast<int>(CurrentPlayableCharacters.size()));
}

// Both branches lead to LevelStart: directly for a countdown of 0 or less, otherwise at the end of
// the routine. ResetLevel comes through here in mid-scene, so the status is put back to
// BeforeGameStart while the countdown runs.
void LevelManager::PrepareStart() {
    if (StartCountdown <= 0) {
        LevelStart();
        return;
    }
    GameManager::Instance()->SetStatus(GameStatus::BeforeGameStart);
    StartRoutine(PrepareStartCountdown());
}

// With StartCountdown 3 the loop waits three seconds and shows the ready message at n == 2. A
// StartText adds one more second, so LevelStart comes delayCountdown + 4 seconds after the routine
// begins. With StartCountdown 1 the ready message is never shown.
Routine LevelManager::PrepareStartCountdown() {
    co_await WaitForSeconds(delayCountdown);
    // The GUI manager is fetched again after each wait rather than kept, because it may be gone by
    // the time the routine resumes.
    if (GUIManager* gui = GUIManager::Instance()) gui->SetCountdownActive(true);
    int n = StartCountdown;
    while (n > 0) {
        if (GUIManager* gui = GUIManager::Instance(); gui && n == 2)
            gui->SetCornerMessage(run_links::Text("MSG_StartReady"), 0);
        --n;
        co_await WaitForSeconds(1.0);
    }
    // An empty StartText skips the go message and its extra second as well as the text itself.
    if (n == 0 && !StartText.empty()) {
        if (GUIManager* gui = GUIManager::Instance()) gui->SetCountdownText(StartText);
        if (GUIManager* gui = GUIManager::Instance())
            gui->SetCornerMessage(run_links::Text("MSG_StartGo"), 0);
        co_await WaitForSeconds(1.0);
    }
    if (GUIManager* gui = GUIManager::Instance()) gui->SetCountdownActive(false);
    LevelStart();
    // The tutorial begins after LevelStart, when the status is already GameInProgress.
    if (isTutorial) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->InitTutorial();
    }
}

// From here on RunIsPlaying can be true. The status is set before the event is raised, so a
// listener that reads it finds GameInProgress.
void LevelManager::LevelStart() {
    timeStart = Time::time();
    GameManager* game = GameManager::Instance();
    game->SetStatus(GameStatus::GameInProgress);
    game->AutoIncrementScore(true);
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
}

// Adds one yard per 0.1 s, about 10 per second of play, whatever Speed is. Each pass starts the
// next one instead of looping, so the chain ends when no manager is found. Start it only once: a
// second chain would double the count.
Routine LevelManager::CountYards() {
    co_await WaitForSeconds(0.1);
    // The manager is looked up after the wait, and its members are reached through self, because
    // the object that began this pass may no longer be the current one.
    LevelManager* self = Existing();
    if (!self) co_return;
    GUIManager* gui = Gui();
    const bool continueOpen =
        gui && (WindowOpen(gui->continueWindow) || WindowOpen(gui->confirmationContinueWin));
    // A stopped world, slow motion at 0.5 or below, an open continue window or a finished run only
    // skips this yard. The next pass is started regardless, so counting picks up again by itself.
    if (Time::timeScale() > 0.5f && !continueOpen && !self->finishGame && self->startGameLine)
        self->DistanceTraveled += 1;
    // From here on the count runs on the level manager's own object.
    self->StartRoutine(self->CountYards());
}

// --- speed ---------------------------------------------------------------------------------

void LevelManager::SetSpeed(float newSpeed) {
    Speed = newSpeed;
}

void LevelManager::AddSpeed(float speedAdded) {
    Speed += speedAdded;
}

// Overlapping calls do not compound, because the base speed is saved only by the first. At speed
// 10, a factor of 2 gives 20, a following 1.5 gives 15, and the end brings back 10. The new
// duration replaces the time left; it is not added to it.
void LevelManager::TemporarilyMultiplySpeed(float factor, float duration) {
    _temporarySpeedFactor = factor;
    _temporarySpeedFactorRemainingTime = duration;
    if (!_temporarySpeedFactorActive) _temporarySavedSpeed = Speed;
    Speed = _temporarySavedSpeed * _temporarySpeedFactor;
    _temporarySpeedFactorActive = true;
}

void LevelManager::HandleSpeedFactor() {
    if (!_temporarySpeedFactorActive) return;
    // The time is tested before it is reduced, so the restore comes on the frame after it has
    // reached zero.
    if (_temporarySpeedFactorRemainingTime <= 0) {
        // Returning with the flag still set makes the restore come up again on each frame until
        // the pause is over.
        if (PausedDuringRun(*this)) return;
        // Cleared even when the speed is not put back, so a factor that ran out while the run
        // stood still cannot change the speed later.
        _temporarySpeedFactorActive = false;
        // Under the continue offer or after the end the world must stay still.
        if (RunIsPlaying()) Speed = _temporarySavedSpeed;
    } else {
        _temporarySpeedFactorRemainingTime -= Time::deltaTime();
    }
}

// Jumps to maxSpeed at once, holds it for timeStop seconds and then lets AccelerateCo step down to
// 10. With a maxSpeed of 10 or less there are no steps, and the speed becomes 10 after the hold.
void LevelManager::Accelerate(int maxSpeed) {
    SetSpeed(static_cast<float>(maxSpeed));
    StartRoutine(AccelerateCo(static_cast<float>(timeStop)));
}

Routine LevelManager::AccelerateCo(float holdSeconds) {
    co_await WaitForSeconds(holdSeconds);
    // The tolerance keeps float drift from adding a 101st step to a 30 -> 10 slowdown.
    while (Speed > kBoosterRestSpeed + 1e-3f) {
        // The order matters: wait for the step, sit out any pause, then check that the run still
        // plays. This way no step falls into a pause or after the end.
        co_await WaitForSeconds(kBoosterStepSeconds);
        while (PausedDuringRun(*this)) co_await NextFrame();
        // Leaves the speed untouched, since writing one here could set a halted world moving
        // again.
        if (!RunIsPlaying()) co_return;
        SetSpeed(Speed - kBoosterStep);
    }
    while (PausedDuringRun(*this)) co_await NextFrame();
    // Writes exactly 10, because repeated subtraction of 0.2, which has no exact binary form, ends
    // slightly off. It also raises a speed that was below 10.
    if (RunIsPlaying()) Speed = kBoosterRestSpeed;
}

// The guard for speed changes that fall due after a delay. The status alone is not enough, as it
// does not reflect finishGame. Without a game manager the answer is false.
bool LevelManager::RunIsPlaying() const {
    GameManager* game = run_links::Game();
    return game && game->Status() == GameStatus::GameInProgress && !finishGame;
}

// --- bounds --------------------------------------------------------------------------------

bool LevelManager::CheckRecycleCondition(Bounds objectBounds, float destroyDistance) {
    // Works on a copy, so RecycleBounds does not grow with each call. Extents are half sizes: an
    // extent of 20 with a destroyDistance of 5 reaches 25 from the centre on every side.
    _tmpRecycleBounds = RecycleBounds;
    _tmpRecycleBounds.extents += Vector3(destroyDistance, destroyDistance, destroyDistance);
    return !objectBounds.Intersects(_tmpRecycleBounds);
}

bool LevelManager::CheckDeathCondition(Bounds playableCharacterBounds) {
    // True only when the character's box lies wholly outside DeathBounds; a partial overlap still
    // counts as inside.
    return !playableCharacterBounds.Intersects(DeathBounds);
}

// --- run end and resume --------------------------------------------------------------------

void LevelManager::AllCharactersAreDead() {
    if (VFXControll* vfx = run_links::Vfx(); vfx && vfx->allCharactersDie) {
        const Vector3 cam = run_links::MainCameraPosition();
        // Uses the camera's x and y but z 0, so the effect appears in that plane and not at the
        // camera's own depth.
        Instantiate(vfx->allCharactersDie.get(), Vector3(cam.x, cam.y, 0), Quaternion::identity());
    }
    GameManager* game = GameManager::Instance();
    game->SetStatus(GameStatus::LifeLost);
    HFEventManager::TriggerEvent(HFGameEvent("LifeLost"));
    // Put back after the LifeLost event, so points added since the last Update, including by
    // listeners, are dropped.
    game->SetPoints(_savedPoints);
    // The list decides how this ends. With characters still in it the status stays LifeLost; only
    // an empty list goes on to the game over screen, status and event.
    if (!CurrentPlayableCharacters.empty()) return;
    if (GUIManager* gui = GUIManager::Instance()) gui->SetGameOverScreen(true);
    game->SetStatus(GameStatus::GameOver);
    HFEventManager::TriggerEvent(HFGameEvent("GameOver"));
}

// Repeats the status, scoring and event of LevelStart but leaves timeStart alone, so the run keeps
// its original start time.
void LevelManager::ContinueGame(bool newCharacters) {
    GameManager* game = GameManager::Instance();
    game->SetStatus(GameStatus::GameInProgress);
    game->AutoIncrementScore(true);
    HFEventManager::TriggerEvent(HFGameEvent("GameStart"));
    if (SFXControll* sfx = run_links::Sfx()) sfx->MuteSong(0.8f);
    if (newCharacters) {
        InstantiateCharacters();
        return;
    }
    if (!StartingPosition) return;
    const Vector3 start = StartingPosition->transform()->position();
    // Puts members 10 units off the start, on the side they fall from. A start y of 2 gives 12
    // normally and -8 with changeGravity set.
    const Vector3 restart(start.x, start.y + (changeGravity ? -10.0f : 10.0f), start.z);
    for (const auto& member : CurrentPlayableCharacters)
        if (member) member->transform()->SetPosition(restart);
}

void LevelManager::GotoLevel(std::string levelName) {
    // A scene this build does not ship is a log line: no fade to black that nothing ends.
    const std::string scene = levelName.empty() ? std::string("StartScreen") : levelName;
    if (!SceneManager::SceneExists(scene)) {
        Log::Warning(Str("GotoLevel: no scene named '", scene, "'; staying in this one"));
        return;
    }
    if (GUIManager* gui = GUIManager::Instance()) gui->FaderOn(true, OutroFadeDuration);
    // Passes on the name as it was given; the routine applies the same StartScreen fallback to an
    // empty one.
    StartRoutine(GotoLevelCo(std::move(levelName)));
}

// Takes the string by value, because a reference to the caller's string could dangle once the
// routine is suspended.
Routine LevelManager::GotoLevelCo(std::string levelName) {
    // A wait in game time would not end at time scale 0, so the load then follows without waiting
    // for the fade.
    if (Time::timeScale() > 0) co_await WaitForSeconds(OutroFadeDuration);
    GameManager::Instance()->UnPause();
    LoadingSceneManager::LoadScene(levelName.empty() ? std::string("StartScreen") : levelName);
}

// Starts over by loading the active scene again, whereas LifeLostAction keeps the scene and goes
// through ResetLevel.
void LevelManager::GameOverAction() {
    GameManager::Instance()->UnPause();
    GotoLevel(SceneManager::ActiveSceneName());
}

void LevelManager::LifeLostAction() {
    ResetLevel();
}

// Makes the herd and repeats the countdown within the same scene. It does not itself set Speed or
// DistanceTraveled back, as Start does.
void LevelManager::ResetLevel() {
    InstantiateCharacters();
    PrepareStart();
}

// --- modes ---------------------------------------------------------------------------------

void LevelManager::Retry() {
    PlayerPrefs::SetInt("Retry", 1);
    if (run_links::Consent()) {
        if (GameControll* hub = Hub(); hub->_achievesManager)
            hub->_achievesManager->jumpsDoneAchievementReport(PlayerPrefs::GetInt("NumberJumps", 0));
    }
    PlayerPrefs::SetInt("claims", PlayerPrefs::GetInt("claims", 0) + 1);
    if (GUIManager* gui = GUIManager::Instance()) gui->LoadNextLevel();
}

void LevelManager::Endless() {
    endless = true;
    // Stored before the scene loads, because Init takes the mode from PlayerPrefs and overwrites
    // the member with it.
    PlayerPrefs::SetInt("Endless", 1);
    SceneManager::LoadScene("TB_LoadingScreen");
}

void LevelManager::NormalGame() {
    endless = false;
    // The 0 has to be written, as a stored 1 would send the next Init to the endless template.
    PlayerPrefs::SetInt("Endless", 0);
    SceneManager::LoadScene("TB_LoadingScreen");
}

// --- other ---------------------------------------------------------------------------------

void LevelManager::ManageControlScheme() {
    // Indexed by the numeric value of ControlScheme, so this order must match the enum's: 1, for
    // example, selects "Canvas/LeftRight".
    static constexpr const char* kSets[] = {"Canvas/MainActionButton", "Canvas/LeftRight",
                                            "Canvas/SwipeZone"};
    const int scheme = static_cast<int>(ControlScheme);
    if (scheme < 0 || scheme > 2) return;
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    // Only switches the chosen set on; the other sets are not switched off here.
    if (Transform* set = gui->transform()->Find(kSets[scheme])) set->gameObject()->SetActive(true);
}

// The old speeds are not kept, so whatever starts the layers again has to supply them.
void LevelManager::PauseParallax() {
    if (isTutorial) return;
    for (const auto& layer : parallaxes)
        if (layer) layer->ParallaxSpeed = 0;
}

// Only the height returns to the start; the camera's x and z stay as they are.
void LevelManager::ResetCameraPos() {
    GameObject* camera = run_links::MainCamera();
    if (!camera || !StartingPosition) return;
    Vector3 p = camera->transform()->position();
    p.y = StartingPosition->transform()->position().y;
    camera->transform()->SetPosition(p);
}

void LevelManager::OnDestroy() {
    // A tween that is still running must not outlive the manager that holds it.
    if (timeScaleTween_.IsActive()) timeScaleTween_.Kill();
}
