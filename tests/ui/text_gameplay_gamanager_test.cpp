// The game scene's text applier: the key table, the composed labels, the random welcome texts,
// and where it starts in the scene (after the screen manager, before the tournament invitation).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/device/random.h"
#include "localisation/language_tables.h"
#include "progression/rate_us_system.h"
#include "tests/ui/screens_fixture.h"
#include "ui/text_gameplay_gamanager.h"

using namespace engine;

// Checks what the text applier writes into its labels for a language, the stored settings and the
// random draw. The probe turns a field name into a reference to that label field, which lets the
// fixture bind test labels to an applier of its own. Most tests change one input, call
// InitChangeLanguage and read the labels back, since the texts are renewed by that call. The last
// two instead load the shipped scene and check what its own start leaves on screen.
struct TextGamePlayGamanagerProbe {
    static Ref<Text>& Label(TextGamePlayGamanager& applier, const std::string& name) {
// The label list applies this macro to each field, giving one comparison per name: for "pause" it
// becomes a test of the name that returns applier.pause.
#define TB_FIND_LABEL(field) \
    if (name == #field) return applier.field;
        TB_GAMEPLAY_TEXT_LABELS(TB_FIND_LABEL)
#undef TB_FIND_LABEL
        ADD_FAILURE() << "no label field " << name;
        // The function returns a reference, so the fallback must outlive the call. ADD_FAILURE
        // does not stop the test, and the caller may still assign to it.
        static Ref<Text> none;
        return none;
    }
};

namespace screens_test {
namespace {

// The same numbers serve as the stored Languaje value and as the table ids.
constexpr int kEnglish = 1, kSpanish = 2, kKorean = 3;

class TextApplier : public GameplayScene {
protected:
    // The shipped scene in English, plus an applier of our own whose labels are all bound.
    void SetUp() override {
        // Stored before Load, so the scene starts in English whatever language is the default.
        PlayerPrefs::SetInt("Languaje", kEnglish);
        Load();
        Canvas* canvas = engine::testing::MakeOverlayCanvas(tw, "ProbeCanvas");
        applier = tw.Make("ProbeApplier")->AddComponent<TextGamePlayGamanager>();
        for (const char* name : kNames) {
            labels[name] =
                engine::testing::MakeText(tw, name, canvas->transform(), {}, {100, 40}, "authored");
            // The label starts as "authored", so a test can tell text the applier wrote from text
            // it never touched.
            TextGamePlayGamanagerProbe::Label(*applier, name) = Ref<Text>(labels[name]);
        }
    }
    std::string Shown(const std::string& name) { return labels.at(name)->text(); }
    // Looks in the English table whatever language is current; an unknown key gives an empty
    // string.
    std::string English(const std::string& key) {
        auto table = hub->HashTableLang->Table(kEnglish);
        auto it = table->find(key);
        return it == table->end() ? std::string() : it->second;
    }

    // Each entry must be spelled like an applier field, because the probe finds the field by this
    // name. A test can read only labels listed here, as Shown throws for others.
    static constexpr const char* kNames[] = {"pause",
                                             "continueTitle",
                                             "day1",
                                             "day7",
                                             "AnimalAddText",
                                             "welcometoThundrove",
                                             "welcometoThundrove2",
                                             "tournamentInstructions",
                                             "playText",
                                             "AnimalNameAdd",
                                             "endlessButton",
                                             "GameInstruction1",
                                             "GameInstruction2",
                                             "GameInstruction3",
                                             "Claim"};
    TextGamePlayGamanager* applier = nullptr;
    std::map<std::string, Text*> labels;
};

TEST_F(TextApplier, FixedKeysAndTheDayLabels) {
    applier->InitChangeLanguage();
    EXPECT_EQ(Shown("pause"), "Pause");
    EXPECT_EQ(Shown("continueTitle"), "Pause");
    EXPECT_EQ(Shown("Claim"), "Claim");
    EXPECT_EQ(Shown("endlessButton"), "Endless");
    // The English "Day" ends in a blank: two blanks before the digit.
    EXPECT_EQ(Shown("day1"), "Day  1");
    EXPECT_EQ(Shown("day7"), "Day  7");
}

TEST_F(TextApplier, TheTournamentLabelNamesTheObjectiveOfTheWeek) {
    struct Case {
        int week;  // -1: none stored
        const char* objective;
    };
    // The objective turns with the week in steps of four: 104 divides by 4 and gives the first,
    // 105 leaves 1 and gives the second, up to 107 with 3. With no stored week the first is shown.
    const Case cases[] = {{-1, "collect as many orbs"},
                          {104, "collect as many orbs"},
                          {105, "do as many matches"},
                          {106, "collect as many coins"},
                          {107, "travel as many meters"}};
    for (const Case& c : cases) {
        if (c.week < 0)
            PlayerPrefs::DeleteKey("weekOfYearPP");
        else
            PlayerPrefs::SetInt("weekOfYearPP", c.week);
        // The label is composed during this call, so the week has to be stored or deleted before
        // it.
        applier->InitChangeLanguage();
        EXPECT_EQ(Shown("tournamentInstructions"), std::string("This week's objective is to ") + c.objective)
            << "week " << c.week;
    }
}

TEST_F(TextApplier, ThePlayCaptionSaysEndlessOnlyWhenEndlessIsStoredAsOne) {
    // -1 stands for no stored value. The 2 shows that the test is for exactly one, not for any
    // value other than zero.
    const std::pair<int, const char*> cases[] = {{1, "Endless"}, {0, "Play"}, {2, "Play"}, {-1, "Play"}};
    for (auto [stored, caption] : cases) {
        if (stored < 0)
            PlayerPrefs::DeleteKey("Endless");
        else
            PlayerPrefs::SetInt("Endless", stored);
        applier->InitChangeLanguage();
        EXPECT_EQ(Shown("playText"), caption) << "Endless = " << stored;
    }
}

TEST_F(TextApplier, BothWelcomeLabelsAgreeAndTheOfferNeverDrawsTheThirdOrFourth) {
    std::map<std::string, int> offers, welcomes;
    for (int seed = 0; seed < 60; ++seed) {
        // A fixed seed per round makes the draws repeatable; sixty rounds are enough for each
        // possible text to turn up.
        Random::InitState(seed);
        applier->InitChangeLanguage();
        // Compared after every draw: both labels must come from one draw, since two separate ones
        // would differ for some seeds.
        EXPECT_EQ(Shown("welcometoThundrove"), Shown("welcometoThundrove2"));
        ++offers[Shown("AnimalAddText")];
        ++welcomes[Shown("welcometoThundrove")];
    }
    // Only the keys matter here; the zeros are never compared.
    std::map<std::string, int> expectOffers = {{English("Welcome1"), 0}, {English("Welcome2"), 0}};
    for (auto& [text, n] : offers) EXPECT_TRUE(expectOffers.count(text)) << "offer drew " << text;
    // Exactly two shows that both allowed texts were drawn, which the loop above alone would not
    // prove.
    EXPECT_EQ(offers.size(), 2u);
    EXPECT_EQ(welcomes.size(), 3u);
    EXPECT_FALSE(welcomes.count(English("Welcome4")));
}

TEST_F(TextApplier, TheNewAnimalLabelFollowsTheScreenManagersAnimalName) {
    gui->animalName = "Pug";
    applier->InitChangeLanguage();
    EXPECT_EQ(Shown("AnimalNameAdd"), English("Pug"));
    // With no animal name the label must be emptied, not left showing the Pug of the call before.
    gui->animalName = "";
    applier->InitChangeLanguage();
    EXPECT_EQ(Shown("AnimalNameAdd"), "");
}

TEST_F(TextApplier, KoreanInstructionsAndAnUnchosenLanguageLeavesEveryLabelEmpty) {
    // Switches the current language only; the labels keep their old text until the applier runs
    // again.
    ASSERT_TRUE(hub->HashTableLang->MakeCurrent(kKorean));
    applier->InitChangeLanguage();
    for (const char* name : {"GameInstruction1", "GameInstruction2", "GameInstruction3"}) {
        EXPECT_FALSE(Shown(name).empty()) << name;
        EXPECT_NE(Shown(name), "authored");
    }
    // Differing from the English text rules out a silent fall back to English.
    EXPECT_NE(Shown("GameInstruction1"), English("Instruction1"));

    // Tables with no language chosen (an invalid stored one): nothing to show.
    hub->HashTableLang = localisation::LanguageTables::Build(localisation::TextFolder(), "help@example.com");
    applier->InitChangeLanguage();
    // The labels hold Korean texts from the first half, so empty ones show that they were cleared
    // and not just skipped.
    for (const char* name : kNames) EXPECT_EQ(Shown(name), "") << name;
}

TEST_F(GameplayScene, TheSceneStartFillsTheShippedLabelsInTheStoredLanguage) {
    // This test uses the plain scene fixture, so nothing is loaded until the language is stored.
    PlayerPrefs::SetInt("Languaje", kSpanish);
    Load();
    ASSERT_TRUE(gui->windowPause);
    Transform* title = gui->windowPause->transform()->Find("Title");
    Text* pause = title ? title->gameObject()->GetComponent<Text>() : nullptr;
    ASSERT_NE(pause, nullptr);
    // The expected text comes from the hub's own tables in the current language, so no Spanish
    // wording has to be repeated here.
    const localisation::UIText want = hub->HashTableLang->GetUITextTutorial("Pause");
    ASSERT_TRUE(want.has_value());
    EXPECT_EQ(pause->text(), *want);
    EXPECT_EQ(engine::testing::LabelAt("UICamera/Canvas/Menu/PlayButton/PlayText")->text(),
              *hub->HashTableLang->GetUITextTutorial("Play"));
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(GameplayScene, TheTournamentInvitationOpensAfterRateUsAndHidesIt) {
    // Past level 8 with consent, at a claim count that opens rate-us, not in the tournament yet.
    int claims = 1;
    while (!RateUsSystem::IsRateClaimCount(claims)) ++claims;
    // The search above starts at 1 and stops at the first count that opens rate-us, so the test
    // follows the rule if the counts change.
    PlayerPrefs::SetInt("claims", claims);
    PlayerPrefs::SetInt("EnterTournament", 0);
    // Level 10 with consent, loaded after the claim count and tournament flag are stored, since
    // the scene's start decides which windows open.
    Load(10, true);
    tw.StepFrames(2);
    ASSERT_TRUE(gui->RateUsWindow);
    EXPECT_FALSE(gui->RateUsWindow->activeSelf()) << "the invitation came last and hid rate-us";
}

}  // namespace
}  // namespace screens_test
