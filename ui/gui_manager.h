#pragma once
// GUIManager, the screen manager on the scene object "UICamera" of "TB_Gameplay": it owns the
// menu canvas and the run canvas, every window and the HUD. One class, one source file per
// concern: gui_manager.cpp (set-up, back key, Play, the window convention), gui_manager_hud.cpp
// (the run HUD), gui_manager_pause.cpp (pause and the continue offer), gui_manager_run_end.cpp
// (game over, level complete, leaving the run), gui_manager_windows.cpp (the windows that the
// back key and the set-up reach: store, offer, map, lives, tournament),
// gui_manager_menu_windows.cpp (settings, language, rate-us, gem help, cheat, share, social).
//
// Windows open by being activated and scaled to 1 (0.3 s, back-out, 0.1 s delay) and close by a
// scale to 0 (0.3 s, back-in) whose completion deactivates them, so a closing window still counts
// as open until its tween ends.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "localisation/ui_text.h"
#include "run/base/hf_event_manager.h"
#include "run/base/singleton.h"

namespace engine {
class Text;
class Image;
class Button;
class Sprite;
class Canvas;
}  // namespace engine
class CharacterData;
class CornerFruit;
class MoveCorner;
class Shake;
class ProgressLevel;
class ContinueController;
class GameControll;
class LevelManager;
class RewardSystem;
class RewardsManager;
class SelectCharacter;
class UICurrentThundrove;
class UISelectedThundrove;

class GUIManager : public Singleton<GUIManager>, public HFEventListener<HFGameEvent> {
public:
    GUIManager();

    // The scene's screen manager, or null: unlike the other singletons it never creates an
    // empty one in a scene that has none (loading and splash scenes); callers skip.
    static GUIManager* Instance();

    // --- menu canvas and menu buttons ---------------------------------------------------------
    engine::Ref<engine::GameObject> mainScreenCanvas;
    engine::Ref<engine::Image> shadowWinMain;
    engine::Ref<engine::Text> currentLevelTxt;
    engine::Ref<engine::GameObject> thundroveButton;
    engine::Ref<engine::GameObject> levelButton;
    std::vector<engine::Ref<engine::GameObject>> socialButtons;
    engine::Ref<engine::GameObject> endlessButton;
    engine::Ref<engine::GameObject> normalButton;
    engine::Ref<engine::GameObject> noShareOptions;
    engine::Ref<engine::GameObject> shareOptions;
    engine::Ref<engine::GameObject> ScoreText;
    engine::Ref<engine::Text> numberGems2;
    // The gem total of the level map.
    engine::Ref<engine::Text> numberGems;

    // --- coin labels --------------------------------------------------------------------------
    engine::Ref<engine::Text> coinCounter;
    engine::Ref<engine::Text> coinCounter2;
    engine::Ref<engine::Text> coinCounter3;
    engine::Ref<engine::Text> coinCounter4;
    engine::Ref<engine::Text> coinCounter5;
    engine::Ref<engine::Text> coinCounter6;

    // --- run canvas and HUD -------------------------------------------------------------------
    engine::Ref<engine::GameObject> gameplayCanvas;
    engine::Ref<engine::Text> PointsYards;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CountdownText;
    engine::Ref<engine::Image> Fader;
    engine::Ref<engine::Text> highScoreText;
    int highscore = 0;
    int currentScore = 0;
    std::string distanceUnit;
    std::vector<engine::Ref<engine::Image>> matches;
    std::vector<engine::Ref<engine::Sprite>> matchesTypes;
    engine::Vector2 match1IniPos;
    engine::Vector2 match2IniPos;
    std::string lastMatch;
    int matchCount = 0;
    engine::RoutineHandle afterMatchCo;
    engine::Ref<engine::Text> matchScore;
    std::vector<engine::Ref<engine::Sprite>> powImages;
    engine::Ref<engine::GameObject> currentPow;
    engine::Ref<engine::Image> currentPowBar;
    float powStartTime = 0;
    engine::Ref<CornerFruit> cornerFruit;
    engine::Ref<Shake> cornerThundrove;
    engine::Ref<MoveCorner> cornerMessage;
    engine::Ref<engine::GameObject> gameplayElements;
    engine::Ref<ProgressLevel> progressLevel;
    engine::Ref<engine::Button> pauseButton;
    std::vector<engine::Ref<engine::Image>> UIGameCrystals;
    engine::Ref<engine::GameObject> orbesUI;
    engine::Ref<engine::Text> orbesAmountText;
    engine::Ref<engine::GameObject> gem1;
    engine::Ref<engine::GameObject> gem2;
    engine::Ref<engine::GameObject> gem3;
    engine::Ref<engine::GameObject> mainCamera;
    std::vector<engine::Ref<engine::GameObject>> finishLevelUIFireworks;

    // --- pause window -------------------------------------------------------------------------
    engine::Ref<engine::Image> shadowWinGameplay;
    engine::Ref<engine::GameObject> windowPause;

    // --- continue offer -----------------------------------------------------------------------
    engine::Ref<engine::GameObject> continueWindow;
    bool continueWindowShowed = false;
    engine::Ref<engine::GameObject> continueWithCoinsButton;
    engine::Ref<engine::GameObject> confirmationContinueWin;
    engine::Ref<ContinueController> continueController;
    engine::Ref<engine::GameObject> continueOptionsVideo;
    engine::Ref<engine::GameObject> continueOptionsNoVideo;
    bool watchedContinueVideo = false;
    int continueTimes = 0;

    // --- level-complete window ----------------------------------------------------------------
    engine::Ref<engine::GameObject> windowScore;
    engine::Ref<engine::GameObject> coinsScored;
    engine::Ref<engine::GameObject> gemsScored;
    engine::Ref<engine::Text> finalThundroveCounterText;
    engine::Ref<engine::Text> finalCoinsText;
    engine::Ref<engine::GameObject> newRecordStamp;
    engine::Ref<engine::GameObject> doublePricebutton;
    engine::Ref<engine::GameObject> noDoublePricebutton;
    bool watchedDoubleVideo = false;
    float startTimePlay = 0;
    float secondsPlayed = 0;
    int totalThundrove = 0;
    int rewardedCoins = 0;
    int finalCoins = 0;
    int finalReward = 0;
    int finalScoreCount = 0;
    int temporalCoins = 0;
    bool doubleCoinsDone = false;
    bool reward = false;
    bool reward2 = false;
    bool newBestScore = false;
    std::string lastCluster;
    engine::Ref<engine::Image> coinImage;
    std::vector<engine::Ref<engine::Image>> RewarsCoins;
    engine::Ref<engine::Text> gemCounter;
    std::vector<engine::Ref<engine::GameObject>> gemsRewardsUI;
    int gottenGems = 0;

    // --- game-over windows --------------------------------------------------------------------
    engine::Ref<engine::GameObject> gameOverWindow;
    std::vector<engine::Ref<engine::Text>> wonCoinsGameover;
    std::vector<engine::Ref<engine::Button>> gameOverButtons;
    engine::Ref<engine::GameObject> uiGameOverEndless;
    engine::Ref<engine::Text> endelssAmountYardsText;
    engine::Ref<engine::Text> endlessOrbesAmountText;
    engine::Ref<engine::GameObject> newRecordStampEndless;
    int final = 0;
    int yardsThislevel = 0;
    int yardsSoFar = 0;
    int totalYards = 0;

    // --- lives and video rewards --------------------------------------------------------------
    engine::Ref<engine::GameObject> extraLivesWindow;
    engine::Ref<engine::Button> botonCompraVidas;
    engine::Ref<engine::Text> currentLivesText;
    engine::Ref<engine::Text> fullLife1;
    engine::Ref<engine::Text> fullLife2;
    engine::Ref<engine::GameObject> videoForLifesButton;
    engine::Ref<engine::GameObject> noVideoForLifesButton;
    bool watchedContinue = false;
    int doubleRewardVideo = 0;
    int levelToActivateVideos = 3;
    engine::Ref<engine::GameObject> rewardsWindow;
    engine::Ref<RewardSystem> rewardSystem;
    engine::Ref<RewardsManager> rewardsManager;

    // --- animal store and buying --------------------------------------------------------------
    engine::Ref<engine::GameObject> thundroveCanvas;
    engine::Ref<engine::GameObject> thundroveCanva;
    engine::Ref<engine::GameObject> AnimalStoreShadow;
    std::vector<engine::Ref<CharacterData>> animals;  // filled in code from "CharacterSO"
    std::vector<engine::Ref<CharacterData>> gottenAnimals;
    engine::Ref<engine::Text> numberAnimals;
    std::vector<engine::Ref<engine::Image>> thundroveProgress;
    engine::Ref<engine::GameObject> thundroveProgressWindow;
    engine::Ref<engine::GameObject> buyCharacterConfirmation;
    engine::Ref<engine::Text> animalCostText;
    engine::Ref<engine::Text> AnName;
    engine::Ref<engine::Text> storeAddText;
    engine::Ref<engine::GameObject> animalToBuy;
    int animalCost = 0;
    engine::Ref<CharacterData> tempCharacter;
    std::string animalName;
    engine::Ref<engine::GameObject> animalAdd;
    bool active = false;
    // Farm, Wild, Exotic, Exclusive.
    std::vector<engine::Ref<SelectCharacter>> selectCharacters;
    // The herd previews' drop zones, slot 0 first.
    std::vector<engine::Ref<UISelectedThundrove>> currentSelectedThundrove;
    std::vector<engine::Ref<CharacterData>> randomAnimal;
    std::vector<engine::Ref<engine::GameObject>> randomAnimals;
    // Set when the daily reward's seventh day gave an animal; the unlocked-animal window of a won
    // level reads unlockedByGems, which this leaves alone.
    bool dailyRewardAnimalUnlocked = false;

    // --- unlocked-animal window ---------------------------------------------------------------
    engine::Ref<engine::GameObject> unlockAnimalWindow;
    bool unlockedByLevel = false;
    bool unlockedByGems = false;
    std::vector<engine::Ref<engine::GameObject>> fireworks;
    engine::Ref<engine::Text> unlockedAnimalCost;
    engine::Ref<engine::GameObject> boxParticle;
    engine::Ref<CharacterData> animaltoUnlock;
    engine::Ref<engine::GameObject> unlockedAnimal;
    std::vector<engine::Ref<engine::GameObject>> boughtAnimalButton;
    std::vector<engine::Ref<engine::GameObject>> notBoughtAnimalButtons;
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> dailyRewardUnlockedAnimal;
    engine::Ref<engine::GameObject> shareButton;
    engine::Ref<engine::GameObject> equipButton;
    engine::Ref<engine::GameObject> equipUnlockedAnimalButton;
    engine::Ref<engine::Text> animalShareName2;

    // --- menu windows -------------------------------------------------------------------------
    engine::Ref<engine::GameObject> windowSettings;
    engine::Ref<engine::GameObject> languagesWindows;
    engine::Ref<engine::GameObject> RateUsWindow;
    engine::Ref<engine::GameObject> levelSelection;
    engine::Ref<engine::GameObject> gemsInstructions;
    engine::Ref<engine::GameObject> cheatWindow;
    int cheatCont = 0;
    std::vector<engine::Ref<engine::Image>> mutes;
    engine::Ref<engine::GameObject> shareMomentWindow;
    engine::Ref<engine::Text> shareAnimalName;
    engine::Ref<engine::GameObject> shareThundroveAnimal;
    std::vector<engine::Ref<engine::GameObject>> objectsToDissapearFromShare;
    engine::Ref<engine::GameObject> endlessTournamentWindow1;
    engine::Ref<engine::GameObject> endlessTournamentWindow2;
    engine::Ref<engine::Text> endTournamentText;
    engine::Ref<engine::Text> tournamentPrice;
    std::vector<engine::Ref<engine::Sprite>> tournamentRewards;
    engine::Ref<engine::Image> currentObjectiveImage;
    int levelTournament = 8;

    // --- level data ---------------------------------------------------------------------------
    int availableLevels = 0;

    // --- lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // --- kit operations (game manager, level manager, bus) ------------------------------------
    virtual void Initialize();
    virtual void OnGameStart() {}
    virtual void SetPause(bool state) {}
    virtual void SetCountdownActive(bool state);
    virtual void SetCountdownText(const std::string& text);
    virtual void SetGameOverScreen(bool state);
    virtual void RefreshPoints() {}
    virtual void SetLevelName(const std::string& levelName);
    virtual void FaderOn(bool state, float duration);
    virtual void FaderTo(engine::Color color, float duration);
    void OnHFEvent(HFGameEvent gameEvent) override;

    // --- Play and the retry start -------------------------------------------------------------
    void StartGame();
    engine::Routine RestarLevel();

    // --- run HUD ------------------------------------------------------------------------------
    virtual void UpdateMatches(const std::string& fruitTag);
    void ResetMatches();
    virtual void ResetCorner();
    // colour: the ribbon colour index.
    virtual void SetCornerMessage(const localisation::UIText& message, int colour);
    // kind: "ExtraJump" or "Invulnerability".
    virtual void PowTimeLeft(float duration, const std::string& kind);
    virtual void UpdateThundroveCounter(int count);
    void HideGamePlayElements();
    void FlashLabel();
    void DesactivatePowTime();

    // --- pause and the continue offer ---------------------------------------------------------
    void OpenPauseWindow();
    void ResumeGame();
    void StopGame();
    void DisablePause();
    void ShowContinue();
    void ContinueWithCoins();
    void WatchVideoCallback();
    void ConfirmationContinue();
    void CloseHeartCounter();
    void CloseContinueWindow();
    void DisableContinueWindow();
    void DisableContinueWindow2();
    engine::Routine ReactivateGame(float time);
    // The continue video button (the video gate of the rewarded videos).
    void WatchVideo();

    // --- game over, level complete, leaving -----------------------------------------------------
    void GameOver();
    virtual void CalculateFinalScore(bool finalLevel);
    engine::Routine CalculateScoreDelay(int extraCoins, bool isDouble);
    void EndScore();
    virtual void newRecord();
    void newRecordEndless();
    engine::Routine newRecordStampAppear(engine::Ref<engine::GameObject> stamp);
    engine::Routine InstantiateCoins(int count, engine::Ref<engine::GameObject> parent, float x, float y);
    engine::Routine SendCoinUi(int count);
    engine::Routine CountFinalReward();
    engine::Routine CountGameOverReward();
    engine::Routine endelssYardsFeedback();
    engine::Routine endelssOrbesFeedback();
    engine::Routine endelssCoinsFeedback();
    void ClaimCoins();
    void ClaimGameoverCoins();
    void BackToMenu();
    virtual void LoadNextLevel();
    engine::Routine LoadNewLevelCo();
    void DeactivateGameoverButtons();
    // The double-coins video button and its reward (once per scene).
    void DoubleCoins();
    void DoubleCoinsCallback();

    // --- the rewarded-video gate, lives, menu windows --------------------------------------------
    // state: "continue", "double", "Life" or "DailyReward"; the pending kind is doubleRewardVideo
    // (0 continue, 1 double coins, 2 daily life, 3 doubled daily reward).
    void ShowAd(const std::string& state);
    void hideVideoOption(const std::string& state);
    void RewardType(bool completed);
    void OffContinueWatchVideo();
    // The daily reward window's double button.
    void WatchVideoforDailyReward();
    void OpenExtraLivesWindow();
    void CloseExtraLivesWindow();
    void EnableUnlockAnimalWindow();
    // The unlocked-animal window's continue button (without equipping the animal).
    void ClaimAnimalAndCoins();
    void GetAnimalsUnlocked();
    void ActivateTournamentFirstTime(int kind);
    void joinTournamet();
    virtual void EndTournamentPrice(int place, int coins, int kind);
    void CloseNewTournamentWindow();
    // Counts the menu's coin label up to the balance plus the prize, then stores it.
    engine::Routine TournamentRewardFeedback(int tournamentRewardsForFeedback);
    void OpenAnimalStore();
    void CloseAnimalStore();
    void CloseAnimalAdd();
    void CloseConfirmation(bool state);

    // --- menu windows: settings, language, rate-us, gem help, cheat, share, social ------------
    void OpenWindowSettings();
    void CloseWindowSettings();
    void TurnOffWindowSettings();
    void ActivateLanguagerWindow();
    void DisableLanguagerWindow();
    void DisableLanguagerWindow2();
    void EnableRateUs();
    void DisableRateUs();
    void DisableRateUsWindow();
    void OpenGemInstructions();
    void CloseGemInstructions();
    void DisableGemInstructions();
    // The hidden button: 20 taps open the cheat window, in a build made with cheats only.
    void WaitOpenCheatWindow();
    void OpenCheatWindow();
    void EnableNotification();
    // Screenshots for the share sheet, taken at the end of the frame without the share controls.
    void TakePicture();
    void TakePictureThundroveProgress();
    engine::Routine ShareRoutine();
    engine::Routine ProgressShareRoutine();
    void LoginSocial();
    void ShowLeaderboard();
    void ShowLeaderboardsAll();
    void ShowAchievesView();

    // Counts one tap of the hidden button; true on every 20th (the count then starts again).
    static bool CountCheatTap(int& count);
    // Whether this build carries the cheat window (the TB_CHEATS build option).
    static bool CheatsBuiltIn();
    // The screen as a PNG in the game's own cache folder (emptied first); the file's path, or
    // empty (logged) when the screen could not be read or written.
    static std::string CaptureSharedImage();
    static constexpr const char* kSharedImage = "shared img.png";
    void OpenLevelCanvas();
    void CloseLevelCanvas();
    void UpdateCoins();

    // --- the animal store and buying (gui_manager_store.cpp, gui_manager_buying.cpp) -----------
    // The store window's herd-preview panel, or null.
    UICurrentThundrove* StorePanel() const;
    void DisableAnimalStore();
    void ConfirmationCharacter(int cost, const std::string& name, engine::Ref<CharacterData> record);
    void ConfirmationCharacter2(int cost, const std::string& name, engine::Ref<CharacterData> record);
    void DisableBuyConfirmation();
    void DeactivateAnimalAdd();
    void BuyCharacter();
    void BuyCharacter2();
    void BuyAnimalShareMoment();
    void ChangeUIAnimal();
    void ShareMomentDisable();
    void DisableSareMoment();
    void RandomAnimals();
    void ChangeAnimalRandom(int i, engine::Ref<CharacterData> record);
    void GetUnlockedAnimal();
    void ThundroveProgress();

    // --- lives window (gui_manager_lives.cpp) ------------------------------------------------------
    void WatchVideoforLife();
    void OffDoubleWatchVideo();
    void DisableExtraLives();
    void BuyRefillLives();
    engine::Routine BoughtLivesMoneyFeedback();
    // The refill of every life, in coins.
    static constexpr int kRefillLivesCost = 1125;

    // --- unlocked-animal window (gui_manager_unlocked.cpp) -----------------------------------------
    void BuyUnlockedAnimal();
    engine::Routine BoughtUnlockedAnimalFeedback(int cost);
    void setAnimalAndClaimCoins();

    // --- the window convention ------------------------------------------------------------------
    static bool IsOpen(const engine::Ref<engine::GameObject>& window);
    // Activates and scales to 1 (duration, back-out, delay).
    static engine::TweenRef OpenWindow(const engine::Ref<engine::GameObject>& window, float duration = 0.3f,
                                       float delay = 0.1f);
    // Scales to 0 (duration, back-in); deactivates on completion.
    static engine::TweenRef CloseWindow(const engine::Ref<engine::GameObject>& window, float duration = 0.3f);
    void PlayWindowSound();
    void ShowBackdrop(const engine::Ref<engine::Image>& shade, bool on);

    // How long the continue countdown lasts, in seconds of real time.
    static constexpr float kContinueSeconds = 6.0f;

protected:
    GameControll* Hub() const;
    LevelManager* Level() const;
    bool InTutorial() const;
    void ShowBanner(const std::string& position);
    void HideBanner();

private:
    // The doubled daily reward after a watched video (reward kind 3).
    void DoubleDailyReward();
    // The purchase steps both buy handlers share, up to the herd's new leader.
    void BuyPendingAnimal();
    // Whether the lives window may offer its video.
    bool LifeVideoOffered();
    engine::Routine AfterMatch();
    engine::Routine PowTimer();
    engine::Routine FadeFader(engine::Color color, float duration);
    void StartListening();
    void StopListening();

    bool listening_ = false;
    // The pause window's opening tween: resume kills it so its completion cannot freeze the game.
    engine::TweenRef pauseOpenTween_;
    // The red phase of the power-up timer flashes through one repeating call.
    bool powFlashing_ = false;
    // The power-up timer routine in charge (a new power-up replaces it).
    engine::RoutineHandle powTimer_;
    float powTotal_ = 0;
    // The tournament invitation waits for the first frame step (-1: none waits).
    int pendingTournamentKind_ = -1;
};
