// The shipped text data: the data check over every table, the key sets, the English texts, and
// the blanks and numbers that readers join with other text.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/storage/folders.h"
#include "localisation/languages.h"
#include "localisation/text_file.h"

using namespace localisation;

namespace {

// Checks the text files under the asset folder, so a failure here can point at the data as well as
// at the parser. The helpers read the manifest or one language's table and record a failure if
// that goes wrong, yet still return what they have. The tests go from wide to narrow: the check of
// the whole folder, the keys each language owns, the exact English wording, and the blanks and
// digits that must survive translation. Each test reads its files anew, so they share no state and
// can run in any order.
std::string Folder() {
    return engine::Folders::AssetFolder() + "/texts";
}

// EXPECT_TRUE records a failed read without stopping the test, so the caller may go on with a
// manifest that is incomplete or empty.
KeyManifest Manifest() {
    KeyManifest m;
    std::vector<TextFileError> errors;
    EXPECT_TRUE(ReadKeyManifest(Folder() + "/keys.txt", m, errors));
    return m;
}

// The code is the file name without its ending, as in "en" for en.txt. It is also the text printed
// on failure, since a loop over the languages would otherwise not show which file could not be
// read.
TextFile Load(std::string_view code) {
    TextFile f;
    std::vector<TextFileError> errors;
    EXPECT_TRUE(ReadTextFile(Folder() + "/" + std::string(code) + ".txt", f, errors)) << code;
    return f;
}

// Puts each error on a line of its own for a failure message; an empty list gives an empty string.
std::string Dump(const std::vector<TextFileError>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.ToString() + "\n";
    return s;
}

}  // namespace

TEST(TextData, EveryTablePassesTheDataCheck) {
    std::vector<TextFileError> errors;
    EXPECT_TRUE(CheckTextFolder(Folder(), errors)) << Dump(errors);
}

// The manifest is larger than any one table because some keys belong to certain languages only:
// 184 - 176 = 8 entries are foreign to each table. For English and Spanish, notify3 and Unlock are
// among those eight; for the other languages, notif3 and notif8 are.
TEST(TextData, ManifestHolds184KeysAnd176PerTable) {
    KeyManifest m = Manifest();
    EXPECT_EQ(m.entries.size(), 184u);
    for (const auto& lang : Languages()) {
        EXPECT_EQ(m.KeysFor(lang.code).size(), 176u) << lang.code;
        // This goes by the language's number, not its code, so it depends on English and Spanish
        // keeping the first places in the numbering.
        bool englishOrSpanish = lang.number <= 2;
        EXPECT_EQ(m.Holds("notif3", lang.code), englishOrSpanish) << lang.code;
        EXPECT_EQ(m.Holds("notif8", lang.code), englishOrSpanish) << lang.code;
        // notif3 and notify3 are two different keys, and each table holds exactly one of them.
        EXPECT_EQ(m.Holds("notify3", lang.code), !englishOrSpanish) << lang.code;
        EXPECT_EQ(m.Holds("Unlock", lang.code), !englishOrSpanish) << lang.code;
        EXPECT_TRUE(m.Holds("Notification", lang.code)) << lang.code;
        EXPECT_TRUE(m.Holds("Welcome4", lang.code)) << lang.code;
    }
}

// The comparison runs one way: each pair listed here must be in the table with exactly this text,
// while a key of the table that is not listed goes unnoticed unless it is checked after the loop.
// A change to an English text therefore has to be made here as well.
TEST(TextData, EnglishTextsAreExact) {
    // Exactly as the game's readers expect them, blanks and spelling included.
    static const std::map<std::string, std::string> kEnglish{
        {"logIn", "Login"},
        {"logOut", "Logout"},
        {"LoginButton", "Login"},
        {"LeaderboardButton", "Ranking"},
        {"Share", "Share"},
        {"RateUs", "Rate us"},
        {"RateUs2", "Rate us!"},
        {"RateUsSlogan", "Witch is your favorite animal? Let us know in the comments"},
        {"TournamentTitle", "Tournament"},
        {"InTournament", "In the tournament"},
        {"YouEnd", "You end in the"},
        {"YouWon", "You won"},
        {"Comenzar", "Start"},
        {"Tournamentstart1", "This week's objective is to "},
        {"Tournamentstart2", "collect as many coins"},
        {"Tournamentstart2.1", "collect as many orbs"},
        {"Tournamentstart3", "do as many matches"},
        {"Tournamentstart4", "travel as many meters"},
        {"Tournamentstart5", "as you can to earn awesome prizes."},
        {"TournamentEnd", "Congratulations you ended in X place of the tournament. You won"},
        {"Congratulations", "Congratulations!!"},
        {"Claim", "Claim"},
        {"1Vida", "1 live"},
        {"2+Vida", " lives"},
        {"Full", "Full"},
        {"LivesStore", "Lives Store"},
        {"Get", "Get"},
        {"Free2", "Free"},
        {"Continue", "Continue?"},
        {"Continue2", "Do you wish to continue?"},
        {"ContinuePause", "Continue"},
        {"WatchVideo", "Watch video"},
        {"Double", "Reward"},
        {"Reward", "Rewards"},
        {"DailyReward", "Daily Reward"},
        {"Day", "Day "},
        {"Later", "Later"},
        {"Step1", "Your thundrove runs automatically."},
        {"Step2", "Tap to jump."},
        {"Step3", "Hold to jump higher."},
        {"Step4", "Double tap to jump even higher."},
        {"Step5", "Eat 3 fruits of the same color to grow your thundrove."},
        {"Step6", "A different fruit won't help."},
        {"Step7", "Magic Helmet will make you invencible for a time."},
        {"Step9", "Flying Shoe will allow you multiple jumps for a time."},
        {"OK", "Ok"},
        {"Loading", "Loading..."},
        {"LoadingLevel", "Loading "},
        {"TapToPlay", "Tap to play"},
        {"MSG_StartReady", "Ready!"},
        {"MSG_StartGo", "Go!"},
        {"MSG_LoseMinion", "Watch out!"},
        {"MSG_PowJump", "Fly!"},
        {"MSG_PowInvulnerability", "Brawlix!"},
        {"MSG_Match", "Combo!"},
        {"MSG_Win", "You Win!"},
        {"Gem", "Gem!"},
        {"Gravity", "Gravity!"},
        {"Booster", "Boost!"},
        {"Play", "Play"},
        {"Endless", "Endless"},
        {"Normal", "Normal"},
        {"Random", "Random"},
        {"Language", "Language"},
        {"Options", "Options"},
        {"Pause", "Pause"},
        {"Menu", "Menu"},
        {"Retry", "Retry"},
        {"ExitGame", "Exit Game"},
        {"Next Level", "Next Level"},
        {"Game Over", "Game Over"},
        {"New Record", "New Record!"},
        {"Distance", "Distance"},
        {"DistanceUnit", "Meters"},
        {"Level", "Level "},
        {"Levels", "Map"},
        {"LevelBanner", "Map"},
        {"ComingSoon", "Coming Soon"},
        {"Store", "Store"},
        {"MyThundrove", "My Thundrove"},
        {"Buy", "Buy"},
        {"BuyButton", "Buy"},
        {"BuywindowdescriptionNegative", "You do not have enough coins"},
        {"Equip", "Equip"},
        {"Equip2", "Equip"},
        {"Close", "Close"},
        {"Blocked", "Blocked"},
        {"noInternet", "No Internet"},
        {"Free", "You have released the"},
        {"Welcome1", "Welcome to the Thundrove!"},
        {"Welcome2", "A new member of your thundrove"},
        {"Welcome3", "Thanks for setting me free"},
        {"Welcome4", "Free at last"},
        {"Instruction1", "Finish Level with Crystal Minion"},
        {"Instruction2", "Finish the level"},
        {"Instruction3", "Finish the level with 10 minions"},
        {"Farm", "Farm"},
        {"Wild", "Wild"},
        {"Exotic", "Exotic"},
        {"Exclusive", "Exclusive"},
        {"Whale", "Whale"},
        {"Eagle", "Eagle"},
        {"BrownEagle", "Eagle"},
        {"Buffalo", "Buffalo"},
        {"Toucan", "Toucan"},
        {"YellowToucan", "Toucan"},
        {"FireFox", "FireFox"},
        {"Hippo", "Hippo"},
        {"Pig", "Pig"},
        {"Canary", "Canary"},
        {"Duck", "Duck"},
        {"GreenDuck", "Duck"},
        {"Cock", "Rooster"},
        {"Bee", "Bee"},
        {"Cow", "Cow"},
        {"Mouse", "Mouse"},
        {"Pug", "Pug"},
        {"BlackPug", "Pug"},
        {"CubeZilla", "CubeZilla"},
        {"Rhino", "Rhino"},
        {"Zebra", "Zebra"},
        {"Deer", "Deer"},
        {"Owl", "Owl"},
        {"Monkey", "Monkey"},
        {"Lion", "Lion"},
        {"Raccoon", "Raccoon"},
        {"Frog", "Frog"},
        {"BlueFrog", "Frog"},
        {"RedFrog", "Frog"},
        {"Gorilla", "Gorilla"},
        {"Shark", "Shark"},
        {"Crocodile", "Crocodile"},
        {"Bull", "Bull"},
        {"Bear", "Bear"},
        {"PolarBear", "Polar Bear"},
        {"Blue", "Blue Macaw"},
        {"Green", "Green Macaw"},
        {"Red", "Red Macaw"},
        {"Flemish", "Flamingo"},
        {"OCheetah", "Cheetah"},
        {"WCheetah", "White Cheetah"},
        {"BHorse", "Horse"},
        {"WHorse", "Horse"},
        {"Hen", "Hen"},
        {"Lioness", "Lioness"},
        {"KillerWhale", "Killer Whale"},
        {"Fish", "Fish"},
        {"MaleDeer", "Reindeer"},
        {"POctopus", "Pulpi"},
        {"OOctopus", "Octi"},
        {"Penguin", "Penguin"},
        {"Rabbit", "Rabbit"},
        {"Platypus", "Platypus"},
        {"Ram", "Ram"},
        {"Sheep", "Sheep"},
        {"OTiger", "Tiger"},
        {"WTiger", "White Tiger"},
        {"Beaver", "Beaver"},
        {"Turtle", "Turtle"},
        {"Seal", "Seal"},
        {"Elephant", "Elephant"},
        {"Wolf", "Wolf"},
        {"Skunk", "Skunk"},
        {"GuineaPig", "Guinea Pig"},
        {"RussianCat", "Cat"},
        {"Cat", "Cat"},
    };
    TextFile en = Load("en");
    for (const auto& [key, text] : kEnglish) {
        auto it = en.texts.find(key);
        // A missing key must end the test here, because the next line reads through the iterator.
        // A wrong text is only recorded, so one run shows all the differences up to that point.
        ASSERT_NE(it, en.texts.end()) << key;
        EXPECT_EQ(it->second, text) << key;
    }
    // The file holds the placeholder, not an address; the address is put in when a table is loaded
    // for use. The text is therefore compared with the placeholder constant at its end.
    EXPECT_EQ(en.texts.at("Contact"),
              std::string("Need Help? Contact us: ") + std::string(kSupportEmailPlaceholder));
    // These texts are not held to an exact wording, only to being present and not empty; at()
    // throws for a missing key, which GoogleTest reports as a failure.
    for (const char* key :
         {"notif1", "notif2", "notif3", "notif4", "notif5", "notif6", "notif7", "notif8", "Notification"})
        EXPECT_FALSE(en.texts.at(key).empty()) << key;
}

TEST(TextData, JoinedTextsKeepTheirBlanksAndNumbersInEveryLanguage) {
    for (const auto& lang : Languages()) {
        TextFile f = Load(lang.code);
        // A key that the table lacks gives an empty string, so the blank, digit and emptiness
        // checks below fail with the language and key named, where at() alone would throw.
        auto text = [&](const char* key) { return f.texts.count(key) ? f.texts.at(key) : std::string(); };
        // A value is joined straight after these texts, so "Level " and 7 give "Level 7". The size
        // test comes first because back() and the index size() - 2 need at least two characters.
        // "Level " has six: index 5 is the blank and index 4 is the "l". Two blanks at the end
        // would fail.
        for (const char* key : {"Level", "Day", "Tournamentstart1", "LoadingLevel"})
            EXPECT_TRUE(text(key).size() > 1 && text(key).back() == ' ' &&
                        text(key)[text(key).size() - 2] != ' ')
                << lang.code << " " << key << " must end in one blank";
        // The mirror case: the number comes before this text, as in "3" and " lives", so the
        // single blank has to stand in front.
        EXPECT_TRUE(text("2+Vida").size() > 1 && text("2+Vida").front() == ' ' && text("2+Vida")[1] != ' ')
            << lang.code << " 2+Vida must begin with one blank";
        // The searches from here on look for plain ASCII digits, so a translation that writes the
        // number as a word fails.
        EXPECT_NE(text("1Vida").find('1'), std::string::npos) << lang.code;
        EXPECT_NE(text("Step5").find('3'), std::string::npos) << lang.code;
        EXPECT_NE(text("Instruction3").find("10"), std::string::npos) << lang.code;
        // Only a capital X counts. In the English text it stands where the place goes: "you ended
        // in X place".
        EXPECT_NE(text("TournamentEnd").find('X'), std::string::npos) << lang.code;
        // Apart from the English table, every language has texts of its own.
        if (lang.number != 1) {
            // English is left out of this comparison since it would be compared with itself. In
            // another table, a text equal to the English one points to a line that was copied and
            // not translated.
            TextFile en = Load("en");
            EXPECT_NE(text("Step1"), en.texts.at("Step1")) << lang.code;
            EXPECT_NE(text("Welcome2"), en.texts.at("Welcome2")) << lang.code;
        }
        // text() also gives an empty string for a missing key, so this one check covers both
        // absence and emptiness.
        for (const char* key : {"Instruction1", "Instruction2", "Instruction3", "BrownEagle", "Cat"})
            EXPECT_FALSE(text(key).empty()) << lang.code << " " << key;
    }
}
