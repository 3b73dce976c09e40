/*
 * Checks how ParseRecordTarget turns a request target into a record key or a refusal, and which
 * player name a parsed key belongs to. Raw slashes separate segments, while an escaped slash or
 * percent sign stays escaped in the key, so a name containing "/" cannot pass for a deeper path.
 */
#include "apps/cloud_server/cloud_keys.h"

#include <gtest/gtest.h>

using cloud::ParseRecordTarget;

struct KeyCase {
    const char* target;
    const char* key;  // nullptr: refused
};

TEST(CloudKeys, RawSlashesSplitBeforeEscapesAreDecoded) {
    const KeyCase cases[] = {
        {"/Users/UserInfo:%20Ann.json", "Users/UserInfo: Ann"},
        {"/Users/UserInfo%3A%20Ann.json", "Users/UserInfo: Ann"},  // ":" raw or escaped
        {"/Users/UserInfo:%20Ann%20Lee.json", "Users/UserInfo: Ann Lee"},
        {"/level:%205/a%2Fb.json", "level: 5/a%2Fb"},  // an escaped slash stays in its segment
        {"/level:%205/a/b.json", "level: 5/a/b"},      // a raw one adds a level
        {"/level:%205/Zo%C3%AB.json", "level: 5/Zoë"},
        {"/level:%205/100%25.json", "level: 5/100%25"},
        {"/level:%205/Ann.json?print=pretty", "level: 5/Ann"},
        {"/level:%205/.json", nullptr},  // would address every player's level 5
        {"/.json", nullptr},
        {"/Users/UserInfo:%20.json", nullptr},  // a user record without a name
        {"/level:%205//Ann.json", nullptr},
        {"/level:%205/Ann", nullptr},
        {"level:%205/Ann.json", nullptr},
        {"/level:%205/A%2.json", nullptr},
        {"/level:%205/A%zz.json", nullptr},
        {"/level:%205/A%00.json", nullptr},
    };
    for (const auto& c : cases) {
        auto result = ParseRecordTarget(c.target);
        if (c.key) {
            // Must be fatal, since the next line dereferences the key.
            ASSERT_TRUE(result.key) << c.target << ": " << result.error;
            EXPECT_EQ(result.key->key, c.key) << c.target;
        } else {
            // A refusal has to come with a reason as well as without a key.
            EXPECT_FALSE(result.key) << c.target;
            EXPECT_FALSE(result.error.empty()) << c.target;
        }
    }
}

TEST(CloudKeys, RecordsBelongToTheNameInTheirLastSegment) {
    auto user = ParseRecordTarget("/Users/UserInfo:%20Ann%2FB.json").key;
    auto level = ParseRecordTarget("/level:%2012/Ann%2FB.json").key;
    auto other = ParseRecordTarget("/level:%2012/Bob.json").key;
    auto deeper = ParseRecordTarget("/level:%2012/Ann/B.json").key;
    auto odd = ParseRecordTarget("/levels/Ann%2FB.json").key;
    // All five targets parse; ownership is a separate question from validity.
    ASSERT_TRUE(user && level && other && deeper && odd);
    // BelongsTo takes the plain name, here "Ann/B", although the key holds "Ann%2FB".
    EXPECT_TRUE(user->BelongsTo("Ann/B"));
    EXPECT_TRUE(level->BelongsTo("Ann/B"));
    EXPECT_FALSE(other->BelongsTo("Ann/B"));
    // The raw slash makes "B" the last segment, one level too deep.
    EXPECT_FALSE(deeper->BelongsTo("Ann/B"));
    // "levels" is neither the user node nor a "level: N" node, so the matching last segment is not
    // enough.
    EXPECT_FALSE(odd->BelongsTo("Ann/B"));
    EXPECT_FALSE(user->BelongsTo(""));
}
