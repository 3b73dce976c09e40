// The server killed (SIGKILL) and restarted at random moments while 200 uploads go on: every
// write it acknowledged is in its store afterwards, and no stored record is partial.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "tests/apps/cloud_server/temp_dir.h"
#include "tests/support/net_cloud_server.h"

using engine::HttpMethod;
using engine::testing::CloudServerProcess;

// One thread kills and restarts the server while the test's own thread uploads, noting what it
// sent and what was acknowledged. Once the killer has been joined, the store is compared with
// those notes in both directions.
TEST(CloudServerReliability, KeepsEveryAcknowledgedWriteThroughKillsAndRestarts) {
    cloud_test::TempDir dir;
    CloudServerProcess server(TB_CLOUD_SERVER_BIN);
    ASSERT_TRUE(server.Start({.store = dir.File("cloud.db"), .testApi = false})) << server.lastError();
    // Taken once and used for every upload, so the server has to come back at the same address
    // after each restart.
    const std::string root = server.Root();

    std::atomic<bool> done{false};
    std::atomic<int> kills{0};
    std::atomic<bool> restartFailed{false};
    std::thread killer([&] {
        // The fixed seed repeats the same series of pauses in each run, though not how they fall
        // among the uploads.
        std::mt19937 random(17);
        std::uniform_int_distribution<int> pause(2, 40);
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            if (done) break;
            server.Kill();
            ++kills;
            // Integer division leaves the server down for 0 to 10 ms, plus the time the restart
            // takes.
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random) / 4));
            if (!server.Restart()) restartFailed = true, done = true;
        }
    });

    // Upload i writes level record i, and every fifth one rewrites the user record too.
    engine::CurlHttpClient http;
    std::map<std::string, std::set<std::string>> sent;  // key -> every body sent there
    std::map<std::string, std::string> acknowledged;    // key -> the last acknowledged body
    int lastAckedMaxLevel = 0;
    // One limit for all 200 uploads together, not for each of them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0; i < 200 && !restartFailed; ++i) {
        // Multiples of 5 from 0 to 195 give 40 writes to the single user key; the other 160
        // uploads each have their own level key, so 161 records are expected. The rising maxLevel
        // shows which user write a stored body came from.
        const bool user = i % 5 == 0;
        const std::string path =
            user ? "/Users/UserInfo:%20Ann%20Lee.json" : "/level:%20" + std::to_string(i) + "/Ann%20Lee.json";
        const std::string key = user ? "Users/UserInfo: Ann Lee" : "level: " + std::to_string(i) + "/Ann Lee";
        const std::string body =
            user
                ? R"({"userName":"Ann Lee","maxLevel":)" + std::to_string(i) +
                      R"(,"globalScore":0,"farmAnimals":0,"wildAnimals":0,"exoticAnimals":0,"exclusiveAnimals":0})"
                : R"({"levelNumber":)" + std::to_string(i) + R"(,"userName":"Ann Lee","levelScore":)" +
                      std::to_string(i * 7) + R"(,"levelGems":101})";
        // Noted before the first attempt, because a write can reach the store even when its answer
        // is lost.
        sent[key].insert(body);
        // Retried until acknowledged, as a player's next upload would be.
        while (std::chrono::steady_clock::now() < deadline) {
            engine::HttpRequest put;
            put.method = HttpMethod::Put;
            put.url = root + path;
            put.body = body;
            put.timeoutMs = 2000;
            if (http.Send(put).ok) {
                acknowledged[key] = body;
                if (user) lastAckedMaxLevel = i;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        ASSERT_TRUE(acknowledged.count(key)) << "upload " << i << " never acknowledged";
    }
    done = true;
    // The killer also calls into server, so it has to be finished before this thread stops or
    // restarts it.
    killer.join();
    ASSERT_FALSE(restartFailed) << server.lastError();
    // Guards against a run so quick that the uploads were hardly interrupted.
    EXPECT_GT(kills.load(), 3);

    server.Stop();
    // Same store file, now with the test API switched on, which the dump below relies on.
    ASSERT_TRUE(server.Start({.store = dir.File("cloud.db"), .testApi = true})) << server.lastError();
    const nlohmann::json dump = server.Dump();
    ASSERT_TRUE(dump.is_object());
    // Equal sizes, together with the lookup of each acknowledged key below, mean the store holds
    // exactly those keys.
    EXPECT_EQ(dump.size(), acknowledged.size());
    for (const auto& [key, body] : acknowledged) {
        ASSERT_TRUE(dump.contains(key)) << key;
        const std::string stored = dump[key];
        if (key.rfind("Users/", 0) == 0) {
            // A later write may have landed without its answer: never an older one.
            EXPECT_TRUE(sent[key].count(stored)) << stored;
            EXPECT_GE(nlohmann::json::parse(stored)["maxLevel"].get<int>(), lastAckedMaxLevel);
        } else {
            // A level key only ever gets one body, so the stored text must match it exactly.
            EXPECT_EQ(stored, body) << key;
        }
    }
    for (const auto& [key, stored] : dump.items()) {
        EXPECT_TRUE(sent.count(key)) << key;
        // accept reports malformed text by returning false instead of throwing, so a cut-off body
        // fails here with its key.
        EXPECT_TRUE(nlohmann::json::accept(stored.get<std::string>())) << key;
    }
}
