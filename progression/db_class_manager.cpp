/*
 * Moves the user record and the level record between the game and the cloud database as JSON over
 * REST. A PUT or GET builds its path from a user name, asks Refusal whether the request may go
 * out, and lets Prepare set up the shared client just before the call. A failed or refused PUT
 * ends in a log line, while a refused GET comes back as a failed promise. The sign-in credential
 * is one value for the whole process, not one per component.
 */
#include "progression/db_class_manager.h"

#include <algorithm>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "engine/storage/player_prefs.h"

using namespace engine;

namespace {

// A function-local static is built at its first use, so a sign-in may store the token before any
// DBClassManager exists.
std::string& SignInCredential() {
    static std::string token;
    return token;
}

// A failed upload changes nothing in the game; the line names the host and path only.
void NoteFailure(const std::string& url, const RestError& error) {
    Log::Info(Str("cloud: PUT ", Http::HostAndPath(url), " failed: ", error.message));
}

}  // namespace

std::string DBClassManager::UserRecordPath(const std::string& userName) {
    // "Ann Lee" gives "/Users/UserInfo:%20Ann%20Lee.json". The fixed part is already encoded, so
    // only the name goes through the escaping; escaping the whole path would turn "%20" into
    // "%2520".
    return "/Users/UserInfo:%20" + Http::EscapePathSegment(userName) + ".json";
}

std::string DBClassManager::LevelRecordPath(int levelNumber, const std::string& userName) {
    // Level 3 of "Ann" gives "/level:%203/Ann.json": the 3 after "%20" is the level number, not
    // part of the escape.
    return "/level:%20" + std::to_string(levelNumber) + "/" + Http::EscapePathSegment(userName) + ".json";
}

std::string DBClassManager::CloudRoot() {
    // The record paths begin with "/", so every trailing slash of the setting is dropped to avoid
    // a doubled one at the join.
    std::string root = Settings::Get().String("cloudDatabaseRoot");
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

void DBClassManager::SetSignInCredential(const std::string& token) {
    SignInCredential() = token;
}

bool DBClassManager::ConsentGiven() {
    // A player who has not answered yet has no stored value and counts as not consenting.
    return PlayerPrefs::GetInt("allowDataCollection", 0) != 0;
}

std::string DBClassManager::Refusal(const std::string& userName) {
    // The first reason that applies is the one reported, so a missing consent hides a missing
    // network or name.
    if (!ConsentGiven()) return "no consent to online services";
    if (Device::internetReachability() == NetworkReachability::NotReachable)
        return "the device has no network";
    if (userName.empty()) return "the record has no user name";
    return {};
}

void DBClassManager::Prepare() {
    // Read again before each request, so a changed setting counts from the next call. The floor of
    // 1 ms keeps a zero or negative setting from reaching the client.
    rest_.timeoutMs = std::max(1, Settings::Get().Int("cloudTimeoutMs", 15000));
    rest_.connectTimeoutMs = std::max(1, Settings::Get().Int("cloudConnectTimeoutMs", 5000));
    const std::string token =
        SignInCredential().empty() ? Settings::Get().String("cloudToken") : SignInCredential();
    // rest_ is reused between calls, so without a usable token the headers are cleared; otherwise
    // the credential of an earlier call would go out with this one.
    if (token.empty() || !rest_.SetHeader("Authorization", "Bearer " + token)) rest_.ClearHeaders();
}

void DBClassManager::PutUserRecord() {
    if (std::string why = Refusal(_userClassObject.userName); !why.empty()) {
        Log::Info(Str("cloud: the user record is not sent: ", why));
        return;
    }
    SendUser(UserRecordPath(_userClassObject.userName), _userClassObject);
}

void DBClassManager::PutLevelRecord() {
    if (std::string why = Refusal(_levelClassObject.userName); !why.empty()) {
        Log::Info(Str("cloud: the level record is not sent: ", why));
        return;
    }
    SendLevel(LevelRecordPath(_levelClassObject.levelNumber, _levelClassObject.userName), _levelClassObject);
}

// Takes the path below the root, which lets an override see the record without the server address.
// Consent, network and name are tested by PutUserRecord, so a direct call skips those tests.
void DBClassManager::SendUser(const std::string& path, const UserClass& record) {
    const std::string url = CloudRoot() + path;
    Prepare();
    // The failure may arrive after this method has returned, so the handler holds its own copy of
    // url. Passing this as owner ties the handler to the component's lifetime.
    rest_.Put(url, record, this).Catch([url](const RestError& error) { NoteFailure(url, error); });
}

void DBClassManager::SendLevel(const std::string& path, const LevelClass& record) {
    const std::string url = CloudRoot() + path;
    Prepare();
    rest_.Put(url, record, this).Catch([url](const RestError& error) { NoteFailure(url, error); });
}

RestPromise<UserClass> DBClassManager::GetUserRecord(const RestOwner& owner) {
    const std::string url = CloudRoot() + UserRecordPath(_userClassObject.userName);
    // The refusal travels through the promise, so a caller handles it in the same Catch as a
    // network failure. Status 0 stands for no HTTP answer.
    if (std::string why = Refusal(_userClassObject.userName); !why.empty())
        return rest_.Fail<UserClass>(RestError{RestErrorKind::InvalidRequest, 0, {}, why + "; not sent"}, url,
                                     owner);
    Prepare();
    return rest_.Get<UserClass>(url, owner);
}

// The level comes from the argument but the name from the held level record, so that record's
// userName must be set before the call; its own levelNumber plays no part.
RestPromise<LevelClass> DBClassManager::GetLevelRecord(int levelNumber, const RestOwner& owner) {
    const std::string url = CloudRoot() + LevelRecordPath(levelNumber, _levelClassObject.userName);
    if (std::string why = Refusal(_levelClassObject.userName); !why.empty())
        return rest_.Fail<LevelClass>(RestError{RestErrorKind::InvalidRequest, 0, {}, why + "; not sent"},
                                      url, owner);
    Prepare();
    return rest_.Get<LevelClass>(url, owner);
}

namespace {
const auto regDb = ComponentType<DBClassManager>("DBClassManager");
// These names repeat the TB_JSON_FIELDS list of LevelClass by hand; a field that is added or
// renamed has to be changed in both places.
const auto regLevel = RecordType<LevelClass>("LevelClass")
                          .Field("levelNumber", &LevelClass::levelNumber)
                          .Field("userName", &LevelClass::userName)
                          .Field("levelScore", &LevelClass::levelScore)
                          .Field("levelGems", &LevelClass::levelGems);
const auto regUser = RecordType<UserClass>("UserClass")
                         .Field("userName", &UserClass::userName)
                         .Field("maxLevel", &UserClass::maxLevel)
                         .Field("globalScore", &UserClass::globalScore)
                         .Field("farmAnimals", &UserClass::farmAnimals)
                         .Field("wildAnimals", &UserClass::wildAnimals)
                         .Field("exoticAnimals", &UserClass::exoticAnimals)
                         .Field("exclusiveAnimals", &UserClass::exclusiveAnimals);
}  // namespace
