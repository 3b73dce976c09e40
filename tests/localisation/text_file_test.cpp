// The text file and manifest parsers, the per-table check and the run-time loading, on small
// fixtures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "localisation/language_tables.h"
#include "localisation/languages.h"
#include "localisation/text_file.h"
#include "tests/support/test_world.h"

using namespace localisation;
namespace fs = std::filesystem;

namespace {

// Feeds small made-up texts through the text loader one layer at a time: a single text file, the
// key manifest, one table checked against the manifest, a whole folder, and last the tables used
// at run time. The parsers and checks add to an error list owned by the caller, which the tests
// clear before they use it again. The run-time functions write to the log instead and fall back to
// a usable result, so the tests of their failures put a LogCapture in place before the call.
std::string Dump(const std::vector<TextFileError>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.ToString() + "\n";
    return s;
}

// A folder for one test that is deleted with its contents when the object goes out of scope. The
// process id keeps test runs side by side apart, and the counter does the same for several folders
// within one process.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("tb_texts_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, remove_all reports a file system failure instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    // Binary mode keeps line ends and broken UTF-8 exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the file is complete when its path is returned.
    // Writing a name again replaces the old file.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

}  // namespace

TEST(TextFile, ParsesEscapesCommentsCrlfAndBom) {
    std::string bytes =
        "\xEF\xBB\xBF# comment\r\n"
        "\n"
        "Level\tLevel\\s\r\n"
        "2+Vida\t\\slives\n"
        "Next Level\tNext Level\n"
        "Multi\ta\\tb\\nc\\\\d\n"
        "Empty\t\n"
        "Korean\t로그인";
    TextFile f;
    std::vector<TextFileError> errors;
    ASSERT_TRUE(ParseTextFile(bytes, "x.txt", f, errors)) << Dump(errors);
    EXPECT_EQ(f.texts.at("Level"), "Level ");
    EXPECT_EQ(f.texts.at("2+Vida"), " lives");
    EXPECT_EQ(f.texts.at("Next Level"), "Next Level");
    EXPECT_EQ(f.texts.at("Multi"), "a\tb\nc\\d");
    EXPECT_EQ(f.texts.at("Empty"), "");
    EXPECT_EQ(f.texts.at("Korean"), "로그인");
    EXPECT_EQ(f.lineOf.at("Level"), 3);
    EXPECT_EQ(f.lineOf.at("Korean"), 8);
    // Keys are case-sensitive.
    EXPECT_EQ(f.texts.count("level"), 0u);
}

TEST(TextFile, ReportsEachFaultWithItsLine) {
    struct Case {
        const char* what;
        std::string line;  // placed as line 2, after one good line
        const char* expect;
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\x01ay" would swallow the "a".
    const Case cases[] = {
        {"no tab", "Play Play", "no tab"},
        {"empty key", "\tPlay", "empty key"},
        {"key with end blank", "Play \tPlay", "starts or ends with a blank"},
        {"second tab", "Play\tPl\tay", "second tab"},
        {"bare trailing blank", "Level\tLevel ", "bare blank"},
        {"bare leading blank", "2+Vida\t lives", "bare blank"},
        {"unknown escape", "Play\tP\\qlay", "unknown escape \\q"},
        {"lone backslash", "Play\tPlay\\", "lone backslash"},
        {"control character",
         "Play\tPl\x01"
         "ay",
         "control character"},
        {"duplicate key", "Good\tagain", "duplicate key \"Good\" (first on line 1)"},
        {"stray continuation byte",
         "Play\tPl\x80"
         "ay",
         "not valid UTF-8"},
        {"overlong form", "Play\t\xC0\xAF", "not valid UTF-8"},
        {"cut-off sequence", "Play\t\xE3\x83", "not valid UTF-8"},
        {"surrogate", "Play\t\xED\xA0\x80", "not valid UTF-8"},
        {"Latin-1 text", "Play\tJug\xE1r", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        TextFile f;
        std::vector<TextFileError> errors;
        // The good first line also serves the duplicate case, which repeats its key "Good".
        EXPECT_FALSE(ParseTextFile("Good\tGood\n" + c.line + "\nAfter\tAfter\n", "bad.txt", f, errors))
            << c.what;
        // One fault must give one error and not set off others. The assertion also guards the
        // reads of errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << Dump(errors);
        EXPECT_EQ(errors[0].file, "bad.txt");
        EXPECT_EQ(errors[0].line, 2) << c.what;
        EXPECT_NE(errors[0].message.find(c.expect), std::string::npos) << c.what << ": " << errors[0].message;
        // The lines around a fault still parse, so one run lists every fault of a file.
        EXPECT_EQ(f.texts.count("After"), 1u) << c.what;
    }
}

TEST(TextFile, ManifestParsesTablesAndRejectsBadLines) {
    KeyManifest m;
    std::vector<TextFileError> errors;
    // The second column names the tables a key belongs to: * for every language, or a list of
    // codes with blanks between them.
    ASSERT_TRUE(ParseKeyManifest("# c\nPlay\t*\nnotif1\ten es\nUnlock\tko ja\n", "keys.txt", m, errors))
        << Dump(errors);
    EXPECT_TRUE(m.Holds("Play", "tr"));
    EXPECT_TRUE(m.Holds("notif1", "es"));
    EXPECT_FALSE(m.Holds("notif1", "ko"));
    EXPECT_FALSE(m.Holds("Missing", "en"));
    // Play comes in through the *, Unlock through its list; notif1 is left out because it names
    // only en and es.
    EXPECT_EQ(m.KeysFor("ja"), (std::vector<std::string>{"Play", "Unlock"}));

    errors.clear();
    EXPECT_FALSE(ParseKeyManifest("Play\t*\nPlay\t*\nA\tfr\nB\t\nC\n", "keys.txt", m, errors));
    ASSERT_EQ(errors.size(), 4u) << Dump(errors);
    EXPECT_EQ(errors[0].ToString(), "keys.txt:2: duplicate key \"Play\" (first on line 1)");
    EXPECT_EQ(errors[1].line, 3);
    EXPECT_NE(errors[1].message.find("unknown language code \"fr\""), std::string::npos);
    EXPECT_EQ(errors[2].line, 4);
    EXPECT_EQ(errors[3].line, 5);
}

TEST(TextFile, CheckRejectsMissingForeignAndUnknownKeysAndAMisplacedAddress) {
    KeyManifest m;
    std::vector<TextFileError> errors;
    ASSERT_TRUE(ParseKeyManifest("Play\t*\nContact\t*\nnotif3\ten es\nnotify3\tko\n", "keys.txt", m, errors));

    TextFile ko;
    ASSERT_TRUE(ParseTextFile("Contact\t문의: {support_email}\nnotify3\tx\n", "ko.txt", ko, errors));
    EXPECT_FALSE(CheckTextFile(ko, "ko.txt", "ko", m, errors));
    ASSERT_EQ(errors.size(), 1u) << Dump(errors);
    // A missing key has no line to point to, so the message carries only the file name. notif3 is
    // absent too but not reported, as the manifest does not give it to ko.
    EXPECT_EQ(errors[0].ToString(), "ko.txt: missing key \"Play\"");

    errors.clear();
    TextFile en;
    ASSERT_TRUE(
        ParseTextFile("Play\tPlay\nContact\t{support_email} Need help?\nnotify3\tx\nExtra\tx\nnotif3\t"
                      "Mail {support_email}\n",
                      "en.txt", en, errors));
    EXPECT_FALSE(CheckTextFile(en, "en.txt", "en", m, errors));
    ASSERT_EQ(errors.size(), 4u) << Dump(errors);
    EXPECT_EQ(errors[0].line, 2);  // Contact does not end with the address
    EXPECT_NE(errors[0].message.find("must end with"), std::string::npos);
    EXPECT_EQ(errors[1].ToString(), "en.txt:3: key \"notify3\" does not belong to the en table");
    EXPECT_EQ(errors[2].ToString(), "en.txt:4: key \"Extra\" is not a key of the tables");
    // The address does stand at the end of this text, but the key is notif3 and not Contact, so it
    // is still refused.
    EXPECT_EQ(errors[3].line, 5);
    EXPECT_NE(errors[3].message.find("belongs only at the end"), std::string::npos);
}

TEST(TextFile, FolderCheckNamesTheBrokenFileAndLine) {
    TempFolder dir;
    dir.Write("keys.txt", "Play\t*\n");
    for (const auto& lang : Languages()) dir.Write(std::string(lang.code) + ".txt", "Play\tPlay\n");
    std::vector<TextFileError> errors;
    EXPECT_TRUE(CheckTextFolder(dir.path(), errors)) << Dump(errors);

    // Two files are broken in different ways, to show that the check goes on past the first one.
    // The expected order, ru before ja, is not alphabetical, so sorting the file names would break
    // this test.
    dir.Write("ru.txt", "Play\tИграть\nPlay\tснова\n");
    fs::remove(dir.path() + "/ja.txt");
    errors.clear();
    EXPECT_FALSE(CheckTextFolder(dir.path(), errors));
    ASSERT_EQ(errors.size(), 2u) << Dump(errors);
    EXPECT_EQ(errors[0].ToString(), dir.path() + "/ru.txt:2: duplicate key \"Play\" (first on line 1)");
    EXPECT_EQ(errors[1].ToString(), dir.path() + "/ja.txt: cannot open the file");
}

TEST(LanguageTables, LoadsATableAndPutsInTheSupportAddress) {
    TempFolder dir;
    dir.Write("de.txt", "Contact\tSchreib uns: {support_email}\nLevel\tLevel\\s\n");
    // The folder has no keys.txt: a single table loads without the manifest.
    TableRef t = LoadLanguageTable(dir.path(), *LanguageByCode("de"), "help@example.org");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->at("Contact"), "Schreib uns: help@example.org");
    EXPECT_EQ(t->at("Level"), "Level ");
}

TEST(LanguageTables, AMissingOrDamagedFileGivesAnEmptyTableAndALogLine) {
    TempFolder dir;
    dir.Write("ko.txt", "Play\t\xFF\xFE\n");
    // The first line is good by itself, yet the table must come out empty: one fault discards the
    // whole file at run time.
    dir.Write("tr.txt", "Play\tOyna\nPlay\tOyna\n");
    const struct {
        const char* code;
        const char* expect;
    } cases[] = {{"ja", "ja.txt: cannot open the file"},
                 {"ko", "ko.txt:1: not valid UTF-8"},
                 {"tr", "tr.txt:2: duplicate key"}};
    for (const auto& c : cases) {
        // A fresh capture for each case keeps a line logged for one file from satisfying the check
        // of the next.
        engine::testing::LogCapture log;
        TableRef t = LoadLanguageTable(dir.path(), *LanguageByCode(c.code), "a@b.c");
        // The result is an empty table and not a null reference, so a caller can look up keys
        // without testing for null first.
        ASSERT_TRUE(t) << c.code;
        EXPECT_TRUE(t->empty()) << c.code;
        EXPECT_TRUE(log.Contains(c.expect, engine::LogLevel::Error)) << log.Dump();
    }
}

TEST(LanguageTables, ATableMissingKeysLogsOneLineNamingTheFileAndTheCount) {
    TempFolder dir;
    dir.Write("keys.txt", "Play\t*\nStore\t*\nContact\t*\nOnlyJa\tja\n");
    for (const auto& l : Languages()) {
        std::string file = "Play\tp\nStore\ts\nContact\tc {support_email}\n";
        if (std::string(l.code) == "ja") file += "OnlyJa\tj\n";
        dir.Write(std::string(l.code) + ".txt", file);
    }
    dir.Write("en.txt", "");                     // empty
    dir.Write("de.txt", "Play\tSpielen\n");      // cut at a line boundary
    dir.Write("ja.txt", "Play\tp\nStore\ts\n");  // cut: two of its four keys gone
    engine::testing::LogCapture log;
    auto tables = LanguageTables::Build(dir.path(), "a@b.c");
    // One line for each damaged file, not one for each key: 3 + 2 + 2 = 7 keys are missing in all.
    // Three keys belong to every table and ja has one more, so de, left with Play alone, lacks 2
    // of 3, and ja, without Contact and OnlyJa, lacks 2 of 4.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << log.Dump();
    EXPECT_TRUE(log.Contains(dir.path() + "/en.txt lacks 3 of its 3 keys", engine::LogLevel::Error))
        << log.Dump();
    EXPECT_TRUE(log.Contains(dir.path() + "/de.txt lacks 2 of its 3 keys", engine::LogLevel::Error))
        << log.Dump();
    EXPECT_TRUE(log.Contains(dir.path() + "/ja.txt lacks 2 of its 4 keys", engine::LogLevel::Error))
        << log.Dump();
    // What the files hold is still used.
    EXPECT_EQ(tables->Table(4)->at("Play"), "Spielen");
    // Tables are asked for by language number. The file of number 2 was left whole, so its
    // placeholder has been replaced.
    EXPECT_EQ(tables->Table(2)->at("Contact"), "c a@b.c");
}

TEST(LanguageTables, SupportAddressComesFromTheSettingsFile) {
    TempFolder dir;
    EXPECT_EQ(ReadSupportEmail(dir.Write("a.json", R"({"supportEmail": "help@example.org", "other": 1})")),
              "help@example.org");
    // Four ways to fail: a file that was never written, text that is not JSON, a value of the
    // wrong type, and an array where an object is needed.
    const std::string bad[] = {dir.path() + "/none.json", dir.Write("b.json", "{not json"),
                               dir.Write("c.json", R"({"supportEmail": 7})"), dir.Write("d.json", "[]")};
    for (const auto& path : bad) {
        engine::testing::LogCapture log;
        EXPECT_EQ(ReadSupportEmail(path), kDefaultSupportEmail) << path;
        // Falling back to the default address is logged as a warning that names the file, whereas
        // a damaged text table is logged as an error.
        EXPECT_TRUE(log.Contains(path, engine::LogLevel::Warning)) << log.Dump();
    }
}
