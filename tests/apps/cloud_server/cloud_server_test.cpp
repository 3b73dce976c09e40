// The cloud database server as the game meets it: the real executable on a free loopback port.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/apps/cloud_server/temp_dir.h"
#include "tests/support/net_cloud_server.h"

using engine::HttpError;
using engine::HttpMethod;
using engine::HttpResult;
using engine::testing::CloudServerProcess;

namespace {

// Sent and compared as exact text, so even a change of spacing or key order by the server would
// fail a test.
constexpr const char* kLevelBody =
    R"({"levelNumber":1,"userName":"defaultUser","levelScore":0,"levelGems":0})";
constexpr const char* kUserBody =
    R"({"userName":"defaultUser","maxLevel":1,"globalScore":0,"farmAnimals":0,"wildAnimals":0,"exoticAnimals":0,"exclusiveAnimals":0})";

// GoogleTest builds a new fixture for each test, so each has its own directory, store and server
// process and sees no records from another.
class CloudServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done here rather than in a constructor because ASSERT macros need a function that
        // returns void. No tokens file is given, so requests need no Authorization header by
        // default.
        ASSERT_TRUE(server.Start({.store = dir.File("cloud.db")})) << server.lastError();
    }

    HttpResult Put(const std::string& path, const std::string& body,
                   std::vector<std::pair<std::string, std::string>> headers = {}) {
        return server.Send(HttpMethod::Put, path, body, std::move(headers));
    }
    HttpResult Get(const std::string& path, std::vector<std::pair<std::string, std::string>> headers = {}) {
        return server.Send(HttpMethod::Get, path, {}, std::move(headers));
    }

    // Declared before the server so that it is destroyed after it: the process object goes first,
    // then the directory with its database.
    cloud_test::TempDir dir;
    CloudServerProcess server{TB_CLOUD_SERVER_BIN};
};

}  // namespace

TEST_F(CloudServerTest, StoresEachRecordAtItsPathByteForByte) {
    const std::pair<const char*, const char*> records[] = {
        {"/Users/UserInfo:%20defaultUser.json", kUserBody},
        {"/level:%201/defaultUser.json", kLevelBody},
        {"/Users/UserInfo:%20Ann%20Lee.json", R"({"userName":"Ann Lee","maxLevel":4})"},
        {"/level:%203/a%2Fb.json", R"({"levelNumber":3,"userName":"a/b"})"},
        {"/level:%203/Zo%C3%AB.json", R"({"levelNumber":3,"userName":"Zoë"})"},
    };
    for (const auto& [path, body] : records) {
        HttpResult put = Put(path, body);
        ASSERT_TRUE(put.ok) << path << " " << put.status;
        // A successful PUT answers with the body it stored.
        EXPECT_EQ(put.body, body);
    }
    // Read back only after all the writes, so a record that landed on another's key would show.
    for (const auto& [path, body] : records) {
        HttpResult get = Get(path);
        ASSERT_TRUE(get.ok) << path;
        EXPECT_EQ(get.body, body) << path;
    }
    // A PUT replaces what was there; a "/" inside a name never adds a level.
    ASSERT_TRUE(Put("/level:%203/a%2Fb.json", R"({"levelNumber":3,"levelScore":9})").ok);
    EXPECT_EQ(Get("/level:%203/a%2Fb.json").body, R"({"levelNumber":3,"levelScore":9})");
    // The raw slash names a different record, which was never written.
    EXPECT_EQ(Get("/level:%203/a/b.json").body, "null");
    // The escaped colon reaches the record that was written with a raw one.
    EXPECT_EQ(Get("/Users/UserInfo%3A%20Ann%20Lee.json").body, R"({"userName":"Ann Lee","maxLevel":4})");

    auto dump = server.Dump();
    // Still five: the second PUT to a%2Fb replaced its record, and reading absent ones created
    // nothing.
    EXPECT_EQ(dump.size(), 5u);
    EXPECT_TRUE(dump.contains("level: 3/a%2Fb"));
    EXPECT_TRUE(dump.contains("level: 3/Zoë"));
}

// Absence is a success whose body is the JSON text null, not a 404, so a client has to look at the
// body to tell.
TEST_F(CloudServerTest, AnAbsentRecordIsNull) {
    HttpResult get = Get("/Users/UserInfo:%20Nobody.json");
    EXPECT_TRUE(get.ok);
    EXPECT_EQ(get.body, "null");
}

TEST_F(CloudServerTest, RefusesPathsThatWouldReachOtherRecordsAndBadBodies) {
    struct Case {
        HttpMethod method;
        const char* path;
        std::string body;
        int status;
    };
    // Malformed targets and bodies get 400, and a path without ".json" gets 404. The 70000 spaces
    // are not valid JSON either, so their 413 shows that the size limit takes precedence over the
    // syntax check.
    const Case cases[] = {
        {HttpMethod::Put, "/level:%205/.json", "{}", 400},  // the whole level node
        {HttpMethod::Get, "/level:%205/.json", "", 400},
        {HttpMethod::Put, "/Users/UserInfo:%20.json", "{}", 400},  // no user name
        {HttpMethod::Put, "/.json", "{}", 400},
        {HttpMethod::Put, "/level:%205//x.json", "{}", 400},
        {HttpMethod::Put, "/level:%205/x%G1.json", "{}", 400},
        {HttpMethod::Put, "/level:%205/x.json", "{\"levelNumber\":", 400},  // not JSON
        {HttpMethod::Put, "/level:%205/x.json", std::string(70000, ' '), 413},
        {HttpMethod::Get, "/level:%205/x", "", 404},
    };
    for (const auto& c : cases) {
        HttpResult r = server.Send(c.method, c.path, c.body);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
    }
    // None of the refused writes may leave a record behind.
    EXPECT_EQ(server.Dump().size(), 0u);
}

TEST_F(CloudServerTest, TheProbePageAnswers) {
    HttpResult r = Get("/probe");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "ok");
}

TEST_F(CloudServerTest, WithTokensEachTokenReachesOnlyItsPlayersRecords) {
    const std::string tokens = dir.File("tokens.json");
    std::ofstream(tokens) << R"({"tok-ann": "Ann Lee", "tok-bob": "Bob"})";
    // Starts the fixture's server again on the same store, this time with a file that maps each
    // token to one player name.
    ASSERT_TRUE(server.Start({.store = dir.File("cloud.db"), .tokens = tokens})) << server.lastError();
    const std::vector<std::pair<std::string, std::string>> ann = {{"Authorization", "Bearer tok-ann"}};

    // A missing or unknown token gives 401; a known token used on another player's record gives
    // 403, for reads as well as writes.
    EXPECT_EQ(Put("/Users/UserInfo:%20Ann%20Lee.json", "{}").status, 401);
    EXPECT_EQ(Put("/Users/UserInfo:%20Ann%20Lee.json", "{}", {{"Authorization", "Bearer nope"}}).status, 401);
    EXPECT_TRUE(Put("/Users/UserInfo:%20Ann%20Lee.json", "{\"maxLevel\":2}", ann).ok);
    EXPECT_TRUE(Put("/level:%207/Ann%20Lee.json", "{}", ann).ok);
    EXPECT_EQ(Get("/level:%207/Ann%20Lee.json", ann).body, "{}");
    EXPECT_EQ(Put("/Users/UserInfo:%20Bob.json", "{}", ann).status, 403);
    EXPECT_EQ(Get("/level:%207/Bob.json", ann).status, 403);
    // Ann's name is in the path, but the last segment is "x", so the record does not count as
    // hers.
    EXPECT_EQ(Put("/level:%207/Ann%20Lee/x.json", "{}", ann).status, 403);
    EXPECT_EQ(Get("/level:%207/Ann%20Lee.json", {{"Authorization", "Bearer tok-bob"}}).status, 403);
    // The probe page needs no token even when records do.
    EXPECT_TRUE(Get("/probe").ok);
}

// Each fault is armed, then used up by the requests it applies to, after which normal answers
// return. Every step must spend its fault completely, or the next step would meet it.
TEST_F(CloudServerTest, ScriptedFaultsAnswerTheNextRequestsThenStop) {
    // The later steps need a stored record with numbers in it to read back and distort.
    ASSERT_TRUE(Put("/level:%201/Ann.json", R"({"levelNumber":1,"levelScore":5})").ok);

    ASSERT_TRUE(server.Fault({{"kind", "status"}, {"status", 500}, {"count", 2}}));
    EXPECT_EQ(Get("/level:%201/Ann.json").status, 500);
    EXPECT_EQ(Get("/level:%201/Ann.json").status, 500);
    EXPECT_TRUE(Get("/level:%201/Ann.json").ok);

    ASSERT_TRUE(server.Fault({{"kind", "close"}, {"path", "/level:%201/Ann.json"}}));
    // This request neither triggers nor uses up the fault, which is tied to the level path.
    EXPECT_TRUE(Get("/probe").ok);  // another path is not affected
    HttpResult closed = Get("/level:%201/Ann.json");
    EXPECT_FALSE(closed.ok);
    // The connection ended without a response, so there is no HTTP status to report and it stays
    // 0.
    EXPECT_EQ(closed.status, 0);

    ASSERT_TRUE(server.Fault({{"kind", "garbage"}}));
    HttpResult garbage = Get("/level:%201/Ann.json");
    // The status looks like success while the body holds no JSON object, so a client cannot rely
    // on the status alone.
    EXPECT_TRUE(garbage.ok);
    EXPECT_EQ(garbage.body.find('{'), std::string::npos);

    ASSERT_TRUE(server.Fault({{"kind", "wrongtype"}}));
    // Still valid JSON with the same keys, but the numbers have become strings: 5 turns into "5".
    EXPECT_EQ(Get("/level:%201/Ann.json").body, R"({"levelNumber":"1","levelScore":"5"})");

    ASSERT_TRUE(server.Fault({{"kind", "delay"}, {"delayMs", 1500}}));
    // The client gives up after 300 ms, well before the 1500 ms delay ends.
    HttpResult slow = server.Send(HttpMethod::Get, "/level:%201/Ann.json", {}, {}, 300);
    EXPECT_EQ(slow.error, HttpError::Timeout);

    // A failed PUT stores nothing.
    ASSERT_TRUE(server.Fault({{"kind", "status"}, {"status", 503}}));
    EXPECT_EQ(Put("/level:%202/Ann.json", "{}").status, 503);
    // The single 503 is spent by the PUT, so this read gets a genuine answer.
    EXPECT_EQ(Get("/level:%202/Ann.json").body, "null");
}

TEST_F(CloudServerTest, TheJournalListsRequestsInArrivalOrder) {
    Put("/level:%201/Zo%C3%AB.json", "{\"a\":1}");
    Get("/Users/UserInfo%3A%20Zo%C3%AB.json");
    // Refused for its empty name, yet it still has to appear in the journal.
    Put("/level:%201/.json", "{}");
    auto journal = server.Journal();
    ASSERT_EQ(journal.size(), 3u);
    // The index counts from 1, while the array position counts from 0.
    EXPECT_EQ(journal[0]["index"], 1);
    EXPECT_EQ(journal[0]["method"], "PUT");
    // The target is kept as it was sent, escapes included, while the key is the decoded form.
    EXPECT_EQ(journal[0]["target"], "/level:%201/Zo%C3%AB.json");
    EXPECT_EQ(journal[0]["key"], "level: 1/Zoë");
    EXPECT_EQ(journal[0]["body"], "{\"a\":1}");
    EXPECT_EQ(journal[1]["key"], "Users/UserInfo: Zoë");
    EXPECT_EQ(journal[2]["key"], "");  // refused

    // Clears the stored records along with the journal.
    ASSERT_TRUE(server.Reset());
    EXPECT_EQ(server.Journal().size(), 0u);
    EXPECT_EQ(server.Dump().size(), 0u);
}

TEST_F(CloudServerTest, RecordsSurviveACleanStopAndAKill) {
    ASSERT_TRUE(Put("/level:%201/Ann.json", kLevelBody).ok);
    server.Stop();
    ASSERT_TRUE(server.Restart()) << server.lastError();
    EXPECT_EQ(Get("/level:%201/Ann.json").body, kLevelBody);
    ASSERT_TRUE(Put("/Users/UserInfo:%20Ann.json", kUserBody).ok);
    // Unlike Stop, a kill gives the process no chance to finish its work, so the acknowledged PUT
    // must already be recoverable from the store.
    server.Kill();
    ASSERT_TRUE(server.Restart()) << server.lastError();
    EXPECT_EQ(Get("/Users/UserInfo:%20Ann.json").body, kUserBody);
}

// Uses no fixture, since its SetUp would require a server that starts.
TEST(CloudServerStart, ABadStoreOrTokensFileIsReportedAndNothingStarts) {
    cloud_test::TempDir dir;
    std::ofstream(dir.File("notes.txt")) << "this is not a database, just some notes that are long enough";
    // A token mapped to an empty player name makes the whole file unacceptable.
    std::ofstream(dir.File("tokens.json")) << R"({"tok": ""})";
    CloudServerProcess server(TB_CLOUD_SERVER_BIN);
    EXPECT_FALSE(server.Start({.store = dir.File("notes.txt")}));
    // The store path is the usual one in this case and the next, which leaves the tokens file as
    // the reason for the refusal.
    EXPECT_FALSE(server.Start({.store = dir.File("cloud.db"), .tokens = dir.File("tokens.json")}));
    EXPECT_FALSE(server.Start({.store = dir.File("cloud.db"), .tokens = dir.File("missing.json")}));
    // A missing parent directory is an error; it is not created.
    EXPECT_FALSE(server.Start({.store = dir.File("missing-dir/cloud.db")}));
    std::ifstream notes(dir.File("notes.txt"));
    std::string text((std::istreambuf_iterator<char>(notes)), {});
    // The rejected file must keep its contents and not be turned into a new database.
    EXPECT_EQ(text, "this is not a database, just some notes that are long enough");
}
