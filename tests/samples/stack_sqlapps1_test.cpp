/*
 * Checks lookups and availability updates on the WindowStack table, which are served from a
 * working copy in the data folder made from the asset file. The fixture points both folders at a
 * temporary tree and writes the asset table with plain SQLite calls, so the expected values can be
 * read off the rows inserted here. Flags are read back over a separate connection, and the error
 * tests damage the asset, the copy or the copying itself between operations.
 */
#include "samples/stack_sqlapps1.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/storage/folders.h"
#include "engine/storage/safe_file.h"
#include "tests/samples/temp_folder.h"

namespace fs = std::filesystem;
using engine::Folders;

namespace {

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied and the handle closed before the assertion, because a failing
    // ASSERT_EQ leaves the function at once.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Adds up the flags of a tag, so two available rows give 2. A tag without rows gives 0, because
// SUM is then NULL and SQLite reads NULL as 0; -1 means that no row could be read.
int Available(const fs::path& file, const std::string& tag) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT SUM(Available) FROM WindowStack WHERE TAG = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, tag.c_str(), -1, SQLITE_TRANSIENT);
    int value = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// A shipped table of our own in a temporary asset folder, and an empty data folder.
class WindowStack : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = samples_test::TempFolder(
            "stackwin_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        fs::create_directories(root_ / "data");
        Folders::SetAssetFolder((root_ / "assets").string());
        Folders::SetDataFolder((root_ / "data").string());
        // Top and Wrapped share priority 7 and hold the largest and smallest 32-bit sub-priority,
        // so adding 1 with wrap-around would find a row. Huge holds 2 to the power 32, which would
        // pass for 0 if cut to 32 bits.
        Exec(asset(),
             "CREATE TABLE WindowStack (TAG TEXT, Available INTEGER, ONCE INTEGER, PRIORIDAD INTEGER,"
             " Subprioridad INTEGER);"
             "INSERT INTO WindowStack VALUES ('Daily', 1, 1, 3, 1), ('Rate', 1, 0, 3, 2),"
             " ('Twice', 1, 4, 5, 1), ('Twice', 1, 9, 6, 1),"
             " ('NullFirst', 1, NULL, NULL, 7), ('NullFirst', 1, 5, 8, 8),"
             " ('NullLater', 1, 2, 2, 9), ('NullLater', 1, NULL, NULL, 10),"
             " ('Top', 1, 0, 7, 2147483647), ('Wrapped', 1, 0, 7, -2147483648),"
             " ('Text', 1, 'often', 'high', 1), ('Huge', 1, 4294967296, 0, 1),"
             " ('It''s; DROP TABLE WindowStack; --', 1, 3, 9, 3);");
    }
    void TearDown() override {
        Folders::SetAssetFolder("");
        Folders::SetDataFolder("");
        fs::remove_all(root_);
    }
    fs::path asset() const { return root_ / "assets" / "stackwin.sqlite"; }
    fs::path copy() const { return root_ / "data" / "stackwin.sqlite"; }

    fs::path root_;
};

TEST_F(WindowStack, ReadsOnceAndPriorityByTag) {
    struct Case {
        const char* tag;
        int once;
        int priority;
    } cases[] = {
        {"Daily", 1, 3},
        {"Rate", 0, 3},
        {"Nobody", 0, 0},
        {"Twice", 9, 6},      // the later row wins
        {"NullFirst", 0, 0},  // a NULL in the first row gives 0 whatever follows
        {"NullLater", 2, 2},  // a later NULL is passed over
        {"It's; DROP TABLE WindowStack; --", 3, 9},
    };
    // A result of 0 can mean a stored 0 (Rate), a leading NULL or no row at all (Nobody); none of
    // them is an error.
    for (const Case& c : cases) {
        EXPECT_EQ(StackSQLAPPS1::getOnce(c.tag), c.once) << c.tag;
        EXPECT_EQ(StackSQLAPPS1::getPrioridad(c.tag), c.priority) << c.tag;
    }
    EXPECT_EQ(StackSQLAPPS1::getPrioridad("Daily"), 3);  // the table is still there
}

TEST_F(WindowStack, ConfirmNextLooksAtTheFollowingSubPriority) {
    // Looks for priority 3 with sub-priority 1 + 1 = 2, which is the Rate row; the next call looks
    // for 3 and finds none.
    EXPECT_EQ(StackSQLAPPS1::confirmNext(3, 1), 1);
    EXPECT_EQ(StackSQLAPPS1::confirmNext(3, 2), 0);
    EXPECT_EQ(StackSQLAPPS1::confirmNext(3, 0), 1);
    EXPECT_EQ(StackSQLAPPS1::confirmNext(4, 1), 0);
    // After the largest sub-priority comes none, not the smallest.
    EXPECT_EQ(StackSQLAPPS1::confirmNext(7, std::numeric_limits<int32_t>::max()), 0);
    EXPECT_EQ(StackSQLAPPS1::confirmNext(7, 2147483646), 1);
}

TEST_F(WindowStack, AvailabilityChangesEveryRowOfTheTagOnTheWorkingCopyOnly) {
    // The first operation makes the working copy. Twice has two rows, so a sum of 0 shows that
    // both were changed; repeating the call or naming an unknown tag is no error.
    StackSQLAPPS1::NoAvailable("Twice");
    EXPECT_EQ(Available(copy(), "Twice"), 0);
    EXPECT_EQ(Available(copy(), "Daily"), 1);
    StackSQLAPPS1::NoAvailable("Twice");
    EXPECT_EQ(Available(copy(), "Twice"), 0);
    StackSQLAPPS1::NoAvailable("Nobody");
    EXPECT_EQ(Available(asset(), "Twice"), 2);  // the shipped table is never written
    StackSQLAPPS1::YesAvailable("Twice");
    EXPECT_EQ(Available(copy(), "Twice"), 2);
    StackSQLAPPS1::NoAvailable("Daily");

    // The copy is kept; deleting it brings the shipped flags back at the next operation.
    StackSQLAPPS1::getOnce("Daily");
    EXPECT_EQ(Available(copy(), "Daily"), 0);
    fs::remove(copy());
    StackSQLAPPS1::getOnce("Daily");
    EXPECT_EQ(Available(copy(), "Daily"), 1);
}

TEST_F(WindowStack, ValuesThatAreNotThirtyTwoBitIntegersAreErrors) {
    // SQLite keeps text that does not look like a number as text even in an INTEGER column, so
    // such a row can be stored and is refused only on reading.
    EXPECT_THROW(StackSQLAPPS1::getOnce("Text"), StackWinError);
    EXPECT_THROW(StackSQLAPPS1::getPrioridad("Text"), StackWinError);
    EXPECT_THROW(StackSQLAPPS1::getOnce("Huge"), StackWinError);
}

TEST_F(WindowStack, AMissingOrBrokenTableIsAnErrorAndLeavesNoCopy) {
    fs::remove(asset());
    EXPECT_THROW(StackSQLAPPS1::getOnce("Daily"), StackWinError);
    EXPECT_FALSE(fs::exists(copy()));

    // A copy that fails half-way leaves nothing that would pass for the table later.
    Exec(asset(),
         "CREATE TABLE WindowStack (TAG TEXT, Available INTEGER, ONCE INTEGER, PRIORIDAD INTEGER,"
         " Subprioridad INTEGER); INSERT INTO WindowStack VALUES ('Daily', 1, 1, 3, 1);");
    // The hook returns an errno value to fail a step and 0 to let it pass; here the disk appears
    // full at the write.
    engine::SafeFile::failureHook = [](engine::SafeFileStep step, const std::string&) {
        return step == engine::SafeFileStep::Write ? ENOSPC : 0;
    };
    EXPECT_THROW(StackSQLAPPS1::getOnce("Daily"), StackWinError);
    // The hook is static and would act on later tests too, so it is cleared before the same call
    // is tried again.
    engine::SafeFile::failureHook = nullptr;
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_EQ(StackSQLAPPS1::getOnce("Daily"), 1);

    // A working copy without the table or a column: the statement fails.
    fs::remove(copy());
    // A file already in the data folder is used as it is, not replaced from the asset, so the
    // missing table shows up as an error.
    Exec(copy(), "CREATE TABLE Other (x INTEGER);");
    EXPECT_THROW(StackSQLAPPS1::getPrioridad("Daily"), StackWinError);
    EXPECT_THROW(StackSQLAPPS1::NoAvailable("Daily"), StackWinError);
    fs::remove(copy());
    Exec(copy(), "CREATE TABLE WindowStack (TAG TEXT, PRIORIDAD INTEGER);");
    EXPECT_THROW(StackSQLAPPS1::getOnce("Daily"), StackWinError);
    EXPECT_THROW(StackSQLAPPS1::confirmNext(1, 1), StackWinError);
}

TEST(WindowStackAsset, TheShippedTableAnswers) {
    const fs::path root = samples_test::TempFolder("stackwin_shipped");
    // The folder is removed but not created, so making it falls to the code under test.
    fs::remove_all(root);
    Folders::SetDataFolder(root.string());
    EXPECT_EQ(StackSQLAPPS1::getPrioridad("RateUs"), 3);
    EXPECT_EQ(StackSQLAPPS1::confirmNext(3, 1), 1);
    Folders::SetDataFolder("");
    fs::remove_all(root);
}

}  // namespace
