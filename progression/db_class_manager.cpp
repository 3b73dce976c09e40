#include "progression/db_class_manager.h"

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/net/http.h"

using namespace engine;

std::string DBClassManager::UserRecordPath(const std::string& userName) {
    return "/Users/UserInfo:%20" + Http::EscapePathSegment(userName) + ".json";
}

std::string DBClassManager::LevelRecordPath(int levelNumber, const std::string& userName) {
    return "/level:%20" + std::to_string(levelNumber) + "/" + Http::EscapePathSegment(userName) + ".json";
}

std::string DBClassManager::CloudRoot() {
    std::string root = Settings::Get().String("cloudDatabaseRoot");
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

void DBClassManager::PutUserRecord() {
    SendUser(UserRecordPath(_userClassObject.userName), _userClassObject);
}

void DBClassManager::PutLevelRecord() {
    SendLevel(LevelRecordPath(_levelClassObject.levelNumber, _levelClassObject.userName), _levelClassObject);
}

namespace {
// A failed upload changes nothing in the game; the line names the host and path only.
void NoteFailure(const std::string& url, const RestError& error) {
    Log::Info(Str("cloud: PUT ", Http::HostAndPath(url), " failed: ", error.message));
}
}  // namespace

void DBClassManager::SendUser(const std::string& path, const UserClass& record) {
    const std::string url = CloudRoot() + path;
    rest_.Put(url, record, this).Catch([url](const RestError& error) { NoteFailure(url, error); });
}

void DBClassManager::SendLevel(const std::string& path, const LevelClass& record) {
    const std::string url = CloudRoot() + path;
    rest_.Put(url, record, this).Catch([url](const RestError& error) { NoteFailure(url, error); });
}

namespace {
const auto regDb = ComponentType<DBClassManager>("DBClassManager");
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
