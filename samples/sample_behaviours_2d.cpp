/*
 * Places and switches 2D objects in answer to raycasts, trigger contacts and pool spawns. The
 * ground snap does its work once per enabling, while the shadow is created in Start and then
 * probed for and moved on every Update. The shark acts on a single contact and switches itself
 * off. The sky obstacle subscribes to its pool component while enabled and picks its place when
 * the spawn callback arrives, since only then is its spawn position known.
 */
#include "samples/sample_behaviours_2d.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/render/renderer.h"
#include "run/base/hf_animator.h"
#include "run/base/hf_debug.h"
#include "run/playable_character.h"
#include "world/poolable_object.h"

using namespace engine;

static const auto kRepositionType = ComponentType<RepositionOnStart2D>("RepositionOnStart2D")
                                        .Field("PositionOffset", &RepositionOnStart2D::PositionOffset)
                                        .Field("RaycastLength", &RepositionOnStart2D::RaycastLength);
static const auto kShadowType =
    ComponentType<Shadow>("Shadow")
        .Field("ShadowPrefab", &Shadow::ShadowPrefab)
        .Field("GroundMask", &Shadow::GroundMask)
        .Field("ShadowOffset", &Shadow::ShadowOffset)
        .Field("MaximumVerticalDistance", &Shadow::MaximumVerticalDistance)
        .Field("ShadowMaxHorizontalDistance", &Shadow::ShadowMaxHorizontalDistance);
static const auto kWatersharkType =
    ComponentType<Watershark>("Watershark").Field("Explosion", &Watershark::Explosion);
static const auto kPenguinType = ComponentType<FlappyCloudPenguin>("FlappyCloudPenguin")
                                     .Field("SkyBottomY", &FlappyCloudPenguin::SkyBottomY)
                                     .Field("SkyTopY", &FlappyCloudPenguin::SkyTopY);

// --- snap to ground ----------------------------------------------------------------------------

void RepositionOnStart2D::OnEnable() {
    // The ray goes up from the object, so it finds ground above it. Without a hit the object stays
    // where it is.
    const Vector3 p = transform()->position();
    const RaycastHit2D hit = HFDebug::RayCast(Vector2(p.x, p.y), Vector2(0, 1), RaycastLength,
                                              LayerMask::GetMask("Ground"), Color::gray(), true);
    // Uses the position of the ground object itself, not the point where the ray met it;
    // PositionOffset has to bridge the difference.
    if (hit) Reposition(hit.collider->transform()->position());
}

void RepositionOnStart2D::Reposition(Vector3 repositionOrigin) {
    transform()->SetPosition(repositionOrigin + PositionOffset);
}

// --- drop shadow -------------------------------------------------------------------------------

void Shadow::Start() {
    Initialize();
}

// Shared by Initialize and Update, so both look straight down over the same length and mask.
RaycastHit2D Shadow::Probe() const {
    const Vector3 p = transform()->position();
    return HFDebug::RayCast(Vector2(p.x, p.y), Vector2(0, -1), _rayLength, GroundMask, Color::red(), true);
}

void Shadow::Initialize() {
    const RaycastHit2D hit = Probe();
    const Vector2 point = hit ? hit.point : Vector2(0, 0);
    if (ShadowPrefab) {
        // The shadow becomes a child of this object and would inherit its movement and tilt, which
        // is why Update sets position and rotation in world space again. With no ground found it
        // starts at the origin until the first Update.
        GameObject* shadow = Instantiate(ShadowPrefab.get(), Vector3(point.x, point.y, 0),
                                         Quaternion::identity(), transform());
        _shadow = Ref<GameObject>(shadow);
        if (shadow) _initialScale = shadow->transform()->localScale();
    }
    _boxCollider = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
}

void Shadow::Update() {
    if (!_shadow) return;
    _hit = Probe();
    Renderer* renderer = _shadow->GetComponent<Renderer>();
    if (!_hit) {
        // Only the renderer is switched off, so the next probe that hits can show the same shadow
        // again.
        if (renderer) renderer->SetEnabled(false);
        return;
    }
    if (renderer) renderer->SetEnabled(true);
    Transform* shadow = _shadow->transform();
    shadow->SetPosition(Vector3(_hit.point.x, _hit.point.y, 0) + ShadowOffset);
    // Negative while the object is above its shadow. The box's half height then brings it towards
    // zero: object at y 3, shadow at 0, half height 0.5 and no collider offset give -2.5.
    float h = shadow->position().y - transform()->position().y;
    if (_boxCollider) h += _boxCollider->bounds().extents.y + _boxCollider->offset.y;
    // The same shift as Max / |MaxVertical / h|, without its division by zero at h = 0.
    const float k = MaximumVerticalDistance != 0
                        ? ShadowMaxHorizontalDistance * std::fabs(h) / std::fabs(MaximumVerticalDistance)
                        : 0.0f;
    // With h = -2.5 and the default limits, k is -3 * 2.5 / 10 = -0.75, so the shadow slides left
    // as the object rises.
    _shadowOffsetBasedOnHeight = Vector3(k, 0, 0);
    shadow->SetPosition(shadow->position() + _shadowOffsetBasedOnHeight);
    shadow->SetRotation(Quaternion::identity());
    // For an initial scale of 1, h = -2.5 gives 1 / (1 + 1.25) = 0.44, and h = 0 gives 1.
    shadow->SetLocalScale(_initialScale / (_initialScale.x + std::fabs(h) / 2));
}

// --- water shark -------------------------------------------------------------------------------

void Watershark::OnTriggerEnter2D(Collider2D* collider) {
    if (!collider) return;
    GameObject* other = collider->gameObject();
    // Both the component and the tag are required, so other tagged objects pass through without
    // effect.
    if (!other || !other->GetComponent<PlayableCharacter>() || !other->CompareTag("Player")) return;
    if (Explosion) {
        Vector3 at = transform()->position();
        if (auto* renderer = GetComponent<Renderer>()) {
            const Bounds b = renderer->bounds();
            // The blast sits at the left edge, halfway up the sprite; without a renderer it uses
            // the object's own position.
            at = Vector3(b.min().x, b.center.y, 0);
        }
        if (GameObject* explosion = Instantiate(Explosion.get(), at, Quaternion::identity()))
            HFAnimator::UpdateAnimatorBoolIfExists(explosion->GetComponent<Animator>(), "Explode", true);
    }
    // Deactivated, not destroyed, so the object can be switched on again later.
    gameObject()->SetActive(false);
}

// --- sky obstacle ------------------------------------------------------------------------------

void FlappyCloudPenguin::Awake() {
    // The middle is known before the first spawn can place the object.
    _middleY = (SkyBottomY + SkyTopY) / 2;
}

void FlappyCloudPenguin::Start() {
    _middleY = (SkyBottomY + SkyTopY) / 2;
}

void FlappyCloudPenguin::OnEnable() {
    _middleY = (SkyBottomY + SkyTopY) / 2;
    if (auto* poolable = GetComponent<PoolableObject>()) {
        // The callback holds a checked reference, so a call that arrives after this component is
        // gone does nothing.
        Ref<FlappyCloudPenguin> self(this);
        subscription_ = poolable->OnSpawnComplete.Add(this, [self] {
            if (self) self->OnSpawnComplete();
        });
    }
}

void FlappyCloudPenguin::OnDisable() {
    if (auto* poolable = GetComponent<PoolableObject>(); poolable && subscription_)
        poolable->OnSpawnComplete.Remove(subscription_);
    // Zero means no subscription, so a second disable does not remove the same handle twice.
    subscription_ = 0;
}

void FlappyCloudPenguin::OnSpawnComplete() {
    if (auto* renderer = GetComponent<Renderer>()) _renderer = Ref<Renderer>(renderer);
    if (!_renderer) return;
    const Bounds b = _renderer->bounds();
    const float h = b.size().y;
    const float r = Random::Range(1.0f, h - 2);
    const Vector3 p = transform()->position();
    // The spawn height picks the side. In the upper half the sprite is mirrored and r units of it
    // reach below SkyTopY: with h = 6, r = 3, SkyTopY = 5 and a centred pivot it spans 2 to 8.
    if (b.center.y > _middleY) {
        _renderer->transform()->SetLocalScale(_oddVector);
        transform()->SetPosition(Vector3(p.x, SkyTopY + h / 2 - r, 0));
    } else {
        // The scale is reset because a reused object may still be mirrored from an earlier spawn.
        _renderer->transform()->SetLocalScale(Vector3::one());
        transform()->SetPosition(Vector3(p.x, SkyBottomY - h / 2 + r, 0));
    }
}
