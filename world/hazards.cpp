// The hazards: the common killer, the mine, touch killers, pushers and tracks, the fountain,
// the booster, the car and the solid block. Contacts by anything that is not a herd member are
// ignored.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "world/booster_hazard.h"
#include "world/car_hazard.h"
#include "world/hazard_contacts.h"
#include "world/hazzard_fountain.h"
#include "world/kill_player.h"
#include "world/kills_player_on_touch.h"
#include "world/metadata_object_spawned.h"
#include "world/push_away.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/simple_hazzard_block.h"
#include "world/transporter.h"
#include "world/trigger_oneshot.h"
#include "world/vfx_controll.h"

using namespace engine;
using namespace hazard_contacts;

namespace {

// Start works out punch, cubeBomb, doubleCubeBomb, flyingBomb and mine afresh from the object's
// name, overwriting any value set before. saw and acid are only ever switched on there, so a value
// of true set earlier stays.
const auto regKill = ComponentType<KillPlayer>("KillPlayer")
                         .Field("saw", &KillPlayer::saw)
                         .Field("cubeBomb", &KillPlayer::cubeBomb)
                         .Field("acid", &KillPlayer::acid)
                         .Field("doubleCubeBomb", &KillPlayer::doubleCubeBomb)
                         .Field("flyingBomb", &KillPlayer::flyingBomb)
                         .Field("mine", &KillPlayer::mine)
                         .Field("punch", &KillPlayer::punch)
                         .Field("sawCollider", &KillPlayer::sawCollider);
const auto regMine =
    ComponentType<Trigger_Oneshot>("Trigger_Oneshot").Field("forTutorial", &Trigger_Oneshot::forTutorial);
const auto regTouch = ComponentType<KillsPlayerOnTouch>("KillsPlayerOnTouch");
const auto regPush = ComponentType<PushAway>("PushAway").Field("force", &PushAway::force);
const auto regTrack = ComponentType<Transporter>("Transporter")
                          .Field("trackForce", &Transporter::trackForce)
                          .Field("tracking", &Transporter::tracking);
const auto regFountain =
    ComponentType<Hazzard_fountain>("Hazzard_fountain").Field("force", &Hazzard_fountain::force);
const auto regBooster =
    ComponentType<BoosterHazard>("BoosterHazard").Field("maxSpeed", &BoosterHazard::maxSpeed);
const auto regCar = ComponentType<CarHazard>("CarHazard");
const auto regBlock = ComponentType<SimpleHazzardBlock>("SimpleHazzardBlock");

// The hazard statistics: the key, the achievement kind.
struct Counter {
    const char* key;
    const char* kind;
};

// Adds one to the stored total and returns the new value; with nothing stored yet the first call
// gives 1. The total is saved in any case, but reported only when there is data consent.
int Count(const Counter& counter) {
    const int total = PlayerPrefs::GetInt(counter.key, 0) + 1;
    PlayerPrefs::SetInt(counter.key, total);
    if (RunHost::Get().DataConsent()) RunHost::Get().ReportDestroyed(total, counter.kind);
    return total;
}

// Either flag is enough. The mine, the touch killer and the pusher test invulnerability alone, so
// coolDownDie does not hold them back.
bool Protected() {
    RunHost& host = RunHost::Get();
    return host.Flag(RunFlag::invulnerability) || host.Flag(RunFlag::coolDownDie);
}

// Called before a push so that the launch does not depend on the speed the body arrived with. Null
// is accepted because a member may have no body.
void Stop(Rigidbody* body) {
    if (!body) return;
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
}

}  // namespace

namespace hazard_contacts {

// A null collider gives a null object, which IsPlayer and IsLeader answer with false, so callers
// can chain them without a check.
GameObject* ObjectOf(Collider* other) {
    return other ? other->gameObject() : nullptr;
}

bool IsPlayer(GameObject* object) {
    return object && object->CompareTag("Player");
}

bool IsLeader(GameObject* object) {
    return object && RunHost::Get().Leader() == object;
}

// The attached body is preferred because a collider may sit on a child of the object that carries
// the Rigidbody. The collider's own object is only the fallback.
Rigidbody* BodyOf(Collider* other) {
    if (!other) return nullptr;
    if (Rigidbody* body = other->attachedRigidbody()) return body;
    return other->gameObject()->GetComponent<Rigidbody>();
}

VFXControll* Effects() {
    return RunHost::Get().Vfx();
}

GameObject* EffectAnchor() {
    VFXControll* vfx = Effects();
    return vfx ? vfx->anchorVFX.get() : nullptr;
}

}  // namespace hazard_contacts

// --- KillPlayer ----------------------------------------------------------------------------

void KillPlayer::Start() {
    // The kind of hazard is read from the object's name, so renaming a prefab changes how it
    // behaves and what it counts as. The acid pit needs the exact name, while the others match any
    // part of it.
    const std::string& n = gameObject()->name();
    auto has = [&n](const char* part) { return n.find(part) != std::string::npos; };
    punch = has("Punch");
    if (n == "Z_Hazard_Acidpit") {
        acid = true;
        gameObject()->SetLayer(19);
    }
    if (has("Blade")) {
        saw = true;
        // Replaces whatever box the blade came with by fixed measures in local space, so edits to
        // that collider's centre or size are lost at Start.
        if (auto* box = GetComponent<BoxCollider>()) {
            box->center = Vector3(0, 0.82f, -0.02f);
            box->size = Vector3(2.92f, 1.27f, 3.87f);
            sawCollider = Ref<BoxCollider>(box);
        }
    }
    cubeBomb = has("CubeBomb");
    // A name with "DoubleCubeBomb" also contains "CubeBomb", so both flags are set and one contact
    // raises "CubeCount" by two, for example from 4 to 6.
    doubleCubeBomb = has("DoubleCubeBomb");
    flyingBomb = has("FlyBombstatic");
    mine = has("Mine");
}

void KillPlayer::OnTriggerEnter(Collider* other) {
    RunHost& host = RunHost::Get();
    // Held as a Ref, not a plain pointer, because it is tested again after KillCharacter.
    Ref<GameObject> member(ObjectOf(other));
    if (!member || !host.IsCharacter(member.get())) return;
    if (IsLeader(member.get()) && !Protected()) host.ResetCorner();

    // Counting comes before the protection check, so a contact by a protected member still raises
    // the statistics. Moving the return above this block would lose those counts. Tutorial
    // contacts are not counted.
    if (!host.Flag(RunFlag::isTutorial)) {
        if (saw) sawDestroyCount = Count({"SawCount", "saws"});
        if (cubeBomb) cubeBombDestroyCount = Count({"CubeCount", "TNT"});
        if (doubleCubeBomb) cubeBombDestroyCount = Count({"CubeCount", "TNT"});
        if (mine) mineDestroyCount = Count({"MineCount", "mines"});
        if (flyingBomb) flyingBombDestroyCount = Count({"BombCount", "bombs"});
    }
    if (Protected()) return;

    // Both positions are taken before KillCharacter, since the member may be gone afterwards while
    // the effects below still need the place.
    const Vector3 at = member->transform()->position();
    const Vector3 here = transform()->position();
    host.KillCharacter(member.get());
    if (member) host.DieByHazard(member.get(), here);
    VFXControll* vfx = Effects();
    if (punch && vfx && vfx->punchEffect)
        world_links::SpawnEffect(vfx->punchEffect.get(), Vector3(at.x, at.y, -4), Quaternion::identity());
    if (acid) {
        if (SFXControll* sfx = host.Sfx()) sfx->PlayAcidHit();
        if (vfx && vfx->acidEffect)
            world_links::SpawnEffect(vfx->acidEffect.get(), at, Quaternion::Euler(90, 0, 0), gameObject());
    }
}

// --- Trigger_Oneshot -----------------------------------------------------------------------

void Trigger_Oneshot::Start() {
    CollectChilds();
}

void Trigger_Oneshot::CollectChilds() {
    // A contact can come in the physics step before the first Start of a new mine.
    if (!childs.empty()) return;
    // Element 0 is this object's own transform, which SetArmed depends on. The list is filled
    // before the first disarming, while the children are still active.
    for (Transform* t : GetComponentsInChildren<Transform>()) childs.emplace_back(t);
}

void Trigger_Oneshot::OnEnable() {
    // Back from its pool while spent: its re-arm routine ended with the deactivation.
    if (kia == 1 && !forTutorial) SetArmed(true);
}

// Starts at 1 to leave this object itself active: switching it off would end the ReArm routine
// that has to bring the mine back. Its own mesh, sound and collider are disabled one by one
// instead. kia is 0 while armed and 1 while spent.
void Trigger_Oneshot::SetArmed(bool armed) {
    for (size_t i = 1; i < childs.size(); ++i)
        if (childs[i]) childs[i]->gameObject()->SetActive(armed);
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(armed);
    if (auto* audio = GetComponent<AudioSource>()) audio->SetEnabled(armed);
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(armed);
    kia = armed ? 0 : 1;
}

void Trigger_Oneshot::OnTriggerEnter(Collider* other) {
    RunHost& host = RunHost::Get();
    GameObject* member = ObjectOf(other);
    if (!IsPlayer(member)) return;
    // An invulnerable member still sets off the explosion effect and the sounds, but is neither
    // thrown nor killed, and the mine stays armed for the next contact.
    const bool invulnerable = host.Flag(RunFlag::invulnerability);
    VFXControll* vfx = Effects();
    if (vfx && vfx->explosion_fire_mine)
        world_links::SpawnEffect(vfx->explosion_fire_mine.get(),
                                 member->transform()->position() + Vector3(0, 0.5f, -2),
                                 transform()->rotation(), EffectAnchor());
    if (!invulnerable) {
        if (Rigidbody* body = BodyOf(other)) {
            rb = Ref<Rigidbody>(body);
            // The old velocity is cleared first, so the blast alone decides how the member flies.
            Stop(body);
            body->AddExplosionForce(900, transform()->position(), 26, 5);
        }
    }
    if (SFXControll* sfx = host.Sfx()) {
        world_links::PlayAtCamera(sfx->GetCharacterHit(), 1);
        world_links::PlayAtCamera(sfx->GetExplosionMine(), 0.7f);
    }
    if (kia == 0 && !invulnerable) {
        CollectChilds();
        host.KillCharacter(member);
        SetArmed(false);
        // A tutorial mine stays spent after its one kill. The routine is started only on an active
        // object; if the mine is inactive by now, OnEnable arms it again on its return.
        if (!forTutorial && gameObject()->activeInHierarchy()) StartRoutine(ReArm());
    }
}

Routine Trigger_Oneshot::ReArm() {
    co_await WaitForSeconds(2);
    SetArmed(true);
}

// --- KillsPlayerOnTouch --------------------------------------------------------------------

void KillsPlayerOnTouch::OnTriggerEnter(Collider* other) {
    Touch(ObjectOf(other));
}

void KillsPlayerOnTouch::OnTriggerEnter2D(Collider2D* other) {
    Touch(other ? other->gameObject() : nullptr);
}

// Shared by the 3D and 2D contacts. The order of the tests matters: a null or untagged object is
// dropped first, and the flag is read only once a hub is known to exist.
void KillsPlayerOnTouch::Touch(GameObject* other) {
    RunHost& host = RunHost::Get();
    if (!IsPlayer(other) || !host.HasHub() || host.Flag(RunFlag::invulnerability)) return;
    host.KillCharacter(other);
}

// --- PushAway ------------------------------------------------------------------------------

void PushAway::OnCollisionEnter(const Collision& collision) {
    RunHost& host = RunHost::Get();
    GameObject* member = collision.gameObject();
    if (!IsPlayer(member) || host.Flag(RunFlag::invulnerability)) return;
    if (auto* body = member->GetComponent<Rigidbody>()) {
        // Frozen axes would swallow the push, so the constraints are lifted before the forces are
        // added. A force of 5 gives 400 upwards and 400 towards negative z.
        body->constraints = RigidbodyConstraints::None;
        body->AddForce(Vector3::up() * static_cast<float>(force) * 80.0f);
        body->AddForce(Vector3(0, 0, -1) * static_cast<float>(force) * 80.0f);
    }
    // Called even when the member has no Rigidbody, so the contact leads to a death with or
    // without the push.
    host.DeathDelayed(member);
}

// --- Transporter ---------------------------------------------------------------------------

void Transporter::OnCollisionEnter(const Collision& collision) {
    GameObject* member = collision.gameObject();
    if (!IsPlayer(member)) return;
    p = Ref<GameObject>(member);
    rb = Ref<Rigidbody>(member->GetComponent<Rigidbody>());
    Stop(rb.get());
    // Paired with RestartResetPosition in OnCollisionExit. The member's position reset is held off
    // while it is on the track, as it would work against the push.
    RunHost::Get().StopResetPosition(member);
    // The push goes along world x unless the spawned object's metadata names a direction. It is
    // given once on entering, not on every step: a trackForce of 2 adds a single force of 1000.
    Vector3 direction(1, 0, 0);
    auto* metadata = GetComponent<MetadataObjectSpawned>();
    if (metadata && metadata->forceInfluenceDirection)
        direction = metadata->forceInfluenceDirection->forward();
    if (rb) rb->AddForce(direction * trackForce * 500.0f);
}

void Transporter::OnCollisionExit(const Collision& collision) {
    GameObject* member = collision.gameObject();
    if (IsPlayer(member)) RunHost::Get().RestartResetPosition(member);
}

// --- Hazzard_fountain ----------------------------------------------------------------------

void Hazzard_fountain::Start() {
    anim = Ref<Animator>(GetComponent<Animator>());
    gameObject()->SetLayer(19);
}

void Hazzard_fountain::OnTriggerEnter(Collider* other) {
    RunHost& host = RunHost::Get();
    GameObject* member = ObjectOf(other);
    // Invulnerability is not asked for here, so protected members are launched too.
    if (!member || !host.IsCharacter(member)) return;
    if (anim) {
        anim->SetTrigger("Shoot");
        if (SFXControll* sfx = host.Sfx()) sfx->FountainShoot();
    }
    if (Rigidbody* body = BodyOf(other)) {
        rb = Ref<Rigidbody>(body);
        // A falling member would otherwise lose part of the lift. With the velocity cleared, a
        // force of 6 always adds 600 upwards to a body at rest.
        Stop(body);
        body->AddForce(Vector3::up() * force * 100.0f);
    }
    if (host.Flag(RunFlag::StartGame))
        if (SFXControll* sfx = host.Sfx()) world_links::PlayAtCamera(sfx->GetCharacterFly());
    const int jumps = host.JumpsLeft(member);
    // Gives back one jump, but never beyond two: 0 becomes 1 and 1 becomes 2, while 2 or more and
    // negative values stay as they are.
    if (jumps >= 0 && jumps <= 1) host.SetJumpsLeft(member, jumps + 1);
}

// --- BoosterHazard -------------------------------------------------------------------------

void BoosterHazard::OnTriggerEnter(Collider* other) {
    RunHost& host = RunHost::Get();
    // The members of the herd arrive one after another, so boosted lets only the first contact
    // count. Any member can trigger it, yet the effects appear at the leader.
    if (!IsPlayer(ObjectOf(other)) || boosted) return;
    if (SFXControll* sfx = host.Sfx()) sfx->Boost();
    GameObject* leader = host.Leader();
    VFXControll* vfx = Effects();
    if (leader && vfx && vfx->obtainHazzardEffect)
        world_links::SpawnEffect(vfx->obtainHazzardEffect.get(), leader->transform()->position(),
                                 Quaternion::identity(), EffectAnchor());
    host.SetCornerMessage(host.Text("Booster"), 1);
    boosted = true;
    // Does not depend on the leader or the effects hub: without them the visuals are skipped and
    // the run still speeds up.
    host.Accelerate(maxSpeed);
    if (leader && vfx && vfx->boosterSpeedLines)
        speedLinesFX = Ref<GameObject>(world_links::SpawnEffect(
            vfx->boosterSpeedLines.get(), leader->transform()->position() + Vector3(0.5f, 0, 0),
            transform()->rotation() * Quaternion::Euler(0, 270, 0), leader));
}

// --- CarHazard -----------------------------------------------------------------------------

void CarHazard::OnCollisionEnter(const Collision& collision) {
    RunHost& host = RunHost::Get();
    // Plays the crash once and kills nobody itself. A contact while protected returns before hit
    // is set, so a later unprotected one still gets its sound and effect.
    if (Protected() || hit) return;
    if (SFXControll* sfx = host.Sfx()) sfx->CarCrash();
    hit = true;
    VFXControll* vfx = Effects();
    // The contact count is checked because GetContact(0) needs at least one point. The effect
    // keeps the point's x and y but uses a fixed z of -6.
    if (vfx && vfx->punchEffect && collision.contactCount() > 0) {
        const Vector3 c = collision.GetContact(0).point;
        world_links::SpawnEffect(vfx->punchEffect.get(), Vector3(c.x, c.y, -6), Quaternion::identity());
    }
}

// --- SimpleHazzardBlock --------------------------------------------------------------------

void SimpleHazzardBlock::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    // Looks for the "Invulnerability" tag, not "Player", so an ordinary member leaves the block
    // solid. Once the collider is off, the block no longer stops anyone, and nothing in this
    // class's method turns it on again.
    if (other && other->CompareTag("Invulnerability"))
        if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
}
