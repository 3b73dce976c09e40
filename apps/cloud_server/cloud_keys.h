#pragma once
// Where a request's path points in the cloud store. A record path is split on its raw "/" first
// and every segment is percent-decoded afterwards, so a name sent as "a%2Fb" stays one segment and
// never adds a level; ":" may come raw or as %3A. The stored key re-escapes "%" and "/" inside a
// segment, so two different paths never share a key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

struct RecordKey {
    std::vector<std::string> segments;  // decoded
    std::string key;                    // the canonical stored key

    // The name the record belongs to: the last segment, without the "UserInfo: " prefix of a user
    // record. Used to match a record against a token's player.
    bool BelongsTo(const std::string& userName) const;
};

struct KeyResult {
    std::optional<RecordKey> key;
    std::string error;  // why the path was refused, when key is empty
};

// The key of a raw request target ("/Users/UserInfo:%20Ann.json?x=1"); the query is ignored. A
// target that does not end in ".json", has an empty segment (a last segment of only ".json"
// included), a bad escape, a NUL, or a user record without a name is refused.
KeyResult ParseRecordTarget(std::string_view target);

// The raw path of a target, without its query.
std::string_view PathOf(std::string_view target);

// Decodes %XX escapes; nullopt for a malformed escape or an escaped NUL.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace cloud
