/*
 * Checks that preferences survive saving, failing writes, damaged files and killed processes, and
 * that the data, cache and asset folders resolve as expected. Tests work on real files in a
 * temporary folder and compare three things: the values a store returns, the files left in the
 * folder, and the text that was logged. SafeFile::failureHook is called at the steps of a file
 * operation and is used both to inject an error and to count writes. To see what really reached
 * the disk, tests open a second store on the same path instead of asking the one that saved. The
 * hook, the log sink and the folder overrides are process-wide, so they must be undone before the
 * next test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/folders.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/safe_file.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Gives each test its own empty folder and collects all log messages in log_, one per line, so
// that tests can search them for paths and error texts.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tb-storage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Log::SetConsole(false);
        sink_ = Log::AddSink([this](const LogEntry& e) { log_ += e.message + "\n"; });
    }
    void TearDown() override {
        // Hooks capture locals of a test by reference, so one left installed would refer to
        // variables that no longer exist.
        SafeFile::failureHook = nullptr;
        Log::RemoveSink(sink_);
        Log::SetConsole(true);
        // One test makes the folder read-only. Its entries cannot be deleted by an ordinary user
        // until write permission is back, so this comes before remove_all.
        chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Ignores the result of the read, so a missing file gives an empty string just as an empty
    // file does. It goes through SafeFile, which is why tests that make reads fail clear the hook
    // before comparing bytes.
    static std::string ReadAll(const std::string& path) {
        std::string bytes;
        SafeFile::Read(path, bytes);
        return bytes;
    }
    // Bypasses SafeFile, so no hook is called and no backup is made. The temporary stream closes
    // at the end of the statement, which puts the bytes in the file before the next line runs.
    static void WriteRaw(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting makes the result comparable with a
        // fixed list. Subfolders are listed too.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
    std::string log_;
    int sink_ = 0;
};

TEST_F(StorageTest, PreferencesRoundTripThroughFile) {
    const std::string file = Path("prefs.json");
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::Fresh);
        store.SetInt("Level 3Gem 1", 1);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        // One third has no finite binary or decimal form, so the exact comparison after loading
        // holds only if the file keeps enough digits to restore the same float.
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("negZero", -0.0f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("player0", "Rhino");
        store.SetString("name", "Zoë \"quoted\"\nline 两");
        store.SetString("empty", "");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("Level 3Gem 1"), 1);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
    // Negative zero compares equal to zero, so only the sign bit shows that it was kept. NaN
    // likewise needs isnan, since it is not equal even to itself.
    EXPECT_TRUE(std::signbit(store->GetFloat("negZero")));
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("player0"), "Rhino");
    EXPECT_EQ(store->GetString("name"), "Zoë \"quoted\"\nline 两");
    // GetString gives an empty text for a missing key as well; HasKey is what tells a stored empty
    // text from no entry.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->IsDirty());
    // The first save had no earlier file to replace, so there is no backup beside it.
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(StorageTest, ReadsAreTypedAndKeysCaseSensitive) {
    PreferenceStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    // Values are not converted between types: the int 7 read as a float gives the caller's
    // default, not 7.0.
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "def"), "def");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "def"), "def");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 1), 1);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("I"));

    store.SetString("i", "now a text");  // a set of another type replaces the value
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now a text");

    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_FALSE(store.HasKey("s"));
}

TEST_F(StorageTest, StaticFaceUsesTheCurrentStore) {
    EXPECT_EQ(PlayerPrefs::Store().Path(), "");  // in memory by default
    auto store = std::make_shared<PreferenceStore>(Path("prefs.json"));
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetInt("coins", 12);
    EXPECT_EQ(store->GetInt("coins"), 12);
    EXPECT_TRUE(PlayerPrefs::SaveIfDirty());
    EXPECT_EQ(PreferenceStore::Open(Path("prefs.json"))->GetInt("coins"), 12);
    PlayerPrefs::SetStore(nullptr);
    // The key was set on the store that has just been replaced, so it is no longer visible through
    // the static calls.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(StorageTest, SavesOnlyWhenChangedAndWaitsForAChangeAfterAFailure) {
    int writes = 0;
    // The hook returns the errno value to fail with, or 0 to let the step go on. Counting the Open
    // step counts attempts to write, including those that fail later.
    SafeFile::failureHook = [&](SafeFileStep step, const std::string&) {
        if (step == SafeFileStep::Open) ++writes;
        return 0;
    };
    PreferenceStore store(Path("prefs.json"));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.SaveIfDirty());
    EXPECT_EQ(writes, 1);
    store.SetInt("a", 1);  // same value: nothing to save
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.SaveIfDirty());
    EXPECT_EQ(writes, 1);

    bool failing = true;
    SafeFile::failureHook = [&](SafeFileStep step, const std::string&) {
        if (step == SafeFileStep::Open) ++writes;
        // Open still succeeds and is counted, so writes grows even though the save fails at the
        // Write step.
        return failing && step == SafeFileStep::Write ? EIO : 0;
    };
    store.SetInt("a", 2);
    int before = writes;
    // After this failure SaveIfDirty keeps answering false without touching the file. The store
    // stays dirty, and the explicit Save below tries again with the same value.
    EXPECT_FALSE(store.SaveIfDirty());
    int afterFailure = writes;
    EXPECT_GT(afterFailure, before);
    EXPECT_FALSE(store.SaveIfDirty());  // no retry every frame
    EXPECT_EQ(writes, afterFailure);
    failing = false;
    EXPECT_TRUE(store.Save());  // an explicit save retries
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore::Open(Path("prefs.json"))->GetInt("a"), 2);
}

TEST_F(StorageTest, FailureAtEachSaveStepLeavesALoadableFile) {
    for (SafeFileStep step : {SafeFileStep::Open, SafeFileStep::Write, SafeFileStep::Sync,
                              SafeFileStep::Rename, SafeFileStep::DirSync}) {
        SCOPED_TRACE(SafeFileStepName(step));
        const std::string file = Path("prefs.json");
        // Starting without a file or backup makes value 1 the first generation for every step, so
        // the state left by one step cannot hide a failure in the next.
        fs::remove(file);
        fs::remove(file + ".bak");
        PreferenceStore store(file);
        store.SetInt("v", 1);
        ASSERT_TRUE(store.Save());

        store.SetInt("v", 2);
        SafeFile::failureHook = [&](SafeFileStep s, const std::string& path) {
            // Only steps on the main file fail; steps reported for another path go through.
            return s == step && path == file ? EIO : 0;
        };
        log_.clear();
        EXPECT_FALSE(store.Save());
        SafeFile::failureHook = nullptr;
        EXPECT_NE(log_.find(file), std::string::npos) << log_;
        EXPECT_NE(log_.find("Input/output error"), std::string::npos) << log_;
        // Both names are present even when the Open step fails, so the backup is in place before
        // the new file is written, and making it does not take the main file away.
        EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));  // no temporary left

        PreferenceStore reread(file);
        EXPECT_EQ(reread.Load(), PreferenceStore::LoadResult::Loaded);
        // After the rename the new bytes are in place, only their durability is unconfirmed.
        EXPECT_EQ(reread.GetInt("v"), step == SafeFileStep::DirSync ? 2 : 1);
        // A failed save does not clear the dirty state, even after DirSync where the new bytes are
        // already in place, so the next save writes again.
        EXPECT_TRUE(store.IsDirty());
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("v"), 2);
    }
}

TEST_F(StorageTest, DamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    const std::string file = Path("prefs.json");
    // Leaves the same two generations for every kind of damage, whatever the previous round left
    // behind. Loading comes first because the file may already exist.
    auto saveGenerations = [&] {
        PreferenceStore store(file);
        store.Load();
        store.DeleteAll();
        store.SetInt("generation", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("generation", 2);
        ASSERT_TRUE(store.Save());  // the backup now holds generation 1
    };
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    const std::vector<Damage> damages = {
        {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"one byte changed",
         [](std::string b) {
             // Flipping one bit keeps the length unchanged, so the length in the header cannot
             // reveal this damage; the checksum has to.
             b[b.size() - 5] ^= 0x20;
             return b;
         }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"plain JSON", [](const std::string&) { return std::string("{\"int\":{\"generation\":9}}"); }},
        {"extended", [](const std::string& b) { return b + "x"; }},
    };
    int n = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        saveGenerations();
        std::string damaged = damage.apply(ReadAll(file));
        WriteRaw(file, damaged);
        log_.clear();

        PreferenceStore store(file);
        EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::RecoveredFromBackup);
        EXPECT_EQ(store.GetInt("generation"), 1);
        // Each damaged file keeps its own name: earlier evidence is never replaced.
        ++n;
        // The number goes up by one per round, from prefs.json.damaged-1 to prefs.json.damaged-5,
        // because the copies of earlier rounds are still in the folder.
        const std::string aside = Str(file, ".damaged-", n);
        EXPECT_EQ(ReadAll(aside), damaged);
        EXPECT_NE(log_.find(aside), std::string::npos) << log_;
        // The recovered values are written back as the main file at once.
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("generation"), 1);
    }
    for (int k = 1; k <= n; ++k) EXPECT_TRUE(fs::exists(Str(file, ".damaged-", k)));
}

TEST_F(StorageTest, DamagedFileAndBackupGiveEmptyDefaultsAndBothAreKept) {
    const std::string file = Path("prefs.json");
    // The header announces 5 bytes, but only the 3 bytes of the body follow it.
    WriteRaw(file, "thundrove-prefs 1 5 00000000\n{}\n");
    WriteRaw(file + ".bak", "garbage");
    PreferenceStore store(file);
    EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::RecoveredEmpty);
    EXPECT_FALSE(store.HasKey("generation"));
    // No new prefs.json appears: with nothing to recover, the load only renames the two damaged
    // files and leaves the store empty.
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json.bak.damaged-1", "prefs.json.damaged-1"}));
}

TEST_F(StorageTest, RealWriteFailureLeavesTheOldFile) {
    // A name so long that the temporary name beside it cannot exist.
    const std::string longFile = Path(std::string(250, 'p'));
    WriteRaw(longFile, "old");
    EXPECT_FALSE(SafeFile::Write(longFile, "new"));
    EXPECT_EQ(ReadAll(longFile), "old");
    EXPECT_NE(log_.find("File name too long"), std::string::npos) << log_;
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(StorageTest, WriteInReadOnlyFolderFailsAndLeavesTheOldFile) {
    const std::string file = Path("prefs.json");
    ASSERT_TRUE(SafeFile::Write(file, "old"));
    chmod(dir_.c_str(), 0555);
    // A privileged user can write despite the mode bits, in which case the expected failure would
    // not happen and the test is skipped.
    if (access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions do not apply to this user";
    log_.clear();
    EXPECT_FALSE(SafeFile::Write(file, "new"));
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_NE(log_.find(file), std::string::npos);
    EXPECT_NE(log_.find("Permission denied"), std::string::npos) << log_;
}

// Two generations saved: the file holds generation 2, its backup generation 1.
void SaveTwoGenerations(const std::string& file) {
    PreferenceStore store(file);
    store.Load();
    store.DeleteAll();
    store.SetInt("generation", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("generation", 2);
    ASSERT_TRUE(store.Save());
}

TEST_F(StorageTest, MissingFileWithABackupUsesTheBackupAndWritesItBackAtOnce) {
    const std::string file = Path("prefs.json");
    SaveTwoGenerations(file);
    fs::remove(file);
    PreferenceStore store(file);
    // A missing file counts as Fresh only when there is no backup either. Here the backup holds
    // generation 1, so that is what comes back, and generation 2 is gone with the deleted file.
    EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::RecoveredFromBackup);
    EXPECT_EQ(store.GetInt("generation"), 1);
    EXPECT_NE(log_.find(file + " is missing"), std::string::npos) << log_;
    // Back on disk before anything else runs: a kill now loses nothing.
    EXPECT_FALSE(store.IsDirty());
    PreferenceStore reread(file);
    EXPECT_EQ(reread.Load(), PreferenceStore::LoadResult::Loaded);
    EXPECT_EQ(reread.GetInt("generation"), 1);
}

// A read error says nothing about the contents, so it is kept apart from damage: nothing is
// renamed, the backup is not used instead, and the store refuses to save. Writing after such a
// load would replace values that may be intact on disk with a store that never saw them.
TEST_F(StorageTest, UnreadableFileIsAnErrorThatLeavesBothFilesAlone) {
    const std::string file = Path("prefs.json");
    struct Case {
        const char* name;
        bool removeMain;
        std::string unreadable;
    };
    const Case cases[] = {
        {"the file", false, file},
        {"the backup of a missing file", true, file + ".bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : Files()) fs::remove(Path(name));
        SaveTwoGenerations(file);
        if (c.removeMain) fs::remove(file);
        // When the main file was removed, its bytes read as empty both before and after; the
        // comparison of the file lists is what shows that it was not created.
        const std::string mainBytes = ReadAll(file), backupBytes = ReadAll(file + ".bak");
        const auto before = Files();
        SafeFile::failureHook = [&](SafeFileStep step, const std::string& path) {
            return step == SafeFileStep::Read && path == c.unreadable ? EACCES : 0;
        };
        log_.clear();
        PreferenceStore store(file);
        EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::Unreadable);
        EXPECT_NE(log_.find(c.unreadable), std::string::npos) << log_;
        EXPECT_NE(log_.find("Permission denied"), std::string::npos) << log_;
        EXPECT_EQ(log_.find("damaged"), std::string::npos) << log_;
        // The change makes the store dirty, so the saves below are refused because of the failed
        // load and not for lack of something to write.
        store.SetInt("generation", 3);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.SaveIfDue(100));
        SafeFile::failureHook = nullptr;
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(ReadAll(file), mainBytes);
        EXPECT_EQ(ReadAll(file + ".bak"), backupBytes);
    }
}

TEST_F(StorageTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    const std::string file = Path("prefs.json");
    SaveTwoGenerations(file);
    WriteRaw(file + ".tmp-4242-0", "half a save");
    WriteRaw(file + ".bak.tmp-4242-1", "half a backup");
    // Names that look similar but must stay: a temporary of another file, and a folder whose name
    // carries the prefix. Only the two regular files belonging to prefs.json and its backup go,
    // which gives the logged count of 2.
    WriteRaw(Path("other.json.tmp-4242-0"), "not ours");
    fs::create_directory(file + ".tmp-folder");
    PreferenceStore store(file);
    EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::Loaded);
    EXPECT_EQ(store.GetInt("generation"), 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"other.json.tmp-4242-0", "prefs.json", "prefs.json.bak",
                                                 "prefs.json.tmp-folder"}));
    EXPECT_NE(log_.find("removed 2 temporary"), std::string::npos) << log_;
}

TEST_F(StorageTest, KeysAndTextsThatAreNotUtf8AreRefusedWhenSet) {
    const std::string file = Path("prefs.json");
    PreferenceStore store(file);
    store.Load();
    store.SetInt("coins", 5);
    // Saving first clears the dirty state, so the later check shows that a refused set does not
    // count as a change.
    ASSERT_TRUE(store.Save());
    // Both would read "a\uFFFD" in the file: one key, and the file would no longer load.
    store.SetInt("a\xFF", 1);
    store.SetInt("a\xFE", 2);
    // The byte C3 announces a two-byte character, but the text ends there. With AB after it, as
    // further down, it is a valid "ë".
    store.SetString("name", "Zo\xC3");
    store.SetFloat("\xC0\x80", 1.0f);  // an overlong NUL
    EXPECT_FALSE(store.IsDirty());
    EXPECT_FALSE(store.HasKey("a\xFF"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_NE(log_.find("is not valid UTF-8; not set"), std::string::npos) << log_;
    EXPECT_NE(log_.find("the text for \"name\""), std::string::npos) << log_;
    store.SetString("name", "Zo\xC3\xAB");
    ASSERT_TRUE(store.Save());
    PreferenceStore reread(file);
    EXPECT_EQ(reread.Load(), PreferenceStore::LoadResult::Loaded);
    EXPECT_EQ(reread.GetInt("coins"), 5);
    EXPECT_EQ(reread.GetString("name"), "Zo\xC3\xAB");
}

TEST_F(StorageTest, ThePreferenceFileSizeIsCapped) {
    const std::string file = Path("prefs.json");
    PreferenceStore store(file);
    store.Load();
    // The text alone is as long as the whole file may be, so with its key and the header it cannot
    // fit. The set is refused at once instead of letting a later save fail.
    store.SetString("huge", std::string(PreferenceStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_NE(log_.find("\"huge\" not set"), std::string::npos) << log_;
    // Texts that grow in the file (control characters are written \u00XX) count at their size there.
    const std::string chunk(20000, '\x01');
    int stored = 0;
    for (int i = 0; i < 100; ++i) {
        store.SetString(Str("k", i), chunk);
        if (store.HasKey(Str("k", i))) ++stored;
    }
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, 100);
    ASSERT_TRUE(store.Save());
    EXPECT_LE(fs::file_size(file), PreferenceStore::kMaxFileBytes);
    EXPECT_EQ(PreferenceStore::Open(file)->GetString("k0"), chunk);
    // Shrinking a value is always allowed.
    store.SetString("k0", "");
    // The default "x" differs from the stored value, so an empty result proves that the key is
    // still there.
    EXPECT_EQ(store.GetString("k0", "x"), "");

    // A longer file is not read into memory: it is damaged and set aside.
    WriteRaw(file, std::string(PreferenceStore::kMaxFileBytes + 1, ' '));
    fs::remove(file + ".bak");
    log_.clear();
    PreferenceStore reread(file);
    EXPECT_EQ(reread.Load(), PreferenceStore::LoadResult::RecoveredEmpty);
    EXPECT_NE(log_.find("longer than"), std::string::npos) << log_;
    EXPECT_TRUE(fs::exists(file + ".damaged-1"));
}

TEST_F(StorageTest, FilesWrittenBeforeKeepLoadingAndTheChecksumIsCrc32) {
    const std::string body =
        "{\n\t\"float\": {\n\t\t\"volume\": 0.5\n\t},\n\t\"int\": {\n\t\t\"coins\": 12\n\t},\n\t\"string\": "
        "{\n\t\t\"player1\": \"Zo\xC3\xAB\"\n\t}\n}\n";
    // The header gives the length of the body in bytes, 100 here with "ë" counting as two, and
    // then its checksum in hexadecimal. Changing the layout, the indentation or the order of the
    // sections changes these bytes and breaks this comparison.
    const std::string bytes = "thundrove-prefs 1 100 562db119\n" + body;
    PreferenceStore store;
    store.SetFloat("volume", 0.5f);
    store.SetInt("coins", 12);
    store.SetString("player1", "Zo\xC3\xAB");
    EXPECT_EQ(store.Encode(), bytes);
    WriteRaw(Path("prefs.json"), bytes);
    PreferenceStore reread(Path("prefs.json"));
    EXPECT_EQ(reread.Load(), PreferenceStore::LoadResult::Loaded);
    EXPECT_EQ(reread.GetInt("coins"), 12);
    EXPECT_EQ(reread.GetString("player1"), "Zo\xC3\xAB");
}

TEST_F(StorageTest, TheBackupIsTheReplacedFileNotASecondWrite) {
    const std::string file = Path("prefs.json");
    PreferenceStore store(file);
    store.Load();
    store.SetInt("generation", 1);
    ASSERT_TRUE(store.Save());
    // The word struct is required because a function with the same name hides the type.
    struct stat first {};
    ASSERT_EQ(stat(file.c_str(), &first), 0);
    int writes = 0, syncs = 0;
    SafeFile::failureHook = [&](SafeFileStep step, const std::string&) {
        writes += step == SafeFileStep::Open;
        syncs += step == SafeFileStep::Sync || step == SafeFileStep::DirSync;
        return 0;
    };
    store.SetInt("generation", 2);
    ASSERT_TRUE(store.Save());
    SafeFile::failureHook = nullptr;
    EXPECT_EQ(writes, 1);
    // One sync for the new file and one for its folder. A backup written as a copy would need an
    // additional open and more syncs.
    EXPECT_EQ(syncs, 2);
    struct stat backup {};
    ASSERT_EQ(stat((file + ".bak").c_str(), &backup), 0);
    // An equal inode number means that the backup is the very file saved first, now under another
    // name.
    EXPECT_EQ(backup.st_ino, first.st_ino);
    EXPECT_EQ(PreferenceStore::Open(file + ".bak")->GetInt("generation"), 1);
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("generation"), 2);
}

TEST_F(StorageTest, AKillAtAnyMomentLeavesTheOldOrTheNewValuesNeverAMix) {
    const std::string file = Path("prefs.json");
    constexpr int kKeys = 20;
    unsigned seed = 7;
    for (int trial = 0; trial < 30; ++trial) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves in an endless loop and leaves it only by being killed, so it never runs
        // the checks or the teardown meant for the parent.
        if (child == 0) {
            Log::SetConsole(false);
            PreferenceStore store(file);
            store.Load();
            for (int generation = store.GetInt("k0") + 1;; ++generation) {
                // All 20 keys get the same number in each generation, so a file mixing two saves
                // would show up as keys that differ.
                for (int k = 0; k < kKeys; ++k) store.SetInt(Str("k", k), generation);
                store.Save();
            }
        }
        // Waits between 1 and 16 ms, so the kill lands at varying points of the child's loading
        // and saving. The fixed seed repeats the same delays on each run.
        usleep(1000 + rand_r(&seed) % 15000);
        kill(child, SIGKILL);
        // Once the child has been reaped it can no longer write, so the parent checks files that
        // stand still.
        waitpid(child, nullptr, 0);
        PreferenceStore store(file);
        auto result = store.Load();
        ASSERT_TRUE(result == PreferenceStore::LoadResult::Loaded ||
                    result == PreferenceStore::LoadResult::RecoveredFromBackup ||
                    result == PreferenceStore::LoadResult::Fresh)
            << static_cast<int>(result) << "\n"
            << log_;
        // If the kill came before the first save, the load is Fresh and every key reads as 0,
        // which passes as well.
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetInt(Str("k", k)), store.GetInt("k0")) << trial;
        for (const auto& name : Files()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

// Frames through a world whose preferences live in a file, counting the writes of that file.
class PreferenceSavingTest : public StorageTest {
protected:
    // The base class comes first because the store's path needs the folder. The store is loaded
    // before the hook is installed, so writes_ counts only what happens during the test.
    void SetUp() override {
        StorageTest::SetUp();
        world_ = std::make_unique<engine::testing::TestWorld>();
        store_ = std::make_shared<PreferenceStore>(Path("prefs.json"));
        store_->Load();
        PlayerPrefs::SetStore(store_);
        SafeFile::failureHook = [this](SafeFileStep step, const std::string& path) {
            if (step == SafeFileStep::Open && path == store_->Path()) ++writes_;
            return 0;
        };
    }
    void TearDown() override {
        SafeFile::failureHook = nullptr;
        // The world goes before the base class deletes the folder that its preferences are saved
        // in.
        world_.reset();
        StorageTest::TearDown();
    }
    // Reads through a newly opened store, so it reports what is in the file and not what store_
    // holds in memory; -1 means that the key is not there.
    int OnDisk(const std::string& key) { return PreferenceStore::Open(store_->Path())->GetInt(key, -1); }

    std::unique_ptr<engine::testing::TestWorld> world_;
    std::shared_ptr<PreferenceStore> store_;
    int writes_ = 0;
};

TEST_F(PreferenceSavingTest, AChangeEveryFrameIsSavedAtMostEveryFewSeconds) {
    const int frames = 600;  // 10 s at 60 frames a second
    for (int i = 1; i <= frames; ++i) {
        PlayerPrefs::SetInt("NumberJumps", i);
        world_->Step(1.0 / 60.0);
    }
    // The additional 1 allows for a save at the start as well as one per full interval. With an
    // interval of 4 s, for example, 10 s would allow 2 + 1 = 3 writes, and the value on disk could
    // be no lower than 600 - 240 - 1 = 359.
    const int most = static_cast<int>(10.0 / PreferenceStore::kSaveInterval) + 1;
    EXPECT_GE(writes_, 1);
    EXPECT_LE(writes_, most);
    // What is on disk is never older than the interval.
    EXPECT_GE(OnDisk("NumberJumps"), frames - static_cast<int>(PreferenceStore::kSaveInterval * 60) - 1);
}

TEST_F(PreferenceSavingTest, PauseFocusLossQuitSceneLoadAndSaveWriteAtOnce) {
    world_->Step();
    PlayerPrefs::SetInt("warm", 1);
    world_->Step();  // the first save of the interval
    struct Case {
        const char* name;
        std::function<void()> event;
    };
    World& world = world_->world();
    world.RegisterScene("Empty", [](World&, const std::string&) { return true; });
    const Case cases[] = {
        {"pause", [&] { world.SendApplicationPause(true); }},
        {"focus loss", [&] { world.SendApplicationFocus(false); }},
        {"quit", [&] { world.SendApplicationQuit(); }},
        {"scene load", [&] { world.LoadSceneNow("Empty"); }},
        {"explicit save", [&] { PlayerPrefs::Save(); }},
    };
    int value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("coins", ++value);
        world_->Step();
        // The save for this interval was used up by "warm", so the step leaves the new value
        // pending. Taking the count after the step means the one additional write must come from
        // the event.
        int before = writes_;
        c.event();
        EXPECT_EQ(writes_, before + 1);
        EXPECT_EQ(OnDisk("coins"), value);
    }
    // Regaining the focus or resuming writes nothing new.
    int before = writes_;
    // A pending change is needed here, because without one there would be nothing to write and the
    // check would pass for any behaviour.
    PlayerPrefs::SetInt("coins", ++value);
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    EXPECT_EQ(writes_, before);
}

TEST_F(StorageTest, DataFolderRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only an absolute first path is used; an empty, relative or unset one falls back to the
    // folder under home.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/thundrove"},
        {"", "/home/ann", "/home/ann/.local/share/thundrove"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/thundrove"},
        {nullptr, "/home/ann", "/home/ann/.local/share/thundrove"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Folders::ResolveDataFolder(c.xdg, c.home), c.expected);
    }
}

TEST_F(StorageTest, OverriddenDataFolderIsCreatedAndClearingTheCacheTouchesNothingElse) {
    const std::string data = Path("data/deeper");
    Folders::SetDataFolder(data);
    EXPECT_EQ(Folders::DataFolder(), data);
    EXPECT_TRUE(fs::is_directory(data));
    const std::string cache = Folders::CacheFolder();
    EXPECT_EQ(cache, data + "/cache");

    fs::create_directories(cache + "/sub/inner");
    WriteRaw(cache + "/a.bin", "a");
    WriteRaw(cache + "/sub/inner/b.bin", "b");
    const std::string outside = Path("outside");
    fs::create_directories(outside);
    WriteRaw(outside + "/keep.txt", "keep");
    // The link tests that clearing removes the link itself and does not follow it, which would
    // delete keep.txt outside the cache.
    fs::create_directory_symlink(outside, cache + "/link");
    WriteRaw(data + "/prefs.json", "mine");

    EXPECT_TRUE(Folders::ClearCache());
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_EQ(ReadAll(outside + "/keep.txt"), "keep");
    EXPECT_EQ(ReadAll(data + "/prefs.json"), "mine");
    // Folders holds the override in static state that outlives this test, while the folder it
    // named is deleted in TearDown.
    Folders::SetDataFolder("");
}

TEST_F(StorageTest, AssetFolderPrecedence) {
    const char* old = std::getenv("TB_ASSET_DIR");
    // The text is copied because the pointer from getenv may stop being valid once the environment
    // is changed.
    std::string saved = old ? old : "";
    unsetenv("TB_ASSET_DIR");
    // Without quotes this is a name known when the test is compiled, not the environment variable.
    // It applies last: the variable overrides it, and SetAssetFolder overrides both.
    EXPECT_EQ(Folders::AssetFolder(), TB_ASSET_DIR);
    setenv("TB_ASSET_DIR", "/env/assets", 1);
    EXPECT_EQ(Folders::AssetFolder(), "/env/assets");
    Folders::SetAssetFolder("/set/assets");
    EXPECT_EQ(Folders::AssetFolder(), "/set/assets");
    Folders::SetAssetFolder("");
    // An unset variable and an empty one are different states, so the variable is removed again if
    // it did not exist before.
    if (old)
        setenv("TB_ASSET_DIR", saved.c_str(), 1);
    else
        unsetenv("TB_ASSET_DIR");
}

}  // namespace
