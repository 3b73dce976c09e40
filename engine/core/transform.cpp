/*
 * Keeps the tree of parents and ordered children, computes world poses from local values, and
 * reports moved transforms to watches. No world value is cached: reads walk the parent chain each
 * time, and world setters convert into the parent's space and store local values. Pose setters and
 * SetParent end in Touch, which bumps the counters and, when something followed lies in the
 * subtree, runs ReportChange to fill the watches' lists. A watch's owner empties its list with
 * TakeChanged. Watches share one static slot table, and a slot number is the watch's bit in each
 * transform's masks.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <bit>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

static const auto kTransformType = ComponentType<Transform>("Transform");

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Descends one path segment per turn, taking the first child whose name matches and that is not
// being destroyed. There is no backtracking: for "a/b" with two children named "a", only the first
// is searched for "b".
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name() == part && !c->gameObject()->destroyRequested()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        if (slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which SetParent relies on to refuse parenting to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index is clamped after the removal, so it means the position in the finished list: with
// children A, B, C, moving A to 1 gives B, A, C. A root has no sibling list and is left alone.
// Touch is not called, so reordering bumps no version and reaches no watch.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop must run over a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

namespace {

bool RectAtOrAbove(const Transform* t) {
    for (; t; t = t->parent())
        if (t->isRectTransform()) return true;
    return false;
}

bool RectAtOrBelow(const Transform* t) {
    if (t->isRectTransform()) return true;
    for (const Transform* c : t->children())
        if (RectAtOrBelow(c)) return true;
    return false;
}

}  // namespace

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Tested before relinking, while parent_ is still the old parent.
    if (RectAtOrAbove(parent_) || RectAtOrAbove(newParent) || RectAtOrBelow(this)) ++layoutParentChangeCount_;
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world pose must be read while the old parent chain is still linked; afterwards the same
    // calls would answer for the new one.
    if (keepWorld) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        // The followed count of the whole subtree moves from the old chain to the new one: with 3
        // followed transforms inside, each old ancestor loses 3 and each new one gains 3. This
        // transform's own count does not change.
        if (followedBelow_) parent_->CountFollowed(-static_cast<int64_t>(followedBelow_));
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (followedBelow_) parent_->CountFollowed(followedBelow_);
    }
    ++parentChangeCount_;
    GameObject* go = gameObject();
    // An object under a parent lives in the parent's scene.
    if (parent_ && go) {
        // The whole subtree takes the new parent's scene. When detached to no parent, the objects
        // keep the scene they had.
        SceneId s = parent_->gameObject()->scene();
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = s;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).Normalized();
            Vector3 ps = parent_->lossyScale();
            // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. On an axis
            // where the parent's scale is 0, the world value is stored as it is, avoiding a
            // division by zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values stay the same, because the world pose or the parent chain
    // has changed and watches must hear of it.
    Touch();
    if (go) {
        // Having no parent counts as having an active one. The old state is read before the
        // update, so that its opposite can be passed on as the new state.
        bool parentActive = parent_ ? parent_->gameObject()->activeInHierarchy() : true;
        std::vector<GameObject*> changed;
        bool was = go->activeInHierarchy();
        go->UpdateActiveInHierarchy(parentActive, changed);
        if (!changed.empty() && World::Current()) World::Current()->OnActiveChanged(changed, !was);
    }
}

// --- watches ------------------------------------------------------------------------------------

TransformWatch* TransformWatch::slots_[TransformWatch::kSlots] = {};

TransformWatch::~TransformWatch() {
    if (slot_ < 0) return;
    const uint64_t bit = 1ull << slot_;
    for (auto& [key, ref] : followed_) {
        Transform* t = ref.get();
        if (!t) continue;
        t->followedBy_ &= ~bit;
        t->pendingIn_ &= ~bit;
        // The ancestors count followed transforms, not watches, so the count drops only when the
        // last watch lets go.
        if (!t->followedBy_) t->CountFollowed(-1);
    }
    slots_[slot_] = nullptr;
}

bool TransformWatch::Claim() {
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[i]) continue;
        slots_[i] = this;
        slot_ = i;
        return true;
    }
    return false;
}

void TransformWatch::Follow(Transform* t) {
    if (!t || !t->IsAlive()) return;
    if (auto it = followed_.find(t); it != followed_.end()) {
        if (it->second) return;
        followed_.erase(it);  // a destroyed one whose memory is in use again
    }
    // Recorded before a slot is sought, because a watch without one reports from this map in
    // TakeChanged.
    followed_.emplace(t, Ref<Transform>(t));
    // Without a free slot (more live watches than bits), every followed transform counts as
    // changed at every take.
    if (slot_ < 0 && !Claim()) return;
    const uint64_t bit = 1ull << slot_;
    // Counted only for the first watch: a second watch following the same transform sets its own
    // bit but adds nothing to the ancestors.
    if (!t->followedBy_) t->CountFollowed(1);
    t->followedBy_ |= bit;
}

void TransformWatch::Unfollow(Transform* t) {
    auto it = followed_.find(t);
    if (it == followed_.end()) return;
    // Still in memory: a transform leaves its watches when it is freed.
    Transform* followed = const_cast<Transform*>(it->first);
    followed_.erase(it);
    if (slot_ < 0) return;
    const uint64_t bit = 1ull << slot_;
    // Its entry on the list, if any, stays (with its pending bit, so that freeing the transform
    // takes it off) and is skipped at the next take.
    followed->followedBy_ &= ~bit;
    if (!followed->followedBy_) followed->CountFollowed(-1);
}

void TransformWatch::TakeChanged(std::vector<Transform*>& out) {
    if (slot_ < 0) {
        for (auto& [key, ref] : followed_)
            if (ref) out.push_back(ref.get());
        return;
    }
    const uint64_t bit = 1ull << slot_;
    for (Transform* t : changed_) {
        if (!(t->pendingIn_ & bit)) continue;  // listed twice
        // Clearing the bit lets the next change list the transform again.
        t->pendingIn_ &= ~bit;
        if ((t->followedBy_ & bit) && t->IsAlive()) out.push_back(t);
    }
    changed_.clear();
}

Transform::~Transform() {
    if (followedBy_ || pendingIn_) LeaveWatches();
}

// The counts above stay as they are: the parent may be gone already, and a count too high only
// costs a walk.
void Transform::LeaveWatches() {
    // Both masks are needed: an unfollowed transform may still wait on a list with only its
    // pending bit set. Each turn handles the lowest set bit, then clears it.
    for (uint64_t bits = followedBy_ | pendingIn_; bits; bits &= bits - 1) {
        TransformWatch* w = TransformWatch::slots_[std::countr_zero(bits)];
        if (!w) continue;
        w->followed_.erase(this);
        std::erase(w->changed_, this);
    }
    followedBy_ = pendingIn_ = 0;
}

// Walks down from the changed transform, entering only children whose subtree holds something
// followed. The pending bit keeps a transform from being listed again before the next take.
void Transform::ReportChange() {
    static thread_local std::vector<Transform*> stack;
    const size_t base = stack.size();  // a watch never runs code here, but stay re-entrant
    stack.push_back(this);
    while (stack.size() > base) {
        Transform* t = stack.back();
        stack.pop_back();
        if (uint64_t todo = t->followedBy_ & ~t->pendingIn_) {
            t->pendingIn_ |= todo;
            for (; todo; todo &= todo - 1) {
                TransformWatch* w = TransformWatch::slots_[std::countr_zero(todo)];
                if (w) w->changed_.push_back(t);
            }
        }
        for (Transform* c : t->children_)
            if (c->followedBelow_) stack.push_back(c);
    }
}

void Transform::CountFollowed(int64_t n) {
    for (Transform* t = this; t; t = t->parent_)
        t->followedBelow_ = static_cast<uint32_t>(t->followedBelow_ + n);
}

void Transform::HandOverWatches(Transform* to) {
    // Saved first because LeaveWatches zeroes the mask. The count moves over whole, and the
    // ancestors' counts stay right because the replacement is followed by the same watches.
    const uint64_t followed = followedBy_;
    to->followedBelow_ = followedBelow_;
    followedBelow_ = 0;
    LeaveWatches();
    to->followedBy_ = followed;
    for (uint64_t bits = followed; bits; bits &= bits - 1) {
        const int slot = std::countr_zero(bits);
        TransformWatch* w = TransformWatch::slots_[slot];
        if (!w) continue;
        w->followed_.emplace(to, Ref<Transform>(to));
        // Listed as changed at once, so the owner's next take hands out the replacement.
        w->changed_.push_back(to);
        to->pendingIn_ |= 1ull << slot;
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on each store, so rounding errors do not build up over repeated Rotate calls.
    localRotation_ = q.Normalized();
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
    Touch();
}

// Both values are converted through the parent and stored before a single Touch, so the move
// counts as one change.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
    Touch();
}

// Multiplies the scales axis by axis up the chain; rotations between the levels play no part.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

// Scales, rotates, then offsets, and repeats in each parent: with scale 2, no rotation and
// position (5,0,0), the point (1,0,0) becomes (7,0,0) in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root downwards, so the parent's inverse comes first: 7 - 5 = 2,
// and 2 / 2 = 1. An axis with scale 0 cannot be inverted and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    return {localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
            localScale_.z != 0 ? v.z / localScale_.z : 0};
}

// Like TransformPoint but without the positions, so scale and rotation apply and the offset does
// not.
Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(v, localScale_);
    return parent_ ? parent_->TransformVector(local) : local;
}

// The Self case turns the delta by the world rotation without scaling it, so its length stays in
// world units.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// The side of the multiplication chooses the axes: on the right of the local rotation it turns
// about the object's own axes, on the left of the world rotation about the world's.
void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion q = Quaternion::Euler(euler);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot: pivot (1,0,0), position (3,0,0) and 180 degrees about the y
    // axis give (-1,0,0). The object's rotation turns by the same amount.
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

}  // namespace engine
