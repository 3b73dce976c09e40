/*
 * Writes localised texts into the labels in one pass at scene start. KeyTable pairs a key with the
 * label members that show it, and InitChangeLanguage walks that table first, then fills the labels
 * whose text is composed, drawn or chosen by a saved value. The label macro in the header drives
 * both the member declarations and the registration here, so a new label needs an entry there and
 * either a table row or its own step in InitChangeLanguage.
 */
#include "ui/text_gameplay_gamanager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "localisation/language_tables.h"
#include "localisation/ui_text.h"
#include "run/game_controll.h"
#include "ui/gui_manager.h"

using namespace engine;
using localisation::JoinText;
using localisation::UIText;

// Reaches the private labels as a friend of the class, which a free function here could not.
struct TextGamePlayGamanagerFields {
    static bool Register() {
        auto type = ComponentType<TextGamePlayGamanager>("TextGamePlayGamanager");
// Turns a listed name into one call: ok becomes type.Field("ok", &TextGamePlayGamanager::ok).
// Renaming a label thus renames its registered field too.
#define TB_REGISTER_LABEL(name) type.Field(#name, &TextGamePlayGamanager::name);
        TB_GAMEPLAY_TEXT_LABELS(TB_REGISTER_LABEL)
#undef TB_REGISTER_LABEL
        type.Method("InitChangeLanguage", &TextGamePlayGamanager::InitChangeLanguage);
        return true;
    }
};
// The value itself carries nothing; initialising it is what runs the registration.
static const bool kTextGamePlayGamanagerType = TextGamePlayGamanagerFields::Register();

const std::vector<TextGamePlayGamanager::KeyRow>& TextGamePlayGamanager::KeyTable() {
    using T = TextGamePlayGamanager;
    // Built on the first call and shared after that. Label names differ by case: rateUs2 belongs
    // to the key "RateUs", while RateUs2 belongs to "RateUs2".
    static const std::vector<KeyRow> table = {
        {"ContinuePause",
         {&T::continueAnimal2, &T::continueAnimal, &T::deadContinueText, &T::continuePauseTxt, &T::continue2,
          &T::continue3, &T::ok}},
        {"Continue", {&T::continuar2, &T::continuar}},
        {"Continue2", {&T::wishContinue}},
        {"Equip2", {&T::equip3, &T::equip}},
        {"logIn", {&T::login}},
        {"logOut", {&T::logout}},
        {"InTournament", {&T::inTournament}},
        {"YouEnd", {&T::youEnd}},
        {"YouWon", {&T::youWon}},
        {"1Vida", {&T::freeLife}},
        {"Get", {&T::consigue1}},
        {"Buy", {&T::consigue2, &T::consigue3}},
        {"Comenzar", {&T::tournamentStart}},
        {"Reward", {&T::rewardEndless, &T::gameoverRewards, &T::reward}},
        {"Retry", {&T::retryEndless, &T::retry}},
        {"Menu", {&T::menuEndless, &T::menu, &T::menu2}},
        {"Double", {&T::doubleDailyRewards, &T::doubleTxt}},
        {"Language", {&T::languageTitle, &T::languageText}},
        {"Free2", {&T::continueGratis, &T::freeLifeText}},
        {"Claim", {&T::claimTournament, &T::Claim}},
        {"MSG_Win", {&T::youWin}},
        {"Pause", {&T::continueTitle, &T::pause}},
        {"Options", {&T::options}},
        {"WatchVideo", {&T::watchVideo}},
        {"Distance", {&T::distance}},
        {"ExitGame", {&T::exitGame}},
        {"RateUs", {&T::rateUs, &T::rateUs2}},
        {"RateUs2", {&T::RateUs2, &T::RateUs2Button}},
        {"RateUsSlogan", {&T::rateUsSlogan}},
        {"Levels", {&T::LevelsButton}},
        {"LevelBanner", {&T::SelectLevelBanner}},
        {"MyThundrove", {&T::MyThundroveButton, &T::MyThundroveTitle}},
        {"BuyButton", {&T::BuyButton, &T::buyButton1}},
        {"Store", {&T::tittleWindow}},
        {"Instruction1", {&T::GameInstruction1}},
        {"Instruction2", {&T::GameInstruction2}},
        {"Instruction3", {&T::GameInstruction3}},
        {"Farm", {&T::FarmText}},
        {"Wild", {&T::WildText}},
        {"Exotic", {&T::ExoticText}},
        {"Exclusive", {&T::ExclusiveText}},
        {"Contact", {&T::contact}},
        {"Next Level", {&T::nextLevel, &T::nextLevel2}},
        {"Share", {&T::share, &T::share2, &T::share3}},
        {"Game Over", {&T::gameOverText, &T::gameOverText2}},
        {"Later", {&T::later}},
        {"LivesStore", {&T::LivesStore}},
        {"DailyReward", {&T::dailyRewards}},
        {"Endless", {&T::endlessButton}},
        {"New Record", {&T::newRecord, &T::newRecord2}},
        {"Random", {&T::random1, &T::random2, &T::random3, &T::random4}},
        {"TournamentTitle", {&T::tournamentTitle}},
        {"Tournamentstart5", {&T::tournamentInstructions2}},
        {"Congratulations", {&T::tournamentTitle2}},
        {"Normal", {&T::normal}},
    };
    return table;
}

void TextGamePlayGamanager::Start() {
    InitChangeLanguage();
}

namespace {
void Put(const Ref<Text>& label, const UIText& text) {
    if (label) label->SetText(text);
}
}  // namespace

void TextGamePlayGamanager::InitChangeLanguage() {
    GameControll* hub = GameControll::instance.get();
    const localisation::LanguageTables* lang = hub ? hub->HashTableLang.get() : nullptr;
    // Also covers a missing hub, so the code below may use hub without a test.
    if (!lang) {
        Log::Warning("TextGamePlayGamanager: no language table is bound; the labels keep their texts");
        return;
    }
    auto text = [lang](const std::string& key) { return lang->GetUITextTutorial(key); };

    for (const KeyRow& row : KeyTable()) {
        const UIText value = text(row.key);
        for (auto member : row.labels) Put(this->*member, value);
    }

    const Ref<Text>* days[] = {&day1, &day2, &day3, &day4, &day5, &day6, &day7};
    // Without a "Day" text the day labels stay empty, like every other label.
    const UIText day = text("Day");
    // Days count from 1: d 0 gives day1 the number 1, and d 6 gives day7 the number 7.
    for (int d = 0; d < 7; ++d) Put(*days[d], day ? UIText(JoinText(day, " ", d + 1)) : UIText{});

    GUIManager* screens = hub->_guiManager.get();
    // The screen manager's animalName serves as the key and is read at this moment; a later change
    // reaches the label only through another run.
    Put(AnimalNameAdd, screens ? text(screens->animalName) : UIText{});

    // Two draws in this order: 1 or 2 for the offer, 1 to 3 for both welcome labels.
    const int r1 = Random::Range(1, 3);
    // Range leaves out its upper bound. The draw is separate from r1, so the offer can show
    // "Welcome1" while the welcome labels show "Welcome3".
    const int r2 = Random::Range(1, 4);
    Put(AnimalAddText, text("Welcome" + std::to_string(r1)));
    const UIText welcome = text("Welcome" + std::to_string(r2));
    Put(welcometoThundrove, welcome);
    Put(welcometoThundrove2, welcome);

    // The order matters: the position is the week's remainder by 4, so week 0 takes
    // "Tournamentstart2.1".
    static const char* kObjectives[] = {"Tournamentstart2.1", "Tournamentstart3", "Tournamentstart2",
                                        "Tournamentstart4"};
    const int week = PlayerPrefs::GetInt("weekOfYearPP", 0);
    // Keeps the index within 0 to 3 even for a negative week: 27 gives 3, and -1 leaves the
    // remainder -1, which the added 4 turns into 3.
    const int kind = ((week % 4) + 4) % 4;
    // No separator is passed, unlike for the days, so a space between the two parts has to come
    // from the texts.
    Put(tournamentInstructions, JoinText(text("Tournamentstart1"), text(kObjectives[kind])));

    // Only a saved 1 selects "Endless"; a missing value reads as 0 and gives "Play".
    Put(playText, text(PlayerPrefs::GetInt("Endless", 0) == 1 ? "Endless" : "Play"));
}
