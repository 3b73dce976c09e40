/*
 * Checks how a player's record leaves for the cloud database: which path it is put at and what the
 * body holds. The first test sends a real PUT to a local HTTP server and is built only where that
 * fixture exists; the second checks the path builders alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/settings.h"
#include "engine/device/device.h"
#include "engine/net/json_record.h"
#include "engine/storage/player_prefs.h"
#include "progression/db_class_manager.h"
#include "tests/support/http_fixture.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

#ifdef TB_HAVE_HTTP_FIXTURE

// What reaches the cloud database: the record's JSON at its path, the name as one segment.
TEST(CloudRecordTest, AUserRecordIsPutAtItsEncodedPath) {
    engine::testing::HttpFixture server;
    // Each slash in the name becomes %2F. Left as they are, the ".." would be a path segment of
    // its own.
    server.Script("PUT", "/Users/UserInfo:%20Ann%2F..%2Fx%3F%23y%20z.json",
                  engine::testing::FixtureReply::Answer(200, "{}"));
    // Settings outlive the test, so the old root is kept and put back before the first ASSERT,
    // which could end the test early.
    const Json savedRoot = Settings::Get().Raw().value("cloudDatabaseRoot", Json());
    Settings::Get().Set("cloudDatabaseRoot", server.Url("/"));

    engine::testing::TestWorld tw;
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("allowDataCollection", 1);
    Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* db = tw.Make("GameControll")->AddComponent<DBClassManager>();
    db->userClassObject().userName = "Ann/../x?#y z";
    db->userClassObject().maxLevel = 4;
    db->PutUserRecord();
    db->userClassObject().maxLevel = 9;  // the body is the record as it was at the call

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The transfer runs in real time beside the world, so the loop steps and sleeps by turns. The
    // deadline keeps a lost request from hanging the test.
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Settings::Get().Set("cloudDatabaseRoot", savedRoot);
    Device::SetReachabilityOverride(std::nullopt);
    PlayerPrefs::SetStore(nullptr);
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.path, "/Users/UserInfo:%20Ann%2F..%2Fx%3F%23y%20z.json");
    UserClass sent;
    ASSERT_TRUE(RecordFromJson(request.body, sent));
    EXPECT_EQ(sent.userName, "Ann/../x?#y z");
    EXPECT_EQ(sent.maxLevel, 4);
}

#endif

TEST(CloudRecordTest, LevelRecordPath) {
    // The space after "level:" is encoded too, while the slash between level and name stays a
    // separator.
    EXPECT_EQ(DBClassManager::LevelRecordPath(12, "Bo Peep"), "/level:%2012/Bo%20Peep.json");
    EXPECT_EQ(DBClassManager::UserRecordPath("Zoe99"), "/Users/UserInfo:%20Zoe99.json");
}

}  // namespace
