// The spawners: the base's gates, scale, rotation, intermittence and anchoring; the distance,
// timed and linked kinds.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "world/distance_spawner.h"
#include "world/linked_spawner.h"
#include "world/metadata_object_spawned.h"
#include "world/moving_object.h"
#include "world/poolable_object.h"
#include "world/reactivate_on_spawn.h"
#include "world/run_host.h"
#include "world/timed_spawner.h"

using namespace engine;

namespace {

const auto regSpawner = ComponentType<Spawner>("Spawner")
                            .Field("MinimumSize", &Spawner::MinimumSize)
                            .Field("MaximumSize", &Spawner::MaximumSize)
                            .Field("PreserveRatio", &Spawner::PreserveRatio)
                            .Field("MinimumRotation", &Spawner::MinimumRotation)
                            .Field("MaximumRotation", &Spawner::MaximumRotation)
                            .Field("ifNearPlatformSpawnOver", &Spawner::ifNearPlatformSpawnOver)
                            .Field("Spawning", &Spawner::Spawning)
                            .Field("isIntermitent", &Spawner::isIntermitent)
                            .Field("intermitentTimeOn", &Spawner::intermitentTimeOn)
                            .Field("intermitentTimeOff", &Spawner::intermitentTimeOff)
                            .Field("OnlySpawnWhileGameInProgress", &Spawner::OnlySpawnWhileGameInProgress)
                            .Field("InitialDelay", &Spawner::InitialDelay);
const auto regDistance = ComponentType<DistanceSpawner>("DistanceSpawner", "Spawner")
                             .Field("GapOrigin", &DistanceSpawner::GapOrigin)
                             .Field("MinimumGap", &DistanceSpawner::MinimumGap)
                             .Field("MaximumGap", &DistanceSpawner::MaximumGap)
                             .Field("MinimumYClamp", &DistanceSpawner::MinimumYClamp)
                             .Field("MaximumYClamp", &DistanceSpawner::MaximumYClamp)
                             .Field("MinimumZClamp", &DistanceSpawner::MinimumZClamp)
                             .Field("MaximumZClamp", &DistanceSpawner::MaximumZClamp)
                             .Field("SpawnRotatedToDirection", &DistanceSpawner::SpawnRotatedToDirection)
                             .Field("_lastManualTransform", &DistanceSpawner::_lastManualTransform);
// TimeSpawn is registered by name because TimedSpawner schedules itself through Invoke with that
// same string; the two must stay equal.
const auto regTimed = ComponentType<TimedSpawner>("TimedSpawner", "Spawner")
                          .Field("MinSpawnTime", &TimedSpawner::MinSpawnTime)
                          .Field("MaxSpawnTime", &TimedSpawner::MaxSpawnTime)
                          .Field("MinPosition", &TimedSpawner::MinPosition)
                          .Field("MaxPosition", &TimedSpawner::MaxPosition)
                          .Method("TimeSpawn", &TimedSpawner::TimeSpawn);
const auto regLinked = ComponentType<LinkedSpawner>("LinkedSpawner", "Spawner")
                           .Field("SpawnDistanceFromPlayer", &LinkedSpawner::SpawnDistanceFromPlayer);
const auto regLinkedObject = ComponentType<LinkedSpawnedObject>("LinkedSpawnedObject")
                                 .Field("In", &LinkedSpawnedObject::In)
                                 .Field("Out", &LinkedSpawnedObject::Out)
                                 .Field("InOutSetup", &LinkedSpawnedObject::InOutSetup);
const auto regMetadata =
    ComponentType<MetadataObjectSpawned>("MetadataObjectSpawned")
        .Field("forceGroundedOnY", &MetadataObjectSpawned::forceGroundedOnY)
        .Field("forceGroundedOnX", &MetadataObjectSpawned::forceGroundedOnX)
        .Field("takeRotationIfGroundedX", &MetadataObjectSpawned::takeRotationIfGroundedX)
        .Field("freezeScale", &MetadataObjectSpawned::freezeScale)
        .Field("canShareAnchorHelper", &MetadataObjectSpawned::canShareAnchorHelper)
        .Field("forceInfluenceDirection", &MetadataObjectSpawned::forceInfluenceDirection);

// Each axis is drawn on its own, so the result can lie anywhere in the box between a and b, not
// just on the line joining them.
Vector3 RandomBetween(const Vector3& a, const Vector3& b) {
    return Vector3(Random::Range(a.x, b.x), Random::Range(a.y, b.y), Random::Range(a.z, b.z));
}

// The full width of an object: its pooled size, else its collider's world bounds, else 0 (a
// predecessor placed by hand need not be a pooled object).
float WidthOf(Transform* t) {
    if (!t) return 0;
    if (auto* poolable = t->gameObject()->GetComponent<PoolableObject>()) return poolable->Size().x;
    if (auto* collider = t->gameObject()->GetComponent<Collider>()) return collider->bounds().size().x;
    return 0;
}

// Unlike WidthOf, this looks at a box collider only and ignores the pooled size. A null object or
// one without a box counts as 0 wide.
float BoxWidth(GameObject* g) {
    auto* box = g ? g->GetComponent<BoxCollider>() : nullptr;
    return box ? box->bounds().size().x : 0;
}

void NoPoolableError(const GameObject* spawner) {
    Log::Error(spawner->name() + " is trying to spawn objects that don't have a PoolableObject component.");
}

}  // namespace

// --- Spawner -------------------------------------------------------------------------------

void Spawner::Awake() {
    _objectPooler = Ref<ObjectPooler>(GetComponent<ObjectPooler>());
    _startTime = Time::time();
}

void Spawner::OnEnable() {
    // The flag is read only here: changing isIntermitent later neither starts nor ends the
    // alternation before the next enable.
    if (isIntermitent) StartRoutine(IntermitentOn());
}

// The two routines start each other in turn. With 2 seconds on and 3 off, Spawning is true from 0
// to 2, false until 5, then true again. Each switch overwrites a value set from outside.
Routine Spawner::IntermitentOn() {
    Spawning = true;
    co_await WaitForSeconds(intermitentTimeOn);
    StartRoutine(IntermitentOff());
}

Routine Spawner::IntermitentOff() {
    Spawning = false;
    co_await WaitForSeconds(intermitentTimeOff);
    StartRoutine(IntermitentOn());
}

// The object must not be null. The event goes out first, then the direct children are shown;
// deeper descendants are not searched.
void Spawner::CompleteSpawn(GameObject* object) {
    Ref<GameObject> spawned(object);
    if (auto* poolable = object->GetComponent<PoolableObject>()) poolable->TriggerOnSpawnComplete();
    // A handler may have changed the object or its children: re-read them at every step.
    for (int i = 0; spawned && i < spawned->transform()->childCount(); ++i)
        if (auto* re = spawned->transform()->GetChild(i)->gameObject()->GetComponent<ReactivateOnSpawn>())
            re->Reactivate();
}

GameObject* Spawner::Spawn(Vector3 position, bool triggerObjectActivation) {
    RunHost& host = RunHost::Get();
    // All gates come before the pool is asked, so a closed one does not use up a pooled object.
    // With _startTime 10 and InitialDelay 3, nothing spawns before time 13.
    if (OnlySpawnWhileGameInProgress && !host.GameInProgress()) return nullptr;
    if (Time::time() - _startTime < InitialDelay) return nullptr;
    if (!Spawning) return nullptr;
    if (!_objectPooler) return nullptr;
    Ref<GameObject> object(_objectPooler->GetPooledGameObject());
    if (!object) return nullptr;

    auto* metadata = object->GetComponent<MetadataObjectSpawned>();
    // A pooled object comes back with the scale of its last use, so a new one is drawn on each
    // spawn unless its metadata freezes the scale.
    if (!metadata || !metadata->freezeScale) {
        if (PreserveRatio) {
            const float f = Random::Range(MinimumSize.x, MaximumSize.x);
            object->transform()->SetLocalScale(Vector3(f, f, f));
        } else {
            object->transform()->SetLocalScale(RandomBetween(MinimumSize, MaximumSize));
        }
    }
    if (!object->GetComponent<PoolableObject>()) {
        NoPoolableError(gameObject());
        // It never went out: off the list of objects in play again.
        if (auto* active = host.ActivePlatforms()) world_links::RemoveFrom(*active, object.get());
        return nullptr;
    }
    // Position and rotation are set while the object is still inactive, so code that runs on
    // activation already sees them.
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(RandomBetween(MinimumRotation, MaximumRotation));
    object->SetActive(true);
    // Activation can run code that destroys the object, hence the renewed test. A caller that
    // passes false has to call CompleteSpawn itself, as DistanceSpawn does once the final place is
    // known.
    if (object && triggerObjectActivation) CompleteSpawn(object.get());
    return object.get();
}

// Accepts null, because TimeSpawn passes on whatever Spawn returned. Platforms are left out, being
// what other objects are anchored to. Each active platform spawner's pool offers one candidate,
// and the nearest of these wins.
void Spawner::anchorToPlatform(GameObject* object) {
    RunHost& host = RunHost::Get();
    if (!object || object->CompareTag("Platform") || !host.HasHub()) return;
    auto* metadata = object->GetComponent<MetadataObjectSpawned>();
    Ref<GameObject> anchored(object);
    const Vector3 at = object->transform()->position();

    GameObject* platform = nullptr;
    float best = 0;
    if (auto* spawners = host.ActualPlatformSpawners()) {
        for (size_t i = 0; i < spawners->size(); ++i) {
            GameObject* spawner = (*spawners)[i].get();
            if (!spawner || !spawner->activeInHierarchy()) continue;
            auto* pool = spawner->GetComponent<ObjectPooler>();
            GameObject* candidate = pool ? pool->nearestObjectLessUsedHelper(at, metadata) : nullptr;
            if (!candidate) continue;
            const float d = Vector3::Distance(at, candidate->transform()->position());
            // The first candidate is taken whatever its distance, since best starts at 0 without
            // meaning anything yet. On a tie the earlier spawner's platform stays.
            if (!platform || d < best) {
                platform = candidate;
                best = d;
            }
        }
    }
    // The raw pointer is used again from here on, so the reference first confirms that the object
    // still exists.
    if (!anchored) return;
    const bool onX = metadata && metadata->forceGroundedOnX;
    const bool onY = metadata && metadata->forceGroundedOnY;
    if (!platform) {
        // An object that must follow a platform on X has no place without one and is switched off;
        // others stay where they were put.
        if (onX) object->SetActive(false);
        return;
    }
    Transform* t = object->transform();
    const Vector3 p = platform->transform()->position();
    if (ifNearPlatformSpawnOver && !onX && !onY) {
        Vector3 pos = t->position();
        if (pos.y < p.y + 1) {
            // An object below the platform ends a fifth of the distance above it: at y 1 under a
            // platform at y 3 it goes to 1 + 1.2 * 2 = 3.4.
            pos.y = pos.y + 1.2f * std::fabs(p.y - pos.y);
            t->SetPosition(pos);
        }
    } else if (onX) {
        // X grounding comes before Y when both are set. It gives the mover a target to follow and
        // leaves the position as it is. onX is true only with metadata present, so metadata needs
        // no null test here.
        if (auto* mover = object->GetComponent<MovingObject>())
            mover->followTarget = Ref<GameObject>(platform);
        if (metadata->takeRotationIfGroundedX) t->SetRotation(platform->transform()->rotation());
    } else if (onY) {
        Vector3 pos = t->position();
        pos.y = p.y;
        t->SetPosition(pos);
    }
}

// --- DistanceSpawner -----------------------------------------------------------------------

bool DistanceSpawner::OpensChain() const {
    // These two tags mark spawners that continue from the last listed platform when they have no
    // predecessor of their own.
    return CompareTag("introSpawner") || CompareTag("firstSpawner");
}

GameObject* DistanceSpawner::LastActivePlatform() const {
    auto* active = RunHost::Get().ActivePlatforms();
    if (!active) return nullptr;
    // Walks from the back because pools append what they hand out, so the newest entry is last.
    // Entries whose object is gone are passed over.
    for (auto it = active->rbegin(); it != active->rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void DistanceSpawner::OnEnable() {
    // Not the base's: a distance spawner has no intermittence.
    reactivate = true;
    // Recorded on each enable, so that the first object of the new chain can be lined up behind
    // the platform that is last at that moment.
    if (OpensChain() && RunHost::Get().HasHub() && RunHost::Get().HasLevelManager())
        _lastCluster = Ref<GameObject>(LastActivePlatform());
}

void DistanceSpawner::Start() {
    // A predecessor set by hand becomes the tail of the chain, so the first object is joined to
    // its edge instead of opening a new chain.
    if (_lastManualTransform) {
        _lastSpawnedTransform = _lastManualTransform;
        _lastManualTransform.reset();
    }
    _objectPooler = Ref<ObjectPooler>(GetComponent<ObjectPooler>());
}

void DistanceSpawner::setLastSpawnedTransform(Transform* t) {
    _lastSpawnedTransform = Ref<Transform>(t);
    if (OpensChain()) _lastCluster = Ref<GameObject>(LastActivePlatform());
}

void DistanceSpawner::Update() {
    CheckSpawn();
}

void DistanceSpawner::CheckSpawn() {
    if (OnlySpawnWhileGameInProgress && !RunHost::Get().GameInProgress()) {
        // Outside a run the tail is forgotten, so the next run does not continue from an object of
        // the previous one.
        _lastSpawnedTransform.reset();
        return;
    }
    if (_lastSpawnedTransform && _lastSpawnedTransform->gameObject()->activeInHierarchy()) {
        // Measured in the spawner's own space, so a turned spawner works along its own axis.
        // Objects travel towards local -x, and the distance is half the predecessor's width: at
        // width 10 the next spawn is due once local x drops below -5, when its trailing edge has
        // passed the spawner.
        const Vector3 local = transform()->InverseTransformPoint(_lastSpawnedTransform->position());
        if (local.x < -_nextSpawnDistance) DistanceSpawn(transform()->position());
    } else {
        // Without an active predecessor an object is due at once. This offset lasts only if
        // DistanceSpawn finds neither a previous transform nor an opening cluster; otherwise it
        // works out the position anew.
        DistanceSpawn(transform()->position() + RandomBetween(MinimumGap, MaximumGap));
    }
}

void DistanceSpawner::DistanceSpawn(Vector3 position) {
    // Passes false to hold back the completion event: the object is still to be turned and moved,
    // and handlers should see it in its final place.
    Ref<GameObject> object(Spawn(position, false));
    if (!object) {
        // With no tail, CheckSpawn tries again on the next Update, so a closed gate or a dry pool
        // only delays the chain.
        _lastSpawnedTransform.reset();
        _nextSpawnDistance = Random::Range(MinimumGap.x, MaximumGap.x);
        return;
    }
    auto* poolable = object->GetComponent<PoolableObject>();
    if (!poolable) {
        NoPoolableError(gameObject());
        return;
    }
    Transform* t = object->transform();
    Transform* self = transform();
    // Combined with the random rotation that Spawn has just set, not put in its place.
    if (SpawnRotatedToDirection) t->SetRotation(t->rotation() * self->rotation());
    auto* mover = object->GetComponent<MovingObject>();
    if (mover) mover->SetDirection(self->rotation() * Vector3(-1, 0, 0));

    if (Transform* previous = _lastSpawnedTransform.get()) {
        t->SetPosition(self->position());
        // Joins the two objects edge to edge before a gap is added. With the predecessor at local
        // x -5.1 and widths 10 and 4, the shift is -5.1 + 5 + 2 = 1.9: the old right edge and the
        // new left edge both lie at -0.1.
        const float lx = self->InverseTransformPoint(previous->position()).x;
        t->Translate(self->right() * (lx + WidthOf(previous) / 2 + poolable->Size().x / 2), Space::World);
        if (GapOrigin == GapOrigins::Spawner) {
            // Here the gap is an offset from the spawner's axis, so its y and z are clamped first
            // and then turned into the spawner's direction.
            t->Translate(self->rotation() * ClampedPosition(RandomBetween(MinimumGap, MaximumGap)),
                         Space::World);
        } else {
            // Here the gap counts from the predecessor: its y and z as seen from the new object
            // are added to the draw, so 2 up with a draw of 0.5 gives 2.5. The x part is the draw
            // alone, as the edges already touch.
            const Vector3 seen = t->InverseTransformPoint(previous->position());
            _gap = Vector3(Random::Range(MinimumGap.x, MaximumGap.x),
                           seen.y + Random::Range(MinimumGap.y, MaximumGap.y),
                           seen.z + Random::Range(MinimumGap.z, MaximumGap.z));
            t->Translate(_gap, Space::Self);
            t->SetPosition(self->rotation() * ClampedPositionRelative(t->position(), self->position()));
        }
        if (mover) mover->Move();
    } else if (OpensChain()) {
        // Used once per enable, as reactivate is cleared below; after that the chain continues
        // from its own objects.
        if (reactivate && _lastCluster) {
            const Vector3 c = _lastCluster->transform()->position();
            // Leaves 5 units between the two boxes: a cluster at x 20 with widths 10 and 6 puts
            // the new centre at 20 + 5 + 3 + 5 = 33, at the cluster's own height and depth.
            t->SetPosition(
                Vector3(c.x + BoxWidth(_lastCluster.get()) / 2 + BoxWidth(object.get()) / 2 + 5, c.y, c.z));
            _lastSpawnedTransform = Ref<Transform>(t);
            reactivate = false;
        }
        firstTime = true;
    }
    // Runs after the placement and before the object becomes the tail. A handler may destroy the
    // object, so the reference is tested again before the pointers taken from it are used.
    if (object) CompleteSpawn(object.get());
    if (!object) return;
    _nextSpawnDistance = poolable->Size().x / 2;
    _lastSpawnedTransform = Ref<Transform>(object->transform());
    // Spawn has already activated the object; this switches it back on if a handler turned it off.
    object->SetActive(true);
    ++clusterCount;
    // Comes last because it can move the object or switch it off. If it is switched off, the next
    // CheckSpawn finds an inactive tail and spawns again at once.
    anchorToPlatform(object.get());
}

Vector3 DistanceSpawner::ClampedPosition(Vector3 v) {
    // std::clamp needs an upper bound not below the lower one, hence the max: with minimum 2 and
    // maximum 1, y becomes 2. x passes through unchanged.
    return Vector3(v.x, std::clamp(v.y, MinimumYClamp, std::max(MinimumYClamp, MaximumYClamp)),
                   std::clamp(v.z, MinimumZClamp, std::max(MinimumZClamp, MaximumZClamp)));
}

Vector3 DistanceSpawner::ClampedPositionRelative(Vector3 v, Vector3 origin) {
    // The limits are offsets from the origin: with origin y 10 and limits -1 and 3, y is held
    // within 9..13, so 15 becomes 13.
    const float y0 = origin.y + MinimumYClamp, z0 = origin.z + MinimumZClamp;
    return Vector3(v.x, std::clamp(v.y, y0, std::max(y0, origin.y + MaximumYClamp)),
                   std::clamp(v.z, z0, std::max(z0, origin.z + MaximumZClamp)));
}

// --- TimedSpawner --------------------------------------------------------------------------

void TimedSpawner::Start() {
    _objectPooler = Ref<ObjectPooler>(GetComponent<ObjectPooler>());
    // The first wait is the minimum time itself; only the later ones are drawn at random.
    Invoke("TimeSpawn", MinSpawnTime);
}

void TimedSpawner::TimeSpawn() {
    GameObject* object = Spawn(transform()->position() + RandomBetween(MinPosition, MaxPosition), true);
    // Scheduled whether or not anything was spawned, since this call is what keeps the timer
    // going: a closed gate skips one turn and does not end the series.
    Invoke("TimeSpawn", Random::Range(MinSpawnTime, MaxSpawnTime));
    anchorToPlatform(object);
}

// --- LinkedSpawner -------------------------------------------------------------------------

void LinkedSpawner::Start() {
    _objectPooler = Ref<ObjectPooler>(GetComponent<ObjectPooler>());
}

void LinkedSpawner::FixedUpdate() {
    if (OnlySpawnWhileGameInProgress && !RunHost::Get().GameInProgress()) {
        // Both references go together, as the next position needs the tail's place as well as its
        // exit point.
        _lastLinkedSpawnedObject.reset();
        _lastSpawnedTransform.reset();
        return;
    }
    // A previous transform without a linked object (the spawner itself, after a dry pool) has
    // no exit point to continue from: start the chain again.
    if (!_lastSpawnedTransform || !_lastSpawnedTransform->gameObject()->activeInHierarchy() ||
        !_lastLinkedSpawnedObject)
        FirstSpawn();
    // FirstSpawn may have got nothing from the pool; the next fixed step tries again.
    if (!_lastSpawnedTransform || !_lastLinkedSpawnedObject) return;
    // LinkedSpawn leaves the distance at 0, so the next link is due as soon as the tail's x is
    // level with the spawner's or to the left of it.
    if (transform()->position().x - _lastSpawnedTransform->position().x >= _nextSpawnDistance)
        LinkedSpawn(_lastSpawnedTransform->position() + _lastLinkedSpawnedObject->Out);
}

void LinkedSpawner::FirstSpawn() {
    const Vector3 p = transform()->position();
    LinkedSpawn(Vector3(p.x + _nextSpawnDistance, 2 * p.y, 0));
}

// The position passed in is final only for the first link of a chain; later links are moved below
// so that they join the tail.
void LinkedSpawner::LinkedSpawn(Vector3 position) {
    Ref<GameObject> object(Spawn(position, true));
    if (object && !object->GetComponent<LinkedSpawnedObject>()) {
        // Reported once per spawner, because the failed spawn is repeated on later fixed steps and
        // would flood the log.
        if (!reportedMissingLink_)
            Log::Error(gameObject()->name() +
                       " is trying to spawn objects that don't have a LinkedSpawnedObject component.");
        reportedMissingLink_ = true;
        // Switching it off lets the pool hand it out again; from here on the case is handled like
        // a dry pool.
        object->SetActive(false);
        object.reset();
    }
    if (!object) {
        // An existing tail is kept, so the next attempt continues from the same exit point.
        // Without one, the spawner's own transform stands in and the empty link makes FixedUpdate
        // start the chain again.
        if (!_lastSpawnedTransform) {
            _lastSpawnedTransform = Ref<Transform>(transform());
            _lastLinkedSpawnedObject.reset();
        }
        _nextSpawnDistance = 0;
        return;
    }
    auto* linked = object->GetComponent<LinkedSpawnedObject>();
    if (_lastSpawnedTransform && _lastLinkedSpawnedObject)
        object->transform()->SetPosition(_lastSpawnedTransform->position() + _lastLinkedSpawnedObject->Out -
                                         linked->In);
    // The tail is replaced only after the position was computed from the old one.
    _lastSpawnedTransform = Ref<Transform>(object->transform());
    _lastLinkedSpawnedObject = Ref<LinkedSpawnedObject>(linked);
    _nextSpawnDistance = 0;
}
