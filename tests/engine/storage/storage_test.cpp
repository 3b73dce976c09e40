#include <gtest/gtest.h>
#include <sys/stat.h>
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

namespace fs = std::filesystem;
using namespace engine;

namespace {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tb-storage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Log::SetConsole(false);
        sink_ = Log::AddSink([this](const LogEntry& e) { log_ += e.message + "\n"; });
    }
    void TearDown() override {
        SafeFile::failureHook = nullptr;
        Log::RemoveSink(sink_);
        Log::SetConsole(true);
        chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    static std::string ReadAll(const std::string& path) {
        std::string bytes;
        SafeFile::Read(path, bytes);
        return bytes;
    }
    static void WriteRaw(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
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
    EXPECT_TRUE(std::signbit(store->GetFloat("negZero")));
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("player0"), "Rhino");
    EXPECT_EQ(store->GetString("name"), "Zoë \"quoted\"\nline 两");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(StorageTest, ReadsAreTypedAndKeysCaseSensitive) {
    PreferenceStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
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
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(StorageTest, SavesOnlyWhenChangedAndWaitsForAChangeAfterAFailure) {
    int writes = 0;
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
        return failing && step == SafeFileStep::Write ? EIO : 0;
    };
    store.SetInt("a", 2);
    int before = writes;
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
        fs::remove(file);
        fs::remove(file + ".bak");
        PreferenceStore store(file);
        store.SetInt("v", 1);
        ASSERT_TRUE(store.Save());

        store.SetInt("v", 2);
        SafeFile::failureHook = [&](SafeFileStep s, const std::string& path) {
            return s == step && path == file ? EIO : 0;
        };
        log_.clear();
        EXPECT_FALSE(store.Save());
        SafeFile::failureHook = nullptr;
        EXPECT_NE(log_.find(file), std::string::npos) << log_;
        EXPECT_NE(log_.find("Input/output error"), std::string::npos) << log_;
        EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));  // no temporary left

        PreferenceStore reread(file);
        EXPECT_EQ(reread.Load(), PreferenceStore::LoadResult::Loaded);
        // After the rename the new bytes are in place, only their durability is unconfirmed.
        EXPECT_EQ(reread.GetInt("v"), step == SafeFileStep::DirSync ? 2 : 1);
        EXPECT_TRUE(store.IsDirty());
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("v"), 2);
    }
}

TEST_F(StorageTest, DamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    const std::string file = Path("prefs.json");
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
        const std::string aside = Str(file, ".damaged-", n);
        EXPECT_EQ(ReadAll(aside), damaged);
        EXPECT_NE(log_.find(aside), std::string::npos) << log_;
        EXPECT_FALSE(fs::exists(file));
        // The recovered values are written back as the main file at the next save.
        EXPECT_TRUE(store.SaveIfDirty());
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("generation"), 1);
    }
    for (int k = 1; k <= n; ++k) EXPECT_TRUE(fs::exists(Str(file, ".damaged-", k)));
}

TEST_F(StorageTest, DamagedFileAndBackupGiveEmptyDefaultsAndBothAreKept) {
    const std::string file = Path("prefs.json");
    WriteRaw(file, "thundrove-prefs 1 5 00000000\n{}\n");
    WriteRaw(file + ".bak", "garbage");
    PreferenceStore store(file);
    EXPECT_EQ(store.Load(), PreferenceStore::LoadResult::RecoveredEmpty);
    EXPECT_FALSE(store.HasKey("generation"));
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
    if (access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions do not apply to this user";
    log_.clear();
    EXPECT_FALSE(SafeFile::Write(file, "new"));
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_NE(log_.find(file), std::string::npos);
    EXPECT_NE(log_.find("Permission denied"), std::string::npos) << log_;
}

TEST_F(StorageTest, DataFolderRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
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
    fs::create_directory_symlink(outside, cache + "/link");
    WriteRaw(data + "/prefs.json", "mine");

    EXPECT_TRUE(Folders::ClearCache());
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_EQ(ReadAll(outside + "/keep.txt"), "keep");
    EXPECT_EQ(ReadAll(data + "/prefs.json"), "mine");
    Folders::SetDataFolder("");
}

TEST_F(StorageTest, AssetFolderPrecedence) {
    const char* old = std::getenv("TB_ASSET_DIR");
    std::string saved = old ? old : "";
    unsetenv("TB_ASSET_DIR");
    EXPECT_EQ(Folders::AssetFolder(), TB_ASSET_DIR);
    setenv("TB_ASSET_DIR", "/env/assets", 1);
    EXPECT_EQ(Folders::AssetFolder(), "/env/assets");
    Folders::SetAssetFolder("/set/assets");
    EXPECT_EQ(Folders::AssetFolder(), "/set/assets");
    Folders::SetAssetFolder("");
    if (old)
        setenv("TB_ASSET_DIR", saved.c_str(), 1);
    else
        unsetenv("TB_ASSET_DIR");
}

}  // namespace
