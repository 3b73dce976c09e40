#pragma once
// The cloud server's durable store: one SQLite row per record key, in WAL mode with full syncs,
// so a write is on disk before it is acknowledged and a killed server loses nothing it answered.
// Each write is one statement, hence one transaction: a record is stored whole or not at all.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace cloud {

class CloudStore {
public:
    CloudStore() = default;
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // Opens or creates the store file; false with a message naming the file when it cannot be
    // opened, is not a SQLite database, or refuses WAL mode.
    bool Open(const std::string& path, std::string& error);

    // Not thread-safe: the server serialises its calls.
    bool Put(const std::string& key, const std::string& body, std::string& error);
    // The stored body, nullopt when none is stored (or on a read error, which fills error).
    std::optional<std::string> Get(const std::string& key, std::string& error);
    std::vector<std::pair<std::string, std::string>> All(std::string& error);
    bool Clear(std::string& error);
    void Close();

private:
    bool Exec(const char* sql, std::string& error);
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace cloud
