#pragma once
// The kit's local achievements: the records (HFAchievement), the list asset that defines them
// (HFAchievementList, at "Achievements/AchievementList"), the static manager holding the live
// copies and their save file, the rules that turn game events into unlocks (AchievementRules)
// and the popup shown for each unlock (HFAchievementDisplayer). Separate from the achievements
// of the platform games service.
//
// The save file is a fixed-schema format of our own, read strictly (see achievement_file.h):
// no type named by the file is ever made.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/time/routine.h"
#include "run/base/hf_event_manager.h"

namespace engine {
class Image;
class Text;
class GameObject;
}  // namespace engine
class ProgressBar;

enum class AchievementTypes { Simple = 0, Progress = 1 };
TB_ENUM_RANGE(AchievementTypes, Simple, Progress)

class HFAchievement : public std::enable_shared_from_this<HFAchievement> {
public:
    std::string AchievementID;
    AchievementTypes AchievementType = AchievementTypes::Simple;
    bool HiddenAchievement = false;
    bool UnlockedStatus = false;
    std::string Title;
    std::string Description;
    int Points = 0;
    engine::Ref<engine::Sprite> LockedImage;
    engine::Ref<engine::Sprite> UnlockedImage;
    engine::Ref<engine::AudioClip> UnlockedSound;
    int ProgressTarget = 0;
    int ProgressCurrent = 0;

    virtual ~HFAchievement() = default;
    // Raises "Save" and then the unlock event, once.
    virtual void UnlockAchievement();
    virtual void LockAchievement();
    virtual void AddProgress(int newProgress);
    virtual void SetProgress(int newProgress);
    virtual std::shared_ptr<HFAchievement> Copy() const;

protected:
    virtual void EvaluateProgress();
};

struct HFAchievementUnlockedEvent {
    std::shared_ptr<HFAchievement> Achievement;
};

class HFAchievementList : public engine::ScriptableObject {
public:
    std::string AchievementsListID = "AchievementsList";
    std::vector<HFAchievement> Achievements;

    virtual void ResetAchievements();
};

// A save file or a name that the manager refuses; the live records are left as they were.
class AchievementFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HFAchievementManager {
public:
    static constexpr const char* kListPath = "Achievements/AchievementList";
    static constexpr const char* _defaultFileName = "Achievements";
    static constexpr const char* _saveFolderName = "/HFData/HFAchievements/";

    inline static std::vector<std::shared_ptr<HFAchievement>> Achievements;
    inline static std::shared_ptr<HFAchievement> _achievement;
    inline static std::string _savePath;
    inline static std::string _saveFileName;
    // Absent until a list asset has been loaded.
    inline static std::optional<std::string> _listID;

    static void LoadAchievementList();
    static void UnlockAchievement(const std::string& achievementID);
    static void LockAchievement(const std::string& achievementID);
    static void AddProgress(const std::string& achievementID, int newProgress);
    static void SetProgress(const std::string& achievementID, int newProgress);
    static void ResetAchievements(const std::string& listID);
    static void ResetAllAchievements();
    // Both throw AchievementFileError (a bad file, a name that is not a plain file name, a
    // failed write); the engine logs it when it reaches a callback.
    static void LoadSavedAchievements();
    static void SaveAchievements();

    // Back to the state before any list was loaded (tests, scene changes of the samples).
    static void Clear();

private:
    static std::shared_ptr<HFAchievement> AchievementManagerContains(const std::string& searchedID);
    static void DeterminePath(const std::string& specifiedFileName);
};

class HFAchievementRules : public engine::Component, public HFEventListener<HFGameEvent> {
public:
    void OnHFEvent(HFGameEvent gameEvent) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class AchievementRules : public HFAchievementRules {
public:
    void OnHFEvent(HFGameEvent gameEvent) override;
};

class HFAchievementDisplayItem : public engine::Component {
public:
    engine::Ref<engine::Image> BackgroundLocked;
    engine::Ref<engine::Image> BackgroundUnlocked;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<ProgressBar> ProgressBarDisplay;
};

class HFAchievementDisplayer : public engine::Component, public HFEventListener<HFAchievementUnlockedEvent> {
public:
    engine::Ref<engine::GameObject> AchievementDisplayPrefab;
    float AchievementDisplayDuration = 5;
    float AchievementFadeDuration = 0.2f;
    // Seconds of the wait between fade-in and fade-out, fixed when the component is enabled.
    float _achievementFadeOutWFS = 0;

    virtual engine::Routine DisplayAchievement(std::shared_ptr<HFAchievement> achievement);
    void OnHFEvent(HFAchievementUnlockedEvent achievementUnlockedEvent) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The kit's generic save utility: bytes under the data folder's "HFData/<folder>/<name>.binary",
// written safely. Nothing in the game calls it.
class SaveManager {
public:
    static constexpr const char* _baseFolderName = "/HFData/";
    static void Save(const std::string& saveObject, const std::string& fileName,
                     const std::string& foldername);
    // Empty when the folder or the file is missing.
    static std::optional<std::string> Load(const std::string& fileName, const std::string& foldername);
};
