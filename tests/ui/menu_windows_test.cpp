// The menu's small windows in the shipped game scene: settings with its switches and sign-in
// buttons, the language window, rate-us over settings, gem help, the hidden cheat window and its
// buttons, the screenshot share and the more-games link.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/image_io.h"
#include "engine/render/screen.h"
#include "engine/storage/folders.h"
#include "engine/ui/event_system.h"
#include "progression/platform_games_service.h"
#include "tests/ui/screens_fixture.h"
#include "ui/menu_windows.h"

using namespace engine;

namespace screens_test {
namespace {

const std::string kMenu = "UICamera/Canvas/Menu";
const std::string kSettings = kMenu + "/WindowSettings";

class MenuWindows : public GameplayScene {
protected:
    void TearDown() override {
        // The signed-in user and the platform are static and outlive the scene, so a test that
        // changes them would otherwise pass them on to the next one.
        PlatformGamesService::SetLocalUser(false);
        Device::SetPlatform(RuntimePlatform::LinuxPlayer);
    }
    // The text of a label under a window, shown or not.
    static std::string LabelUnder(const Ref<GameObject>& root, const std::string& path) {
        // A missing label gives a text that names its path, so the failed comparison says what was
        // not found. Searching from the window's own transform also reaches labels in a closed
        // window.
        Transform* t = root ? root->transform()->Find(path) : nullptr;
        Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        return label ? label->text() : "<no label " + path + ">";
    }
    // Markers 0 and 1 are sound and music in the settings, 2 and 3 the same pair in the pause
    // window, and 4 is notifications. at() throws on a list that is too short, where an index
    // would read past its end.
    bool MarkerShown(int i) { return gui->mutes.at(i)->gameObject()->activeSelf(); }
    bool ShadeOn() { return gui->shadowWinMain->gameObject()->activeSelf(); }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    void OpenSettings() {
        ASSERT_TRUE(Click(kMenu + "/SettingsButton"));
        tw.RunFor(0.5);
        ASSERT_TRUE(Open(gui->windowSettings));
    }
};

TEST_F(MenuWindows, SettingsOpensAndClosesWithTheWindowMovesSoundsAndShade) {
    Load();
    OpenSettings();
    EXPECT_EQ(sfx->windowSounds, 1);
    EXPECT_TRUE(ShadeOn());
    EXPECT_EQ(gui->windowSettings->transform()->localScale(), Vector3(1, 1, 1));
    ASSERT_TRUE(Click(kSettings + "/Close"));
    EXPECT_EQ(sfx->windowSounds, 2);
    // The first wait ends inside the closing tween and the second, 0.45 seconds in all, after it.
    // The two sets of checks together pin the order: sound at the press, then window and shade at
    // the end of the tween.
    tw.RunFor(0.15);
    EXPECT_TRUE(Open(gui->windowSettings)) << "a closing window stays until its tween ends";
    EXPECT_TRUE(ShadeOn()) << "the shade goes with the window's completion";
    tw.RunFor(0.3);
    EXPECT_FALSE(Open(gui->windowSettings));
    EXPECT_FALSE(ShadeOn());
    EXPECT_EQ(gui->windowSettings->transform()->localScale(), Vector3(0, 0, 0));
}

TEST_F(MenuWindows, TheKeyboardReachesTheSettingsButtonsAndTheBackKeyClosesThem) {
    Load();
    OpenSettings();
    EXPECT_EQ(EventSystem::CurrentSelected(), GameObject::Find(kSettings + "/Close"))
        << "focus in the window";
    // Press and release go into separate frames, so that the key is seen going down and coming up
    // again. Up moves the focus from Close to Language.
    Input::QueueKey(KeyCode::UpArrow, true);
    tw.Step();
    Input::QueueKey(KeyCode::UpArrow, false);
    tw.Step();
    EXPECT_EQ(EventSystem::CurrentSelected(), GameObject::Find(kSettings + "/Language"));
    // Return presses whichever button has the focus, so this relies on the move just checked.
    Input::QueueKey(KeyCode::Return, true);
    tw.Step();
    Input::QueueKey(KeyCode::Return, false);
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->languagesWindows));
    Back();
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->languagesWindows));
    EXPECT_TRUE(Open(gui->windowSettings)) << "the back key closes the top window only";
    Back();
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->windowSettings));
}

TEST_F(MenuWindows, ASecondFingerOpensTheLanguageWindowAndClosesItAgain) {
    Load();
    // The button's position is looked up at each touch, when its window has settled, and not once
    // at the start. The final 1 passed to ClickAt makes it the second finger, where the usual
    // press would be the first.
    auto touch = [&](const std::string& path) {
        std::optional<Vector2> at = engine::testing::ScreenCentreOf(path);
        ASSERT_TRUE(at) << path;
        engine::testing::ClickAt(tw, *at, 1);
        tw.RunFor(0.5);
    };
    touch(kMenu + "/SettingsButton");
    touch(kSettings + "/Language");
    EXPECT_TRUE(Open(gui->languagesWindows));
    touch(kMenu + "/LanguagesWindows/Close");
    EXPECT_FALSE(Open(gui->languagesWindows));
    touch(kSettings + "/Close");
    EXPECT_FALSE(Open(gui->windowSettings));
    // Two windows each opened and closed once: four moves, four sounds.
    EXPECT_EQ(sfx->windowSounds, 4);
}

TEST_F(MenuWindows, TheSwitchesPersistAndTheirMarkersShowTheStoredChoiceAfterAReload) {
    Load();
    OpenSettings();
    ASSERT_TRUE(Click(kSettings + "/Music"));
    ASSERT_TRUE(Click(kSettings + "/Sound"));
    ASSERT_TRUE(Click(kSettings + "/Notifications"));
    // Each fallback is the opposite of the expected value, so a switch that stored nothing fails
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("muteSong", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("muteAll", 0), 1);
    // This key holds "enabled" while the other two hold "muted". Its marker therefore shows at 0,
    // where theirs show at 1.
    EXPECT_EQ(PlayerPrefs::GetInt("notificationEnabled", 1), 0)
        << "a fresh install's first press turns it off";
    EXPECT_TRUE(MarkerShown(1));
    EXPECT_TRUE(MarkerShown(0));
    EXPECT_TRUE(MarkerShown(4));

    // The second load builds the scene anew from the same preferences, so the markers can only get
    // their state from what was stored.
    Load();
    OpenSettings();
    EXPECT_TRUE(MarkerShown(1)) << "music";
    EXPECT_TRUE(MarkerShown(0)) << "sound";
    EXPECT_TRUE(MarkerShown(4)) << "notifications";
    // Pressing again has to turn the stored choice round, which also shows that the switch started
    // from the loaded value.
    ASSERT_TRUE(Click(kSettings + "/Music"));
    ASSERT_TRUE(Click(kSettings + "/Notifications"));
    EXPECT_EQ(PlayerPrefs::GetInt("muteSong", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("notificationEnabled", 0), 1);
    EXPECT_FALSE(MarkerShown(1));
    EXPECT_FALSE(MarkerShown(4));
}

TEST_F(MenuWindows, ThePauseWindowsSoundSwitchesShareTheStoredChoiceAndMarkers) {
    Load();
    PlayRun();
    Back();
    // The pause window has to finish opening before its buttons are clicked.
    tw.RunFor(0.3);
    ASSERT_TRUE(Open(gui->windowPause));
    const std::string pause = "UICamera/Canvas/Gameplay/WindowPause";
    ASSERT_TRUE(Click(pause + "/Music"));
    ASSERT_TRUE(Click(pause + "/Sound"));
    EXPECT_EQ(PlayerPrefs::GetInt("muteSong", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("muteAll", 0), 1);
    // The sound switch acts on the listener at once, without a reload, and the second press
    // further down brings the volume back to 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(MarkerShown(3)) << "music, pause window";
    EXPECT_TRUE(MarkerShown(2)) << "sound, pause window";
    // The settings window is closed here, but activeSelf reads the marker's own flag, so it can
    // still be checked.
    EXPECT_TRUE(MarkerShown(1)) << "and the settings window's markers agree";
    ASSERT_TRUE(Click(pause + "/Sound"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(MarkerShown(2));
}

// The first three fields set up the case; the last three say which buttons must show.
struct SignInCase {
    bool consent, signedIn, android;
    bool logIn, logOut, quit;
};

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would bring
// in a second Test base class beside the one MenuWindows already has.
class SettingsButtons : public MenuWindows, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SettingsButtons, SignInButtonsFollowConsentAndSignInAndQuitShowsOnAndroid) {
    const SignInCase& c = GetParam();
    // User and platform are set before the load, so they are in place whenever the settings window
    // reads them.
    PlatformGamesService::SetLocalUser(c.signedIn, "Ann");
    Device::SetPlatform(c.android ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer);
    Load(1, c.consent);
    OpenSettings();
    auto* settings = gui->windowSettings->GetComponent<SettingsController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->logInButton->activeSelf(), c.logIn);
    EXPECT_EQ(settings->logOutButton->activeSelf(), c.logOut);
    EXPECT_EQ(settings->exitGame->activeSelf(), c.quit);
    if (c.quit) {
        ASSERT_TRUE(Click(kSettings + "/ExitGame"));
        // The test services only record the request to quit, so the test process keeps running.
        EXPECT_TRUE(tw.services().quitRequested);
    }
}

// Without consent neither sign-in button shows, even for a signed-in user. With consent exactly
// one shows: log-out when signed in, log-in when not. Quit appears only in the Android row.
INSTANTIATE_TEST_SUITE_P(ByConsentAndSignIn, SettingsButtons,
                         ::testing::Values(SignInCase{false, true, false, false, false, false},
                                           SignInCase{true, true, false, false, true, false},
                                           SignInCase{true, false, true, true, false, true}));

TEST_F(MenuWindows, ALanguageButtonStoresItAndTheGameComesBackInIt) {
    // Language 1 gives the English label checked below, so the later change to 2 can be seen in
    // the texts.
    PlayerPrefs::SetInt("Languaje", 1);
    Load();
    OpenSettings();
    EXPECT_EQ(LabelText(Ref<Text>(engine::testing::LabelAt(kSettings + "/Language/Label"))), "Language");
    ASSERT_TRUE(Click(kSettings + "/Language"));
    tw.RunFor(0.5);
    ASSERT_TRUE(Click(kMenu + "/LanguagesWindows/Buttons/Lang2"));
    tw.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Languaje", 0), 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TB_LoadingScreen");
    // The loading screen brings the game scene back by itself; the wait gives up after 10 seconds.
    ASSERT_TRUE(tw.RunUntil([] { return SceneManager::ActiveSceneName() == "TB_Gameplay"; }, 10));
    tw.Step();
    // The scene change destroyed the old screen manager and the sound recorder. Both pointers have
    // to be renewed before OpenSettings uses them, and the hub, which lives on, must be given the
    // new recorder.
    gui = GUIManager::Instance();
    ASSERT_NE(gui, nullptr);
    sfx = tw.Make("RecordingSFX")->AddComponent<RecordingSFX>();
    hub->_sfxControll = Ref<SFXControll>(sfx);
    OpenSettings();
    EXPECT_EQ(LabelUnder(gui->windowSettings, "Language/Label"), "Idioma");
    // The language window is not open at this point, so its title is read through the transform
    // and not by a click path.
    EXPECT_EQ(LabelUnder(gui->languagesWindows, "Title"), "Idioma");
    EXPECT_EQ(LabelUnder(gui->windowSettings, "ExitGame/Label"), "Salir del juego");
    EXPECT_EQ(LabelUnder(gui->windowSettings, "LogIn/Label"), "Iniciar sesión");
}

TEST_F(MenuWindows, RateUsOverSettingsHidesThemAtOnceAndKeepsTheShade) {
    Load();
    OpenSettings();
    // A new object starts active, so finding it inactive below shows that opening rate-us hid it.
    gui->animalAdd = Ref<GameObject>(tw.Make("Offer"));
    gui->EnableRateUs();
    // No frame has run since the call, so a tween could not have closed the window yet.
    EXPECT_FALSE(gui->windowSettings->activeSelf()) << "at once, without a close tween";
    EXPECT_FALSE(gui->animalAdd->activeSelf());
    EXPECT_TRUE(ShadeOn());
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->RateUsWindow));
    // The sounds are counted from here, because opening the settings and rate-us came earlier.
    const int before = sfx->windowSounds;
    gui->DisableRateUs();
    EXPECT_EQ(sfx->windowSounds, before + 1);
    EXPECT_FALSE(ShadeOn()) << "the rate-us close takes the shade at once";
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->RateUsWindow));
}

TEST_F(MenuWindows, TheGemHelpButtonOpensItsWindowWithOneSound) {
    Load();
    ASSERT_TRUE(Click(kMenu + "/GemBox/GemHelp"));
    tw.RunFor(0.5);
    EXPECT_TRUE(Open(gui->gemsInstructions));
    EXPECT_EQ(sfx->windowSounds, 1);
    ASSERT_TRUE(Click(kMenu + "/GemsInstructions/Close"));
    tw.RunFor(0.5);
    EXPECT_FALSE(Open(gui->gemsInstructions));
    EXPECT_EQ(sfx->windowSounds, 2);
    // Closing a window that is already closed is allowed: the sound count goes from 2 to 3, and
    // the window must not come back.
    gui->CloseGemInstructions();
    tw.RunFor(0.5);
    EXPECT_EQ(sfx->windowSounds, 3) << "the sound plays; a closed window stays closed";
    EXPECT_FALSE(Open(gui->gemsInstructions));
}

TEST(CheatTaps, EveryTwentiethTapOpens) {
    int count = 0;
    std::vector<int> opened;
    // The counter is the caller's and is passed by reference. It goes back to 0 at the 20th tap,
    // so 40 taps open twice and leave it at 0 again.
    for (int tap = 1; tap <= 40; ++tap)
        if (GUIManager::CountCheatTap(count)) opened.push_back(tap);
    EXPECT_EQ(opened, (std::vector<int>{20, 40}));
    EXPECT_EQ(count, 0);
}

TEST_F(MenuWindows, TheHiddenButtonOpensTheCheatWindowOnlyInACheatBuild) {
    Load();
    for (int tap = 0; tap < 19; ++tap) ASSERT_TRUE(Click(kMenu + "/Title/CheatButton"));
    EXPECT_FALSE(gui->cheatWindow->activeSelf()) << "19 taps";
    ASSERT_TRUE(Click(kMenu + "/Title/CheatButton"));
    // The expected state comes from the build itself, so the test holds with and without cheats:
    // without them the 20th tap opens nothing.
    EXPECT_EQ(gui->cheatWindow->activeSelf(), GUIManager::CheatsBuiltIn()) << "the 20th";
    EXPECT_EQ(sfx->windowSounds, 0) << "no sound either way";
}

class CheatButtons : public MenuWindows {
protected:
    // The window is switched on directly and not by 20 taps, so these tests also run in a build
    // where the taps do nothing. A test may call this again in the middle to get a new scene and a
    // new cheat pointer.
    void SetUp() override {
        Load();
        gui->cheatWindow->SetActive(true);
        cheat = gui->cheatWindow->GetComponent<CheatControll>();
        ASSERT_NE(cheat, nullptr);
    }
    // Lists every stored key by encoding the whole store and decoding it into a map, so unexpected
    // leftovers are found too. The map returns the keys in sorted order.
    static std::vector<std::string> StoredKeys() {
        std::map<std::string, PreferenceStore::Value> values;
        std::string reason;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(PreferenceStore::Decode(PlayerPrefs::Store().Encode(), values, reason)) << reason;
        std::vector<std::string> keys;
        for (auto& [key, value] : values) keys.push_back(key);
        return keys;
    }
    CheatControll* cheat = nullptr;
};

TEST_F(CheatButtons, CoinsAreSetNotAddedAndCleanProgressLeavesOneKey) {
    // The starting amount is above 999999, so adding to it, or keeping the larger of the two,
    // would give a different result.
    PlayerPrefs::SetInt("coins", 1234567);
    cheat->AddCoins();
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 999999);
    cheat->CleanProgress();
    // Comparing the full list proves that everything else went, the coins included. ResetData
    // afterwards removes this last key as well.
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"TutorialDone"}));
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone", 0), 1);
    cheat->ResetData();
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(CheatButtons, TheTypedLevelIsStoredOnlyWhenItIsAWholeNumber) {
    struct Case {
        const char* typed;
        int stored;  // "Level" afterwards (7 before)
        bool reloads;
    };
    // Blanks around the number are dropped, so " 12 " stores 12. An empty field keeps the 7 but
    // still reloads. Letters, and a number too large for an int, neither store nor reload.
    const Case cases[] = {
        {" 12 ", 12, true}, {"-3", -3, true}, {"", 7, true}, {"abc", 7, false}, {"99999999999", 7, false}};
    for (const Case& c : cases) {
        // Put back to 7 on each turn, because an earlier case may have stored its own number.
        PlayerPrefs::SetInt("Level", 7);
        cheat->levelToPlay->SetText(c.typed);
        cheat->ApplyChanges();
        tw.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(SceneManager::ActiveSceneName() == "TB_SplashScene", c.reloads) << '"' << c.typed << '"';
        // The reload went to the splash scene and destroyed the cheat window, so the next case
        // needs a new scene and a new pointer. Without a reload the present window is still good.
        if (c.reloads) SetUp();
    }
}

class Share : public MenuWindows {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder, and removing it first clears what an aborted run left behind.
        data_ = std::filesystem::temp_directory_path() / ("tb-share-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        // The data folder is redirected before the scene loads, so nothing in these tests works on
        // the real one.
        Folders::SetDataFolder(data_.string());
        Load();
    }
    void TearDown() override {
        Folders::SetDataFolder("");
        std::filesystem::remove_all(data_);
        // This override hides the fixture's own TearDown, which still has to run to sign the user
        // out and restore the platform.
        MenuWindows::TearDown();
    }
    // Picks the share requests out of all recorded service calls, so other calls do not disturb
    // the counts.
    std::vector<RecordingServices::Call> Shares() {
        std::vector<RecordingServices::Call> out;
        for (auto& call : tw.services().calls)
            if (call.kind == "Share") out.push_back(call);
        return out;
    }
    std::filesystem::path data_;
};

TEST_F(Share, TheUnlockedAnimalWindowIsSharedAsAPngInTheCacheWithoutItsFireworks) {
    // The leftover file sits in a subfolder, so emptying the cache has to remove folders as well
    // as files.
    const std::filesystem::path stale = std::filesystem::path(Folders::CacheFolder()) / "old" / "stale.bin";
    std::filesystem::create_directories(stale.parent_path());
    std::ofstream(stale) << "x";
    GameObject* firework = tw.Make("Firework");
    GameObject* shareControls = tw.Make("ShareControls");
    gui->fireworks = {Ref<GameObject>(firework)};
    gui->objectsToDissapearFromShare = {Ref<GameObject>(shareControls)};
    gui->unlockAnimalWindow->SetActive(true);
    gui->shadowWinMain->gameObject()->SetActive(true);

    // The call hides the listed objects at once; the picture, the share and the return of the
    // objects come with the next frame. The checks before and after Step hold the two halves
    // apart.
    gui->TakePicture();
    EXPECT_EQ(sfx->windowSounds, 1);
    EXPECT_FALSE(ShadeOn());
    EXPECT_FALSE(firework->activeSelf()) << "hidden for the picture";
    EXPECT_FALSE(shareControls->activeSelf());
    tw.Step();
    EXPECT_TRUE(firework->activeSelf()) << "back after it";
    EXPECT_TRUE(shareControls->activeSelf());

    const auto shares = Shares();
    ASSERT_EQ(shares.size(), 1u);
    // A share is recorded with the file first, then the title, then the message.
    const std::filesystem::path file = shares[0].args[0];
    EXPECT_EQ(file, std::filesystem::path(Folders::CacheFolder()) / "shared img.png");
    EXPECT_EQ(shares[0].args[1], "Thundrove Brawlix");
    EXPECT_EQ(shares[0].args[2], "Check Out my new Animal");
    ImageData picture;
    std::string error;
    // The file is read back and decoded, which proves it is a complete PNG of the whole screen and
    // not just a file with that name.
    ASSERT_TRUE(ReadPng(file.string(), picture, error)) << error;
    EXPECT_EQ(picture.width, Screen::width());
    EXPECT_EQ(picture.height, Screen::height());
    EXPECT_FALSE(std::filesystem::exists(stale.parent_path())) << "the cache is emptied first";
    EXPECT_TRUE(std::filesystem::exists(data_)) << "and only the cache";
}

TEST_F(Share, TheShareMomentKeepsItsAnimalAt130AndGetsItsButtonsBack) {
    GameObject* window = tw.Make("ShareMoment");
    GameObject* animal = tw.Make("Animal", window);
    GameObject* confetti = tw.Make("Confetti", window);
    GameObject* shareButton = tw.Make("Share", window);
    GameObject* equip = tw.Make("Equip", window);
    gui->shareMomentWindow = Ref<GameObject>(window);
    gui->dailyRewardUnlockedAnimal = Ref<GameObject>(animal);
    gui->confetti = Ref<GameObject>(confetti);
    gui->shareButton = Ref<GameObject>(shareButton);
    gui->equipButton = Ref<GameObject>(equip);
    gui->TakePicture();
    // Checked before the frame runs: the controls must be gone by the time the picture is taken.
    EXPECT_FALSE(shareButton->activeSelf());
    EXPECT_FALSE(confetti->activeSelf());
    EXPECT_FALSE(equip->activeSelf());
    tw.Step();
    // The animal must stand at scale 130 on all axes after the picture, whatever was done to it
    // for the shot.
    EXPECT_EQ(animal->transform()->localScale(), Vector3(130, 130, 130));
    EXPECT_TRUE(shareButton->activeSelf());
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_TRUE(equip->activeSelf());
    EXPECT_EQ(Shares().size(), 1u);
}

TEST_F(Share, AWindowDestroyedBeforeThePictureIsTakenEndsQuietly) {
    GameObject* window = tw.Make("ShareMoment");
    GameObject* shareButton = tw.Make("Share", window);
    gui->shareMomentWindow = Ref<GameObject>(window);
    gui->shareButton = Ref<GameObject>(shareButton);
    gui->TakePicture();
    // The window goes after the call has hidden its button but before the frame that takes the
    // picture, so the second half of the work meets references to destroyed objects.
    Destroy(window);
    tw.Make("AddedMeanwhile");
    tw.Step();
    tw.Step();
    // The share still goes out once, and putting back a button that no longer exists must not log
    // an error.
    EXPECT_EQ(Shares().size(), 1u);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(Share, TheProgressShareShowsTheProgressViewOnlyForThePicture) {
    GameObject* progress = tw.Make("Progress");
    // Starts hidden, so the call itself has to show the view and the next frame has to hide it
    // again.
    progress->SetActive(false);
    gui->thundroveProgressWindow = Ref<GameObject>(progress);
    gui->TakePictureThundroveProgress();
    EXPECT_TRUE(progress->activeSelf());
    tw.Step();
    EXPECT_FALSE(progress->activeSelf());
    EXPECT_EQ(Shares().size(), 1u);
}

TEST_F(MenuWindows, TheSocialButtonsShowFromLevel8WithConsentAndSignInSignsIn) {
    Load(7, true);
    // 7 and 8 are the two sides of the border; consent is given in both loads, so only the level
    // differs.
    for (auto& button : gui->socialButtons) EXPECT_FALSE(button->activeSelf()) << "level 7";
    Load(8, true);
    // The count is checked first, since the loop below would pass on an empty list without testing
    // anything.
    ASSERT_EQ(gui->socialButtons.size(), 4u);
    for (auto& button : gui->socialButtons) EXPECT_TRUE(button->activeSelf()) << "level 8";
    // Signed out first, so that the button has something to change. The sign-in may complete some
    // frames later, hence the wait of up to two seconds.
    PlatformGamesService::SetLocalUser(false);
    ASSERT_TRUE(Click(kMenu + "/Social/SignIn"));
    EXPECT_TRUE(tw.RunUntil([] { return PlatformGamesService::LocalUserAuthenticated(); }, 2));
}

TEST_F(MenuWindows, MoreGamesOpensTheOtherGamesPage) {
    Load();
    OpenSettings();
    ASSERT_TRUE(Click(kSettings + "/MoreGames"));
    // Must come first, because back() on an empty list is undefined.
    ASSERT_FALSE(tw.services().calls.empty());
    // Kind and arguments are compared together. The address comes from the button's own class, so
    // a changed page needs no change here.
    EXPECT_EQ(tw.services().calls.back(),
              (RecordingServices::Call{"OpenURL", {MossbrookButton::PageAddress()}}));
}

}  // namespace
}  // namespace screens_test
