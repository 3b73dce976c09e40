// The pickups that feed the herd and change its powers: fruits, loose fruits, the magnet, the
// timed power-ups and the cake.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "world/collect_item.h"
#include "world/flag_item.h"
#include "world/gem_script.h"
#include "world/hazard_contacts.h"
#include "world/key_script.h"
#include "world/loose_fruit.h"
#include "world/magnetic_item.h"
#include "world/match_object.h"
#include "world/pickable_object.h"
#include "world/pickup_fx.h"
#include "world/pickup_kinds.h"
#include "world/power_ups.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;
using namespace hazard_contacts;

namespace {

// The initialisers of these constants do the work: they register each type and its fields by name.
// The four concrete power-ups pass "PowerUpPickup" as a second name, the class they derive from,
// so it has to stay equal to the name registered for that class.
const auto regMatch = ComponentType<MatchObject>("MatchObject")
                          .Field("id", &MatchObject::id)
                          .Method("destroyMatchObject", &MatchObject::destroyMatchObject);
const auto regLoose = ComponentType<LooseFruit>("LooseFruit");
const auto regMagnet = ComponentType<MagneticItem>("MagneticItem")
                           .Field("followSpeed", &MagneticItem::followSpeed)
                           .Field("allowCaptureByMinions", &MagneticItem::allowCaptureByMinions);
const auto regPowerUp = ComponentType<PowerUpPickup>("PowerUpPickup")
                            .Method("destroyMatchObject", &PowerUpPickup::destroyMatchObject);
const auto regPow1 = ComponentType<Pow_01>("Pow_01", "PowerUpPickup")
                         .Field("extraJumps", &Pow_01::extraJumps)
                         .Field("durationSeconds", &Pow_01::durationSeconds);
const auto regPow2 =
    ComponentType<Pow_02>("Pow_02", "PowerUpPickup").Field("durationSeconds", &Pow_02::durationSeconds);
const auto regPow3 = ComponentType<Pow_03>("Pow_03", "PowerUpPickup")
                         .Field("swarmShapeModifier", &Pow_03::swarmShapeModifier)
                         .Field("durationSeconds", &Pow_03::durationSeconds);
const auto regCake = ComponentType<CakePow>("CakePow", "PowerUpPickup")
                         .Field("amountCharacters", &CakePow::amountCharacters)
                         .Field("delay", &CakePow::delay);

// Fruits and the cake use this test, so an invulnerable member can still take them; the default
// PowerUpPickup::Accepts leaves that tag out.
bool IsMember(const GameObject* g) {
    return g && (g->CompareTag("Player") || g->CompareTag("Invulnerability"));
}

// A copy of element i of an effect list at the pickup, free in the scene.
void EffectAt(const std::vector<Ref<GameObject>>& list, size_t i, Component* pickup) {
    // A short list or an empty slot costs only the effect; the pickup is still applied by the
    // caller.
    if (i >= list.size() || !list[i]) return;
    world_links::SpawnEffect(list[i].get(), pickup->transform()->position(), Quaternion::identity());
}

// A player who has never stored the setting reads as 0, which counts as music on; any other value
// is muted.
bool MusicOn() {
    return PlayerPrefs::GetInt("muteSong", 0) == 0;
}

}  // namespace

// --- MatchObject ---------------------------------------------------------------------------

void MatchObject::Start() {
    // The pickup itself is passed as the last argument here; the collect effect below leaves it
    // out, because that copy has to stay free in the scene.
    world_links::SpawnEffect(pickup_fx::IdleMatch(id), transform()->position(), Quaternion::identity(),
                             gameObject());
}

// Whichever member touches the fruit, it is handed to the host together with the leader. Without a
// leader the method returns before it changes anything, so no points are counted for a fruit
// nobody can receive. The fruit is not hidden here.
void MatchObject::OnTriggerEnter(Collider* other) {
    if (!IsMember(ObjectOf(other))) return;
    RunHost& host = RunHost::Get();
    GameObject* leader = host.Leader();
    if (!leader) return;
    world_links::SpawnEffect(pickup_fx::CollectMatch(), transform()->position(), Quaternion::identity());
    host.TakeMatch(leader, this);
    // With a counter of 12 and a collect value of 3, the new counter is 15 and the text becomes
    // "15 Matches".
    const int counter = host.MatchCounter() + host.CollectMatcherValue();
    host.SetMatchCounter(counter);
    host.SetMatchScore(std::to_string(counter) + " Matches");
}

void MatchObject::destroyMatchObject() {
    gameObject()->SetActive(false);
}

// --- LooseFruit ----------------------------------------------------------------------------

void LooseFruit::Start() {
    // Looked up before the routine starts, because Fall reads it. An object without a MovingObject
    // still runs the routine and is destroyed at its end.
    moving = Ref<MovingObject>(GetComponent<MovingObject>());
    StartRoutine(Fall());
}

// After 0.1 s the fruit turns downwards and keeps its sideways direction; 1 s later, about 1.1 s
// after the start, it is destroyed, not just hidden like the power-ups. The reference is tested
// after the wait because the mover may have gone meanwhile.
Routine LooseFruit::Fall() {
    co_await WaitForSeconds(0.1);
    if (moving) moving->SetDirection(Vector3(moving->Direction.x, -1, 0));
    co_await WaitForSeconds(1);
    Destroy(gameObject());
}

// --- MagneticItem --------------------------------------------------------------------------

void MagneticItem::Awake() {
    // Reset writes this value to the parent as early as the first OnEnable, so it must hold the
    // real position by then; otherwise the parent would jump to the field's initial value.
    if (Transform* parent = transform()->parent()) parentLocalPosition = parent->localPosition();
}

void MagneticItem::OnEnable() {
    Reset();
}

void MagneticItem::OnDisable() {
    Reset();
}

// Runs on both enable and disable, so a reused pickup starts at its stored place with no member to
// chase. It is the parent that is put back, since Update moves the parent and not this object.
void MagneticItem::Reset() {
    player.reset();
    followPlayer = false;
    if (Transform* parent = transform()->parent()) parent->SetLocalPosition(parentLocalPosition);
}

void MagneticItem::OnTriggerEnter(Collider* other) {
    GameObject* member = ObjectOf(other);
    // With allowCaptureByMinions off, only the leader can attract the item; with it on, any member
    // that IsPlayer accepts can.
    if (!IsPlayer(member) || !(allowCaptureByMinions || IsLeader(member))) return;
    Transform* parent = transform()->parent();
    if (!parent) return;
    // Stored again at the touch, because the parent may have moved since Awake; Reset then returns
    // it to where it was when caught.
    parentLocalPosition = parent->localPosition();
    player = Ref<GameObject>(member);
    followPlayer = true;
}

void MagneticItem::Update() {
    Transform* parent = transform()->parent();
    if (!player || !followPlayer || !parent) return;
    // The step is scaled by frame time and stops at the member. With followSpeed 10 and a frame of
    // 0.02 s, the item moves at most 0.2 units in that frame.
    parent->SetPosition(Vector3::MoveTowards(transform()->position(), player->transform()->position(),
                                             followSpeed * Time::deltaTime()));
}

// --- power-ups and the cake ----------------------------------------------------------------

bool PowerUpPickup::Accepts(const GameObject* member) const {
    return member && member->CompareTag("Player");
}

// Shared sequence for all power-ups; the derived classes supply only the steps. The effect is
// placed while the pickup is still shown, and the trail is fetched last, because the leader gets
// it only once Apply has started the power.
void PowerUpPickup::OnTriggerEnter(Collider* other) {
    if (!Accepts(ObjectOf(other))) return;
    RunHost& host = RunHost::Get();
    PlaySound();
    if (VFXControll* vfx = host.Vfx()) EffectAt(vfx->collectPowerUp, CollectEffect(), this);
    Apply();
    destroyMatchObject();
    if (TracksTrail()) host.TakePowerUpEffectFromLeader();
}

void PowerUpPickup::destroyMatchObject() {
    // Hidden, not destroyed, so the same object can be activated again later.
    gameObject()->SetActive(false);
}

// The sound gets the same duration as the power, so changing durationSeconds changes both. Pow_03
// and the cake do not check the music setting before they play.
void Pow_01::PlaySound() {
    if (MusicOn()) pickup_fx::ExtraJump(durationSeconds);
}

void Pow_01::Apply() {
    RunHost::Get().PowerUpMultiJump(extraJumps, durationSeconds);
}

void Pow_02::PlaySound() {
    if (MusicOn()) pickup_fx::Invulnerability(durationSeconds);
}

void Pow_02::Apply() {
    RunHost::Get().PowerUpInvulnerability(durationSeconds);
}

// Index 2 here is an element of `idlePowerUp`; CollectEffect also returns 2, but for the separate
// `collectPowerUp` list.
void Pow_03::Start() {
    world_links::SpawnEffect(pickup_fx::IdlePowerUp(2), transform()->position(), Quaternion::identity(),
                             gameObject());
}

void Pow_03::PlaySound() {
    pickup_fx::Reshape();
}

void Pow_03::Apply() {
    RunHost::Get().PowerUpReshapeSwarm(swarmShapeModifier, durationSeconds);
}

// Widens the default test to invulnerable members.
bool CakePow::Accepts(const GameObject* member) const {
    return IsMember(member);
}

void CakePow::PlaySound() {
    pickup_fx::Cake();
}

void CakePow::Apply() {
    RunHost::Get().CakePow(amountCharacters, delay);
}

// --- which objects are pickups -------------------------------------------------------------

bool world_links::IsPickup(const GameObject* object) {
    // PowerUpPickup and PickableObject stand for all the classes derived from them, so a new
    // subclass needs no entry here, while a pickup with another base does. LooseFruit and
    // MagneticItem are not in the list: neither makes an object a pickup by itself.
    if (!object) return false;
    return object->GetComponent<MatchObject>() || object->GetComponent<PowerUpPickup>() ||
           object->GetComponent<CollectItem>() || object->GetComponent<FlagItem>() ||
           object->GetComponent<ColorBallScript>() || object->GetComponent<GemScript>() ||
           object->GetComponent<KeyScript>() || object->GetComponent<PickableObject>();
}
