// The effects hub: the world anchor, puffs, debris, power-up trails, the smashed member's
// tracking and its screen-edge explosion; and the smash flight of SmashEffect.

#include "world/vfx_controll.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "world/effect_visual_controller.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/smash_effect.h"

using namespace engine;

namespace {

// Spawns copies of effect templates under a chosen parent, corrects their scale and removes the
// timed ones through routines. It also follows a smashed member in canvas space: SmashEffect
// stores its transform in tempTransform, and the hub's update projects member and leader onto two
// markers until the line between them crosses a canvas edge. That crossing triggers the explosion
// and destroys the member. The death-zone explosion shares the same markers, and the cleanup
// routine returns tempPoint to the centre after either explosion.
Vector3 DivideScale(const Vector3& a, const Vector3& b) {
    // A flat parent axis counts as 1 to avoid dividing by zero: 2 over a parent scale of 4 gives
    // 0.5, while 2 over 0 stays 2.
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return Vector3(a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z));
}

// A copy of the template at the point, unrotated, under the parent (world position kept).
GameObject* SpawnUnder(const VFXControll::Template& effect, const Vector3& position, Transform* parent) {
    // An empty template yields null rather than an error, so callers that go on to use the copy
    // must test it.
    if (!effect) return nullptr;
    GameObject* copy = Instantiate(effect.get(), position, Quaternion::identity());
    if (copy && parent) {
        // The world position is kept; the local scale stays the template's.
        copy->transform()->SetParent(parent, true);
        // Reparenting with the world pose kept rewrites the local scale: a template of scale 1
        // under a parent of scale 2 would end at 0.5. Restoring 1 lets the copy take on the
        // parent's scale; callers that want the template size divide it out afterwards.
        copy->transform()->SetLocalScale(effect->transform()->localScale());
    }
    return copy;
}

}  // namespace

void VFXControll::Awake() {
    // A disabled effect loses its template here, so code that reads the table finds it empty.
    // Setting the flag again later does not bring the template back.
    if (!enableCollectMatch) collectMatch = nullptr;
    if (!enableIdleMatch) idleMatch.clear();
    if (!enableCollectPowerUp) collectPowerUp.clear();
    if (!enableIdlePowerUp) idlePowerUp.clear();
    if (!enableCollectCoin) collectCoin = nullptr;
    if (!enableCharacterGetHit) characterGetHit = nullptr;
    if (!gameplayCanvas) return;
    if (RectTransform* rect = gameplayCanvas->rectTransform()) canvas = rect->rect();
    // The markers sit on the canvas, measured from its centre; made here when the scene has none.
    for (auto [marker, name] : {std::pair{&tempPoint, "tempPoint"}, std::pair{&leadPoint, "leadPoint"}}) {
        // A marker assigned by the scene is kept; just the missing ones are created.
        if (*marker) continue;
        GameObject* g = GameObject::Create(name);
        g->SetLayer(gameplayCanvas->gameObject()->layer());
        g->transform()->SetParent(gameplayCanvas->transform(), false);
        *marker = Ref<RectTransform>(g->AddComponent<RectTransform>());
    }
}

// The canvas rectangle is refreshed before tracking because TrackSmashedMember builds its four
// edges from it in the same frame.
void VFXControll::Update() {
    // The window can change size (full screen): the screen edges follow the canvas.
    if (gameplayCanvas)
        if (RectTransform* rect = gameplayCanvas->rectTransform()) canvas = rect->rect();
    Move();
    TrackSmashedMember();
}

void VFXControll::Move() {
    // Without a run speed the anchor stands still, though speed keeps growing by the acceleration
    // below.
    const float runSpeed = RunHost::Get().RunSpeed().value_or(0.0f);
    // Speed counts in tenths of the run speed, so 10 matches it: with a run speed of 6, a 0.02 s
    // frame and Direction (-1, 0, 0), the anchor moves 0.12 units left.
    _movement = Direction * (speed / 10.0f) * runSpeed * Time::deltaTime();
    if (anchorVFX) anchorVFX->transform()->Translate(_movement, Space::World);
    // Raised after the move, so the acceleration first shows in the next frame's step.
    speed += acceleration * Time::deltaTime();
}

// --- puffs and debris ------------------------------------------------------------------------

void VFXControll::SpawnPuff(const Template& effect, bool anchorWorld, Vector3 position,
                            Transform* anchorObject) {
    // The local y scale stands in for the member's height, and half of it lowers the puff from the
    // centre to the feet: scale 2 lowers it by 1, and no anchor object means 0.5.
    const float height = anchorObject ? anchorObject->localScale().y : 1.0f;
    // If the world anchor is wanted but missing, the puff is left without a parent instead of
    // falling back to the member.
    Transform* parent = anchorWorld ? (anchorVFX ? anchorVFX->transform() : nullptr) : anchorObject;
    GameObject* puff = SpawnUnder(effect, position + Vector3::down() * height / 2, parent);
    // Divides out the parent's own scale so the puff keeps its template size: under a parent of
    // scale 2, a local scale of 1 becomes 0.5. Scales further up the hierarchy are not considered.
    if (puff && parent)
        puff->transform()->SetLocalScale(DivideScale(puff->transform()->localScale(), parent->localScale()));
}

void VFXControll::PlayCharacterJump(bool anchorWorld, Vector3 position, Transform* anchorObject) {
    SpawnPuff(characterJump, anchorWorld, position, anchorObject);
}

void VFXControll::PlayCharacterAirJump(bool anchorWorld, Vector3 position, Transform* anchorObject) {
    SpawnPuff(characterAirJump, anchorWorld, position, anchorObject);
}

void VFXControll::PlayCharacterJump(Vector3 position) {
    PlayCharacterJump(true, position, nullptr);
}

void VFXControll::PlayCharacterAirJump(Vector3 position) {
    PlayCharacterAirJump(true, position, nullptr);
}

// The copy goes under the given object and its scale is not divided, so the effect grows and
// shrinks with the member, unlike the jump puffs.
void VFXControll::PlayCharacterGrows(bool anchorWorld, Vector3 position, Transform* anchorObject) {
    SpawnUnder(characterGrows, position, anchorObject);
}

void VFXControll::DestroyObstacle(const std::string& type, Vector3 pos) {
    // A pointer separates two cases: an unknown type leaves it null and ends the call without a
    // sound, while a known type with an empty template still plays the destruction sound.
    const Template* debris = nullptr;
    if (type == "Brick")
        debris = &explosionBrick;
    else if (type == "Concrete")
        debris = &explosionConcrete;
    else if (type == "ConcreteBig")
        debris = &explosionConcreteBig;
    else if (type == "Metal")
        debris = &explosionMetal;
    else if (type == "RedMetal")
        debris = &explosionRedMetal;
    if (!debris) return;
    Transform* anchor = anchorVFX ? anchorVFX->transform() : nullptr;
    GameObject* copy = SpawnUnder(*debris, pos, anchor);
    if (SFXControll* sfx = RunHost::Get().Sfx()) sfx->Destruction();
    if (copy && anchor)
        copy->transform()->SetLocalScale(DivideScale(copy->transform()->localScale(), anchor->localScale()));
}

// --- power-up trail --------------------------------------------------------------------------

void VFXControll::PowerUpTrail(Transform* parent, float duration, const std::string& type) {
    if (!parent) return;
    GameObject* trail = SpawnUnder(powerUpTrail, parent->position(), parent);
    if (!trail) return;
    // Any type other than "Jump" gets the invulnerability look.
    if (auto* look = trail->GetComponentInChildren<EffectVisualController>(true))
        look->powupType = type == "Jump" ? TypeofPowup::Jump : TypeofPowup::Invulnerability;
    // The routine holds a Ref because the trail is a child of the member and may be destroyed
    // before the time is up; TrailEnd tests it again after each wait.
    StartRoutine(TrailEnd(Ref<GameObject>(trail), duration));
}

Routine VFXControll::TrailEnd(Ref<GameObject> trail, float duration) {
    co_await WaitForSeconds(duration);
    if (!trail) co_return;
    if (auto* animator = trail->GetComponentInChildren<Animator>(true)) animator->SetTrigger("Exit");
    // Leaves time for the exit animation before removal: a duration of 5 s means the trigger fires
    // at 5 s and the trail is destroyed at 6.5 s.
    co_await WaitForSeconds(1.5);
    if (trail) Destroy(trail.get());
}

// No timer is started here: as a child, the smoke travels with the member and goes when the member
// is destroyed.
void VFXControll::PlaySmokeTrailPlayer(Transform* minion) {
    if (minion) SpawnUnder(smokeTrailPlayer, minion->position(), minion);
}

// --- smashed members -------------------------------------------------------------------------

Vector3 VFXControll::WorldToUISpace(Canvas* parentCanvas, Vector3 worldPos) {
    // Goes from world to screen, then to a point in the canvas rectangle, then back to world space
    // on the canvas plane. The result is therefore a world position, to be set with SetPosition
    // and not as a local one. Without a canvas or main camera it is zero.
    Camera* main = Camera::main();
    if (!parentCanvas || !main) return Vector3::zero();
    RectTransform* rect = parentCanvas->rectTransform();
    const Vector3 screen = main->WorldToScreenPoint(worldPos);
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Vector2(screen.x, screen.y),
                                                             parentCanvas->eventCamera(), local);
    return parentCanvas->transform()->TransformPoint(Vector3(local.x, local.y, 0));
}

bool VFXControll::LineSegmentsIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4,
                                           Vector2& _intersection) {
    _intersection = Vector2(0, 0);
    const Vector2 r = p2 - p1;
    const Vector2 s = p4 - p3;
    // Solves p1 + r * u = p3 + s * v with cross products; d is zero for parallel segments, which
    // count as not meeting even when they overlap. On an 800 by 600 canvas, the line from (500, 0)
    // to (0, 0) against the right edge, top to bottom, gives d = 300000, u = 0.2 and v = 0.5, so
    // they meet at (400, 0). Touching an end point counts as a hit.
    const float d = r.x * s.y - r.y * s.x;
    if (d == 0) return false;
    const float v = (r.y * (p3.x - p1.x) - r.x * (p3.y - p1.y)) / d;
    const float u = ((p3.x - p1.x) * s.y - (p3.y - p1.y) * s.x) / d;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    _intersection = p1 + r * u;
    return true;
}

void VFXControll::TrackSmashedMember() {
    // Tracking needs a live member and both markers. With an empty herd or no leader it pauses and
    // keeps the member for a later frame.
    if (!tempTransform || !tempPoint || !leadPoint) return;
    RunHost& host = RunHost::Get();
    GameObject* leader = host.Leader();
    if (host.HerdSize() == 0 || !leader) return;
    const float w = canvas.width, h = canvas.height;
    const Vector2 topLeft(-w / 2, h / 2), topRight(w / 2, h / 2), bottomLeft(-w / 2, -h / 2),
        bottomRight(w / 2, -h / 2);
    leadPoint->transform()->SetPosition(
        WorldToUISpace(gameplayCanvas.get(), leader->transform()->position()));
    // The member's marker still has its earlier position here, since it is moved at the end of the
    // method. A member leaving the canvas is therefore noticed on the following update, with the
    // marker already where the explosion belongs.
    const Vector3 from3 = tempPoint->transform()->localPosition();
    // Local positions are comparable with the edges because the markers are children of the
    // canvas, whose centre is the origin: a width of 800 puts the sides at -400 and 400.
    const Vector3 to3 = leadPoint->transform()->localPosition();
    const Vector2 from(from3.x, from3.y), to(to3.x, to3.y);
    // Evaluation stops at the first edge hit, so intersection keeps that point; each failed test
    // resets it to zero.
    const bool crossed = LineSegmentsIntersection(from, to, topLeft, topRight, intersection) ||
                         LineSegmentsIntersection(from, to, topLeft, bottomLeft, intersection) ||
                         LineSegmentsIntersection(from, to, bottomLeft, bottomRight, intersection) ||
                         LineSegmentsIntersection(from, to, topRight, bottomRight, intersection);
    if (crossed) {
        PlayExplosionPlayer();
        Destroy(tempTransform->gameObject());
        // Clearing the reference ends the tracking, so one member explodes once.
        tempTransform = nullptr;
        return;
    }
    tempPoint->transform()->SetPosition(WorldToUISpace(gameplayCanvas.get(), tempTransform->position()));
}

// The caller must have checked tempPoint, which is used here without a test.
GameObject* VFXControll::SpawnExplosionAtTempPoint() {
    GameObject* explosion =
        SpawnUnder(eplosionPlayer, tempPoint->transform()->position(), tempPoint->transform());
    if (!explosion) return nullptr;
    explosion->transform()->SetPosition(tempPoint->transform()->position());
    // Replaces the template's scale altogether, since the copy now lives under a canvas marker and
    // not at world size.
    explosion->transform()->SetLocalScale(Vector3(30, 30, 30));
    StartRoutine(ExplosionEnd(Ref<GameObject>(explosion)));
    return explosion;
}

void VFXControll::PlayExplosionPlayer() {
    if (SFXControll* sfx = RunHost::Get().Sfx()) sfx->PlaySmash();
    if (!tempPoint) return;
    Transform* point = tempPoint->transform();
    // The marker is unrotated while the explosion is spawned under it. The later turns towards the
    // leader then carry the explosion along as a child; turning first would leave the copy's own
    // rotation out of step.
    point->SetRotation(Quaternion::identity());
    SpawnExplosionAtTempPoint();
    if (leadPoint) point->LookAt(leadPoint->transform()->position(), Vector3(0, 0, -1));
    point->Rotate(Vector3(90, 0, 0), Space::Self);
}

void VFXControll::PlayExplosionDeathZone(Transform* minion) {
    RunHost& host = RunHost::Get();
    // While the cooldown flag is set the call does nothing at all, so further deaths add neither
    // sound nor explosion.
    if (host.Flag(RunFlag::coolDownDie) || !minion) return;
    if (SFXControll* sfx = host.Sfx()) sfx->PlaySmash();
    if (!tempPoint || !leadPoint) return;
    tempPoint->transform()->SetPosition(WorldToUISpace(gameplayCanvas.get(), minion->position()));
    if (GameObject* leader = host.Leader())
        leadPoint->transform()->SetPosition(
            WorldToUISpace(gameplayCanvas.get(), leader->transform()->position()));
    tempPoint->transform()->SetRotation(Quaternion::identity());
    // More than 10 units behind the starting x means the member was lost on the left; otherwise it
    // is treated as a fall. With a start at 2 the limit is -8: a member at -9 explodes at the left
    // edge, one at -7 at the bottom. No known start counts as 0.
    const float startX = host.StartingPosition().value_or(Vector3::zero()).x;
    if (minion->position().x < startX - 10) {
        tempPoint->SetAnchoredPosition(Vector2(-canvas.width / 2, 0));
        SpawnExplosionAtTempPoint();
        // Turned after spawning so that the explosion, as a child, turns with the marker.
        tempPoint->transform()->Rotate(Vector3(0, 0, -90), Space::Self);
    } else {
        // A fall is shown on the bottom edge below the leader, not below the member. If there is
        // no leader, the marker's last x is used.
        tempPoint->SetAnchoredPosition(Vector2(leadPoint->anchoredPosition().x, -canvas.height / 2));
        SpawnExplosionAtTempPoint();
    }
}

Routine VFXControll::ExplosionEnd(Ref<GameObject> explosion) {
    co_await WaitForSeconds(1);
    // Back at the centre, the marker is inside the canvas again. Left outside, it would make the
    // next smashed member count as crossing an edge on its first tracked frame.
    if (tempPoint) tempPoint->transform()->SetLocalPosition(Vector3::zero());
    if (explosion) Destroy(explosion.get());
}

// --- SmashEffect -----------------------------------------------------------------------------

void SmashEffect::ActivateSmash(Vector3 hazzardPosition) {
    VFXControll* vfx = RunHost::Get().Vfx();
    if (vfx) vfx->PlaySmokeTrailPlayer(transform());
    // Detached with its world position kept, so the flight no longer follows the former parent's
    // movement.
    transform()->SetParent(nullptr, true);
    RandomGenerator& random = world_links::CosmeticRandom();
    // Angles in degrees, beyond a single turn on each axis: 720 would be two full turns, which the
    // rotate mode below allows.
    const Vector3 tumble(static_cast<float>(random.Range(500, 1000)),
                         static_cast<float>(random.Range(500, 1000)),
                         static_cast<float>(random.Range(500, 1000)));
    Tween::LocalRotate(transform(), tumble, 4, RotateMode::FastBeyond360)
        .SetEase(Ease::OutCirc)
        .OnComplete([this] { CompleteMoveCallback(); });
    const Vector3 position = transform()->position();
    // n points at the hazard, so the factor -60 sends the member the other way: a hazard straight
    // to the right gives (-60, 0, 0).
    const Vector3 n = (hazzardPosition - position).Normalized();
    // A hazard level with or behind the member in x gives the faster flight. Neither duration runs
    // out, because the 4 s tumble ends by destroying the object.
    const float duration = hazzardPosition.x <= position.x ? 10.5f : 20.5f;
    Tween::Move(transform(), n * -60.0f, duration).SetEase(Ease::OutCirc);
    StartRoutine(Explosion(3.4f));
}

// Removes a member whose marker never crossed a canvas edge; TrackSmashedMember destroys the
// others earlier.
void SmashEffect::CompleteMoveCallback() {
    Destroy(gameObject());
}

Routine SmashEffect::Explosion(float wait) {
    // The hub has room for one tracked member, so a newer smash replaces an older one, which then
    // ends with its tumble and no edge explosion.
    if (VFXControll* vfx = RunHost::Get().Vfx()) vfx->tempTransform = Ref<Transform>(transform());
    co_await WaitForSeconds(wait);
}

namespace {

// The strings are the names under which fields are registered, so a member can be renamed here
// while its string stays. Values worked out while running, such as canvas, tempTransform and
// intersection, are left out.
const auto regVfx = ComponentType<VFXControll>("VFXControll")
                        .Field("explosion_fire_mine", &VFXControll::explosion_fire_mine)
                        .Field("explosion_die", &VFXControll::explosion_die)
                        .Field("boosterSpeedLines", &VFXControll::boosterSpeedLines)
                        .Field("punchEffect", &VFXControll::punchEffect)
                        .Field("obtainHazzardEffect", &VFXControll::obtainHazzardEffect)
                        .Field("enableCollectMatch", &VFXControll::enableCollectMatch)
                        .Field("collectMatch", &VFXControll::collectMatch)
                        .Field("enableIdleMatch", &VFXControll::enableIdleMatch)
                        .Field("idleMatch", &VFXControll::idleMatch)
                        .Field("enableCollectPowerUp", &VFXControll::enableCollectPowerUp)
                        .Field("collectPowerUp", &VFXControll::collectPowerUp)
                        .Field("enableIdlePowerUp", &VFXControll::enableIdlePowerUp)
                        .Field("idlePowerUp", &VFXControll::idlePowerUp)
                        .Field("enableCollectCoin", &VFXControll::enableCollectCoin)
                        .Field("collectCoin", &VFXControll::collectCoin)
                        .Field("characterGrows", &VFXControll::characterGrows)
                        .Field("characterShrinks", &VFXControll::characterShrinks)
                        .Field("characterSpawnedAppear", &VFXControll::characterSpawnedAppear)
                        .Field("characterJump", &VFXControll::characterJump)
                        .Field("characterGrounded", &VFXControll::characterGrounded)
                        .Field("characterAirJump", &VFXControll::characterAirJump)
                        .Field("enableCharacterGetHit", &VFXControll::enableCharacterGetHit)
                        .Field("characterGetHit", &VFXControll::characterGetHit)
                        .Field("checkPoint", &VFXControll::checkPoint)
                        .Field("allCharactersDie", &VFXControll::allCharactersDie)
                        .Field("powerUpTrail", &VFXControll::powerUpTrail)
                        .Field("explosionBrick", &VFXControll::explosionBrick)
                        .Field("explosionConcrete", &VFXControll::explosionConcrete)
                        .Field("explosionConcreteBig", &VFXControll::explosionConcreteBig)
                        .Field("explosionMetal", &VFXControll::explosionMetal)
                        .Field("explosionRedMetal", &VFXControll::explosionRedMetal)
                        .Field("spikesDust", &VFXControll::spikesDust)
                        .Field("bulletTrace", &VFXControll::bulletTrace)
                        .Field("eplosionPlayer", &VFXControll::eplosionPlayer)
                        .Field("smokeTrailPlayer", &VFXControll::smokeTrailPlayer)
                        .Field("anchorVFX", &VFXControll::anchorVFX)
                        .Field("speed", &VFXControll::speed)
                        .Field("acceleration", &VFXControll::acceleration)
                        .Field("Direction", &VFXControll::Direction)
                        .Field("tempPoint", &VFXControll::tempPoint)
                        .Field("leadPoint", &VFXControll::leadPoint)
                        .Field("gameplayCanvas", &VFXControll::gameplayCanvas)
                        .Field("colorBalleffect", &VFXControll::colorBalleffect)
                        .Field("acidEffect", &VFXControll::acidEffect);
const auto regSmash = ComponentType<SmashEffect>("SmashEffect");

}  // namespace
