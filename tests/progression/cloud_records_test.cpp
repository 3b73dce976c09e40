// The cloud records against the real cloud server on loopback: paths, byte-exact bodies, absent
// records, refusals, the credential, and a server that is down, slow, hangs up or answers garbage.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "engine/app/settings.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"
#include "tests/apps/cloud_server/temp_dir.h"
#include "tests/progression/cloud_wait.h"
#include "tests/support/net_cloud_server.h"

#ifdef TB_CLOUD_SERVER_BIN

using namespace engine;
using engine::testing::CloudServerProcess;
using progression_test::WaitFor;

namespace {

// Compared as text with the request body, so member order and the lack of spaces matter as much as
// the values.
constexpr const char* kStartLevel =
    R"({"levelNumber":1,"userName":"defaultUser","levelScore":0,"levelGems":0})";
constexpr const char* kStartUser =
    R"({"userName":"defaultUser","maxLevel":1,"globalScore":0,"farmAnimals":0,"wildAnimals":0,"exoticAnimals":0,"exclusiveAnimals":0})";

// Runs the manager against a separate server process with its own temporary store. Tests start a
// request, let WaitFor drive the world until an outcome shows, then check the server's journal of
// requests or its dump of stored records.
class CloudRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are shared by the whole process, so the current ones are copied before the
        // server's address replaces the configured root.
        saved = Settings::Get().Raw();
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt("allowDataCollection", 1);
        // The server is on this machine; the device's own interfaces play no part.
        Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        // A failed start ends SetUp here and the test body is skipped, so no test runs with db
        // still null. TearDown runs even then.
        ASSERT_TRUE(server.Start({.store = dir.File("cloud.db")})) << server.lastError();
        Settings::Get().Set("cloudDatabaseRoot", server.Root());
        db = tw.Make("GameControll")->AddComponent<DBClassManager>();
    }
    void TearDown() override {
        // Writing the saved pairs back cannot remove a key that a test added, so the token is
        // blanked separately.
        for (auto& [key, value] : saved.items()) Settings::Get().Set(key, value);
        Settings::Get().Set("cloudToken", "");
        DBClassManager::SetSignInCredential("");
        Device::SetReachabilityOverride(std::nullopt);
        PlayerPrefs::SetStore(nullptr);
    }
    // The number is the journal's total, not the requests since the last wait. A journalled
    // request may still have its reply under way, which is why some tests step a few more frames
    // afterwards.
    bool WaitForRequests(size_t n) {
        return WaitFor(tw, [&] { return server.Journal().size() >= n; });
    }
    // Each record carries its own user name, and each is stored under a path holding that name, so
    // both have to change together.
    void Name(const std::string& name) {
        db->userClassObject().userName = name;
        db->levelClassObject().userName = name;
    }

    Json saved;
    // Declared before the server so that it is destroyed after it: the folder outlives the process
    // object whose store lies inside.
    cloud_test::TempDir dir;
    CloudServerProcess server{TB_CLOUD_SERVER_BIN};
    engine::testing::TestWorld tw;
    DBClassManager* db = nullptr;
};

}  // namespace

TEST_F(CloudRecordsTest, TheStartUpRecordsGoUpAndComeBackByteForByte) {
    db->PutLevelRecord();
    // Waiting between the two uploads fixes their order in the journal, which the indexes below
    // rely on.
    ASSERT_TRUE(WaitForRequests(1));
    db->PutUserRecord();
    ASSERT_TRUE(WaitForRequests(2));
    auto journal = server.Journal();
    EXPECT_EQ(journal[0]["method"], "PUT");
    EXPECT_EQ(journal[0]["target"], "/level:%201/defaultUser.json");
    EXPECT_EQ(journal[0]["body"], kStartLevel);
    EXPECT_EQ(journal[1]["target"], "/Users/UserInfo:%20defaultUser.json");
    EXPECT_EQ(journal[1]["body"], kStartUser);

    std::optional<UserClass> user;
    std::optional<LevelClass> level;
    // Replies arrive while WaitFor steps the world, and the continuations write to these locals by
    // reference, so the wait must finish before the test returns.
    db->GetUserRecord().Then([&](const UserClass& r) { user = r; });
    db->GetLevelRecord(1).Then([&](const LevelClass& r) { level = r; });
    ASSERT_TRUE(WaitFor(tw, [&] { return user && level; }));
    std::string text;
    ASSERT_TRUE(RecordToJson(*user, text));
    // Turning the fetched record back into text compares every field at once with what was
    // uploaded.
    EXPECT_EQ(text, kStartUser);
    ASSERT_TRUE(RecordToJson(*level, text));
    EXPECT_EQ(text, kStartLevel);
}

TEST_F(CloudRecordsTest, NamesAreOneSegmentWhateverTheyHold) {
    struct Case {
        const char* name;
        const char* userTarget;
        const char* levelTarget;
        const char* levelKey;
    };
    // A slash in a name has to go out as %2F, or "a/b" would become two path segments. The stored
    // key shows spaces and UTF-8 letters decoded again (%C3%AB is ë) but keeps %2F, so the name
    // remains a single segment there as well.
    const Case cases[] = {
        {"Ann Lee", "/Users/UserInfo:%20Ann%20Lee.json", "/level:%204/Ann%20Lee.json", "level: 4/Ann Lee"},
        {"a/b", "/Users/UserInfo:%20a%2Fb.json", "/level:%204/a%2Fb.json", "level: 4/a%2Fb"},
        {"Zoë", "/Users/UserInfo:%20Zo%C3%AB.json", "/level:%204/Zo%C3%AB.json", "level: 4/Zoë"},
    };
    for (const auto& c : cases) {
        // Empties the server between names, so the count of two records and the first two journal
        // entries belong to this case alone.
        ASSERT_TRUE(server.Reset());
        Name(c.name);
        db->levelClassObject().levelNumber = 4;
        db->levelClassObject().levelScore = 77;
        db->userClassObject().maxLevel = 5;
        db->PutUserRecord();
        db->PutLevelRecord();
        ASSERT_TRUE(WaitFor(tw, [&] { return server.Dump().size() == 2; })) << c.name;
        auto journal = server.Journal();
        // Both uploads were started without a wait between them, so their arrival order is open
        // and the targets are compared as a set.
        std::set<std::string> targets = {journal[0]["target"], journal[1]["target"]};
        EXPECT_EQ(targets, (std::set<std::string>{c.userTarget, c.levelTarget})) << c.name;
        EXPECT_TRUE(server.Dump().contains(c.levelKey)) << c.name;

        std::optional<LevelClass> level;
        std::optional<UserClass> user;
        db->GetLevelRecord(4).Then([&](const LevelClass& r) { level = r; });
        db->GetUserRecord().Then([&](const UserClass& r) { user = r; });
        ASSERT_TRUE(WaitFor(tw, [&] { return level && user; })) << c.name;
        // Escaping belongs to the path only; the name inside the record comes back exactly as it
        // was set.
        EXPECT_EQ(level->userName, c.name);
        EXPECT_EQ(level->levelScore, 77);
        EXPECT_EQ(user->userName, c.name);
        EXPECT_EQ(user->maxLevel, 5);
    }
}

TEST_F(CloudRecordsTest, AnAbsentRecordIsReportedAbsent) {
    std::optional<RestError> error;
    bool succeeded = false;
    // Both outcomes are captured so that an unexpected success ends the wait at once and fails on
    // the missing error.
    db->GetLevelRecord(9).Then([&](const LevelClass&) { succeeded = true; }).Catch([&](const RestError& e) {
        error = e;
    });
    ASSERT_TRUE(WaitFor(tw, [&] { return error || succeeded; }));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->absent());
}

TEST_F(CloudRecordsTest, NothingGoesOutWithoutConsentOrWithoutAName) {
    struct Case {
        bool consent;
        const char* name;
    };
    // Each case lacks one requirement: the first has a name but no consent, the second consent but
    // no name.
    for (const Case c : {Case{false, "Ann"}, Case{true, ""}}) {
        PlayerPrefs::SetInt("allowDataCollection", c.consent ? 1 : 0);
        Name(c.name);
        db->PutUserRecord();
        db->PutLevelRecord();
        std::optional<RestError> userError, levelError;
        db->GetUserRecord().Catch([&](const RestError& e) { userError = e; });
        db->GetLevelRecord(3).Catch([&](const RestError& e) { levelError = e; });
        EXPECT_FALSE(userError) << "a failure is reported later, never inside the call";
        ASSERT_TRUE(WaitFor(tw, [&] { return userError && levelError; }));
        // A read that was held back is an invalid request, not an absent record, so a caller can
        // tell it apart from a player who has nothing stored yet.
        EXPECT_EQ(userError->kind, RestErrorKind::InvalidRequest);
        EXPECT_FALSE(userError->absent());
        // The uploads have no continuation to wait for, so extra frames give a stray one time to
        // reach the server before the journal is counted.
        tw.StepFrames(5);
        EXPECT_EQ(server.Journal().size(), 0u) << "consent " << c.consent << " name '" << c.name << "'";
    }
}

TEST_F(CloudRecordsTest, TheCredentialOpensOnlyThePlayersOwnRecordsAndIsNeverLogged) {
    const std::string tokens = dir.File("tokens.json");
    // The stream is a temporary, closed at the end of this statement, so the token file is
    // complete before the server starts.
    std::ofstream(tokens) << R"({"tok-zoe-5521": "Zoë"})";
    ASSERT_TRUE(server.Start({.store = dir.File("cloud.db"), .tokens = tokens})) << server.lastError();
    // The root is taken again from the server just started with the token file.
    Settings::Get().Set("cloudDatabaseRoot", server.Root());

    Name("Zoë");
    db->PutUserRecord();  // no credential yet: refused
    ASSERT_TRUE(WaitForRequests(1));
    Settings::Get().Set("cloudToken", "tok-zoe-5521");
    db->PutUserRecord();
    Name("Bob");
    db->PutUserRecord();  // another player's record: refused
    ASSERT_TRUE(WaitForRequests(3));
    // Three requests arrived, but only the middle one had both a credential and a matching name,
    // so a single record may be stored.
    tw.StepFrames(3);
    auto dump = server.Dump();
    EXPECT_EQ(dump.size(), 1u);
    EXPECT_TRUE(dump.contains("Users/UserInfo: Zoë"));

    // A credential from the sign-in takes the setting's place.
    DBClassManager::SetSignInCredential("tok-other");
    // With the name back to Zoë, the token in the setting would let this upload through. The dump
    // staying at one record shows that the sign-in credential was sent instead.
    Name("Zoë");
    db->PutLevelRecord();
    ASSERT_TRUE(WaitForRequests(4));
    tw.StepFrames(3);
    EXPECT_EQ(server.Dump().size(), 1u);
    EXPECT_FALSE(tw.log().Contains("tok-zoe-5521"));
    EXPECT_FALSE(tw.log().Contains("tok-other"));
}

TEST_F(CloudRecordsTest, AFailingServerEndsInTheFailureContinuationOnly) {
    // Well below the 2000 ms delay of the slow case, so that case ends in a timeout rather than a
    // late success.
    Settings::Get().Set("cloudTimeoutMs", 300);
    struct Case {
        const char* what;
        Json fault;  // null: the server is down
        RestErrorKind kind;
    };
    // The stopped server has to come last, since nothing in the loop starts it again.
    const Case cases[] = {
        {"status", {{"kind", "status"}, {"status", 500}}, RestErrorKind::Status},
        {"slow", {{"kind", "delay"}, {"delayMs", 2000}}, RestErrorKind::Timeout},
        {"close", {{"kind", "close"}, {"count", 2}}, RestErrorKind::Closed},
        {"garbage", {{"kind", "garbage"}}, RestErrorKind::Malformed},
        {"wrong type", {{"kind", "wrongtype"}}, RestErrorKind::WrongType},
        {"down", nullptr, RestErrorKind::Refused},
    };
    Name("Ann");
    // Stores a valid level 1 record first, so each failure below comes from the fault and not from
    // a missing record.
    db->PutLevelRecord();
    ASSERT_TRUE(WaitForRequests(1));
    for (const auto& c : cases) {
        if (c.fault.is_null())
            server.Stop();
        else
            ASSERT_TRUE(server.Fault(c.fault));
        int successes = 0, failures = 0;
        RestError error;
        db->GetLevelRecord(1).Then([&](const LevelClass&) { ++successes; }).Catch([&](const RestError& e) {
            ++failures, error = e;
        });
        ASSERT_TRUE(WaitFor(tw, [&] { return successes + failures > 0; })) << c.what;
        // Further frames would reveal a second continuation firing after the first; exactly one
        // failure is allowed.
        tw.StepFrames(3);
        EXPECT_EQ(successes, 0) << c.what;
        EXPECT_EQ(failures, 1) << c.what;
        EXPECT_EQ(error.kind, c.kind) << c.what << ": " << error.message;
        // A fault is lifted before the next case so that the two don't mix. A stopped server can't
        // be asked to do so.
        if (!c.fault.is_null()) {
            ASSERT_TRUE(server.ClearFaults());
        }
    }
}

#endif
