// The recycler, the child re-activator, the kit pickups, the ground points and the nearest-
// platform queries.

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "world/out_of_bounds_recycle.h"
#include "world/pickable_object.h"
#include "world/platform_objets_spawner.h"
#include "world/poolable_object.h"
#include "world/reactivate_on_spawn.h"
#include "world/run_host.h"
#include "world/swarm_runner_controll.h"

using namespace engine;

namespace {

// Each initialiser registers a type with its fields by name. Coin and SpeedBonus also name
// PickableObject, their base class, which holds the effect and sound fields.
const auto regRecycle =
    ComponentType<OutOfBoundsRecycle>("OutOfBoundsRecycle")
        .Field("DestroyDistanceBehindBounds", &OutOfBoundsRecycle::DestroyDistanceBehindBounds);
const auto regReactivate = ComponentType<ReactivateOnSpawn>("ReactivateOnSpawn")
                               .Field("ShouldReactivate", &ReactivateOnSpawn::ShouldReactivate)
                               .Method("Reactivate", &ReactivateOnSpawn::Reactivate);
const auto regPickable = ComponentType<PickableObject>("PickableObject")
                             .Field("PickEffect", &PickableObject::PickEffect)
                             .Field("PickSoundFx", &PickableObject::PickSoundFx);
const auto regCoin = ComponentType<Coin>("Coin", "PickableObject").Field("PointsToAdd", &Coin::PointsToAdd);
const auto regSpeedBonus = ComponentType<SpeedBonus>("SpeedBonus", "PickableObject")
                               .Field("SpeedFactor", &SpeedBonus::SpeedFactor)
                               .Field("EffectDuration", &SpeedBonus::EffectDuration);
const auto regGround = ComponentType<PlatformObjetsSpawner>("PlatformObjetsSpawner")
                           .Field("helpersForGround", &PlatformObjetsSpawner::helpersForGround);
const auto regSwarm = ComponentType<SwarmRunnerControll>("SwarmRunnerControll");

// The nearest candidate of the list within the search limit, ties to the earlier one.
GameObject* Nearest(const Vector3& position, const SwarmRunnerControll::ObjectList& list) {
    GameObject* best = nullptr;
    // Starting at the limit makes it exclusive: a candidate exactly that far away is refused. The
    // strict comparison below also settles ties, so of distances 8, 5 and 5, all within the limit,
    // the second entry wins.
    float bestDistance = SwarmRunnerControll::kSearchLimit;
    for (const Ref<GameObject>& g : list) {
        // Destroyed or hidden entries may still be in the list, and objects without ground points
        // are not platforms, so all of these are passed over.
        if (!g || !g->activeSelf() || !g->GetComponent<PlatformObjetsSpawner>()) continue;
        const float d = Vector3::Distance(position, g->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = g.get();
        }
    }
    return best;
}

}  // namespace

// --- OutOfBoundsRecycle --------------------------------------------------------------------

void OutOfBoundsRecycle::Update() {
    RunHost& host = RunHost::Get();
    auto* poolable = GetComponent<PoolableObject>();
    // Without a hub the recycle condition is not asked, and the object stays as it is.
    if (!poolable || !host.HasHub()) return;
    // The answer is optional; when the host has none, the object is kept.
    if (host.CheckRecycleCondition(poolable->GetBounds(), DestroyDistanceBehindBounds).value_or(false)) {
        // Done here and not left to OnDisable, because Destroy only detaches an anchored object
        // and leaves it active, so OnDisable would not run. The object must still leave the active
        // platforms.
        if (auto* active = host.ActivePlatforms()) world_links::RemoveFrom(*active, gameObject());
        poolable->Destroy();
    }
}

// --- ReactivateOnSpawn ---------------------------------------------------------------------

void ReactivateOnSpawn::Reactivate() {
    // Never deactivates: with the flag off, the object keeps the state it has.
    if (ShouldReactivate) gameObject()->SetActive(true);
}

// --- PickableObject, Coin, SpeedBonus ------------------------------------------------------

void PickableObject::OnTriggerEnter2D(Collider2D* other) {
    // The 2D and 3D contacts lead to the same TriggerEnter, so a pickup behaves alike with either
    // kind of collider.
    if (other) TriggerEnter(other->gameObject());
}

void PickableObject::OnTriggerEnter(Collider* other) {
    if (other) TriggerEnter(other->gameObject());
}

// Subclasses normally override ObjectPicked and leave this sequence alone. Objects that the host
// does not count as characters are ignored, and the effect and the sound are each optional. Both
// are created apart from the pickup, so hiding it at the end does not cut them off. Deactivation
// comes last, after ObjectPicked has done its work on a pickup that is still active.
void PickableObject::TriggerEnter(GameObject* collider) {
    if (!RunHost::Get().IsCharacter(collider)) return;
    const Vector3 position = transform()->position();
    if (PickEffect) Instantiate(PickEffect.get(), position, transform()->rotation());
    if (PickSoundFx) AudioSource::PlayClipAtPoint(PickSoundFx, position);
    ObjectPicked();
    gameObject()->SetActive(false);
}

void Coin::ObjectPicked() {
    // The host takes points as a float; the default 10 is passed as 10.0.
    RunHost::Get().AddPoints(static_cast<float>(PointsToAdd));
}

void SpeedBonus::ObjectPicked() {
    // By default this asks for twice the speed for 5 seconds. The duration goes to the host
    // because the pickup is hidden right after this call and keeps no timer of its own.
    RunHost::Get().TemporarilyMultiplySpeed(SpeedFactor, EffectDuration);
}

// --- PlatformObjetsSpawner -----------------------------------------------------------------

GameObject* PlatformObjetsSpawner::GetRandHelper() {
    const int count = static_cast<int>(helpersForGround.size());
    // Leaves before the range below is built, which for no points would run from 0 to -1.
    if (count == 0) return nullptr;
    // Never the last point (with one point, that point): the range's maximum is excluded.
    const int index = Random::Range(0, count - 1);
    // With 4 points the index is 0, 1 or 2; with 2 points it is 0. With 1 point the range is
    // empty, and the clamp holds the index at 0. An empty reference at the chosen index gives
    // null; no other point is tried.
    const Ref<Transform>& point = helpersForGround[std::clamp(index, 0, count - 1)];
    return point ? point->gameObject() : nullptr;
}

// --- SwarmRunnerControll -------------------------------------------------------------------

GameObject* SwarmRunnerControll::nearestObjectLessUsedHelper(const Vector3& position, const ObjectList& list,
                                                             MetadataObjectSpawned*) {
    // The metadata argument is ignored, so the result is the same as that of nearestObject.
    return Nearest(position, list);
}

GameObject* SwarmRunnerControll::nearestObject(const Vector3& position, const ObjectList& list) {
    return Nearest(position, list);
}

GameObject* SwarmRunnerControll::nearestObjectRandomHelper(const Vector3& position, const ObjectList& list) {
    GameObject* nearest = Nearest(position, list);
    // The component needs no null check, because Nearest returns only objects that have it. The
    // distance is measured to the platform, so the point returned is a random one and not
    // necessarily the closest.
    return nearest ? nearest->GetComponent<PlatformObjetsSpawner>()->GetRandHelper() : nullptr;
}

// Measures to the ground points and not to the platforms. If platform A is 3 away with its point
// at 9, and platform B is 5 away with its point at 4, B's point is returned, although
// nearestObject would choose A.
GameObject* SwarmRunnerControll::nearestHelper(const Vector3& position, const ObjectList& list) {
    GameObject* best = nullptr;
    float bestDistance = kSearchLimit;
    for (const Ref<GameObject>& g : list) {
        if (!g || !g->activeSelf()) continue;
        auto* ground = g->GetComponent<PlatformObjetsSpawner>();
        if (!ground) continue;
        for (const Ref<Transform>& point : ground->helpersForGround) {
            // An empty slot is skipped, and the platform's other points still count.
            if (!point) continue;
            const float d = Vector3::Distance(position, point->position());
            // As in Nearest, the limit is exclusive and a tie keeps the point found first.
            if (d < bestDistance) {
                bestDistance = d;
                best = point->gameObject();
            }
        }
    }
    // Still null when no point lies within the limit, so callers have to check.
    return best;
}
