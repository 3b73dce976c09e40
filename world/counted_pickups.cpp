// The counted pickups: coins, flags, colour balls and gems.

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "world/collect_item.h"
#include "world/flag_item.h"
#include "world/gem_script.h"
#include "world/hazard_contacts.h"
#include "world/pickup_fx.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/vfx_controll.h"

using namespace engine;
using namespace hazard_contacts;

namespace {

const auto regCoin = ComponentType<CollectItem>("CollectItem")
                         .Field("id", &CollectItem::id)
                         .Field("itemType", &CollectItem::itemType)
                         .Method("collect", &CollectItem::collect)
                         .Method("destroyMatchObject", &CollectItem::destroyMatchObject);
const auto regFlag = ComponentType<FlagItem>("FlagItem")
                         .Field("speed", &FlagItem::speed)
                         .Method("destroyMatchObject", &FlagItem::destroyMatchObject);
const auto regBall = ComponentType<ColorBallScript>("ColorBallScript")
                         .Field("sphere", &ColorBallScript::sphere)
                         .Field("rotationSpeed", &ColorBallScript::rotationSpeed)
                         .Field("speed", &ColorBallScript::speed)
                         .Method("destroyMatchObject", &ColorBallScript::destroyMatchObject);
const auto regGem = ComponentType<GemScript>("GemScript")
                        .Field("InLevelGem1", &GemScript::InLevelGem1)
                        .Field("InLevelGem2", &GemScript::InLevelGem2)
                        .Field("FinalGem", &GemScript::FinalGem);

// Accepts null and answers false, so the result of ObjectOf can be passed straight in. A member
// tagged "Invulnerability" goes on collecting.
bool IsMember(const GameObject* g) {
    return g && (g->CompareTag("Player") || g->CompareTag("Invulnerability"));
}

// Adds one to a weekly counter and gives the new value.
int CountUp(const char* key) {
    // A key not stored yet reads as 0, so the first pickup stores 1.
    const int value = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, value);
    return value;
}

GameObject* SpawnAt(GameObject* effect, Component* at) {
    return world_links::SpawnEffect(effect, at->transform()->position(), Quaternion::identity());
}

// Flags and balls move themselves at the run speed.
void FollowRunSpeed(MovingObject* mover) {
    const auto& run = MovingObject::RunSpeed();
    // RunSpeed holds a callable that may be unset, and calling an empty one would fail; in that
    // case the mover keeps its own speed.
    if (!mover || !run) return;
    const float speed = run();
    if (mover->Speed != speed) mover->Speed = speed;
}

void CollectPowerUpEffect(Component* at) {
    VFXControll* vfx = RunHost::Get().Vfx();
    // Only element 0 is used. An empty list or an unset element means no effect, and the pickup
    // still counts.
    if (vfx && !vfx->collectPowerUp.empty() && vfx->collectPowerUp[0])
        SpawnAt(vfx->collectPowerUp[0].get(), at);
}

}  // namespace

// --- CollectItem ---------------------------------------------------------------------------

void CollectItem::OnTriggerEnter(Collider* other) {
    GameObject* by = ObjectOf(other);
    if (!by) return;
    // There is no IsMember test here, unlike the other pickups. Counting comes before the name
    // check, so a magnet's contact counts too.
    collect();
    if (by->name() != "magnet") destroyMatchObject();
}

void CollectItem::collect() {
    // A power item counts nothing, yet OnTriggerEnter still hides it.
    if (itemType != ItemType::coin) return;
    RunHost& host = RunHost::Get();
    const int coins = host.AddCoin();
    pickup_fx::Coins();
    SpawnAt(pickup_fx::CollectCoin(), this);
    host.SetCoinCounter(std::to_string(coins));
    // Tutorial coins raise the run's count and the counter on screen, but not the stored weekly
    // one.
    if (!host.Flag(RunFlag::isTutorial)) CountUp("EndlessCoins");
}

void CollectItem::destroyMatchObject() {
    // The object is only deactivated, not destroyed, so its component and fields survive.
    gameObject()->SetActive(false);
}

// --- FlagItem ------------------------------------------------------------------------------

void FlagItem::Start() {
    transform()->SetEulerAngles(Vector3(0, -90, 90));
}

void FlagItem::Update() {
    FollowRunSpeed(speed.get());
}

void FlagItem::OnTriggerEnter(Collider* other) {
    // Any herd member can take a flag; a colour ball needs the leader.
    if (!IsMember(ObjectOf(other))) return;
    RunHost& host = RunHost::Get();
    CollectPowerUpEffect(this);
    if (SFXControll* sfx = host.Sfx()) sfx->PlayGemSounds(2);
    if (!host.Flag(RunFlag::isTutorial)) CountUp("EndlessFlags");
    destroyMatchObject();
}

void FlagItem::destroyMatchObject() {
    gameObject()->SetActive(false);
}

// --- ColorBallScript -----------------------------------------------------------------------

void ColorBallScript::Start() {
    transform()->SetEulerAngles(Vector3(0, -40, 90));
}

void ColorBallScript::Update() {
    // Only the sphere turns, about its own up axis, and scaling by frame time keeps the spin
    // independent of the frame rate.
    if (sphere) sphere->Rotate(Vector3::up(), rotationSpeed * Time::deltaTime(), Space::Self);
    FollowRunSpeed(speed.get());
}

void ColorBallScript::OnTriggerEnter(Collider* other) {
    GameObject* member = ObjectOf(other);
    // Other members pass through without effect, and the ball stays active for the leader.
    if (!IsMember(member) || !IsLeader(member)) return;
    RunHost& host = RunHost::Get();
    SpawnAt(pickup_fx::ColorBallEffect(), this);
    pickup_fx::ColorBall();
    if (!host.Flag(RunFlag::isTutorial)) {
        // Balls and flags share this key, so the label below shows their sum: three flags and two
        // balls read "X 5".
        CountUp("EndlessFlags");
        host.SetOrbesAmount("X " + std::to_string(PlayerPrefs::GetInt("EndlessFlags", 0)));
    }
    destroyMatchObject();
    if (host.Flag(RunFlag::endless)) CountUp("ColorBallsThisRun");
}

void ColorBallScript::destroyMatchObject() {
    gameObject()->SetActive(false);
}

// --- GemScript -----------------------------------------------------------------------------

void GemScript::Awake() {
    transform()->SetEulerAngles(Vector3::zero());
    transform()->SetLocalScale(Vector3(30, 30, 30));
    if (Transform* crystal = transform()->Find("Crystal")) gemModel = Ref<GameObject>(crystal->gameObject());
    // Makes sure at least one kind is set before Start builds the saved key from it. A gem with no
    // flag set counts as the first in-level gem.
    if (!InLevelGem1 && !InLevelGem2 && !FinalGem) InLevelGem1 = true;
}

// The key's gem number is not the one given to SetGem: the final gem is "Gem 1" here but 3 there,
// and InLevelGem1 is "Gem 2" here but 1 there. Level 7 with InLevelGem1 gives "Level 7Gem 2", with
// no space after the level. Changing the text would lose touch with saved results.
std::string GemScript::SavedKey(int level) const {
    const char* gem = FinalGem ? "Gem 1" : InLevelGem1 ? "Gem 2" : "Gem 3";
    return "Level " + std::to_string(level) + gem;
}

// Zero-based and in the order of the saved keys, so "Gem 1" is slot 0.
size_t GemScript::Slot() const {
    return FinalGem ? 0 : InLevelGem1 ? 1 : 2;
}

// Follows the numbering that OnTriggerEnter passes to SetGem.
int GemScript::ScreenGem() const {
    return FinalGem ? 3 : InLevelGem1 ? 1 : 2;
}

void GemScript::Replace() {
    GameObject* stand_in = RunHost::Get().PrefabForSpawner(12);
    if (stand_in)
        Instantiate(stand_in, transform()->position(), Quaternion::identity());
    else
        Log::Error("GemScript: no element 12 among the loaded \"Prefabs\" templates; " +
                   gameObject()->name() + " is hidden without a stand-in");
    gameObject()->SetActive(false);
}

void GemScript::Start() {
    RunHost& host = RunHost::Get();
    const bool endless = host.Flag(RunFlag::endless);
    const int level = host.CurrentLevel();
    // On the highest level the saved result is not looked at, so the gem stays even if it was won
    // before.
    if (level != host.MaxLevel()) {
        const bool won = PlayerPrefs::GetInt(SavedKey(level), 0) == 1;
        // Weeks 4, 8 and 12 are flag weeks; a week that was never stored reads as 0 and counts as
        // one too.
        const bool flagWeek = PlayerPrefs::GetInt("weekOfYearPP", 0) % 4 == 0;
        if (!endless && !flagWeek && won) gameObject()->SetActive(false);
        if (flagWeek && won) Replace();
    }
    // One stand-in per gem, also when the flag week has already replaced it.
    if (endless && gameObject()->activeSelf()) Replace();
}

void GemScript::OnTriggerEnter(Collider* other) {
    // Once gotted is set, further members touching the gem do nothing, so it is noted and
    // announced once.
    if (gotted || !IsMember(ObjectOf(other))) return;
    RunHost& host = RunHost::Get();
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (InLevelGem2) {
        // The host gets the object itself, not just a number, because Update later asks for it by
        // number to switch it on again.
        host.SetGem(2, gameObject());
        host.SetFlag(RunFlag::gotGem2, true);
    }
    if (InLevelGem1) {
        host.SetGem(1, gameObject());
        host.SetFlag(RunFlag::gotGem1, true);
    }
    if (FinalGem) host.SetGem(3, gameObject());
    host.SetCornerMessage(host.Text("Gem"), 5);
    if (SFXControll* sfx = host.Sfx()) sfx->PlayGemSounds(2);
    if (!host.Flag(RunFlag::endless)) {
        CollectPowerUpEffect(this);
        host.ReshapeSwarm();
    }

    GameObject* screens = host.ScreensObject();
    if (!screens) {
        // Nowhere to fly to: the gem is noted all the same.
        gameObject()->SetActive(false);
        return;
    }
    // The parent has to be set before the local position below, which is relative to it.
    transform()->SetParent(screens->transform(), true);
    Tween::Scale(transform(), 19.0f, 0.3f).SetTarget(gameObject());
    gameObject()->SetLayer(5);
    if (gemModel) gemModel->SetLayer(5);
    transform()->SetLocalPosition(Vector3(0, 0, 100));
    // Set only on the path that flies to the screen; from here on Update moves the gem.
    gotted = true;
}

void GemScript::Update() {
    RunHost& host = RunHost::Get();
    // The slot is read again each frame, so the gem follows it if it moves; without a slot the gem
    // stays put. kFlightStep is a distance per frame, and MoveTowards stops exactly at the target.
    if (gotted)
        if (auto slot = host.CrystalSlot(Slot()))
            transform()->SetPosition(
                Vector3::MoveTowards(transform()->position(), *slot - Vector3(0.54f, 0.54f, 0), kFlightStep));
    if (host.LevelCompleteShown() || host.GameOverShown()) gameObject()->SetActive(false);
    // This has to come before the loop, which would otherwise switch a noted gem back on after the
    // line above has hidden it.
    if (host.Flag(RunFlag::finishGame)) return;
    // Each active gem does this for all three numbers, so a collected gem that was switched off
    // during the run comes back.
    for (int k = 1; k <= 3; ++k)
        if (GameObject* gem = host.Gem(k); gem && !gem->activeSelf()) gem->SetActive(true);
}
