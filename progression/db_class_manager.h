#pragma once
// DBClassManager, the holder of the two cloud records, on the hub's own object, and the REST
// layer under every cloud upload and read.
//
// Every request carries the player's credential ("Authorization: Bearer", from the sign-in or the
// "cloudToken" setting; never built in, never logged), goes out only with the player's consent
// (preference "allowDataCollection"), only while the device reports a network, and only for a
// record with a user name: an empty name would
// address every player's record of a level. A refused GET still runs its Catch, on a later frame.

#include <string>

#include "engine/core/component.h"
#include "engine/net/rest_client.h"
#include "progression/level_class.h"
#include "progression/user_class.h"

class DBClassManager : public engine::Component {
public:
    // Both records start as LevelClass(1, "defaultUser", 0, 0) and UserClass("defaultUser", 1, 0...)
    // and are only ever changed in place.
    LevelClass _levelClassObject;
    UserClass _userClassObject;

    LevelClass& levelClassObject() { return _levelClassObject; }
    UserClass& userClassObject() { return _userClassObject; }

    // Paths below the cloud root, as sent: the user name percent-encoded as one path segment and
    // the blank of the fixed part as %20.
    static std::string UserRecordPath(const std::string& userName);
    static std::string LevelRecordPath(int levelNumber, const std::string& userName);
    // The cloud database's root address (the "cloudDatabaseRoot" setting), without a trailing "/".
    static std::string CloudRoot();

    // The credential a sign-in obtained; it replaces the "cloudToken" setting. "" forgets it.
    static void SetSignInCredential(const std::string& token);
    // The player's consent to online services, as the consent screen stored it.
    static bool ConsentGiven();

    // Fire-and-forget PUTs of the records as they are now.
    void PutUserRecord();
    void PutLevelRecord();

    // GETs of the cloud's copy of the user record (by the user record's name) and of a level's
    // record (by the level record's name). An absent record fails with RestError::absent(); the
    // continuations never run once `owner` is destroyed.
    engine::RestPromise<UserClass> GetUserRecord(const engine::RestOwner& owner = {});
    engine::RestPromise<LevelClass> GetLevelRecord(int levelNumber, const engine::RestOwner& owner = {});

protected:
    virtual void SendUser(const std::string& path, const UserClass& record);
    virtual void SendLevel(const std::string& path, const LevelClass& record);

private:
    // Why a request for a record of this user must not go out, or "" when it may.
    static std::string Refusal(const std::string& userName);
    // The time-outs ("cloudTimeoutMs", "cloudConnectTimeoutMs") and the credential of the next call.
    void Prepare();

    engine::RestClient rest_;
};
