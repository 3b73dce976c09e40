// The privacy and age screen with its own texts, and the rate-us rule.
#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "localisation/data_base.h"
#include "progression/privacity_script.h"
#include "progression/rate_us_system.h"
#include "run/game_controll.h"
#include "tests/support/test_world.h"
#include "ui/gui_manager.h"

using namespace engine;

namespace {

// Drives the privacy scene through its own toggles, links and Play button, and checks what the
// player sees against what is stored in PlayerPrefs. Load has to run before Set or PlayAvailable,
// because both go through the screen pointer that it fills. The later tests leave that scene
// aside: one group asks the text component directly for each device language, and another builds a
// small game scene in code to see whether the rating window opens. Parameter tables carry the
// inputs next to the expected outcome.
class ConsentScreen : public ::testing::Test {
protected:
    void Load() {
        ASSERT_TRUE(tw.world().LoadSceneNow("Policy")) << tw.log().Dump();
        tw.Step();
        screen = FindObjectOfType<PrivacityScript>();
        ASSERT_NE(screen, nullptr);
    }
    // The intermediate states are evaluated as well, so only the state after the third call is the
    // one that the assertions see.
    void Set(bool accept, bool age15, bool age16) {
        // Each change runs the evaluation through the toggle's own event.
        screen->AceptPolitc->SetIsOn(accept);
        screen->ageFifteen->SetIsOn(age15);
        screen->ageSixteen->SetIsOn(age16);
    }
    // Tells whether Play can be pressed and also checks that the disabled look is active exactly
    // when it cannot, so each caller tests that the two objects agree. EXPECT is used because a
    // fatal assertion cannot stand in a function that returns a value.
    bool PlayAvailable() {
        const bool interactable = screen->playEnable->interactable();
        EXPECT_EQ(screen->playDisable->activeSelf(), !interactable);
        return interactable;
    }
    // Searches all scenes and not just the active one, because the comic is loaded on top of the
    // privacy scene and both have to be found at once.
    bool Loaded(const std::string& scene) {
        for (const SceneRecord& s : tw.world().Scenes())
            if (s.loaded && s.name == scene) return true;
        return false;
    }

    engine::testing::TestWorld tw;
    PrivacityScript* screen = nullptr;
};

TEST_F(ConsentScreen, FillsItsLabelsFromItsOwnEnglishTable) {
    Device::SetLanguageOverride("en");
    Load();
    EXPECT_EQ(screen->titleInfoTxt->text(), "information");
    EXPECT_EQ(screen->subTitlePolicyAndTermsTxt->text(), "Privacity policy and Terms and conditions");
    EXPECT_EQ(screen->labelPolicyButtonsTxt->text(), "Privacy Policy of Velmora");
    EXPECT_EQ(screen->labelTermsButtonsTxt->text(), "Terms and Conditions of Velmora");
    EXPECT_EQ(screen->labelAgeTxt->text(), "How old are you?");
    EXPECT_EQ(screen->labelRangeAge15Txt->text(), "0 to 15 years");
    EXPECT_EQ(screen->labelRangeAge16Txt->text(), "16 or more");
    EXPECT_EQ(screen->labelAcceptTxt->text(), "I accept privacy policy and terms and conditions");
    EXPECT_EQ(screen->labelPlayButtonsTxt->text(), "Play");
    EXPECT_EQ(screen->labelPlayButtonsTxt2->text(), "Play");
    EXPECT_FALSE(PlayAvailable()) << "Play waits for the answers";
    Device::SetLanguageOverride("");
}

struct ToggleCase {
    bool accept, age15, age16;
    bool available;
    int consent;
};

class ConsentToggles : public ConsentScreen, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ConsentToggles, PlayAndConsentFollowTheAnswers) {
    const ToggleCase c = GetParam();
    Load();
    // 7 is neither of the two values the table expects, so reading 0 or 1 afterwards proves that
    // the toggles caused a write. The default of -1 below does the same for a missing key.
    PlayerPrefs::SetInt("allowDataCollection", 7);
    Set(c.accept, c.age15, c.age16);
    EXPECT_EQ(PlayAvailable(), c.available);
    EXPECT_EQ(PlayerPrefs::GetInt("allowDataCollection", -1), c.consent);
}

// Play needs the acceptance and at least one age box. The stored flag is 1 only for acceptance
// with the older box alone: with both boxes ticked Play is available but 0 is stored, so the
// younger answer wins.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentToggles,
    ::testing::Values(ToggleCase{true, false, false, false, 0}, ToggleCase{true, true, false, true, 0},
                      ToggleCase{true, false, true, true, 1}, ToggleCase{true, true, true, true, 0},
                      ToggleCase{false, false, true, false, 0}, ToggleCase{false, true, false, false, 0}));

TEST_F(ConsentScreen, WithdrawingAcceptanceMakesPlayUnavailableAndWritesZero) {
    Load();
    Set(true, false, true);
    // Pins the 1 first, so that the 0 read at the end is a change made by the withdrawal and not a
    // value that was there all along.
    ASSERT_EQ(PlayerPrefs::GetInt("allowDataCollection"), 1);
    screen->AceptPolitc->SetIsOn(false);
    EXPECT_FALSE(PlayAvailable());
    EXPECT_EQ(PlayerPrefs::GetInt("allowDataCollection"), 0);
}

TEST_F(ConsentScreen, PlayStoresTheFlagAtOnceAndLoadsTheComicASecondLater) {
    Load();
    Set(true, true, false);
    screen->playEnable->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("PolicyShown"), 1);
    // The two checks fall at 0.9 s and 1.2 s after the press and so bracket the one-second delay
    // without depending on the exact frame.
    tw.RunFor(0.9);
    EXPECT_FALSE(Loaded("TB_Comic"));
    tw.RunFor(0.3);
    EXPECT_TRUE(Loaded("TB_Comic"));
    EXPECT_TRUE(Loaded("Policy")) << "the privacy scene stays loaded underneath";
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(ConsentScreen, TheLinksOpenThePagesOfTheSettingsAndExitQuits) {
    Load();
    screen->SendPrivacy();
    screen->SendTerms();
    screen->ExitGame();
    using Call = RecordingServices::Call;
    // Comparing the whole recorded list makes an extra, missing or reordered call fail, and not
    // only a wrong address.
    EXPECT_EQ(tw.services().calls, (std::vector<Call>{{"OpenURL", {Settings::Get().String("privacyUrl")}},
                                                      {"OpenURL", {Settings::Get().String("termsUrl")}},
                                                      {"Quit", {}}}));
}

struct LanguageCase {
    SystemLanguage device;
    const char* title;
};

class PrivacyTexts : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PrivacyTexts, TheDeviceLanguageChoosesTheTable) {
    engine::testing::TestWorld tw;
    DataBase* texts = tw.Make("Policy")->AddComponent<DataBase>();
    EXPECT_EQ(texts->TableFor(GetParam().device).at("PPTC_title"), GetParam().title);
    // Goes through all ten tables in every case, whichever language the case is for. The exact
    // size catches a text that was dropped from or added to one language only.
    for (const DataBase::Table* table :
         {&texts->inGameText, &texts->inGameTextENG, &texts->inGameTextRU, &texts->inGameTextFR,
          &texts->inGameTextPR, &texts->inGameTextIT, &texts->inGameTextDE, &texts->inGameTextZH,
          &texts->inGameTextJAP, &texts->inGameTextCOR}) {
        EXPECT_EQ(table->size(), 9u);
        EXPECT_NE(table->at("PPTC_policyButton").find("Velmora"), std::string::npos);
        EXPECT_NE(table->at("PPTC_termsButton").find("Velmora"), std::string::npos);
    }
    // The lookup goes by key. "Play" is a text shown on a label and not a key, so the answer is
    // nullopt rather than some fallback text.
    EXPECT_EQ(texts->getInGameText("Play"), std::nullopt);
}

// Turkish expects the same title as English, and both Chinese variants share one.
INSTANTIATE_TEST_SUITE_P(Languages, PrivacyTexts,
                         ::testing::Values(LanguageCase{SystemLanguage::Turkish, "information"},
                                           LanguageCase{SystemLanguage::English, "information"},
                                           LanguageCase{SystemLanguage::Chinese, "信息"},
                                           LanguageCase{SystemLanguage::ChineseTraditional, "信息"},
                                           LanguageCase{SystemLanguage::French, "informations"},
                                           LanguageCase{SystemLanguage::Spanish, "información"},
                                           LanguageCase{SystemLanguage::Korean, "정보"}));

// --- rate-us -------------------------------------------------------------------------------

struct RateCase {
    int claims;
    int maxLevel;
    bool rated;
    bool opens;
};

class RateUs : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateUs, OpensOnlyAtTheListedClaimsPastLevelFiveForAPlayerWhoHasNotRated) {
    const RateCase c = GetParam();
    engine::testing::TestWorld tw;
    // The claims and the rated flag are stored before the scene exists, so that components reading
    // them as they start already find the values of the case.
    PlayerPrefs::SetInt("claims", c.claims);
    RateDialog::SetRated(c.rated);
    GUIManager* gui = nullptr;
    tw.LoadCodeScene("TB_Gameplay", [&](World&, const std::string&) {
        gui = tw.Make("UICamera")->AddComponent<GUIManager>();
        GameObject* window = tw.Make("RateUsWindow");
        // The window starts hidden, so finding it active at the end can only be the work of the
        // rule.
        window->SetActive(false);
        gui->RateUsWindow = Ref<GameObject>(window);
        tw.Make("RateUs")->AddComponent<RateUsSystem>();
        tw.Make("GameControll")->AddComponent<GameControll>();
        return true;
    });
    // Goes through the instance and therefore has to wait until the scene with GameControll is
    // built. The half second after it gives the rule time to act.
    GameControll::instance->maxLevel = c.maxLevel;
    tw.RunFor(0.5);
    EXPECT_EQ(gui->RateUsWindow->activeSelf(), c.opens);
}

// The first two rows differ only in the level: 5 is not enough, 6 is. The counts 2, 15 and 100
// open the window while 3, 16 and 101 do not, so the rule matches exact counts and is no
// threshold. The last row expects no window for a player who has rated.
INSTANTIATE_TEST_SUITE_P(Claims, RateUs,
                         ::testing::Values(RateCase{2, 5, false, false}, RateCase{2, 6, false, true},
                                           RateCase{15, 9, false, true}, RateCase{100, 9, false, true},
                                           RateCase{3, 9, false, false}, RateCase{16, 9, false, false},
                                           RateCase{101, 9, false, false}, RateCase{30, 9, true, false}));

TEST(RateUsButton, OpensTheStorePageOfThePackage) {
    engine::testing::TestWorld tw;
    RateUsSystem* rate = tw.Make("RateUs")->AddComponent<RateUsSystem>();
    rate->clickBtnRate();
    // Fatal, because the next check indexes the list and needs the entry to exist.
    ASSERT_EQ(tw.services().calls.size(), 1u);
    EXPECT_EQ(tw.services().calls[0].args[0],
              "market://details?id=" + Settings::Get().String("storePackageId"));
    EXPECT_FALSE(RateDialog::AlreadyRated()) << "the game's own button does not mark a rating";
}

}  // namespace
