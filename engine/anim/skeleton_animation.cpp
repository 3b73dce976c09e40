/*
 * Plays named skeleton animations on numbered tracks and poses the child objects that serve as
 * bones. SetAnimation puts an entry on a track; Advance moves the entries' times on, fires the
 * Complete callbacks and then calls Apply, which samples the timelines and writes the values
 * relative to each bone's rest pose. Entries point to animations of the current skeleton data, so
 * the tracks must be cleared before that data is replaced. Tracks are applied in index order, so
 * the higher one wins where two drive the same property of a bone.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

const bool SkeletonAnimation::kRegistered = [] {
    ComponentType<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeletonData", &SkeletonAnimation::skeletonData_)
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation_)
        .Field("startingLoop", &SkeletonAnimation::startingLoop_)
        .Field("timeScale", &SkeletonAnimation::timeScale_)
        .Field("unscaledTime", &SkeletonAnimation::unscaledTime_);
    return true;
}();

// --- the animation state ------------------------------------------------------------------------

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int track, const std::string& name,
                                                                 bool loop) {
    if (track < 0) {
        // The leading newline keeps this once-only key apart from ordinary animation names, which
        // serve as keys below.
        owner_.Warn("\ntrack", Str("track ", track, " does not exist; tracks count from 0"));
        return nullptr;
    }
    const SkeletonData* data = owner_.Data();
    const SkeletonAnimationDef* anim = data ? data->FindAnimation(name) : nullptr;
    if (!anim) {
        owner_.Warn(name, data ? Str("no animation '", name, "' in ", data->name())
                               : Str("no usable skeleton data; SetAnimation(\"", name, "\") does nothing"));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = anim;
    entry->track_ = track;
    entry->loop_ = loop;
    // Slots in between stay null: track 2 on an empty state makes three slots, and Advance and
    // Apply skip the first two.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    tracks_[track] = entry;
    owner_.started_ = true;  // the starting animation must not replace one set before the first enable
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
    return track >= 0 && static_cast<size_t>(track) < tracks_.size() ? tracks_[track] : nullptr;
}

// Empties the slot without shrinking the list, so other tracks keep their numbers. The bones stay
// in the pose last applied.
void SkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[track].reset();
}

void SkeletonAnimationState::ClearTracks() {
    tracks_.clear();
}

// --- the component ------------------------------------------------------------------------------

void SkeletonAnimation::Warn(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::Warning(Str("SkeletonAnimation on '", name(), "': ", text));
}

const SkeletonData* SkeletonAnimation::Data() {
    if (!skeletonData_ || !skeletonData_->Usable()) return nullptr;
    return skeletonData_.get();
}

void SkeletonAnimation::SetSkeletonData(const Ref<SkeletonData>& data) {
    if (skeletonData_ == data) return;
    state_.ClearTracks();
    // Rest poses are taken again from whatever pose the bones have when next touched, and bones
    // missing before are searched for again.
    bones_.clear();
    skeletonData_ = data;
}

void SkeletonAnimation::OnEnable() {
    if (!started_) {
        // Set before the attempt, so a starting animation that cannot be played is not retried.
        // Later enables carry on with the tracks as they were.
        started_ = true;
        if (!startingAnimation_.empty()) state_.SetAnimation(0, startingAnimation_, startingLoop_);
    }
    if (AnimModule* m = AnimModule::Get()) m->Add(this);
}

void SkeletonAnimation::OnDisable() {
    if (AnimModule* m = AnimModule::Get()) m->Remove(this);
}

// Looks a bone up once and caches the outcome, even a miss, so a child added later under a missing
// path is not noticed until the cache is cleared. Returns null for a miss or when the cached
// transform is gone.
SkeletonAnimation::Bone* SkeletonAnimation::FindBone(const std::string& path) {
    auto it = bones_.find(path);
    if (it == bones_.end()) {
        Bone b;
        if (Transform* t = FindPart(*transform(), path)) {
            // The rest pose is the bone's pose when an animation first touches it.
            b.transform = Ref<Transform>(t);
            b.restPosition = t->localPosition();
            b.restRotation = t->localRotation();
            b.restScale = t->localScale();
            b.found = true;
        } else {
            Warn("\nbone\n" + path, Str("no bone '", path, "' (a child object of this one)"));
        }
        it = bones_.emplace(path, b).first;
    }
    return it->second.found && it->second.transform ? &it->second : nullptr;
}

// Gives 1 for a bone that no animation has touched or whose alpha has not been set; it does not
// search for the bone.
float SkeletonAnimation::BoneAlpha(const std::string& bone) const {
    auto it = bones_.find(bone);
    return it == bones_.end() || std::isnan(it->second.alpha) ? 1.0f : it->second.alpha;
}

void SkeletonAnimation::Advance(float dt) {
    const SkeletonData* data = Data();
    if (!data) return;
    const double step = static_cast<double>(dt) * timeScale_ * state_.timeScale;
    // Callbacks may destroy or disable this component, so self is checked after each one before
    // any member is used. Stopping there also skips the remaining tracks and Apply.
    Ref<SkeletonAnimation> self(this);
    for (size_t i = 0; i < state_.tracks_.size(); ++i) {
        // This copy keeps the entry alive if a callback replaces or clears its track.
        std::shared_ptr<TrackEntry> e = state_.tracks_[i];
        if (!e) continue;
        e->time_ += step * std::max(0.0f, e->timeScale);
        const double d = e->animation_->duration;
        int64_t reached = 0;
        if (d <= 0) {
            reached = 1;
        } else if (e->loop_) {
            // Counts the ends passed so far: with d = 0.5 and a time of 1.2, 2.4 rounds down to 2.
            // The small addition lets a time that rounding left just short of an end still count.
            reached = static_cast<int64_t>(std::floor(e->time_ / d + 1e-9));
        } else {
            reached = e->time_ + 1e-9 >= d ? 1 : 0;
        }
        // A long frame may pass several ends of a short loop; a handful of notifications is enough.
        for (int64_t n = std::max(e->completions_, reached - 4); n < reached; ++n) {
            // Recorded before the callbacks, so an early return does not report the same end
            // again.
            e->completions_ = n + 1;
            if (e->Complete) World::SafeCall(this, "TrackEntry.Complete", [&] { e->Complete(*e); });
            if (!self || !isActiveAndEnabled()) return;
            if (state_.Complete)
                World::SafeCall(this, "AnimationState.Complete", [&] { state_.Complete(*e); });
            if (!self || !isActiveAndEnabled()) return;
            if (i >= state_.tracks_.size() || state_.tracks_[i] != e) break;  // replaced by a callback
        }
        // Ends left unreported by the break count as done.
        e->completions_ = std::max(e->completions_, reached);
    }
    Apply();
}

void SkeletonAnimation::Apply() {
    for (const auto& e : state_.tracks_) {
        if (!e) continue;
        const SkeletonAnimationDef& a = *e->animation_;
        const double d = a.duration;
        // A looping entry wraps and any other holds its last pose: with d = 0.5, a time of 1.2
        // samples at 0.2 or 0.5.
        const double t = d <= 0 ? 0.0 : (e->loop_ ? std::fmod(e->time_, d) : std::min(e->time_, d));
        for (const BoneTimeline& tl : a.timelines) {
            Bone* b = FindBone(tl.bone);
            if (!b) continue;
            Transform* x = b->transform.get();
            const Vector3 v = tl.curve.Sample(static_cast<float>(t));
            switch (tl.property) {
                case BoneProperty::Position: {
                    // Starting from the rest pose keeps offsets from adding up over frames. Bones
                    // move in the plane, so z keeps its rest value.
                    const Vector3 p = b->restPosition + Vector3{v.x, v.y, 0};
                    if (!(x->localPosition() == p)) x->SetLocalPosition(p);
                    break;
                }
                case BoneProperty::Rotation: {
                    const Quaternion q = b->restRotation * Quaternion::Euler(0, 0, v.x);
                    if (!(x->localRotation() == q)) x->SetLocalRotation(q);
                    break;
                }
                case BoneProperty::Scale: {
                    const Vector3 s = Vector3::Scale(b->restScale, Vector3{v.x, v.y, 1});
                    if (!(x->localScale() == s)) x->SetLocalScale(s);
                    break;
                }
                case BoneProperty::Alpha: {
                    // Receivers are called only when the value changes. A NaN alpha equals
                    // nothing, so the first value after it is sent, even 1.
                    if (b->alpha == v.x) break;
                    b->alpha = v.x;
                    // Gathered before calling, because a SetAlpha method may add or remove
                    // components; those gone by their turn are skipped.
                    std::vector<Ref<Component>> receivers;
                    for (auto& c : x->gameObject()->components()) {
                        const TypeInfo* info = c->typeInfo();
                        if (!c->destroyRequested() && info && info->FindMethod("SetAlpha"))
                            receivers.emplace_back(c.get());
                    }
                    for (auto& c : receivers)
                        if (c) c->CallMethod("SetAlpha", v.x);
                    break;
                }
            }
        }
    }
}

}  // namespace engine
