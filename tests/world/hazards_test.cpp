// Hazards and triggers acting on a real herd: kills and their statistics, the mine, pushers,
// tracks, the fountain, the booster, the car, blocks, gravity, slow motion, the progress
// triggers; contacts by anything that is not a member change nothing.

#include <gtest/gtest.h>

#include <climits>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "progression/achieves_manager.h"
#include "run/game_manager.h"
#include "tests/support/physics_helpers.h"
#include "tests/world/world_fixture.h"
#include "world/booster_hazard.h"
#include "world/car_hazard.h"
#include "world/check_point.h"
#include "world/gravity_test.h"
#include "world/hazzard_fountain.h"
#include "world/intermitent_light.h"
#include "world/key_script.h"
#include "world/kill_player.h"
#include "world/kills_player_on_touch.h"
#include "world/metadata_object_spawned.h"
#include "world/push_away.h"
#include "world/simple_hazzard_block.h"
#include "world/slow_motion_zone.h"
#include "world/star_line_script.h"
#include "world/transporter.h"
#include "world/trigger_oneshot.h"

using namespace engine;

namespace world_test {
namespace {

// Records each report instead of acting on it, so a test can check how many were sent and what
// they carried.
class RecordingAchievements : public AchievesManager {
public:
    void destroyObectReport(int total, const std::string& kind) override {
        // Stored as kind first and total second, the reverse of the parameter order; comparisons
        // must build their pairs as (kind, total).
        reports.emplace_back(kind, total);
    }
    std::vector<std::pair<std::string, int>> reports;
};

// Logs every overridden sound request by name into one list, in call order. An empty list
// therefore means that none of these sounds was asked for.
class HazardSFX : public SFXControll {
public:
    void FountainShoot() override { calls.push_back("FountainShoot"); }
    void Boost() override { calls.push_back("Boost"); }
    void CarCrash() override { calls.push_back("CarCrash"); }
    void PlayAcidHit() override { calls.push_back("PlayAcidHit"); }
    // The clip getters log the request and hand back null, so the tests count requests for a clip,
    // not playback.
    AudioClip* GetCharacterHit() override { return Picked("GetCharacterHit"); }
    AudioClip* GetExplosionMine() override { return Picked("GetExplosionMine"); }
    AudioClip* GetCharacterFly() override { return Picked("GetCharacterFly"); }
    // The herd size becomes part of the logged name, which lets a test check the argument as well:
    // a herd of three logs "GetCheckPoint3".
    AudioClip* GetCheckPoint(int herdSize) override {
        return Picked("GetCheckPoint" + std::to_string(herdSize));
    }
    // Matches the whole string, so "GetCheckPoint" alone would not count an entry
    // "GetCheckPoint3".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    std::vector<std::string> calls;

private:
    AudioClip* Picked(const std::string& name) {
        calls.push_back(name);
        return nullptr;
    }
};

class HazardTest : public WorldTest {
protected:
    void SetUp() override {
        PlayerPrefs::SetInt("allowDataCollection", 1);
        // Gives the herd of three that the tests address as members 0 to 2.
        MakeRun(3);
        achievements = tw.Make("Achievements")->AddComponent<RecordingAchievements>();
        hub->_achievesManager = Ref<AchievesManager>(achievements);
        sounds = tw.Make("HazardSFX")->AddComponent<HazardSFX>();
        hub->_sfxControll = Ref<SFXControll>(sounds);
        // Each effect gets its own template name, because Copy() tells the spawned effects apart
        // by name alone.
        vfx->punchEffect = Ref<GameObject>(Effect("Punch"));
        vfx->acidEffect = Ref<GameObject>(Effect("Acid"));
        vfx->explosion_fire_mine = Ref<GameObject>(Effect("MineFire"));
        vfx->obtainHazzardEffect = Ref<GameObject>(Effect("Obtain"));
        vfx->boosterSpeedLines = Ref<GameObject>(Effect("SpeedLines"));
        vfx->checkPoint = Ref<GameObject>(Effect("CheckFx"));
        vfx->anchorVFX = Ref<GameObject>(tw.Make("anchorVFX"));
        GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    }
    GameObject* Effect(const std::string& name) { return tw.world().CreateAssetObject(name); }
    // Looks for an instance by the "(Clone)" suffix that instantiation appends to the template's
    // name, so the template itself is not mistaken for a spawned effect. Null means that no copy
    // was found.
    static GameObject* Copy(const std::string& effect) { return GameObject::Find(effect + "(Clone)"); }

    // A hazard object of that name at x with a trigger box; T added after the box.
    template <typename T>
    T* Hazard(const std::string& name, float x = 5, bool trigger = true) {
        BoxCollider* box = engine::testing::MakeBox(tw, name, Vector3(x, 1, 0), Vector3::one(), 0, trigger);
        return box->gameObject()->AddComponent<T>();
    }
    // Index 0 is the leader and the higher indices are followers; several hazards answer only the
    // leader.
    Collider* ColliderOf(size_t i) { return Member(i)->GetComponent<Collider>(); }
    GameObject* MemberObject(size_t i) { return Member(i)->gameObject(); }
    // Builds by hand what a solid contact would deliver: the member's collider, its body and one
    // contact point. The default point is arbitrary and matters only where an effect is placed at
    // the contact.
    Collision HitBy(size_t i, const Vector3& point = Vector3(1, 2, 3)) {
        Collision c;
        c.collider = ColliderOf(i);
        c.rigidbody = Member(i)->GetComponent<Rigidbody>();
        ContactPoint contact;
        contact.point = point;
        c.contacts.push_back(contact);
        return c;
    }
    // The level manager marks a kill with its death cool-down.
    bool Killed() const { return lm->coolDownDie; }

    // Both are components of objects in the test world, made anew in SetUp; these pointers do not
    // own them.
    RecordingAchievements* achievements = nullptr;
    HazardSFX* sounds = nullptr;
};

TEST_F(HazardTest, KillPlayerKindsComeFromTheNameAndCountEveryTouchOutsideTheTutorial) {
    // A null key marks a name that must raise no counter and send no report; added is how much one
    // touch adds to the stored count.
    struct Case {
        std::string name;
        const char* key;
        int added;
        const char* kind;
    };
    // Similar names must stay apart: the double cube adds two where the single one adds one, and
    // the fly bomb counts only with the "static" ending.
    const Case cases[] = {
        {"X_Blade", "SawCount", 1, "saws"},
        {"p_Hazard_CubeBomb", "CubeCount", 1, "TNT"},
        {"ZG_hazard_DoubleCubeBomb", "CubeCount", 2, "TNT"},
        {"f_Mine", "MineCount", 1, "mines"},
        {"m_Hazard_FlyBombstatic", "BombCount", 1, "bombs"},
        {"k_Hazard_FlyBomb", nullptr, 0, nullptr},
    };
    lm->invulnerability = true;  // counted, nobody dies
    for (const Case& c : cases) {
        auto* hazard = Hazard<KillPlayer>(c.name);
        // Lets the new hazard run its start-up before it is touched.
        tw.Step();
        achievements->reports.clear();
        // Read afresh for each case because two cases share CubeCount. Starting from 0, the single
        // cube takes it to 1 and the double cube from 1 to 3.
        const int before = c.key ? PlayerPrefs::GetInt(c.key, 0) : 0;
        hazard->OnTriggerEnter(ColliderOf(1));
        if (c.key) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), before + c.added) << c.name;
            // A touch sends one report per unit added, so the double cube sends two, and the last
            // one carries the final total.
            ASSERT_EQ(achievements->reports.size(), static_cast<size_t>(c.added)) << c.name;
            EXPECT_EQ(achievements->reports.back(), std::make_pair(std::string(c.kind), before + c.added));
        } else {
            EXPECT_TRUE(achievements->reports.empty()) << c.name;
        }
    }
    EXPECT_FALSE(Killed());
    EXPECT_EQ(HerdSize(), 3u);

    auto* saw = Hazard<KillPlayer>("Blade");
    tw.Step();
    ASSERT_TRUE(saw->sawCollider);
    // The helper made a unit box, so this size shows that the blade replaced its collider's
    // dimensions during start-up.
    EXPECT_EQ(saw->sawCollider->size, Vector3(2.92f, 1.27f, 3.87f));
    lm->isTutorial = true;
    const int saws = PlayerPrefs::GetInt("SawCount", 0);
    saw->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(PlayerPrefs::GetInt("SawCount", 0), saws);
}

TEST_F(HazardTest, ProtectedHerdIsCountedButNotKilledNorIsTheCornerReset) {
    auto* saw = Hazard<KillPlayer>("Blade");
    tw.Step();
    for (bool invulnerable : {true, false}) {
        lm->invulnerability = invulnerable;
        // Exactly one of the two protections is on in each pass, so each has to stop the kill by
        // itself while the touch is still counted.
        lm->coolDownDie = !invulnerable;
        const int saws = PlayerPrefs::GetInt("SawCount", 0);
        saw->OnTriggerEnter(ColliderOf(0));
        EXPECT_EQ(PlayerPrefs::GetInt("SawCount", 0), saws + 1);
        EXPECT_EQ(gui->cornerResets, 0);
    }
    // With both protections off, half a second of running would reveal a kill that had only been
    // postponed.
    lm->coolDownDie = false;
    tw.RunFor(0.5);
    EXPECT_EQ(HerdSize(), 3u);
}

TEST_F(HazardTest, AKillTakesTheMemberWithThePunchOrAcidEffect) {
    auto* punch = Hazard<KillPlayer>("ZR_Hazzard_Punch");
    auto* acid = Hazard<KillPlayer>("Z_Hazard_Acidpit", 8);
    tw.Step();
    // The flags are read after the step; they follow from the object's name, since nothing in the
    // test sets them.
    EXPECT_TRUE(punch->punch);
    EXPECT_TRUE(acid->acid);
    EXPECT_EQ(acid->gameObject()->layer(), 19);
    // Taken before the touch, since the effect must appear where the member was at that moment.
    // Only x and y are kept; z is fixed at -4.
    const Vector3 leaderAt = MemberObject(0)->transform()->position();
    punch->OnTriggerEnter(ColliderOf(0));
    EXPECT_TRUE(Killed());
    EXPECT_EQ(gui->cornerResets, 1);
    ASSERT_NE(Copy("Punch"), nullptr);
    EXPECT_EQ(Copy("Punch")->transform()->position(), Vector3(leaderAt.x, leaderAt.y, -4));
    tw.RunFor(3.5);  // the cool-down and the invulnerability after a loss end
    // Either protection still running would swallow the acid kill below, so the test stops here if
    // one is left.
    ASSERT_FALSE(Killed());
    ASSERT_FALSE(lm->invulnerability);
    // Read after the first loss has been dealt with, so that the difference below belongs to the
    // acid alone.
    const size_t herd = HerdSize();
    acid->OnTriggerEnter(ColliderOf(1));
    EXPECT_EQ(sounds->Count("PlayAcidHit"), 1);
    GameObject* splash = Copy("Acid");
    ASSERT_NE(splash, nullptr);
    // The splash hangs on the pit, not on the member, which is about to leave the herd.
    EXPECT_EQ(splash->transform()->parent(), acid->transform());
    // Compared with a tolerance because the angle is worked out from a stored rotation and may not
    // come back as exactly 90.
    EXPECT_NEAR(splash->transform()->eulerAngles().x, 90, 1e-3);
    // The member does not have to leave the herd inside the callback; the size is checked after a
    // second of running.
    tw.RunFor(1);
    EXPECT_EQ(HerdSize(), herd - 1);
}

TEST_F(HazardTest, ContactsByNonMembersChangeNothing) {
    auto* saw = Hazard<KillPlayer>("Blade");
    auto* fountain = Hazard<Hazzard_fountain>("h_Fountain");
    fountain->force = 5;
    tw.Step();
    BoxCollider* plain = engine::testing::MakeBox(tw, "Platform", Vector3(5, 1, 0), Vector3::one());
    // A collider on a member's child (a magnet, say) is not the member.
    BoxCollider* magnet =
        engine::testing::MakeBox(tw, "magnet", Vector3::zero(), Vector3::one(), 0, true, MemberObject(0));
    for (Collider* other : {static_cast<Collider*>(plain), static_cast<Collider*>(magnet)}) {
        saw->OnTriggerEnter(other);
        fountain->OnTriggerEnter(other);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("SawCount", 0), 0);
    EXPECT_FALSE(Killed());
    // Covers the fountain too, which would have logged FountainShoot had it accepted either
    // collider.
    EXPECT_TRUE(sounds->calls.empty());
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(HazardTest, AMineKillsOnceHidesAndReArmsAfterTwoSecondsOrWhenReused) {
    auto* mine = Hazard<Trigger_Oneshot>("f_Mine");
    mine->gameObject()->AddComponent<MeshRenderer>();
    GameObject* part = tw.Make("Spark", mine->gameObject());
    tw.Step();
    ASSERT_EQ(mine->childs.size(), 2u);
    mine->OnTriggerEnter(ColliderOf(1));
    EXPECT_TRUE(Killed());
    // kia is 1 while the mine is spent and 0 while it is armed.
    EXPECT_EQ(mine->kia, 1);
    // Hiding works part by part: the child object is deactivated, while the mine's own renderer
    // and collider are disabled as components.
    EXPECT_FALSE(part->activeSelf());
    EXPECT_FALSE(mine->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(mine->GetComponent<Collider>()->enabled());
    EXPECT_NE(Copy("MineFire"), nullptr);
    // The fire is parented to the shared anchor, not to the mine, whose own children are being
    // hidden.
    EXPECT_EQ(Copy("MineFire")->transform()->parent(), vfx->anchorVFX->transform());
    EXPECT_EQ(sounds->Count("GetCharacterHit"), 1);
    EXPECT_EQ(sounds->Count("GetExplosionMine"), 1);
    // 1.9 s and then 2.1 s in total bracket the two-second delay from both sides.
    tw.RunFor(1.9);
    EXPECT_EQ(mine->kia, 1);
    tw.RunFor(0.2);
    EXPECT_EQ(mine->kia, 0);
    EXPECT_TRUE(part->activeSelf());
    EXPECT_TRUE(mine->GetComponent<Collider>()->enabled());

    // Spent and recycled before the two seconds: armed again when it comes back.
    lm->coolDownDie = false;
    mine->OnTriggerEnter(ColliderOf(0));
    mine->gameObject()->SetActive(false);
    tw.RunFor(2.5);
    // No step follows before the checks, so the re-arming has to happen during the activation
    // itself.
    mine->gameObject()->SetActive(true);
    EXPECT_EQ(mine->kia, 0);
    EXPECT_TRUE(mine->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(HazardTest, AnInvulnerableHerdSetsOffTheMineWithoutHarmAndATutorialMineStaysSpent) {
    auto* mine = Hazard<Trigger_Oneshot>("f_Mine");
    tw.Step();
    lm->invulnerability = true;
    Rigidbody* body = Member(0)->GetComponent<Rigidbody>();
    mine->OnTriggerEnter(ColliderOf(0));
    tw.Step(0.02);
    // The blast must not throw an invulnerable member; the margin of 1 leaves room for what one
    // step does to its speed.
    EXPECT_NEAR(body->velocity().y, 0, 1.0);
    // The effect and the sound still play, yet the mine is not spent, which is why the same mine
    // can be used again below.
    EXPECT_EQ(mine->kia, 0);
    EXPECT_NE(Copy("MineFire"), nullptr);
    EXPECT_EQ(sounds->Count("GetExplosionMine"), 1);

    lm->invulnerability = false;
    mine->forTutorial = true;
    mine->OnTriggerEnter(ColliderOf(0));
    // Three seconds is well past the delay after which an ordinary mine re-arms.
    tw.RunFor(3);
    EXPECT_EQ(mine->kia, 1);
    // Switching the object off and on re-arms an ordinary mine, but must leave a tutorial mine
    // spent.
    mine->gameObject()->SetActive(false);
    mine->gameObject()->SetActive(true);
    EXPECT_EQ(mine->kia, 1);
}

TEST_F(HazardTest, TwoMembersInOneMineInOneStepLoseOnlyOne) {
    // Over the whole herd.
    BoxCollider* box = engine::testing::MakeBox(tw, "f_Mine", Member(0)->transform()->position(),
                                                Vector3(20, 4, 20), 0, true);
    auto* mine = box->gameObject()->AddComponent<Trigger_Oneshot>();
    // Real physics steps are used here instead of direct calls, so that the engine itself delivers
    // the contacts of several members.
    engine::testing::StepPhysics(tw, 2);
    EXPECT_EQ(mine->kia, 1);
    EXPECT_EQ(sounds->Count("GetExplosionMine"), 1);
    tw.RunFor(1);
    // Three members less a single loss; a second kill from the same mine would leave one.
    EXPECT_EQ(HerdSize(), 2u);
}

TEST_F(HazardTest, TouchKillersAndPushersTakeMembersUnlessInvulnerable) {
    auto* touch = Hazard<KillsPlayerOnTouch>("Spikes");
    lm->invulnerability = true;
    touch->OnTriggerEnter(ColliderOf(1));
    EXPECT_FALSE(Killed());
    lm->invulnerability = false;
    touch->OnTriggerEnter(ColliderOf(1));
    EXPECT_TRUE(Killed());
    tw.RunFor(3.5);
    // The pusher spares an invulnerable herd as well, so the grace period after the first loss
    // must be over.
    ASSERT_FALSE(lm->invulnerability);

    auto* push = Hazard<PushAway>("Pusher", 5, false);
    push->force = 1;
    Rigidbody* body = Member(0)->GetComponent<Rigidbody>();
    push->OnCollisionEnter(HitBy(0));
    // Removing every constraint leaves the body free to move and turn on all axes once it is
    // pushed.
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    tw.Step(0.02);
    EXPECT_GT(body->velocity().y, 10);
    EXPECT_LT(body->velocity().z, -10);
    // Read after the push and still including the pushed member: the loss must come within the
    // next two seconds, not at the contact.
    const size_t herd = HerdSize();
    tw.RunFor(2);
    EXPECT_EQ(HerdSize(), herd - 1);
}

TEST_F(HazardTest, ATrackHoldsTheRiderAndPushesItAlongItsDirection) {
    // The unmarked track pushes along +x, and the marked one follows its marker, here turned the
    // opposite way.
    for (bool marked : {false, true}) {
        auto* track = Hazard<Transporter>("Track", 5, false);
        track->trackForce = 0.01f;
        if (marked) {
            GameObject* marker = tw.Make("Direction", track->gameObject());
            marker->transform()->SetEulerAngles(Vector3(0, -90, 0));  // forward is -x
            // Attached after the track component already exists, so the track cannot depend on
            // having found it when it was added.
            track->gameObject()->AddComponent<MetadataObjectSpawned>()->forceInfluenceDirection =
                Ref<Transform>(marker->transform());
        }
        Jumper* rider = Member(1);
        Rigidbody* body = rider->GetComponent<Rigidbody>();
        track->OnCollisionEnter(HitBy(1));
        // While on the track the rider must not be drawn back to its place; leaving the track
        // switches that on again.
        EXPECT_FALSE(rider->ShouldResetPosition);
        EXPECT_EQ(track->p.get(), rider->gameObject());
        tw.Step(0.02);
        // The sign is flipped for the marked track so that one comparison serves both directions.
        EXPECT_GT(marked ? -body->velocity().x : body->velocity().x, 1) << marked;
        track->OnCollisionExit(HitBy(1));
        EXPECT_TRUE(rider->ShouldResetPosition);
        // Both passes put their track in the same place, so the first is removed and the rider
        // given a second before the next one.
        Destroy(track->gameObject());
        tw.RunFor(1);
    }
}

TEST_F(HazardTest, AFountainThrowsUpAndGivesBackAJumpUpToTwo) {
    auto* fountain = Hazard<Hazzard_fountain>("h_Fountain");
    fountain->force = 0.05f;
    fountain->gameObject()->AddComponent<Animator>();
    lm->StartGame = true;
    tw.Step();
    EXPECT_EQ(fountain->gameObject()->layer(), 19);
    // Pairs of jumps left before and after the touch: 0 becomes 1, 1 becomes 2, and 2 stays at the
    // limit.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 2}};
    for (auto [before, after] : cases) {
        Member(2)->_numberOfJumpsLeft = before;
        fountain->OnTriggerEnter(ColliderOf(2));
        EXPECT_EQ(Member(2)->_numberOfJumpsLeft, after) << before;
    }
    // All three touches sound, including the one that gave no jump because the member was already
    // at the limit.
    EXPECT_EQ(sounds->Count("FountainShoot"), 3);
    EXPECT_EQ(sounds->Count("GetCharacterFly"), 3);
    tw.Step(0.02);
    EXPECT_GT(Member(2)->GetComponent<Rigidbody>()->velocity().y, 5);
}

TEST_F(HazardTest, ABoosterFiresOnceInItsLifeAlsoAfterReuse) {
    auto* booster = Hazard<BoosterHazard>("ZN_Hazard_Booster");
    booster->OnTriggerEnter(ColliderOf(1));
    EXPECT_TRUE(booster->boosted);
    // The boost sets the speed inside the callback; no step has run yet.
    EXPECT_FLOAT_EQ(lm->Speed, 20);
    EXPECT_EQ(sounds->Count("Boost"), 1);
    ASSERT_FALSE(gui->corners.empty());
    EXPECT_EQ(gui->corners.back().second, 1);
    ASSERT_TRUE(booster->speedLinesFX);
    // A follower touched the booster, but the speed lines are attached to the leader.
    EXPECT_EQ(booster->speedLinesFX->transform()->parent(), MemberObject(0)->transform());
    EXPECT_NE(Copy("Obtain"), nullptr);
    // Switching off and on stands for reuse. Unlike the mine, a booster stays used, so the second
    // touch adds no sound.
    booster->gameObject()->SetActive(false);
    booster->gameObject()->SetActive(true);
    booster->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(sounds->Count("Boost"), 1);
}

TEST_F(HazardTest, ACarCrashesOnceAndBlocksOpenOnlyForTheInvulnerable) {
    auto* car = Hazard<CarHazard>("ZO_Hazard_Car", 5, false);
    lm->coolDownDie = true;
    car->OnCollisionEnter(HitBy(0));
    // A touch during the cool-down does not use the car up; the next one can still crash it.
    EXPECT_FALSE(car->hit);
    lm->coolDownDie = false;
    car->OnCollisionEnter(HitBy(0, Vector3(4, 1.5f, 0)));
    car->OnCollisionEnter(HitBy(1));
    EXPECT_EQ(sounds->Count("CarCrash"), 1);
    ASSERT_NE(Copy("Punch"), nullptr);
    // The effect takes x and y from the contact point and a fixed z of -6, so (4, 1.5, 0) gives
    // (4, 1.5, -6).
    EXPECT_EQ(Copy("Punch")->transform()->position(), Vector3(4, 1.5f, -6));
    // The crash itself does not start the death cool-down.
    EXPECT_FALSE(Killed());

    auto* block = Hazard<SimpleHazzardBlock>("Block", 6, false);
    block->OnCollisionEnter(HitBy(0));
    EXPECT_TRUE(block->GetComponent<Collider>()->enabled());
    // The block goes by the tag on the touching member; the level manager's invulnerability flag
    // is not set here.
    MemberObject(0)->SetTag("Invulnerability");
    block->OnCollisionEnter(HitBy(0));
    EXPECT_FALSE(block->GetComponent<Collider>()->enabled());
}

TEST_F(HazardTest, TheLeaderFlipsGravityAndBackOnlyTheFirstWithAMessage) {
    auto* gravity = Hazard<GravityTest>("ZP_Hazard_Gravity");
    GameObject* up = lm->limjumpColUp.get();
    GameObject* down = lm->limjumpColDown.get();
    if (!up) lm->limjumpColUp = Ref<GameObject>(up = tw.Make("Up"));
    if (!down) lm->limjumpColDown = Ref<GameObject>(down = tw.Make("Down"));
    gravity->OnTriggerEnter(ColliderOf(1));  // a follower
    EXPECT_EQ(Physics::gravity(), Vector3(0, -50, 0));
    // The message count is compared with this starting value: the first flip adds one, and the
    // flip back adds none.
    const size_t corners = gui->corners.size();
    gravity->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(Physics::gravity(), Vector3(0, 50, 0));
    EXPECT_TRUE(lm->changeGravity);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    EXPECT_EQ(gui->corners.size(), corners + 1);
    EXPECT_EQ(gui->corners.back().second, 1);
    gravity->OnTriggerEnter(ColliderOf(0));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -50, 0));
    EXPECT_FALSE(lm->changeGravity);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    EXPECT_EQ(gui->corners.size(), corners + 1);

    // A run that ends flipped does not carry it into the next scene.
    gravity->OnTriggerEnter(ColliderOf(0));
    // Gravity is global to the physics, so it outlives the objects of a scene unless it is put
    // back. At this point it is flipped to +50, and loading must return it to -50.
    tw.LoadCodeScene("Next", [](World&, const std::string&) { return true; });
    EXPECT_EQ(Physics::gravity(), Vector3(0, -50, 0));
}

TEST_F(HazardTest, SlowMotionFallsToTheMinimumAndClimbsBackToExactlyOne) {
    auto* zone = Hazard<SlowMotionZone>("SlowZone");
    zone->OnTriggerEnter(ColliderOf(1));
    EXPECT_FALSE(zone->scaling);
    zone->OnTriggerEnter(ColliderOf(0));
    ASSERT_TRUE(zone->scaling);
    int frames = 0;
    // The frame cap ends the loop if the scale never reaches the minimum; the frame check below
    // then fails instead of the test hanging.
    while (Time::timeScale() > 0.3f && frames < 200) {
        tw.Step(1.0 / 60);
        ++frames;
    }
    // Falling from 1 to 0.3 in 42 frames means about 1/60 per frame, a steady rate that does not
    // slow down as the time scale drops.
    EXPECT_NEAR(frames, 42, 2);  // about 0.7 s
    const float low = Time::timeScale();
    tw.StepFrames(10, 1.0 / 60);
    // At the minimum the scale holds still while the leader stays inside.
    EXPECT_FLOAT_EQ(Time::timeScale(), low);
    zone->OnTriggerExit(ColliderOf(0));
    // Sixty frames are more than the 42 or so the climb needs at the same rate, so an overshoot
    // past 1 would show.
    tw.StepFrames(60, 1.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(HazardTest, SlowMotionLeavesThePauseAndTheEndOfTheRunAlone) {
    auto* zone = Hazard<SlowMotionZone>("SlowZone");
    // A zone that is not scaling would normally bring the time scale back up to 1, which is what
    // must not happen in these states.
    zone->scaling = false;
    const GameStatus stops[] = {GameStatus::Paused, GameStatus::GameOver, GameStatus::BeforeGameStart};
    for (GameStatus status : stops) {
        GameManager::Instance()->SetStatus(status);
        // Both values lie below 1, so a zone that went on climbing would visibly change them
        // within the 30 frames.
        Time::SetTimeScale(status == GameStatus::Paused ? 0.0f : 0.4f);
        tw.StepFrames(30, 1.0 / 60);
        EXPECT_FLOAT_EQ(Time::timeScale(), status == GameStatus::Paused ? 0.0f : 0.4f);
    }
    GameManager::Instance()->SetStatus(GameStatus::GameInProgress);
    // The pause flag is tested separately from the status, which says here that the run is in
    // progress.
    GameManager::Instance()->isPause = true;
    Time::SetTimeScale(0);
    tw.StepFrames(30, 1.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // The manager and the time scale are global, so they are put back for whatever runs next.
    GameManager::Instance()->isPause = false;
    Time::SetTimeScale(1);
}

TEST_F(HazardTest, ACheckPointMultipliesTheFruitsByTheHerdAndSaturates) {
    auto* check = Hazard<CheckPoint>("CheckPoint");
    GameObject* label = tw.Make("MatchScore");
    auto* text = label->AddComponent<Text>();
    gui->matchScore = Ref<Text>(text);
    hub->matchCounter = 3;
    check->OnTriggerEnter(ColliderOf(1));  // a follower
    EXPECT_EQ(hub->matchCounter, 3);
    check->OnTriggerEnter(ColliderOf(0));
    // Three matches times a herd of three.
    EXPECT_EQ(hub->matchCounter, 9);
    EXPECT_EQ(text->text(), std::optional<std::string>("9 Matches"));
    EXPECT_EQ(sounds->Count("GetCheckPoint3"), 1);
    ASSERT_NE(Copy("CheckFx"), nullptr);
    EXPECT_EQ(Copy("CheckFx")->transform()->parent(), check->transform());
    // INT_MAX / 2 is 1073741823, and five times that is 5368709115, far above INT_MAX; the counter
    // must stop at the maximum and not wrap round.
    hub->matchCounter = INT_MAX / 2;
    check->check(5);
    EXPECT_EQ(hub->matchCounter, INT_MAX);
}

TEST_F(HazardTest, ProgressTriggersAnswerTheHerdOnly) {
    auto* line = Hazard<StarLineScript>("StartLine");
    auto* key = Hazard<KeyScript>("ZT_Key");
    BoxCollider* stranger = engine::testing::MakeBox(tw, "Stranger", Vector3(30, 1, 0), Vector3::one());
    line->OnTriggerEnter(stranger);
    key->OnTriggerEnter(stranger);
    EXPECT_FALSE(lm->startGameLine);
    EXPECT_FALSE(lm->hasKey);
    // A follower is enough for both triggers, unlike the check point, which waits for the leader.
    line->OnTriggerEnter(ColliderOf(2));
    key->OnTriggerEnter(ColliderOf(2));
    EXPECT_TRUE(lm->startGameLine);
    EXPECT_TRUE(lm->hasKey);
    EXPECT_FALSE(key->gameObject()->activeSelf());

    GameObject* bulb = tw.Make("Bulb");
    auto* renderer = bulb->AddComponent<MeshRenderer>();
    auto* light = Hazard<intermitentLight>("Light");
    light->objects = {Ref<Renderer>(renderer)};
    // The two checks fall at 0.55 s and 1.05 s, just past each half second, when the renderer has
    // gone off and come on again.
    tw.RunFor(0.55);
    EXPECT_FALSE(renderer->enabled());
    tw.RunFor(0.5);
    EXPECT_TRUE(renderer->enabled());
    light->OnTriggerEnter(ColliderOf(1));
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

TEST_F(HazardTest, AKeyTakenInsideARealContactByTwoMembersIsTakenOnce) {
    BoxCollider* box = engine::testing::MakeBox(tw, "ZT_Key", Member(0)->transform()->position(),
                                                Vector3(20, 4, 20), 0, true);
    box->gameObject()->AddComponent<KeyScript>();
    // The key deactivates itself inside a contact callback while other members overlap it as well;
    // the physics must get through that without logging an error.
    engine::testing::StepPhysics(tw, 2);
    EXPECT_TRUE(lm->hasKey);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace world_test
