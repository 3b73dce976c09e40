// StackSQLAPPS1: the working copy and the five statements.

#include "samples/stack_sqlapps1.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/assets/asset_folder.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/storage/folders.h"
#include "engine/storage/safe_file.h"

using namespace engine;

static const auto kStackType = ComponentType<StackSQLAPPS1>("StackSQLAPPS1");

namespace {

// A shipped table beyond this is not a window list.
constexpr size_t kMaxTableBytes = 16u << 20;

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

[[noreturn]] void Fail(const std::string& what, sqlite3* db = nullptr) {
    std::string message = "StackSQLAPPS1: " + what;
    if (db) message += ": " + std::string(sqlite3_errmsg(db));
    throw StackWinError(message);
}

// Opens the working copy and prepares one statement; the statement is finalised before the
// connection closes (members go in reverse order).
struct Query {
    Connection connection;
    Statement statement;

    Query(const std::string& path, const char* sql) {
        if (sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            Fail("cannot open " + path, connection.db);
        if (sqlite3_prepare_v2(connection.db, sql, -1, &statement.stmt, nullptr) != SQLITE_OK)
            Fail("cannot prepare the statement", connection.db);
    }
    void BindText(int index, const std::string& text) {
        if (sqlite3_bind_text(statement.stmt, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            Fail("cannot bind the tag", connection.db);
    }
    void BindInt(int index, int64_t value) {
        if (sqlite3_bind_int64(statement.stmt, index, value) != SQLITE_OK)
            Fail("cannot bind a number", connection.db);
    }
    // True for a row, false when done.
    bool Step() {
        const int rc = sqlite3_step(statement.stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail("the statement failed", connection.db);
    }
};

int32_t ReadInt32(sqlite3_stmt* stmt, const char* column) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER)
        Fail(std::string("a value of ") + column + " is not an integer");
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Fail(std::string("a value of ") + column + " does not fit 32 bits");
    return static_cast<int32_t>(v);
}

// The first row's NULL gives 0; otherwise the last non-NULL value of the matching rows.
int32_t ReadRule(const std::string& path, const char* sql, const char* column, const std::string& tag) {
    Query q(path, sql);
    q.BindText(1, tag);
    if (!q.Step() || sqlite3_column_type(q.statement.stmt, 0) == SQLITE_NULL) return 0;
    int32_t result = 0;
    do {
        if (sqlite3_column_type(q.statement.stmt, 0) != SQLITE_NULL)
            result = ReadInt32(q.statement.stmt, column);
    } while (q.Step());
    return result;
}

void SetAvailable(const std::string& path, const std::string& tag, int value) {
    Query q(path, "UPDATE WindowStack SET Available = ?1 WHERE TAG = ?2");
    q.BindInt(1, value);
    q.BindText(2, tag);
    while (q.Step()) {
    }
}

}  // namespace

std::string StackSQLAPPS1::WorkingCopyPath() {
    return Folders::DataFolder() + "/" + kFileName;
}

std::string StackSQLAPPS1::openConnection() {
    const std::string target = WorkingCopyPath();
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) return target;
    // Through the safe write: a crash mid-copy leaves no half table that would pass for the
    // working copy later.
    std::string bytes;
    int error = 0;
    if (!SafeFile::Read(AssetFile(kFileName), bytes, &error, kMaxTableBytes))
        Fail("the shipped table " + AssetFile(kFileName) + " cannot be read: " + std::strerror(error));
    if (!Folders::EnsureFolder(Folders::DataFolder()) || !SafeFile::Write(target, bytes))
        Fail("the working copy " + target + " cannot be written");
    return target;
}

void StackSQLAPPS1::NoAvailable(const std::string& windowTag) {
    SetAvailable(openConnection(), windowTag, 0);
}

void StackSQLAPPS1::YesAvailable(const std::string& windowTag) {
    SetAvailable(openConnection(), windowTag, 1);
}

int32_t StackSQLAPPS1::getOnce(const std::string& nameTag) {
    return ReadRule(openConnection(), "SELECT ONCE FROM WindowStack WHERE TAG = ?1", "ONCE", nameTag);
}

int32_t StackSQLAPPS1::getPrioridad(const std::string& nameTag) {
    return ReadRule(openConnection(), "SELECT PRIORIDAD FROM WindowStack WHERE TAG = ?1", "PRIORIDAD",
                    nameTag);
}

int32_t StackSQLAPPS1::confirmNext(int32_t prio, int32_t subprio) {
    Query q(openConnection(), "SELECT * FROM WindowStack WHERE PRIORIDAD = ?1 AND Subprioridad = ?2");
    q.BindInt(1, prio);
    // In 64 bits: the sub-priority after the largest 32-bit one does not wrap round to the smallest.
    q.BindInt(2, static_cast<int64_t>(subprio) + 1);
    if (!q.Step() || sqlite3_column_type(q.statement.stmt, 0) == SQLITE_NULL) return 0;
    while (q.Step()) {
    }
    return 1;
}
