/*
 * Stores text bodies under text keys in a single SQLite table and reports failures as text in the
 * caller's error string. Open has to succeed before the read and write calls, which all share the
 * one connection in db_. Put, Get and All each prepare a statement, step it and let a local
 * Statement finalise it on return, so no statement is left to hold the connection open when Close
 * runs.
 */
#include "apps/cloud_server/cloud_store.h"

#include <sqlite3.h>

namespace cloud {

namespace {

// Finalises a statement on every path out.
struct Statement {
    // Stays null when preparing fails; finalising null does nothing, so early returns need no
    // special case.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string Message(sqlite3* db, const std::string& what) {
    // The text describes the connection's latest failure, so take it before using the connection
    // again.
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

}  // namespace

CloudStore::~CloudStore() {
    Close();
}

void CloudStore::Close() {
    if (db_) sqlite3_close(db_);
    // Nulling the handle lets the destructor run after an explicit Close without closing twice.
    db_ = nullptr;
}

bool CloudStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = std::string(message ? message : "unknown error");
        // SQLite allocated this text, so SQLite has to free it, after the copy above.
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool CloudStore::Open(const std::string& path, std::string& error) {
    path_ = path;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open can still hand back a connection: read its message first, then close it.
        error = Message(db_, "cannot open the store " + path);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    // journal_mode answers with the mode in force; anything but "wal" means the file refused it.
    Statement mode;
    // SQLite opens files lazily, so a file that is no database is first noticed here, not at the
    // open above.
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(mode.stmt) != SQLITE_ROW) {
        error = Message(db_, "the store " + path + " is not a usable SQLite database");
        return false;
    }
    const unsigned char* text = sqlite3_column_text(mode.stmt, 0);
    // An in-memory database, for instance, answers "memory" and is turned down.
    if (!text || std::string(reinterpret_cast<const char*>(text)) != "wal") {
        error = "the store " + path + " cannot use WAL mode";
        return false;
    }
    std::string detail;
    // Unlike WAL mode, this setting is not kept in the file, so each Open has to make it again.
    if (!Exec("PRAGMA synchronous=FULL", detail) ||
        !Exec("CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)",
              detail)) {
        error = "the store " + path + " cannot be set up: " + detail;
        return false;
    }
    return true;
}

bool CloudStore::Put(const std::string& key, const std::string& body, std::string& error) {
    Statement s;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO records (key, body) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET body = excluded.body",
                           -1, &s.stmt, nullptr) != SQLITE_OK) {
        error = Message(db_, "prepare");
        return false;
    }
    sqlite3_bind_text(s.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.stmt, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    // With no explicit transaction open, reaching SQLITE_DONE means the write has been committed.
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        error = Message(db_, "write");
        return false;
    }
    return true;
}

std::optional<std::string> CloudStore::Get(const std::string& key, std::string& error) {
    Statement s;
    if (sqlite3_prepare_v2(db_, "SELECT body FROM records WHERE key = ?1", -1, &s.stmt, nullptr) !=
        SQLITE_OK) {
        error = Message(db_, "prepare");
        return std::nullopt;
    }
    sqlite3_bind_text(s.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s.stmt);
    // A missing key leaves error untouched, so callers must pass it in empty to tell this from a
    // failure.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        error = Message(db_, "read");
        return std::nullopt;
    }
    // Text before byte count: the count then belongs to the UTF-8 form just fetched.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
}

std::vector<std::pair<std::string, std::string>> CloudStore::All(std::string& error) {
    std::vector<std::pair<std::string, std::string>> rows;
    Statement s;
    if (sqlite3_prepare_v2(db_, "SELECT key, body FROM records ORDER BY key", -1, &s.stmt, nullptr) !=
        SQLITE_OK) {
        error = Message(db_, "prepare");
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        auto column = [&](int i) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, i));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, i)));
        };
        rows.emplace_back(column(0), column(1));
    }
    // Rows read before a failure are still returned, so check error, not emptiness.
    if (rc != SQLITE_DONE) error = Message(db_, "read");
    return rows;
}

bool CloudStore::Clear(std::string& error) {
    return Exec("DELETE FROM records", error);
}

}  // namespace cloud
