#pragma once
// SkeletonAnimation: plays the named animations of a SkeletonData on tracks, each looping or once,
// over bones that are child objects of its own (interface images, usually). Tracks apply in index
// order, a higher track over a lower one where both key a bone. A bone keeps its last pose when an
// animation ends or is replaced. Steps once a frame after Update (game time, or unscaled time with
// "unscaledTime"), headless or not.
// Fields: "skeletonData" ({"asset": "skeletons/Comic"}), "startingAnimation" (set on track 0 the
// first time the component is enabled), "startingLoop", "timeScale", "unscaledTime".
// Alpha keys go to every component of the bone's object whose type registers a method
// "SetAlpha" (float); BoneAlpha(bone) tells the last value either way.
//
//   skeleton->AnimationState().SetAnimation(0, "TB_Comic_Idle", true);
//   auto entry = skeleton->SetAnimation(1, "Wave", false);
//   entry->Complete = [](TrackEntry& e) { ... };   // each time the animation reaches its end

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class SkeletonAnimation;

class TrackEntry {
public:
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    float trackTime() const { return static_cast<float>(time_); }
    float duration() const { return animation_->duration; }
    // Reached its end at least once.
    bool isComplete() const { return completions_ > 0; }
    float timeScale = 1;
    // Called (through the world's safe call) each time the animation reaches its end.
    std::function<void(TrackEntry&)> Complete;

private:
    friend class SkeletonAnimation;
    friend class SkeletonAnimationState;
    const SkeletonAnimationDef* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    double time_ = 0;
    int64_t completions_ = 0;
};

class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(SkeletonAnimation& owner) : owner_(owner) {}
    // Replaces the track's animation, from its start; nullptr (logged once) for an unknown name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    float timeScale = 1;
    // Called after an entry's own Complete, for every track.
    std::function<void(TrackEntry&)> Complete;

private:
    friend class SkeletonAnimation;
    SkeletonAnimation& owner_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() : state_(*this) {}

    const Ref<SkeletonData>& skeletonData() const { return skeletonData_; }
    void SetSkeletonData(const Ref<SkeletonData>& data);
    SkeletonAnimationState& AnimationState() { return state_; }
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop) {
        return state_.SetAnimation(track, name, loop);
    }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = std::max(0.0f, s); }
    bool unscaledTime() const { return unscaledTime_; }
    // The bone's last alpha (1 until an animation keys it).
    float BoneAlpha(const std::string& bone) const;

    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SkeletonAnimationState;
    static const bool kRegistered;

    struct Bone {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
        float alpha = std::numeric_limits<float>::quiet_NaN();  // not written yet
        bool found = false;
    };

    const SkeletonData* Data();
    Bone* FindBone(const std::string& path);
    void Apply();
    void Warn(const std::string& key, const std::string& text);

    Ref<SkeletonData> skeletonData_;
    std::string startingAnimation_;
    bool startingLoop_ = false;
    float timeScale_ = 1;
    bool unscaledTime_ = false;

    SkeletonAnimationState state_;
    std::map<std::string, Bone> bones_;
    bool started_ = false;
    std::set<std::string> warned_;
};

}  // namespace engine
