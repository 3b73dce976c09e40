#pragma once
// Transform: every game object has exactly one. Parent, ordered children (the sibling index is
// the interface draw order), local and world position / rotation / scale.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform;

// Follows chosen transforms for one owner (a physics world) and lists, once per change, those
// whose world pose or chain of parents changed since the owner last took the list: by their own
// change, an ancestor's, or a new parent. A change below which nothing is followed costs one test.
// A transform leaves every watch (and its list) when it is freed, so what a watch hands out is
// always a live transform.
class TransformWatch {
public:
    TransformWatch() = default;
    ~TransformWatch();
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Following twice is following once.
    void Follow(Transform* t);
    void Unfollow(Transform* t);
    bool Follows(const Transform* t) const { return followed_.count(t) != 0; }
    // Appends the followed transforms changed since the last call, each once, in the order of
    // their first change; destroyed ones are left out. The pointers hold until game code runs.
    void TakeChanged(std::vector<Transform*>& out);
    bool HasChanges() const { return !changed_.empty() || slot_ < 0; }

private:
    friend class Transform;
    friend class GameObject;
    static constexpr int kSlots = 64;
    static TransformWatch* slots_[kSlots];
    bool Claim();

    int slot_ = -1;  // the bit of this watch in the transforms' masks; -1 until the first Follow
    std::unordered_map<const Transform*, Ref<Transform>> followed_;
    std::vector<Transform*> changed_;  // each with its pending bit set
};

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // keepWorld: the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // "a/b/c" below this transform; finds inactive children too.
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& euler, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Bumped on every change of this transform's own local values (physics uses it to notice
    // teleports); a parent's move does not bump its children.
    uint32_t version() const { return version_; }
    // Bumped on every change of any transform (physics queries use it to skip re-syncing when
    // nothing has moved since the last sync).
    static uint64_t changeCount() { return changeCount_; }
    // Bumped whenever any transform gets a new parent.
    static uint64_t parentChangeCount() { return parentChangeCount_; }
    // Bumped when a new parent may change a layout of rect transforms: the moved subtree holds a
    // rect transform, or the old or the new parent has one at or above it.
    static uint64_t layoutParentChangeCount() { return layoutParentChangeCount_; }
    virtual bool isRectTransform() const { return false; }

protected:
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class TransformWatch;
    void Touch() {
        ++version_;
        ++changeCount_;
        if (followedBelow_) ReportChange();
        OnTransformChanged();
    }
    // Puts every followed transform of this subtree on its watches' lists.
    void ReportChange();
    // Adds n to the followed count of this transform and of each one above it.
    void CountFollowed(int64_t n);
    // A second transform taking this one's place keeps what is followed below.
    void HandOverWatches(Transform* to);
    void LeaveWatches();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint32_t version_ = 0;
    // Watch bits: which watches follow this transform, which list it waits on, and how many
    // followed transforms this subtree holds (this one included).
    uint64_t followedBy_ = 0;
    uint64_t pendingIn_ = 0;
    uint32_t followedBelow_ = 0;
    static inline uint64_t changeCount_ = 0;
    static inline uint64_t parentChangeCount_ = 0;
    static inline uint64_t layoutParentChangeCount_ = 0;
};

}  // namespace engine
