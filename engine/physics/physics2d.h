#pragma once
// 2D physics (Box2D) for the 2D samples: bodies, box colliders, rays and contacts in the same
// style as the 3D world. Bodies move in the x-y plane and turn about z; a body's transform keeps
// its z. Colliders below a Rigidbody2D belong to it; colliders without one are static.

#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace engine {

class GameObject;
class Rigidbody2D;
class Transform;

namespace physics_detail {
struct Collider2DProxy;
struct Body2DProxy;
class Physics2DWorld;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
TB_ENUM_RANGE(RigidbodyType2D, Dynamic, Static)
TB_ENUM_RANGE(ForceMode2D, Force, Impulse)

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;  // local offset of the shape's centre

    // The world-space box around the collider (z: the transform's z, no depth).
    virtual Bounds bounds() const = 0;
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::Physics2DWorld;
    physics_detail::Collider2DProxy* proxy_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one();  // local, scaled by the transform
    Bounds bounds() const override;
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // Read at every fixed step; out-of-range values are clamped (logged).
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool freezeRotation = false;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    void SetPosition(const Vector2& p);  // teleports (through the transform)
    float rotation() const;              // degrees about z
    void SetRotation(float degrees);
    // Reaches the pose at the next step, sweeping there (pushing what is in the way).
    void MovePosition(const Vector2& p);
    void MoveRotation(float degrees);
    // Force: acts over the next step (dv = F * dt / m); Impulse: dv = I / m at the next step.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::Physics2DWorld;
    bool CheckFinite(const Vector2& v, const char* what) const;

    physics_detail::Body2DProxy* proxy_ = nullptr;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    Vector2 pendingForce_, pendingImpulse_;
    float pendingTorque_ = 0, pendingAngularImpulse_ = 0;
    bool movePending_ = false, rotatePending_ = false;
    Vector2 moveTarget_;
    float rotateTarget_ = 0;
    bool sleepRequested_ = false;
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards this one
    float separation = 0;
    Collider2D* thisCollider = nullptr;
    Collider2D* otherCollider = nullptr;
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    Collider2D* thisCollider = nullptr;  // the receiving side's collider
    Rigidbody2D* rigidbody = nullptr;    // the other collider's body, if any
    Vector2 relativeVelocity;            // other minus this, before the step
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Reset to the project default (physics.gravity2D) at every scene load.
    static Vector2 gravity();
    static void SetGravity(const Vector2& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The first collider along the ray. A ray that starts inside a collider hits it at distance 0.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    // The colliders that contain the point, in a stable order.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point,
                                                    int layerMask = DefaultRaycastLayers);

    static void SyncTransforms();
};

}  // namespace engine
