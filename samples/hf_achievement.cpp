// Local achievements: the records, the list asset, the manager and its save file, and the
// generic save utility.

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/storage/folders.h"
#include "engine/storage/safe_file.h"
#include "run/base/hf_debug.h"
#include "samples/achievement_file.h"
#include "samples/hf_achievement.h"

using namespace engine;
namespace fs = std::filesystem;

static const auto kAchievementRecord = RecordType<HFAchievement>("HFAchievement")
                                           .Field("AchievementID", &HFAchievement::AchievementID)
                                           .Field("AchievementType", &HFAchievement::AchievementType)
                                           .Field("HiddenAchievement", &HFAchievement::HiddenAchievement)
                                           .Field("UnlockedStatus", &HFAchievement::UnlockedStatus)
                                           .Field("Title", &HFAchievement::Title)
                                           .Field("Description", &HFAchievement::Description)
                                           .Field("Points", &HFAchievement::Points)
                                           .Field("LockedImage", &HFAchievement::LockedImage)
                                           .Field("UnlockedImage", &HFAchievement::UnlockedImage)
                                           .Field("UnlockedSound", &HFAchievement::UnlockedSound)
                                           .Field("ProgressTarget", &HFAchievement::ProgressTarget)
                                           .Field("ProgressCurrent", &HFAchievement::ProgressCurrent);

static const auto kAchievementListType =
    ScriptableObjectType<HFAchievementList>("HFAchievementList")
        .Field("AchievementsListID", &HFAchievementList::AchievementsListID)
        .Field("Achievements", &HFAchievementList::Achievements);

namespace {

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// --- records -----------------------------------------------------------------------------------

void HFAchievement::UnlockAchievement() {
    // A repeated unlock stops here, so no second save or unlock event follows.
    if (UnlockedStatus) return;
    // The flag must be set before "Save" is raised, because the save handler writes UnlockedStatus
    // from the live records.
    UnlockedStatus = true;
    HFEventManager::TriggerEvent(HFGameEvent("Save"));
    // A live record travels as itself; a record held by value (the list asset's) as a copy.
    std::shared_ptr<HFAchievement> self = weak_from_this().lock();
    if (!self) self = Copy();
    HFEventManager::TriggerEvent(HFAchievementUnlockedEvent{self});
}

void HFAchievement::LockAchievement() {
    // Raises no event, so the change reaches the file only with a later save. ProgressCurrent is
    // kept, so a record still at its target unlocks again at the next progress call that leaves it
    // there.
    UnlockedStatus = false;
}

void HFAchievement::AddProgress(int newProgress) {
    // Saturating: a sum past the 32-bit range is far beyond any target anyway.
    const long long sum = static_cast<long long>(ProgressCurrent) + newProgress;
    // The sum is formed in 64 bits and then clamped: 2147483600 + 100 is stored as 2147483647. A
    // negative step is accepted and lowers the progress.
    ProgressCurrent = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    EvaluateProgress();
}

void HFAchievement::SetProgress(int newProgress) {
    ProgressCurrent = newProgress;
    EvaluateProgress();
}

void HFAchievement::EvaluateProgress() {
    if (ProgressCurrent >= ProgressTarget) {
        // Progress is capped before unlocking so that the save raised by the unlock stores the
        // capped value: 9 + 3 with a target of 10 is kept as 10. Falling below the target later
        // does not lock the record again.
        ProgressCurrent = ProgressTarget;
        UnlockAchievement();
    }
}

std::shared_ptr<HFAchievement> HFAchievement::Copy() const {
    // enable_shared_from_this does not copy its owner link, so the new record belongs to its own
    // shared_ptr and weak_from_this works on it even when the source was held by value.
    return std::make_shared<HFAchievement>(*this);
}

void HFAchievementList::ResetAchievements() {
    HFDebug::DebugLogTime("Reset Achievements");
    // Resets the manager's live records and the save file named by this ID; the records stored in
    // this asset are not touched.
    HFAchievementManager::ResetAchievements(AchievementsListID);
}

// --- manager -----------------------------------------------------------------------------------

void HFAchievementManager::Clear() {
    // Clears memory only; the save file stays on disk.
    Achievements.clear();
    _achievement.reset();
    _savePath.clear();
    _saveFileName.clear();
    _listID.reset();
}

void HFAchievementManager::LoadAchievementList() {
    Achievements.clear();
    auto* list = Resources::Load<HFAchievementList>(kListPath);
    if (!list) return;
    _listID = list->AchievementsListID;
    // Copies keep unlocks and progress during play out of the asset. They start with the asset's
    // own status, so saved progress has to be applied again after each call.
    for (const HFAchievement& a : list->Achievements) Achievements.push_back(a.Copy());
}

std::shared_ptr<HFAchievement> HFAchievementManager::AchievementManagerContains(
    const std::string& searchedID) {
    // The first match wins, so with duplicate IDs the later records cannot be reached by ID.
    for (const auto& a : Achievements)
        if (a->AchievementID == searchedID) return a;
    return nullptr;
}

void HFAchievementManager::UnlockAchievement(const std::string& achievementID) {
    // _achievement keeps the result of the latest lookup. An unknown ID leaves it null and the
    // call does nothing, as in the three methods below.
    _achievement = AchievementManagerContains(achievementID);
    if (_achievement) _achievement->UnlockAchievement();
}

void HFAchievementManager::LockAchievement(const std::string& achievementID) {
    _achievement = AchievementManagerContains(achievementID);
    if (_achievement) _achievement->LockAchievement();
}

void HFAchievementManager::AddProgress(const std::string& achievementID, int newProgress) {
    _achievement = AchievementManagerContains(achievementID);
    if (_achievement) _achievement->AddProgress(newProgress);
}

void HFAchievementManager::SetProgress(const std::string& achievementID, int newProgress) {
    _achievement = AchievementManagerContains(achievementID);
    if (_achievement) _achievement->SetProgress(newProgress);
}

void HFAchievementManager::DeterminePath(const std::string& specifiedFileName) {
    // The data folder on every platform: the install folder is not ours to write.
    _savePath = Folders::DataFolder() + _saveFolderName;
    std::string name = specifiedFileName;
    // A caller's name comes first, then the loaded list's ID, then the default if that ID is
    // empty. An ID of "AchievementsList" ends in
    // /HFData/HFAchievements/AchievementsList.achievements.binary under the data folder.
    if (name.empty() && _listID) name = _listID->empty() ? _defaultFileName : *_listID;
    // The name comes from data or a caller: it must stay a file name inside the save folder.
    if (!achievement_file::IsPlainName(name, true))
        throw AchievementFileError("HFAchievementManager: \"" + name + "\" is not a plain file name");
    _saveFileName = _savePath + name + ".achievements.binary";
}

void HFAchievementManager::SaveAchievements() {
    // Both path fields are rebuilt on each save, since a reset with another list ID may have
    // pointed them at a different file.
    DeterminePath("");
    if (!Folders::EnsureFolder(_savePath))
        throw AchievementFileError("HFAchievementManager: cannot create " + _savePath);
    SerializedHFAchievementManager record;
    // Only the ID and the changing state are stored; titles, images and targets come from the list
    // asset at load.
    for (const auto& a : Achievements)
        record.Achievements.push_back({a->AchievementID, a->UnlockedStatus, a->ProgressCurrent});
    if (!SafeFile::Write(_saveFileName, achievement_file::Write(record)))
        throw AchievementFileError("HFAchievementManager: cannot write " + _saveFileName);
}

void HFAchievementManager::LoadSavedAchievements() {
    DeterminePath("");
    // No file yet is the normal first run: the live records keep the asset's values and nothing is
    // thrown.
    if (!IsDirectory(_savePath) || !IsFile(_saveFileName)) return;
    std::string bytes;
    int err = 0;
    if (!SafeFile::Read(_saveFileName, bytes, &err, achievement_file::kMaxFileBytes))
        throw AchievementFileError("HFAchievementManager: cannot read " + _saveFileName + ": " +
                                   std::error_code(err, std::generic_category()).message());
    SerializedHFAchievementManager saved;
    std::string why;
    // The file is parsed into a separate record first, so a malformed one throws before any live
    // record changes.
    if (!achievement_file::Read(bytes, saved, why))
        throw AchievementFileError("HFAchievementManager: " + _saveFileName + ": " + why);
    for (const auto& live : Achievements) {
        for (const SerializedHFAchievement& s : saved.Achievements) {
            // Records are matched by ID, not position, so the list can be reordered. Saved IDs
            // that are no longer in the list are ignored, new records keep their asset values, and
            // if the file repeats an ID its last entry wins.
            if (s.AchievementID != live->AchievementID) continue;
            // The fields are assigned directly, because UnlockAchievement would raise the save and
            // the unlock popup again for old unlocks.
            live->UnlockedStatus = s.UnlockedStatus;
            live->ProgressCurrent = s.ProgressCurrent;
        }
    }
}

void HFAchievementManager::ResetAchievements(const std::string& listID) {
    for (const auto& a : Achievements) {
        a->ProgressCurrent = 0;
        a->UnlockedStatus = false;
    }
    DeterminePath(listID);
    HFDebug::DebugLogTime("Removing " + _saveFileName);
    if (!IsDirectory(_savePath))
        throw AchievementFileError("HFAchievementManager: the save folder " + _savePath + " does not exist");
    std::error_code ec;
    // The error code is not examined, so having no file to remove does not fail the reset.
    fs::remove(_saveFileName, ec);
    HFDebug::DebugLogTime("Removing " + _saveFileName + ".meta");
    fs::remove(_saveFileName + ".meta", ec);
    HFDebug::DebugLogTime("Achievements Reset");
}

void HFAchievementManager::ResetAllAchievements() {
    // Reloading first replaces the live records with fresh copies and refreshes the list ID that
    // is passed on as the file name.
    LoadAchievementList();
    ResetAchievements(_listID.value_or(""));
}

// --- generic save utility ----------------------------------------------------------------------

namespace {

std::string SaveManagerFile(const std::string& fileName, const std::string& foldername, std::string& folder) {
    // Both names are checked before they become part of a path. File "slot1" in folder "Saves"
    // gives /HFData/Saves/slot1.binary under the data folder, and the folder is handed back
    // separately so that callers can create or test it.
    if (!achievement_file::IsPlainName(fileName, false) || !achievement_file::IsPlainName(foldername, true))
        throw AchievementFileError("SaveManager: \"" + foldername + "/" + fileName +
                                   "\" is not a plain name");
    folder = Folders::DataFolder() + SaveManager::_baseFolderName + foldername + "/";
    return folder + fileName + ".binary";
}

}  // namespace

void SaveManager::Save(const std::string& saveObject, const std::string& fileName,
                       const std::string& foldername) {
    std::string folder;
    const std::string file = SaveManagerFile(fileName, foldername, folder);
    // The folder must exist before the write; if it cannot be made, the write is not tried and the
    // same error is thrown.
    if (!Folders::EnsureFolder(folder) || !SafeFile::Write(file, saveObject))
        throw AchievementFileError("SaveManager: cannot write " + file);
}

std::optional<std::string> SaveManager::Load(const std::string& fileName, const std::string& foldername) {
    std::string folder;
    const std::string file = SaveManagerFile(fileName, foldername, folder);
    // A missing save is an empty optional, an existing empty file is an empty string, and a failed
    // read throws, so callers can tell the three apart.
    if (!IsDirectory(folder) || !IsFile(file)) return std::nullopt;
    std::string bytes;
    if (!SafeFile::Read(file, bytes)) throw AchievementFileError("SaveManager: cannot read " + file);
    return bytes;
}
