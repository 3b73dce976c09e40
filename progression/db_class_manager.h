#pragma once
// DBClassManager, the holder of the two cloud records, on the hub's own object.
// Shell: the records, their cloud paths and the PUT of a record; the GETs and the sign-in sync
// belong to the progression subsystem.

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

    // Fire-and-forget PUTs of the records as they are now.
    void PutUserRecord();
    void PutLevelRecord();

protected:
    virtual void SendUser(const std::string& path, const UserClass& record);
    virtual void SendLevel(const std::string& path, const LevelClass& record);

private:
    engine::RestClient rest_;
};
