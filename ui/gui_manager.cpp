// The screen manager's set-up, per-frame step, back key, focus pause, Play and the window
// convention.
#include "ui/gui_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "progression/daily_rewards.h"
#include "progression/lives_manager.h"
#include "progression/video_ad_manager.h"
#include "run/base/hf_fade.h"
#include "run/character_data.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_manager.h"
#include "ui/animal_store.h"
#include "ui/continue_controller.h"
#include "ui/hud_widgets.h"
#include "ui/ui_util.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

// Drives the game's screens: it prepares the menu from stored progress, refreshes labels each
// frame, and turns the back key, focus changes and game events into window calls. Awake recounts
// the gems into PlayerPrefs before Start reads that total, and Start then gates the buttons by
// highest level and consent. Play goes through StartGame, which spends a life and hands over to
// the level; a stored retry flag leads to the same method one frame later. The run hub, the level
// and many scene references may be absent, so nearly every step tests for null first. Windows
// share one convention: the active flag says whether a window is open, and scale tweens show the
// change.
GUIManager::GUIManager() = default;

// Finds the manager on demand and never creates one. The result is null when there is no current
// world or the world holds no GUIManager. A failed search is not remembered, so a later call
// searches again, while a found manager is kept in _instance and returned directly for as long as
// that reference tests true.
GUIManager* GUIManager::Instance() {
    if (_instance) return _instance.get();
    if (!World::Current()) return nullptr;
    GUIManager* found = World::Current()->FindObjectOfType<GUIManager>(true);
    if (found) _instance = Ref<GUIManager>(found);
    return found;
}

// May be null, for instance before the hub has set its static instance, so callers test the result
// and fall back to 0, false or doing nothing.
GameControll* GUIManager::Hub() const {
    return GameControll::instance.get();
}

// Asks only for a level manager that already exists; null means there is none, and callers must
// handle that.
LevelManager* GUIManager::Level() const {
    return LevelManager::Existing();
}

// False when there is no level manager, so a scene without one takes the normal, non-tutorial
// paths in Start, Update and OnApplicationFocus.
bool GUIManager::InTutorial() const {
    LevelManager* level = Level();
    return level && level->isTutorial;
}

// A missing hub or ad manager makes the call do nothing, so callers need no test of their own. The
// position string is passed on unchanged.
void GUIManager::ShowBanner(const std::string& position) {
    if (GameControll* hub = Hub(); hub && hub->_AdManagerInstance)
        hub->_AdManagerInstance->ShowBanner(position);
}

void GUIManager::HideBanner() {
    if (GameControll* hub = Hub(); hub && hub->_AdManagerInstance) hub->_AdManagerInstance->HideBanner();
}

// --- lifecycle -----------------------------------------------------------------------------

void GUIManager::Awake() {
    // The base's creation step is not called: the instance is found when first asked for.
    animals.clear();
    // The list is cleared first and refilled from the "CharacterSO" resources, so a second run of
    // this step leaves no duplicates. The order is whatever LoadAll returns.
    for (CharacterData* c : Resources::LoadAll<CharacterData>("CharacterSO")) animals.emplace_back(c);
    // The stored total is rebuilt from the per-level flags instead of being trusted as it stands,
    // so a stale "GemsGotted" is corrected at every creation.
    int gems = 0;
    // Both ends count: with availableLevels = 2 the levels 0, 1 and 2 are read, three gems each,
    // so the total can reach 9. The key is built from the same pieces as in Start; changing one of
    // them alone would make the two disagree about which gems were found.
    for (int i = 0; i <= availableLevels; ++i)
        for (int k = 1; k <= 3; ++k)
            if (PlayerPrefs::GetInt(Str("Level ", i, "Gem ", k), 0) == 1) ++gems;
    // Must be written before Start runs, because Start copies this value into gottenGems and shows
    // it.
    PlayerPrefs::SetInt("GemsGotted", gems);
}

// The listening_ flag keeps the registration single: a second call while already listening returns
// at once, so one event is not delivered twice through a double registration.
void GUIManager::StartListening() {
    if (listening_) return;
    EventRegister::HFEventStartListening<HFGameEvent>(this);
    listening_ = true;
}

// Undoes StartListening and does nothing when not listening. OnDisable and OnDestroy can therefore
// both call it in a row, and the second call finds the flag already false.
void GUIManager::StopListening() {
    if (!listening_) return;
    EventRegister::HFEventStopListening<HFGameEvent>(this);
    listening_ = false;
}

void GUIManager::OnEnable() {
    StartListening();
}

void GUIManager::OnDisable() {
    StopListening();
}

// Covers destruction as well as disabling, so the event system is not left with a registration for
// an object that is gone.
void GUIManager::OnDestroy() {
    StopListening();
}

// Reads the progress once and sets the menu from it. The order matters: later steps switch on
// buttons that earlier ones switched off, and the pointers at the end hide the animal offer whose
// opening tween was started above them. Without a hub both levels count as 0 and consent as false,
// which gives the most restricted menu.
void GUIManager::Start() {
    GameControll* hub = Hub();
    const int maxLevel = hub ? hub->maxLevel : 0;
    const int currentLevel = hub ? hub->currentLevel : 0;
    const bool consent = hub && hub->allowDataCollection();
    const bool tutorial = InTutorial();

    if (!tutorial) {
        // Each normal scene start forgets an earlier continue video; a tutorial leaves the stored
        // value alone.
        PlayerPrefs::SetInt("watchedVideoContinue", 0);
        // Shows the gems already found in this level at full colour. Gem numbers start at 1 and
        // the list at 0, so gem 3 uses entry 2. A list shorter than three, or an empty entry, is
        // skipped.
        for (int k = 1; k <= 3; ++k) {
            if (PlayerPrefs::GetInt(Str("Level ", currentLevel, "Gem ", k), 0) == 1 &&
                static_cast<size_t>(k - 1) < UIGameCrystals.size() && UIGameCrystals[k - 1])
                UIGameCrystals[k - 1]->color = Color(1, 1, 1, 1);
        }
    }

    // Gating of the menu buttons by the highest level and the consent.
    if (maxLevel <= 1) SetActive(thundroveButton, false);
    // Here and in the line above, the limit is the last level at which the button stays hidden.
    // The store button first stays visible at level 2 and the map button at level 5, the same
    // levels at which the pointers at the end of this method single them out.
    if (maxLevel <= 4) SetActive(levelButton, false);
    // The social buttons need level 8 or higher and consent as well. The endless and normal
    // buttons switched off here are not final: the mode test that follows can turn one of them on
    // again, so it has to stay after this loop.
    for (auto& social : socialButtons) {
        if (maxLevel < 8 || !consent) {
            SetActive(social, false);
            SetActive(endlessButton, false);
            SetActive(normalButton, false);
        }
    }
    // Only the button leading to the other mode is offered, and only from level 8 on. In endless
    // mode that is the normal button and the level label is blanked; in normal mode it is the
    // endless button and the label shows the level number.
    if (PlayerPrefs::GetInt("Endless", 0) == 1) {
        SetActive(endlessButton, false);
        if (maxLevel > 7) SetActive(normalButton, true);
        if (currentLevelTxt) {
            currentLevelTxt->fontSize = 22;
            currentLevelTxt->SetText("");
        }
    } else {
        if (maxLevel > 7) {
            SetActive(endlessButton, true);
            SetActive(normalButton, false);
        }
        // The number comes from the level manager, not from the hub's currentLevel read above.
        // Without a level manager the label keeps its scene text.
        if (LevelManager* level = Level()) SetLabel(currentLevelTxt, Str(level->currentLevel));
    }

    // The invitation opens after every other start of the scene (the text appliers, the animal
    // offer, rate-us), at the first frame step: it hides what those opened, never the reverse.
    if (maxLevel > levelTournament && PlayerPrefs::GetInt("EnterTournament", 0) == 0)
        pendingTournamentKind_ = PlayerPrefs::GetInt("weekOfYearPP", 0) % 4;

    // Only the case without consent is handled: it swaps the two share groups. With consent both
    // keep the state the scene gave them.
    if (!consent) {
        SetActive(noShareOptions, true);
        SetActive(shareOptions, false);
    }

    // Picks up the total that Awake has just recounted; 0 when nothing is stored.
    gottenGems = PlayerPrefs::GetInt("GemsGotted", 0);
    if (!tutorial) {
        // Scales the animal offer up to full size after a short delay. It only changes the scale
        // and does not activate the object, so an offer that is inactive stays hidden.
        if (animalAdd)
            Tween::Scale(animalAdd->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack, 1.0f).SetDelay(0.1f);
        SetLabel(numberGems2, Str(gottenGems));
    }

    // The flag is tested here but cleared inside the routine, which waits a frame so that the run
    // does not begin in the middle of this set-up.
    if (PlayerPrefs::GetInt("Retry", 0) == 1) StartRoutine(RestarLevel());

    GetAnimalsUnlocked();

    // Store and map pointers: the button stands alone above the dark backdrop.
    // A scene without that button gets no pointer: the backdrop would block the menu.
    auto pointAt = [&](const Ref<GameObject>& button) {
        // Returning before anything is touched matters: once the backdrop is on, a missing button
        // would leave the player with nothing to press above it.
        if (!button) return;
        // The offer and the rate-us window are closed first so that they do not compete with the
        // button being pointed out.
        SetActive(animalAdd, false);
        SetActive(RateUsWindow, false);
        if (shadowWinMain) shadowWinMain->gameObject()->SetActive(true);
        // The place is a fixed index among the button's siblings. Adding, removing or reordering
        // objects under the same parent changes what the button stands above, so this number has
        // to be checked together with the scene.
        if (button) button->transform()->SetSiblingIndex(12);
    };
    // The two pointers need different exact levels, so at most one of them applies. The stored
    // tutorial flags are only read here; while a flag stays 0 and the level stays the same, the
    // pointer comes back at every start.
    if (maxLevel == 2 && PlayerPrefs::GetInt("ThundroveStoreTutorial", 0) == 0) pointAt(thundroveButton);
    if (maxLevel == 5 && PlayerPrefs::GetInt("ThundroveMapTutorial", 0) == 0) pointAt(levelButton);
}

// Records the starting layout and fills the score and coin labels from stored values. It can run
// in scenes that lack some of these objects, since each one is tested before use.
void GUIManager::Initialize() {
    // Takes the positions as they are at the moment of the call. Calling this while the match
    // objects are displaced would store the displaced positions as the initial ones.
    if (!matches.empty() && matches[0]) match1IniPos = LocalPosition2D(matches[0]->transform());
    if (matches.size() > 2 && matches[2]) match2IniPos = LocalPosition2D(matches[2]->transform());
    // Refreshes the points through the method that other code can also call by name, so the
    // display does not wait for the first score change.
    RefreshPoints();
    // ScoreText is a container and not the label itself; the text is looked up among its children,
    // and nothing happens if there is none.
    if (ScoreText)
        if (Text* label = ScoreText->GetComponentInChildren<Text>(true))
            label->SetText(Str(PlayerPrefs::GetInt("WorldScore", 0)));
    // Only an empty label is disabled, so a countdown text that is already set stays visible.
    // SetCountdownActive turns the label on again.
    if (CountdownText && CountdownText->text().empty()) CountdownText->SetEnabled(false);
    GameControll* hub = Hub();
    GUIManager* screens = hub && hub->_guiManager ? hub->_guiManager.get() : this;
    if (screens->coinCounter) {
        const std::string coins = Str(PlayerPrefs::GetInt("coins", 0));
        SetLabel(coinCounter, coins);
        SetLabel(coinCounter2, coins);
    }
    // Update compares the running score with this copy, not with PlayerPrefs. With no stored
    // record it is 0, so even a run at 0 points already counts as level with the record.
    highscore = PlayerPrefs::GetInt("HighScore", 0);
    SetLabel(highScoreText, Str(highscore));
}

// Runs the waiting invitation first, then, outside a tutorial, the gem objects, the back key and
// the score labels. The score part returns early while the record is still ahead, so a step added
// at the end of this method would not run in every frame.
void GUIManager::Update() {
    // A value of -1 means nothing is waiting. Start stores the week modulo 4, so week 27 gives
    // kind 3 and a week that was never stored gives kind 0, which is valid; that is why the test
    // is >= 0 and not > 0.
    if (pendingTournamentKind_ >= 0) {
        const int kind = pendingTournamentKind_;
        // Cleared before the call so the invitation opens once and not again in each following
        // frame. The local copy keeps the kind for the call.
        pendingTournamentKind_ = -1;
        ActivateTournamentFirstTime(kind);
    }
    // In a tutorial neither the back key nor the record and distance labels are handled here. The
    // waiting invitation above is not affected by this return.
    if (InTutorial()) return;
    LevelManager* level = Level();

    // Until the level is finished, any of the three gem objects found inactive is switched on
    // again. Hiding one elsewhere during a run therefore lasts only until the next Update.
    if (level && !level->finishGame) {
        for (auto* gem : {&gem1, &gem2, &gem3})
            if (*gem && !(*gem)->activeSelf()) (*gem)->SetActive(true);
    }

    // One press acts on the first rule that holds.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The order of the rules is the order in which stacked windows close, so a window that
        // opens on top of another has to be tested before the one beneath it. A new window also
        // needs a place in the last rule if settings must not open over it.
        GameControll* hub = Hub();
        const int maxLevel = hub ? hub->maxLevel : 0;
        const bool menu = IsOpen(mainScreenCanvas);
        // At level 1 or below the back key does not close the animal offer. As the last rule also
        // requires the offer to be closed, a press on the menu then does not open the settings
        // over it either.
        if (IsOpen(animalAdd) && maxLevel > 1) {
            CloseAnimalAdd();
        } else if (IsOpen(buyCharacterConfirmation)) {
            // Tested before the store: when both are open, the first press closes the purchase
            // question and the next one the store.
            CloseConfirmation(false);
        } else if (IsOpen(thundroveCanvas)) {
            CloseAnimalStore();
        } else if (IsOpen(windowSettings) && !IsOpen(languagesWindows)) {
            // Settings close only while the language window is shut. With both open this rule
            // fails and the next one closes the languages first, leaving the settings for another
            // press.
            CloseWindowSettings();
        } else if (IsOpen(languagesWindows)) {
            DisableLanguagerWindow();
        } else if (IsOpen(RateUsWindow)) {
            DisableRateUs();
        } else if (IsOpen(levelSelection)) {
            CloseLevelCanvas();
        } else if (IsOpen(extraLivesWindow)) {
            CloseExtraLivesWindow();
        } else if (IsOpen(continueWindow)) {
            // The countdown is stopped before the window is closed, because a countdown left
            // running would still end the run when it reaches zero.
            if (continueController) continueController->StopCounter();
            CloseHeartCounter();
        } else if (IsOpen(windowPause) && !IsOpen(continueWindow) && !menu) {
            // The menu test keeps a pause window whose flag is still set from being resumed on the
            // main screen. The continue window cannot be open here, since the rule above would
            // have taken the press.
            ResumeGame();
        } else if (!IsOpen(windowPause) && IsOpen(gameplayCanvas)) {
            // Reached in a run with no earlier window open, so the first press pauses and the next
            // one, through the rule above, resumes.
            OpenPauseWindow();
        } else if (menu && !IsOpen(animalAdd) && !IsOpen(thundroveCanvas) && !IsOpen(windowSettings) &&
                   !IsOpen(RateUsWindow) && !IsOpen(rewardsWindow) && !IsOpen(endlessTournamentWindow1) &&
                   !IsOpen(endlessTournamentWindow2) && !IsOpen(levelSelection) &&
                   !IsOpen(extraLivesWindow) && !IsOpen(shareMomentWindow)) {
            // Opens the settings only from a bare menu. The rewards, tournament and share windows
            // have no closing rule in this chain, so on the menu a press while one of them is open
            // does nothing.
            OpenWindowSettings();
        }
    }

    // Looked up again in each frame, so a change of language reaches the distance label without
    // any notification.
    distanceUnit = localisation::TextOrEmpty(Lang("DistanceUnit"));
    GameManager* game = FindExisting<GameManager>();
    const float points = game ? game->Points() : 0.0f;
    // The fraction is dropped for the label while the comparison below keeps it. With a record of
    // 100 and 99.6 points the record still leads, currentScore is 99 and the label shows 1 left,
    // so it does not read 0 before the record is reached.
    currentScore = static_cast<int>(points);
    // While the record leads, the label shows the remaining gap: 120 against 45.7 points gives 75.
    // At exactly equal points the test fails and the part below takes over.
    if (static_cast<float>(highscore) > points) {
        SetLabel(highScoreText, Str(highscore - currentScore));
        return;
    }
    if (highScoreText && PointsYards) highScoreText->SetText(PointsYards->text());
    // Without a level manager the distance counts as 0, so the label and the progress bar still
    // get a defined value.
    const float distance = level ? level->DistanceTraveled : 0.0f;
    // The label drops the fraction, so 57.8 shows as 57 followed by the unit; the slider below
    // receives the full value and moves smoothly.
    SetLabel(PointsYards, Str(static_cast<int>(distance), " ", distanceUnit));
    if (progressLevel && progressLevel->slider) progressLevel->slider->SetValue(distance);
}

// The argument is ignored, so gaining and losing focus are treated alike. A pause opens only in
// the middle of a run: the pause window must be closed already, and none of the score, continue,
// confirmation or game-over windows may be open, as a pause would otherwise land on top of them.
void GUIManager::OnApplicationFocus(bool) {
    if (InTutorial()) return;
    if (IsOpen(gameplayCanvas) && !IsOpen(windowPause) && !IsOpen(windowScore) && !IsOpen(continueWindow) &&
        !IsOpen(confirmationContinueWin) && !IsOpen(gameOverWindow) && !IsOpen(uiGameOverEndless))
        OpenPauseWindow();
}

// --- kit operations ------------------------------------------------------------------------

void GUIManager::SetCountdownActive(bool state) {
    if (CountdownText) CountdownText->SetEnabled(state);
}

void GUIManager::SetCountdownText(const std::string& text) {
    if (CountdownText) CountdownText->SetText(text);
}

// The flag has no effect: either value leads to the continue offer, and this method does not open
// a game-over window itself.
void GUIManager::SetGameOverScreen(bool) {
    ShowContinue();
}

void GUIManager::SetLevelName(const std::string& levelName) {
    if (LevelText) LevelText->SetText(levelName);
}

// True fades to opaque black, false to fully transparent, over the given duration. It goes through
// FaderTo, so turning the fade off also activates the fader object.
void GUIManager::FaderOn(bool state, float duration) {
    if (!Fader) return;
    FaderTo(Color(0, 0, 0, state ? 1.0f : 0.0f), duration);
}

// The object is activated first, since a fade on an inactive image would not be seen. The routine
// belongs to this component and changes only the image; the object is not switched off here after
// a fade to transparent.
void GUIManager::FaderTo(Color color, float duration) {
    if (!Fader) return;
    Fader->gameObject()->SetActive(true);
    StartRoutine(HFFade::FadeImage(Fader, duration, color));
}

// Translates three event names into calls; any other name is ignored. It is reached only between
// StartListening and StopListening, so a disabled manager does not react to pause events.
void GUIManager::OnHFEvent(HFGameEvent gameEvent) {
    if (gameEvent.EventName == "PauseOn") {
        SetPause(true);
    } else if (gameEvent.EventName == "PauseOff") {
        SetPause(false);
    } else if (gameEvent.EventName == "GameStart") {
        OnGameStart();
    }
}

// --- Play and the retry start --------------------------------------------------------------

void GUIManager::StartGame() {
    GameControll* hub = Hub();
    LivesManager* lives = hub ? hub->livesManager.get() : nullptr;
    LevelManager* level = Level();
    bool started = false;
    // The lives are tested before one is spent. With 1 life left the test passes, the count is
    // reduced and the run starts; with 0 nothing is spent. A missing lives manager means play
    // without a limit.
    if (!lives || lives->currentLives > 0) {
        if (lives) lives->looseOneLife();
        // The distance is reset before the level starts and before CountYards begins, so the new
        // run does not carry on from the previous one.
        if (level) level->DistanceTraveled = 0;
        startTimePlay = Time::time();
        SetActive(mainScreenCanvas, false);
        SetActive(gameplayCanvas, true);
        // Switches off whatever object the event system holds as selected, which after a press on
        // a button is normally that button. When nothing is selected the step is skipped.
        if (GameObject* selected = EventSystem::CurrentSelected()) selected->SetActive(false);
        if (level) {
            // The level is started first and the yard counter after it. The counter is the level's
            // routine but is started on this component.
            level->StartLevel();
            StartRoutine(level->CountYards());
        }
        // Remembers that this call began a run, because currentLives alone cannot tell: it may be
        // 0 now just because the last life was spent a moment ago.
        started = true;
    }
    // The Play that spent the last life has started its run: the lives window waits for the
    // next Play.
    if (!started && lives && lives->currentLives == 0) OpenExtraLivesWindow();
}

Routine GUIManager::RestarLevel() {
    // Lets the rest of the scene's start-up finish before the run begins.
    co_await NextFrame();
    // The flag is read a second time because it may have been cleared during the waited frame; the
    // run then does not start by itself.
    if (PlayerPrefs::GetInt("Retry", 0) != 1) co_return;
    // Cleared before the start and also when no life is left, so one retry request is used up once
    // and the next scene start shows the menu normally. With 0 lives the player stays there, and
    // the lives window does not open by itself.
    PlayerPrefs::SetInt("Retry", 0);
    GameControll* hub = Hub();
    LivesManager* lives = hub ? hub->livesManager.get() : nullptr;
    // StartGame runs the level's start; running it a second time would start a second countdown.
    if (!lives || lives->currentLives > 0) StartGame();
}

// --- the window convention -----------------------------------------------------------------

bool GUIManager::IsOpen(const Ref<GameObject>& window) {
    // A missing window counts as closed, which lets the rules above name windows that a scene does
    // not have. The test reads the object's own active flag, so a window beneath an inactive
    // parent still counts as open.
    return window && window->activeSelf();
}

// The object becomes active at once and only the growth waits for the delay. The tween runs from
// the current scale, so a window last shut by CloseWindow grows from 0, while one already at 1 has
// no distance to cover. The returned tween lets the caller add to it; for a missing window it is
// empty.
TweenRef GUIManager::OpenWindow(const Ref<GameObject>& window, float duration, float delay) {
    if (!window) return {};
    window->SetActive(true);
    TweenRef t = Tween::Scale(window->transform(), 1.0f, duration).SetEase(Ease::OutBack, 1.0f);
    if (delay > 0) t.SetDelay(delay);
    return t;
}

// The window stays active until the shrinking ends, so IsOpen still reports it as open during that
// time. Code that must run after the real closing has to wait for the end of the tween.
TweenRef GUIManager::CloseWindow(const Ref<GameObject>& window, float duration) {
    if (!window) return {};
    // The parameter is only a reference to the caller's variable, so the callback captures its own
    // copy and still names the right window if that variable changes or disappears before the
    // tween ends.
    Ref<GameObject> w = window;
    return Tween::Scale(window->transform(), 0.0f, duration).SetEase(Ease::InBack, 1.0f).OnComplete([w] {
        // Tested again because the window may be gone by the time the tween completes.
        if (w) w->SetActive(false);
    });
}

void GUIManager::PlayWindowSound() {
    if (GameControll* hub = Hub(); hub && hub->_sfxControll) hub->_sfxControll->OpenWindow();
}

// Switches the whole object of the shade on or off, without a fade; its colour and alpha are left
// as they are.
void GUIManager::ShowBackdrop(const Ref<Image>& shade, bool on) {
    if (shade) shade->gameObject()->SetActive(on);
}

namespace {

// Every field the scene data sets; `animals` is filled in code from the animal records.
const auto reg = ComponentType<GUIManager>("GUIManager")
                     .Field("mainScreenCanvas", &GUIManager::mainScreenCanvas)
                     .Field("shadowWinMain", &GUIManager::shadowWinMain)
                     .Field("currentLevelTxt", &GUIManager::currentLevelTxt)
                     .Field("thundroveButton", &GUIManager::thundroveButton)
                     .Field("levelButton", &GUIManager::levelButton)
                     .Field("socialButtons", &GUIManager::socialButtons)
                     .Field("endlessButton", &GUIManager::endlessButton)
                     .Field("normalButton", &GUIManager::normalButton)
                     .Field("noShareOptions", &GUIManager::noShareOptions)
                     .Field("shareOptions", &GUIManager::shareOptions)
                     .Field("ScoreText", &GUIManager::ScoreText)
                     .Field("numberGems2", &GUIManager::numberGems2)
                     .Field("numberGems", &GUIManager::numberGems)
                     .Field("coinCounter", &GUIManager::coinCounter)
                     .Field("coinCounter2", &GUIManager::coinCounter2)
                     .Field("coinCounter3", &GUIManager::coinCounter3)
                     .Field("coinCounter4", &GUIManager::coinCounter4)
                     .Field("coinCounter5", &GUIManager::coinCounter5)
                     .Field("coinCounter6", &GUIManager::coinCounter6)
                     .Field("gameplayCanvas", &GUIManager::gameplayCanvas)
                     .Field("PointsYards", &GUIManager::PointsYards)
                     .Field("LevelText", &GUIManager::LevelText)
                     .Field("CountdownText", &GUIManager::CountdownText)
                     .Field("Fader", &GUIManager::Fader)
                     .Field("highScoreText", &GUIManager::highScoreText)
                     .Field("highscore", &GUIManager::highscore)
                     .Field("currentScore", &GUIManager::currentScore)
                     .Field("distanceUnit", &GUIManager::distanceUnit)
                     .Field("matches", &GUIManager::matches)
                     .Field("matchesTypes", &GUIManager::matchesTypes)
                     .Field("match1IniPos", &GUIManager::match1IniPos)
                     .Field("match2IniPos", &GUIManager::match2IniPos)
                     .Field("lastMatch", &GUIManager::lastMatch)
                     .Field("matchCount", &GUIManager::matchCount)
                     .Field("matchScore", &GUIManager::matchScore)
                     .Field("powImages", &GUIManager::powImages)
                     .Field("currentPow", &GUIManager::currentPow)
                     .Field("currentPowBar", &GUIManager::currentPowBar)
                     .Field("powStartTime", &GUIManager::powStartTime)
                     .Field("cornerFruit", &GUIManager::cornerFruit)
                     .Field("cornerThundrove", &GUIManager::cornerThundrove)
                     .Field("cornerMessage", &GUIManager::cornerMessage)
                     .Field("gameplayElements", &GUIManager::gameplayElements)
                     .Field("progressLevel", &GUIManager::progressLevel)
                     .Field("pauseButton", &GUIManager::pauseButton)
                     .Field("UIGameCrystals", &GUIManager::UIGameCrystals)
                     .Field("orbesUI", &GUIManager::orbesUI)
                     .Field("orbesAmountText", &GUIManager::orbesAmountText)
                     .Field("gem1", &GUIManager::gem1)
                     .Field("gem2", &GUIManager::gem2)
                     .Field("gem3", &GUIManager::gem3)
                     .Field("mainCamera", &GUIManager::mainCamera)
                     .Field("finishLevelUIFireworks", &GUIManager::finishLevelUIFireworks)
                     .Field("shadowWinGameplay", &GUIManager::shadowWinGameplay)
                     .Field("windowPause", &GUIManager::windowPause)
                     .Field("continueWindow", &GUIManager::continueWindow)
                     .Field("continueWindowShowed", &GUIManager::continueWindowShowed)
                     .Field("continueWithCoinsButton", &GUIManager::continueWithCoinsButton)
                     .Field("confirmationContinueWin", &GUIManager::confirmationContinueWin)
                     .Field("continueController", &GUIManager::continueController)
                     .Field("continueOptionsVideo", &GUIManager::continueOptionsVideo)
                     .Field("continueOptionsNoVideo", &GUIManager::continueOptionsNoVideo)
                     .Field("watchedContinueVideo", &GUIManager::watchedContinueVideo)
                     .Field("continueTimes", &GUIManager::continueTimes)
                     .Field("windowScore", &GUIManager::windowScore)
                     .Field("coinsScored", &GUIManager::coinsScored)
                     .Field("gemsScored", &GUIManager::gemsScored)
                     .Field("finalThundroveCounterText", &GUIManager::finalThundroveCounterText)
                     .Field("finalCoinsText", &GUIManager::finalCoinsText)
                     .Field("newRecordStamp", &GUIManager::newRecordStamp)
                     .Field("doublePricebutton", &GUIManager::doublePricebutton)
                     .Field("noDoublePricebutton", &GUIManager::noDoublePricebutton)
                     .Field("watchedDoubleVideo", &GUIManager::watchedDoubleVideo)
                     .Field("startTimePlay", &GUIManager::startTimePlay)
                     .Field("secondsPlayed", &GUIManager::secondsPlayed)
                     .Field("totalThundrove", &GUIManager::totalThundrove)
                     .Field("rewardedCoins", &GUIManager::rewardedCoins)
                     .Field("finalCoins", &GUIManager::finalCoins)
                     .Field("finalReward", &GUIManager::finalReward)
                     .Field("finalScoreCount", &GUIManager::finalScoreCount)
                     .Field("temporalCoins", &GUIManager::temporalCoins)
                     .Field("doubleCoinsDone", &GUIManager::doubleCoinsDone)
                     .Field("reward", &GUIManager::reward)
                     .Field("reward2", &GUIManager::reward2)
                     .Field("newBestScore", &GUIManager::newBestScore)
                     .Field("lastCluster", &GUIManager::lastCluster)
                     .Field("coinImage", &GUIManager::coinImage)
                     .Field("RewarsCoins", &GUIManager::RewarsCoins)
                     .Field("gemCounter", &GUIManager::gemCounter)
                     .Field("gemsRewardsUI", &GUIManager::gemsRewardsUI)
                     .Field("gottenGems", &GUIManager::gottenGems)
                     .Field("gameOverWindow", &GUIManager::gameOverWindow)
                     .Field("wonCoinsGameover", &GUIManager::wonCoinsGameover)
                     .Field("gameOverButtons", &GUIManager::gameOverButtons)
                     .Field("uiGameOverEndless", &GUIManager::uiGameOverEndless)
                     .Field("endelssAmountYardsText", &GUIManager::endelssAmountYardsText)
                     .Field("endlessOrbesAmountText", &GUIManager::endlessOrbesAmountText)
                     .Field("newRecordStampEndless", &GUIManager::newRecordStampEndless)
                     .Field("final", &GUIManager::final)
                     .Field("yardsThislevel", &GUIManager::yardsThislevel)
                     .Field("yardsSoFar", &GUIManager::yardsSoFar)
                     .Field("totalYards", &GUIManager::totalYards)
                     .Field("extraLivesWindow", &GUIManager::extraLivesWindow)
                     .Field("botonCompraVidas", &GUIManager::botonCompraVidas)
                     .Field("currentLivesText", &GUIManager::currentLivesText)
                     .Field("fullLife1", &GUIManager::fullLife1)
                     .Field("fullLife2", &GUIManager::fullLife2)
                     .Field("videoForLifesButton", &GUIManager::videoForLifesButton)
                     .Field("noVideoForLifesButton", &GUIManager::noVideoForLifesButton)
                     .Field("watchedContinue", &GUIManager::watchedContinue)
                     .Field("doubleRewardVideo", &GUIManager::doubleRewardVideo)
                     .Field("levelToActivateVideos", &GUIManager::levelToActivateVideos)
                     .Field("rewardsWindow", &GUIManager::rewardsWindow)
                     .Field("rewardSystem", &GUIManager::rewardSystem)
                     .Field("rewardsManager", &GUIManager::rewardsManager)
                     .Field("thundroveCanvas", &GUIManager::thundroveCanvas)
                     .Field("thundroveCanva", &GUIManager::thundroveCanva)
                     .Field("AnimalStoreShadow", &GUIManager::AnimalStoreShadow)
                     .Field("gottenAnimals", &GUIManager::gottenAnimals)
                     .Field("numberAnimals", &GUIManager::numberAnimals)
                     .Field("thundroveProgress", &GUIManager::thundroveProgress)
                     .Field("thundroveProgressWindow", &GUIManager::thundroveProgressWindow)
                     .Field("buyCharacterConfirmation", &GUIManager::buyCharacterConfirmation)
                     .Field("animalCostText", &GUIManager::animalCostText)
                     .Field("AnName", &GUIManager::AnName)
                     .Field("storeAddText", &GUIManager::storeAddText)
                     .Field("animalToBuy", &GUIManager::animalToBuy)
                     .Field("animalCost", &GUIManager::animalCost)
                     .Field("tempCharacter", &GUIManager::tempCharacter)
                     .Field("animalName", &GUIManager::animalName)
                     .Field("animalAdd", &GUIManager::animalAdd)
                     .Field("active", &GUIManager::active)
                     .Field("selectCharacters", &GUIManager::selectCharacters)
                     .Field("currentSelectedThundrove", &GUIManager::currentSelectedThundrove)
                     .Field("unlockAnimalWindow", &GUIManager::unlockAnimalWindow)
                     .Field("unlockedByLevel", &GUIManager::unlockedByLevel)
                     .Field("unlockedByGems", &GUIManager::unlockedByGems)
                     .Field("fireworks", &GUIManager::fireworks)
                     .Field("unlockedAnimalCost", &GUIManager::unlockedAnimalCost)
                     .Field("boxParticle", &GUIManager::boxParticle)
                     .Field("animaltoUnlock", &GUIManager::animaltoUnlock)
                     .Field("unlockedAnimal", &GUIManager::unlockedAnimal)
                     .Field("boughtAnimalButton", &GUIManager::boughtAnimalButton)
                     .Field("notBoughtAnimalButtons", &GUIManager::notBoughtAnimalButtons)
                     .Field("confetti", &GUIManager::confetti)
                     .Field("dailyRewardUnlockedAnimal", &GUIManager::dailyRewardUnlockedAnimal)
                     .Field("shareButton", &GUIManager::shareButton)
                     .Field("equipButton", &GUIManager::equipButton)
                     .Field("equipUnlockedAnimalButton", &GUIManager::equipUnlockedAnimalButton)
                     .Field("animalShareName2", &GUIManager::animalShareName2)
                     .Field("windowSettings", &GUIManager::windowSettings)
                     .Field("languagesWindows", &GUIManager::languagesWindows)
                     .Field("RateUsWindow", &GUIManager::RateUsWindow)
                     .Field("levelSelection", &GUIManager::levelSelection)
                     .Field("gemsInstructions", &GUIManager::gemsInstructions)
                     .Field("cheatWindow", &GUIManager::cheatWindow)
                     .Field("cheatCont", &GUIManager::cheatCont)
                     .Field("mutes", &GUIManager::mutes)
                     .Field("shareMomentWindow", &GUIManager::shareMomentWindow)
                     .Field("shareAnimalName", &GUIManager::shareAnimalName)
                     .Field("shareThundroveAnimal", &GUIManager::shareThundroveAnimal)
                     .Field("objectsToDissapearFromShare", &GUIManager::objectsToDissapearFromShare)
                     .Field("endlessTournamentWindow1", &GUIManager::endlessTournamentWindow1)
                     .Field("endlessTournamentWindow2", &GUIManager::endlessTournamentWindow2)
                     .Field("endTournamentText", &GUIManager::endTournamentText)
                     .Field("tournamentPrice", &GUIManager::tournamentPrice)
                     .Field("tournamentRewards", &GUIManager::tournamentRewards)
                     .Field("currentObjectiveImage", &GUIManager::currentObjectiveImage)
                     .Field("levelTournament", &GUIManager::levelTournament)
                     .Field("availableLevels", &GUIManager::availableLevels)
                     .Method("Initialize", &GUIManager::Initialize)
                     .Method("OnGameStart", &GUIManager::OnGameStart)
                     .Method("SetPause", &GUIManager::SetPause)
                     .Method("SetCountdownActive", &GUIManager::SetCountdownActive)
                     .Method("SetCountdownText", &GUIManager::SetCountdownText)
                     .Method("SetGameOverScreen", &GUIManager::SetGameOverScreen)
                     .Method("RefreshPoints", &GUIManager::RefreshPoints)
                     .Method("SetLevelName", &GUIManager::SetLevelName)
                     .Method("StartGame", &GUIManager::StartGame)
                     .Method("UpdateMatches", &GUIManager::UpdateMatches)
                     .Method("ResetMatches", &GUIManager::ResetMatches)
                     .Method("ResetCorner", &GUIManager::ResetCorner)
                     .Method("UpdateThundroveCounter", &GUIManager::UpdateThundroveCounter)
                     .Method("HideGamePlayElements", &GUIManager::HideGamePlayElements)
                     .Method("FlashLabel", &GUIManager::FlashLabel)
                     .Method("DesactivatePowTime", &GUIManager::DesactivatePowTime)
                     .Method("OpenPauseWindow", &GUIManager::OpenPauseWindow)
                     .Method("ResumeGame", &GUIManager::ResumeGame)
                     .Method("StopGame", &GUIManager::StopGame)
                     .Method("DisablePause", &GUIManager::DisablePause)
                     .Method("ShowContinue", &GUIManager::ShowContinue)
                     .Method("ContinueWithCoins", &GUIManager::ContinueWithCoins)
                     .Method("WatchVideoCallback", &GUIManager::WatchVideoCallback)
                     .Method("ConfirmationContinue", &GUIManager::ConfirmationContinue)
                     .Method("CloseHeartCounter", &GUIManager::CloseHeartCounter)
                     .Method("CloseContinueWindow", &GUIManager::CloseContinueWindow)
                     .Method("DisableContinueWindow", &GUIManager::DisableContinueWindow)
                     .Method("DisableContinueWindow2", &GUIManager::DisableContinueWindow2)
                     .Method("WatchVideo", &GUIManager::WatchVideo)
                     .Method("GameOver", &GUIManager::GameOver)
                     .Method("CalculateFinalScore", &GUIManager::CalculateFinalScore)
                     .Method("EndScore", &GUIManager::EndScore)
                     .Method("newRecord", &GUIManager::newRecord)
                     .Method("newRecordEndless", &GUIManager::newRecordEndless)
                     .Method("ClaimCoins", &GUIManager::ClaimCoins)
                     .Method("ClaimGameoverCoins", &GUIManager::ClaimGameoverCoins)
                     .Method("BackToMenu", &GUIManager::BackToMenu)
                     .Method("LoadNextLevel", &GUIManager::LoadNextLevel)
                     .Method("DeactivateGameoverButtons", &GUIManager::DeactivateGameoverButtons)
                     .Method("DoubleCoins", &GUIManager::DoubleCoins)
                     .Method("DoubleCoinsCallback", &GUIManager::DoubleCoinsCallback)
                     .Method("ShowAd", &GUIManager::ShowAd)
                     .Method("hideVideoOption", &GUIManager::hideVideoOption)
                     .Method("RewardType", &GUIManager::RewardType)
                     .Method("WatchVideoforDailyReward", &GUIManager::WatchVideoforDailyReward)
                     .Method("OffContinueWatchVideo", &GUIManager::OffContinueWatchVideo)
                     .Method("OpenExtraLivesWindow", &GUIManager::OpenExtraLivesWindow)
                     .Method("CloseExtraLivesWindow", &GUIManager::CloseExtraLivesWindow)
                     .Method("EnableUnlockAnimalWindow", &GUIManager::EnableUnlockAnimalWindow)
                     .Method("ClaimAnimalAndCoins", &GUIManager::ClaimAnimalAndCoins)
                     .Method("GetAnimalsUnlocked", &GUIManager::GetAnimalsUnlocked)
                     .Method("ActivateTournamentFirstTime", &GUIManager::ActivateTournamentFirstTime)
                     .Method("joinTournamet", &GUIManager::joinTournamet)
                     .Method("CloseNewTournamentWindow", &GUIManager::CloseNewTournamentWindow)
                     .Method("OpenAnimalStore", &GUIManager::OpenAnimalStore)
                     .Method("CloseAnimalStore", &GUIManager::CloseAnimalStore)
                     .Method("CloseAnimalAdd", &GUIManager::CloseAnimalAdd)
                     .Method("CloseConfirmation", &GUIManager::CloseConfirmation)
                     .Method("OpenWindowSettings", &GUIManager::OpenWindowSettings)
                     .Method("CloseWindowSettings", &GUIManager::CloseWindowSettings)
                     .Method("ActivateLanguagerWindow", &GUIManager::ActivateLanguagerWindow)
                     .Method("DisableLanguagerWindow", &GUIManager::DisableLanguagerWindow)
                     .Method("TurnOffWindowSettings", &GUIManager::TurnOffWindowSettings)
                     .Method("DisableLanguagerWindow2", &GUIManager::DisableLanguagerWindow2)
                     .Method("EnableRateUs", &GUIManager::EnableRateUs)
                     .Method("DisableRateUs", &GUIManager::DisableRateUs)
                     .Method("DisableRateUsWindow", &GUIManager::DisableRateUsWindow)
                     .Method("OpenGemInstructions", &GUIManager::OpenGemInstructions)
                     .Method("CloseGemInstructions", &GUIManager::CloseGemInstructions)
                     .Method("DisableGemInstructions", &GUIManager::DisableGemInstructions)
                     .Method("WaitOpenCheatWindow", &GUIManager::WaitOpenCheatWindow)
                     .Method("OpenCheatWindow", &GUIManager::OpenCheatWindow)
                     .Method("EnableNotification", &GUIManager::EnableNotification)
                     .Method("TakePicture", &GUIManager::TakePicture)
                     .Method("TakePictureThundroveProgress", &GUIManager::TakePictureThundroveProgress)
                     .Method("LoginSocial", &GUIManager::LoginSocial)
                     .Method("ShowLeaderboard", &GUIManager::ShowLeaderboard)
                     .Method("ShowLeaderboardsAll", &GUIManager::ShowLeaderboardsAll)
                     .Method("ShowAchievesView", &GUIManager::ShowAchievesView)
                     .Method("OpenLevelCanvas", &GUIManager::OpenLevelCanvas)
                     .Method("CloseLevelCanvas", &GUIManager::CloseLevelCanvas)
                     .Method("UpdateCoins", &GUIManager::UpdateCoins)
                     // The store, buying, the lives window and the unlocked-animal window.
                     .Method("DisableAnimalStore", &GUIManager::DisableAnimalStore)
                     .Method("DisableBuyConfirmation", &GUIManager::DisableBuyConfirmation)
                     .Method("DeactivateAnimalAdd", &GUIManager::DeactivateAnimalAdd)
                     .Method("BuyCharacter", &GUIManager::BuyCharacter)
                     .Method("BuyCharacter2", &GUIManager::BuyCharacter2)
                     .Method("BuyAnimalShareMoment", &GUIManager::BuyAnimalShareMoment)
                     .Method("ChangeUIAnimal", &GUIManager::ChangeUIAnimal)
                     .Method("ShareMomentDisable", &GUIManager::ShareMomentDisable)
                     .Method("DisableSareMoment", &GUIManager::DisableSareMoment)
                     .Method("RandomAnimals", &GUIManager::RandomAnimals)
                     .Method("GetUnlockedAnimal", &GUIManager::GetUnlockedAnimal)
                     .Method("ThundroveProgress", &GUIManager::ThundroveProgress)
                     .Method("WatchVideoforLife", &GUIManager::WatchVideoforLife)
                     .Method("OffDoubleWatchVideo", &GUIManager::OffDoubleWatchVideo)
                     .Method("DisableExtraLives", &GUIManager::DisableExtraLives)
                     .Method("BuyRefillLives", &GUIManager::BuyRefillLives)
                     .Method("BuyUnlockedAnimal", &GUIManager::BuyUnlockedAnimal)
                     .Method("setAnimalAndClaimCoins", &GUIManager::setAnimalAndClaimCoins);

}  // namespace
