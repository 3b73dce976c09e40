// UIHashtableLang: choosing the table from the stored language or the device language, the
// lookup, the language buttons and the in-place switches, and the tables' shared lifetime.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "localisation/ui_hashtable_lang.h"
#include "tests/support/test_world.h"

using engine::Device;
using engine::PlayerPrefs;
using engine::SystemLanguage;
using localisation::JoinText;
using localisation::UIText;

namespace {

// The tests start from the same point: no "Languaje" key stored and an English device, which gives
// table 1. Store and device language are static state shared by the whole process, so SetUp and
// TearDown both reset them.
class UIHashtableLangTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetStore(nullptr);
        SetDevice("English");
    }
    void TearDown() override {
        // Both settings outlive the fixture object. Without this step the next test in the process
        // would inherit this one's language.
        Device::SetLanguageOverride("");
        PlayerPrefs::SetStore(nullptr);
    }

    // ASSERT_TRUE returns from this helper alone, not from the test that called it. A refused name
    // is therefore reported as a failure, but the test body still runs on.
    static void SetDevice(const char* language) { ASSERT_TRUE(Device::SetLanguageOverride(language)); }

    // A scene whose "Texts" object carries the tables, as the game's scenes do.
    void RegisterTextsScene(const std::string& name) {
        // The builder makes a new component at each load of the scene, so the language is chosen
        // afresh from what is stored at that moment. The button tests depend on this.
        tw.world().RegisterScene(name, [](engine::World& w, const std::string&) {
            w.CreateObject("Texts")->AddComponent<UIHashtableLang>();
            return true;
        });
    }
    // Null when the scene has no "Texts" object or the object lacks the component. The pointer
    // belongs to the loaded scene, so the tests fetch it again after a step that changes scenes.
    static UIHashtableLang* SceneTexts() {
        engine::GameObject* texts = engine::GameObject::Find("Texts");
        return texts ? texts->GetComponent<UIHashtableLang>() : nullptr;
    }

    // The component has picked its table by the time AddComponent returns, so a test must set the
    // device and the stored value before this call. Repeated calls add further objects of the same
    // name, and the tests therefore use the returned pointer instead of a search by name.
    UIHashtableLang* MakeTexts() { return tw.Make("Texts")->AddComponent<UIHashtableLang>(); }

    // As a member, the world is built before SetUp and destroyed after TearDown, so the components
    // still exist while TearDown resets the static state.
    engine::testing::TestWorld tw;
};

}  // namespace

TEST_F(UIHashtableLangTest, WithNothingStoredTheDeviceLanguageChoosesTheTable) {
    const struct {
        const char* device;
        int table;
    } cases[] = {
        {"English", 1},
        {"Spanish", 2},
        {"Korean", 3},
        {"German", 4},
        {"Portuguese", 5},
        {"Italian", 6},
        {"Russian", 7},
        {"Turkish", 8},
        {"ChineseTraditional", 9},
        {"ChineseSimplified", 10},
        {"Japanese", 11},
        // No table of their own: English.
        {"Chinese", 1},
        {"Swedish", 1},
        {"Thai", 1},
        {"French", 1},
        {"Unknown", 1},
    };
    // Each round makes a new component, because the choice happens at creation. The check that no
    // key was written matters to the loop as well: a stored number would win in the next round and
    // hide that round's device language.
    for (const auto& c : cases) {
        SetDevice(c.device);
        UIHashtableLang* lang = MakeTexts();
        EXPECT_EQ(lang->Tables()->CurrentNumber(), c.table) << c.device;
        EXPECT_EQ(lang->Tables()->defaultUi, lang->Tables()->Table(c.table)) << c.device;
        EXPECT_FALSE(PlayerPrefs::HasKey("Languaje")) << c.device;
    }
}

TEST_F(UIHashtableLangTest, DeviceLanguageComesFromTheEnvironmentWithoutAnOverride) {
    Device::SetLanguageOverride("");
    // setenv may invalidate the pointer that getenv returned, so the old value is copied before
    // the first change. An empty optional records that the variable was not set at all.
    const char* old = std::getenv("LANGUAGE");
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // The value is a list of locales in order of preference. The Chinese text is expected, so the
    // first entry decides and the "en" after it does not.
    setenv("LANGUAGE", "zh_TW:en", 1);
    EXPECT_EQ(MakeTexts()->GetUITextTutorial("Play"), UIText("開始"));
    setenv("LANGUAGE", "pt_BR", 1);
    EXPECT_EQ(MakeTexts()->GetUITextTutorial("Play"), UIText("Jogar"));
    // The checks above are EXPECT and not ASSERT, so this restoring step is reached even when one
    // of them fails.
    if (saved)
        setenv("LANGUAGE", saved->c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

TEST_F(UIHashtableLangTest, AStoredLanguageWinsOverTheDevice) {
    // German alone would give table 4, so in every round but n = 4 the expected number can come
    // only from the stored value.
    SetDevice("German");
    for (int n = 1; n <= 11; ++n) {
        PlayerPrefs::SetInt("Languaje", n);
        EXPECT_EQ(MakeTexts()->Tables()->CurrentNumber(), n);
    }
    PlayerPrefs::SetInt("Languaje", -1);  // the same as nothing stored
    EXPECT_EQ(MakeTexts()->GetUITextTutorial("Play"), UIText("Spielen"));
}

TEST_F(UIHashtableLangTest, AStoredValueOutsideOneToElevenLeavesEveryLookupNull) {
    // These values are not treated like -1. With 0, 12 or -2 stored, the English device is not
    // used as a substitute; the current number stays 0, meaning that no table is chosen, and
    // lookups answer null.
    for (int bad : {0, 12, -2, 1000}) {
        PlayerPrefs::SetInt("Languaje", bad);
        UIHashtableLang* lang = MakeTexts();
        EXPECT_EQ(lang->Tables()->CurrentNumber(), 0) << bad;
        for (const char* key : {"Play", "Level", "MSG_Win", "Cat"})
            EXPECT_EQ(lang->GetUITextTutorial(key), std::nullopt) << bad << " " << key;
        // The tables themselves were still built.
        EXPECT_EQ(lang->Tables()->Table(1)->size(), 176u);
    }
}

TEST_F(UIHashtableLangTest, TheDeviceIsAskedAgainUntilALanguageIsStoredAndAfterDeleteAll) {
    SetDevice("Italian");
    EXPECT_EQ(MakeTexts()->Tables()->CurrentNumber(), 6);
    // The Italian answer was neither stored nor kept for later components, so a new component sees
    // the changed device.
    SetDevice("Japanese");
    EXPECT_EQ(MakeTexts()->Tables()->CurrentNumber(), 11);

    PlayerPrefs::SetInt("Languaje", 7);
    EXPECT_EQ(MakeTexts()->Tables()->CurrentNumber(), 7);
    // The device is still set to Japanese, so once the stored 7 is gone the choice returns to
    // table 11.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(MakeTexts()->Tables()->CurrentNumber(), 11);
}

TEST_F(UIHashtableLangTest, LookupIsExactWithNoFallback) {
    UIHashtableLang* lang = MakeTexts();
    EXPECT_EQ(lang->GetUITextTutorial(""), std::nullopt);
    EXPECT_EQ(lang->GetUITextTutorial("level"), std::nullopt);
    // The text ends in a space, unlike the one for "Next Level". Callers append the number
    // directly, so trimming the tables would turn "Level 7" into "Level7".
    EXPECT_EQ(lang->GetUITextTutorial("Level"), UIText("Level "));
    EXPECT_EQ(lang->GetUITextTutorial("Next Level"), UIText("Next Level"));
    EXPECT_EQ(lang->GetUITextTutorial("OK"), UIText("Ok"));
    EXPECT_EQ(lang->GetUITextTutorial("Double"), UIText("Reward"));
    EXPECT_EQ(lang->GetUITextTutorial("Contact"),
              UIText("Need Help? Contact us: " + localisation::SupportEmail()));
    // The tables agree in size but not in their keys: English has "notif3", Korean has "notify3"
    // and "Unlock". A reader must therefore expect null for a key that works in another language.
    EXPECT_TRUE(lang->GetUITextTutorial("notif3"));
    EXPECT_EQ(lang->GetUITextTutorial("notify3"), std::nullopt);  // no fallback to another table
    EXPECT_EQ(lang->GetUITextTutorial("Unlock"), std::nullopt);

    lang->SetKorean();
    EXPECT_TRUE(lang->GetUITextTutorial("notify3"));
    EXPECT_TRUE(lang->GetUITextTutorial("Unlock"));
    EXPECT_EQ(lang->GetUITextTutorial("notif3"), std::nullopt);
}

TEST_F(UIHashtableLangTest, ReadersJoinTextsAndNullAddsNothing) {
    UIHashtableLang* lang = MakeTexts();
    EXPECT_EQ(JoinText(lang->GetUITextTutorial("Level"), 7), "Level 7");
    // The two spaces are intended: the text itself ends in one and the caller adds another, so
    // "Day " + " " + 1 gives "Day  1".
    EXPECT_EQ(JoinText(lang->GetUITextTutorial("Day"), " ", 1), "Day  1");
    // A number may come first. The space between "3" and "lives" comes from the text, which begins
    // with it.
    EXPECT_EQ(JoinText(5 - 2, lang->GetUITextTutorial("2+Vida")), "3 lives");
    EXPECT_EQ(
        JoinText(lang->GetUITextTutorial("Tournamentstart1"), lang->GetUITextTutorial("Tournamentstart2.1")),
        "This week's objective is to collect as many orbs");
    EXPECT_EQ(JoinText(lang->GetUITextTutorial("missing"), "x"), "x");
    EXPECT_EQ(localisation::TextOrEmpty(lang->GetUITextTutorial("missing")), "");
}

TEST_F(UIHashtableLangTest, ButtonsStoreTheirNumberAndLoadTheLoadingScene) {
    // The order is that of the table numbers, so buttons[n - 1] must store n. The names are looked
    // up at run time by CallMethod and have to match the methods letter for letter, including the
    // capitals in "TRaditional".
    const char* buttons[] = {"SetEnglish2",
                             "SetSpanish2",
                             "SetKorean2",
                             "SetGerman2",
                             "SetPortuguese2",
                             "SetItalian2",
                             "SetRussian2",
                             "SetTurkish2",
                             "SetChineseTRaditional2",
                             "SetChineseSimplified2",
                             "SetJapanese2"};
    RegisterTextsScene("TB_Gameplay");
    RegisterTextsScene("TB_LoadingScreen");
    // Russian gives table 7, the number expected before the reload. In round 7 the old and the new
    // table coincide; the other ten rounds show the difference.
    SetDevice("Russian");
    for (int n = 1; n <= 11; ++n) {
        // Removes the number stored by the previous round, which would otherwise choose the table
        // of the freshly loaded gameplay scene in place of the device.
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay"));
        UIHashtableLang* lang = SceneTexts();
        ASSERT_TRUE(lang);
        ASSERT_TRUE(lang->CallMethod(buttons[n - 1])) << buttons[n - 1];
        EXPECT_EQ(PlayerPrefs::GetInt("Languaje", -1), n) << buttons[n - 1];
        // The table is not switched before the reload.
        EXPECT_EQ(lang->Tables()->CurrentNumber(), 7) << buttons[n - 1];
        // The button only requests the scene; the change happens in this step. From here on lang
        // belongs to the replaced scene, so the checks below go through SceneTexts().
        tw.Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TB_LoadingScreen") << buttons[n - 1];
        ASSERT_TRUE(SceneTexts());
        EXPECT_EQ(SceneTexts()->Tables()->CurrentNumber(), n) << buttons[n - 1];
    }
}

TEST_F(UIHashtableLangTest, AfterSetKorean2TheNextScenesAreKoreanWhateverTheDevice) {
    RegisterTextsScene("TB_Gameplay");
    RegisterTextsScene("TB_LoadingScreen");
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay"));
    SceneTexts()->SetKorean2();
    EXPECT_EQ(PlayerPrefs::GetInt("Languaje"), 3);
    tw.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TB_LoadingScreen");
    EXPECT_EQ(SceneTexts()->GetUITextTutorial("Loading"), UIText("로딩 중..."));

    // A device language different from both the stored Korean and the initial English, so a wrong
    // source would show up as a wrong text.
    SetDevice("Spanish");
    engine::SceneManager::LoadScene("TB_Gameplay");
    tw.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TB_Gameplay");
    EXPECT_EQ(SceneTexts()->GetUITextTutorial("Play"), UIText("플레이"));
}

TEST_F(UIHashtableLangTest, InPlaceSwitchesChangeLaterLookupsOnlyAndStoreNothing) {
    const char* switches[] = {"SetEnglish",
                              "SetSpanish",
                              "SetKorean",
                              "SetGerman",
                              "SetPortuguese",
                              "SetItalian",
                              "SetRussian",
                              "SetTurkish",
                              "SetChineseTRaditional",
                              "SetChineseSimplified",
                              "SetJapanese"};
    UIHashtableLang* lang = MakeTexts();
    // Counting down makes every call a real change. The component starts on table 1, so going
    // upwards the first SetEnglish would pass even if it did nothing.
    for (int n = 11; n >= 1; --n) {
        ASSERT_TRUE(lang->CallMethod(switches[n - 1])) << switches[n - 1];
        EXPECT_EQ(lang->Tables()->CurrentNumber(), n) << switches[n - 1];
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Languaje"));

    // A label filled before the switch keeps its text; a lookup after it answers in Japanese.
    std::string pauseLabel = localisation::TextOrEmpty(lang->GetUITextTutorial("Pause"));
    lang->SetJapanese();
    EXPECT_EQ(pauseLabel, "Pause");
    EXPECT_EQ(lang->GetUITextTutorial("Pause"), UIText("ポーズ"));
    // The next scene follows the device language again.
    EXPECT_EQ(MakeTexts()->Tables()->CurrentNumber(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Languaje"));
}

TEST_F(UIHashtableLangTest, ASharedTableOutlivesItsScene) {
    RegisterTextsScene("TB_Gameplay");
    tw.world().RegisterScene("NoTexts", [](engine::World& w, const std::string&) {
        w.CreateObject("Other");
        return true;
    });
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay"));
    // The Ref turns false once the component is destroyed, which is what the test checks later; a
    // raw pointer would just dangle.
    engine::Ref<UIHashtableLang> component(SceneTexts());
    // A second owner of the same tables object, not a copy. The switch to Turkish made through the
    // component on the next line is therefore visible through this pointer too.
    std::shared_ptr<localisation::LanguageTables> hubShare = component->Tables();
    component->SetTurkish();

    engine::SceneManager::LoadScene("NoTexts");
    tw.Step();
    tw.Step();
    EXPECT_FALSE(component);
    EXPECT_EQ(SceneTexts(), nullptr);
    // The component is gone, yet both the texts and the choice of table survive, because they live
    // in the shared object.
    EXPECT_EQ(hubShare->GetUITextTutorial("Play"), UIText("Oyna"));
}

TEST_F(UIHashtableLangTest, EveryBuiltTableHolds176TextsWithTheSupportAddress) {
    UIHashtableLang* lang = MakeTexts();
    const auto& t = *lang->Tables();
    EXPECT_EQ(t.defaultUi, t.UiTextTutorialENG);
    // Listed by table number, so that position n - 1 can be compared with Table(n). A table put
    // under the wrong number would otherwise show the wrong language without an error.
    const localisation::TableRef inOrder[] = {t.UiTextTutorialENG,
                                              t.UiTextTutorialESP,
                                              t.UiTextTutorialKOREAN,
                                              t.UiTextTutorialGERMAN,
                                              t.UiTextTutorialPORTUGESE,
                                              t.UiTextTutorialITALIAN,
                                              t.UiTextTutorialRUSSIAN,
                                              t.UiTextTutorialTURKISH,
                                              t.UiTextTutorialCHINESETRADITIONAL,
                                              t.UiTextTutorialCHINESESIMPLIFIED,
                                              t.UiTextTutorialJAPANESE};
    const std::string address = localisation::SupportEmail();
    for (int n = 1; n <= 11; ++n) {
        ASSERT_TRUE(inOrder[n - 1]) << n;
        EXPECT_EQ(inOrder[n - 1], t.Table(n)) << n;
        EXPECT_EQ(inOrder[n - 1]->size(), 176u) << n;
        const std::string& contact = inOrder[n - 1]->at("Contact");
        // The size comparison rules out a text that consists of the address alone; ends_with by
        // itself would accept that.
        EXPECT_TRUE(contact.size() > address.size() && contact.ends_with(address)) << n << ": " << contact;
    }
}

TEST(LanguageTablesBuild, ADamagedFileEmptiesOnlyItsTable) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from writing into each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("tb_texts_build_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each language gets one valid line, key, tab, text, with its own code as the text. A table
    // built from the wrong file can then be recognised by its content.
    for (const auto& l : localisation::Languages())
        std::ofstream(dir / (std::string(l.code) + ".txt")) << "Play\t" << l.code << "\n";
    // Opening the stream again truncates the valid file. The new line has no tab and so no text.
    // The temporary stream closes at the end of the statement, before Build reads the folder.
    std::ofstream(dir / "ja.txt") << "Play\n";
    engine::testing::LogCapture log;
    auto tables = localisation::LanguageTables::Build(dir.string(), "a@b.c");
    // The folder can go before the checks, since the tables hold their texts in memory.
    fs::remove_all(dir);

    // The damaged table is empty but still present, so the numbers of the others do not shift. It
    // can also be made current below, and then its lookups answer null.
    EXPECT_TRUE(tables->Table(11)->empty());
    EXPECT_EQ(tables->Table(10)->at("Play"), "zh-Hans");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("ja.txt:1"));
    ASSERT_TRUE(tables->MakeCurrent(11));
    EXPECT_EQ(tables->GetUITextTutorial("Play"), std::nullopt);
}
