// The game's content with the game's code: the herd-member template and its jump, the animal
// models standing on the member's floor, the bare level templates and the gameplay scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/storage/folders.h"
#include "run/base/rigidbody_interface.h"
#include "run/final_level_trigger.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/jumper.h"
#include "run/level_manager.h"
#include "run/player_minion.h"
#include "tests/support/test_world.h"
#include "world/distance_spawner.h"
#include "world/level_prefab.h"
#include "world/match_object.h"
#include "world/moving_object.h"

namespace engine {
namespace {

using testing::TestWorld;

// Reads the animal names that the model test loops over. A failed read is recorded by EXPECT_TRUE,
// which marks the calling test as failed but lets it run on.
std::vector<std::string> Roster() {
    Json names;
    const std::string file = Folders::AssetFolder() + "/CharacterSO/manifest.json";
    EXPECT_TRUE(ReadJsonFile(file, file, names));
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(n.get<std::string>());
    return out;
}

// The box is centred at y = -1 and scaled to a height of 2, so with a unit collider it spans y
// from -2 to 0 and its top face lies at y = 0. Heights in the jump test are read against that.
GameObject* MakeGround(TestWorld& tw, float width = 200) {
    GameObject* ground = tw.Make("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform()->SetPosition({0, -1, 0});
    ground->transform()->SetLocalScale({width, 2, 10});
    ground->AddComponent<BoxCollider>();
    return ground;
}

// Returns null when the template is missing or the copy has no Jumper, so each caller asserts on
// the result before using it. The member is a real copy of the shipped template, not one put
// together by the test.
Jumper* MakeMember(TestWorld& tw, Vector3 at) {
    auto* tpl = Resources::Load<GameObject>("PlayerZooCharacter");
    if (!tpl) return nullptr;
    GameObject* member = Instantiate(tpl, at, Quaternion::identity());
    return member ? member->GetComponent<Jumper>() : nullptr;
}

Bounds RendererBounds(GameObject* root) {
    Bounds b;
    bool first = true;
    for (auto* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        // The first renderer replaces the default box instead of growing it. Encapsulating into a
        // default Bounds would pull the world origin into the result and spoil the floor
        // comparison for a model standing elsewhere. With no mesh renderer under the root, the
        // default box comes back.
        if (first)
            b = r->bounds();
        else
            b.Encapsulate(r->bounds());
        first = false;
    }
    return b;
}

// References are checked with ASSERT before they are followed, while plain values use EXPECT, so
// one run reports as many wrong values as possible without following a null reference.
TEST(MemberTemplate, CarriesTheHerdMembersPartsWithTheirReferences) {
    TestWorld tw;
    Jumper* jumper = MakeMember(tw, {0, 3, 0});
    ASSERT_NE(jumper, nullptr) << tw.log().Dump();
    GameObject* member = jumper->gameObject();
    EXPECT_EQ(member->tag(), "Player");
    EXPECT_EQ(member->layer(), LayerMask::NameToLayer("Character"));

    auto* box = member->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    // The ground ray starts at the object's position and takes off half the height.
    EXPECT_EQ(box->center, Vector3::zero());
    auto* body = member->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(HasFlag(body->constraints, RigidbodyConstraints::FreezeRotation));
    ASSERT_NE(member->GetComponent<RigidbodyInterface>(), nullptr);
    EXPECT_TRUE(member->GetComponent<RigidbodyInterface>()->Is3D());

    auto* animator = member->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("Grounded", AnimatorControllerParameterType::Bool));
    EXPECT_TRUE(animator->HasParameter("Jumping", AnimatorControllerParameterType::Bool));
    EXPECT_TRUE(animator->HasParameter("VerticalSpeed", AnimatorControllerParameterType::Float));

    EXPECT_EQ(jumper->JumpForce, 1600.0f);
    EXPECT_EQ(jumper->NumberOfJumpsAllowed, 2);
    ASSERT_TRUE(jumper->pivotLookCharacter);
    ASSERT_TRUE(jumper->pivotStrechCharacter);
    // The pivots must nest as pivot, then look, then stretch. The model test below relies on this
    // chain when it hangs the animal under the stretch pivot and places it at the look pivot.
    EXPECT_TRUE(jumper->pivotStrechCharacter->IsChildOf(jumper->pivotLookCharacter.get()));
    EXPECT_TRUE(jumper->pivotLookCharacter->IsChildOf(member->transform()->Find("pivot")));
    ASSERT_TRUE(jumper->runVfx);
    ASSERT_TRUE(jumper->tutorialBar);
    ASSERT_TRUE(jumper->tutorialBarInside);
    EXPECT_FALSE(jumper->tutorialBar->activeSelf());

    auto* minion = member->GetComponent<PlayerMinion>();
    ASSERT_NE(minion, nullptr);
    ASSERT_TRUE(minion->model);
    EXPECT_NE(minion->model->GetComponentInChildren<Renderer>(true), nullptr);
    ASSERT_TRUE(minion->shadow);
    EXPECT_TRUE(minion->model->transform()->IsChildOf(member->transform()));
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
    // Warnings count here as well as errors, so a template that loads with a mere complaint in the
    // log also fails.
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << tw.log().Dump();
}

// Apex height and time in the air of a jump from the ground, optionally released after `release`.
struct JumpResult {
    // Measured from the height at which the jump began, not from the world's zero.
    float apex = 0;
    float airTime = 0;
    // Stays false, with airTime left at 0, when the member is not back on the ground within the
    // three seconds MeasureJump waits.
    bool landed = false;
};

// Drives one jump frame by frame and returns at the landing. The member must already stand on the
// ground, because its height at the call is the zero for the apex. A negative release, the
// default, means the jump is never cut short.
JumpResult MeasureJump(TestWorld& tw, Jumper* jumper, float release = -1) {
    JumpResult r;
    Transform* t = jumper->transform();
    const float y0 = t->position().y;
    const double start = tw.world().clock().time;
    jumper->Jump();
    bool released = false;
    bool leftGround = false;
    while (tw.world().clock().time - start < 3) {
        tw.Step(1.0 / 60);
        const float elapsed = static_cast<float>(tw.world().clock().time - start);
        r.apex = std::max(r.apex, t->position().y - y0);
        // The release falls on the first frame at or past the asked time. With 0.08 and frames of
        // 1/60 s, four frames give about 0.067 and five give about 0.083, so it happens on the
        // fifth. The released flag keeps JumpSlow from being started again on later frames.
        if (!released && release >= 0 && elapsed >= release) {
            // No button is pressed in this measurement, so the end of the press is imitated
            // directly on the jumper: the busy flag is cleared first, then the slowing routine
            // starts.
            jumper->busyJumping = false;
            jumper->StartRoutine(jumper->JumpSlow());
            released = true;
        }
        // A landing counts only after the member has been seen off the ground. Without this, a
        // frame in which _grounded is still true right after Jump would end the loop as a landing
        // with almost no air time.
        if (!jumper->_grounded) leftGround = true;
        if (leftGround && jumper->_grounded) {
            r.airTime = elapsed;
            r.landed = true;
            break;
        }
    }
    return r;
}

TEST(MemberTemplate, AJumpIsAboutThreeUnitsHighAndUnderASecondInTheAir) {
    TestWorld tw;
    MakeGround(tw);
    Jumper* jumper = MakeMember(tw, {0, 0.6f, 0});
    ASSERT_NE(jumper, nullptr);
    // Lets the member drop from 0.6 and settle. At rest its centre is expected at about 0.5 above
    // the ground's top face at y = 0.
    tw.RunFor(1.0);
    ASSERT_TRUE(jumper->_grounded) << "distance " << jumper->DistanceToTheGround;
    EXPECT_NEAR(jumper->transform()->position().y, 0.5f, 0.05f);

    const JumpResult full = MeasureJump(tw, jumper);
    ASSERT_TRUE(full.landed);
    EXPECT_GT(full.apex, 2.7f);
    EXPECT_LT(full.apex, 3.3f);
    EXPECT_GT(full.airTime, 0.55f);
    EXPECT_LT(full.airTime, 1.0f);

    // An early release cuts the jump visibly.
    tw.RunFor(0.5);
    const JumpResult cut = MeasureJump(tw, jumper, 0.08f);
    ASSERT_TRUE(cut.landed);
    // The limit is relative to the full jump just measured: an apex of 3.0 would require the cut
    // one to stay below 2.25. The next check makes sure that the cut jump still leaves the ground
    // properly.
    EXPECT_LT(cut.apex, full.apex * 0.75f);
    EXPECT_GT(cut.apex, 0.5f);
}

TEST(MemberTemplate, EveryAnimalStandsOnTheMembersFloor) {
    TestWorld tw;
    for (const std::string& name : Roster()) {
        // Adds the animal's name to any failure inside this pass of the loop, as the checks
        // themselves do not mention it.
        SCOPED_TRACE(name);
        Jumper* jumper = MakeMember(tw, {0, 5, 0});
        ASSERT_NE(jumper, nullptr);
        GameObject* member = jumper->gameObject();
        // There is no ground in this world, so a body moved by physics would fall during the wait
        // below.
        member->GetComponent<Rigidbody>()->isKinematic = true;
        auto* tpl = Resources::Load<GameObject>("CharacterPrefabs/Character_" + name);
        ASSERT_NE(tpl, nullptr);
        // As the herd builds it: under the stretch pivot, at the look pivot.
        GameObject* model = Instantiate(tpl, jumper->pivotStrechCharacter.get());
        model->transform()->SetPosition(jumper->pivotLookCharacter->position());
        auto* minion = member->GetComponent<PlayerMinion>();
        // The test does by hand what the herd's builder does in the game: the minion is told which
        // model is its own before the frames run in which it sets itself up.
        minion->mesh3d = Ref<GameObject>(model);
        tw.RunFor(0.15);  // Init raises the pivot by the model's name
        // The renderer that glows is the body.
        ASSERT_TRUE(minion->meshMaterial);
        EXPECT_EQ(minion->meshMaterial->gameObject()->name(), "Body");

        const Bounds floor = member->GetComponent<BoxCollider>()->bounds();
        const Bounds look = RendererBounds(model);
        // The lowest point of the model may differ from the bottom of the member's box by 0.07 at
        // most, either way, so an animal neither floats nor sinks. Its top may stick out of the
        // box by up to 0.4.
        EXPECT_NEAR(look.min().y, floor.min().y, 0.07f);
        EXPECT_LT(look.max().y, floor.max().y + 0.4f);
        // Turned to face the run (+x): longer along x than across.
        EXPECT_GT(look.size().x, look.size().z * 0.9f);
        // The length check cannot tell forwards from backwards, so the head's centre must also lie
        // on the +x side of the member.
        const float headX = model->transform()->Find("Head")->GetComponent<MeshRenderer>()->bounds().center.x;
        EXPECT_GT(headX, member->transform()->position().x);
        // A frame runs after the destroy, before the next animal is built at the same spot.
        Destroy(member);
        tw.Step();
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST(GameplayScene, LoadsWithTheHubsObjectsAndBuildsTheHerdOnTheGround) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.StepFrames(2);
    for (const char* name :
         {"LevelManager", "UICamera", "VFXControll", "SFXControll", "PrefabControll", "SwarmRunnerControll",
          "PlatformSpawner", "Texts", "UI_GO_LiveBar", "SocialPrefab", "GameManager", "InputManager"}) {
        // Find looks up active objects by name, so a hub object that is missing or switched off
        // shows up here as null.
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->activeInHierarchy()) << name;
    }
    // The fruit pool waits, inactive, until the spawn timeline switches it on; the hub has it.
    ASSERT_FALSE(GameControll::instance->_actualMatchSpawners.empty());
    EXPECT_EQ(GameControll::instance->_actualMatchSpawners[0]->name(), "MatchObjectsSpawner");
    EXPECT_FALSE(GameControll::instance->_actualMatchSpawners[0]->activeSelf());
    EXPECT_NE(GameObject::FindWithTag("MainCamera"), nullptr);
    EXPECT_NE(GameObject::Find("UICamera")->transform()->Find("Canvas/MainActionButton"), nullptr);

    ASSERT_TRUE(GameControll::instance);
    LevelManager* level = GameControll::instance->_levelManager.get();
    ASSERT_NE(level, nullptr);
    EXPECT_GE(level->PlayersToInstantiate, 3);
    EXPECT_GE(level->looseMatchObjects.size(), 3u);
    // Extents are half sizes, so 40 here means bounds about 80 units high.
    EXPECT_NEAR(level->DeathBounds.extents.y, 40.0f, 1.0f);
    ASSERT_TRUE(level->level) << "the level template was not placed";
    // One character must exist for each one asked for, so a member that failed to build is noticed
    // here.
    EXPECT_EQ(level->CurrentPlayableCharacters.size(), static_cast<size_t>(level->PlayersToInstantiate));

    // Gives the herd time to drop onto the ground before each member is checked.
    tw.RunFor(1.5);
    for (const auto& member : level->CurrentPlayableCharacters) {
        ASSERT_TRUE(member);
        EXPECT_TRUE(member->_grounded) << member->name();
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// The member's animator is enabled before the herd hangs the animal model under the stretch
// pivot; it must take up the model's parts (Body, Head, the legs) once the model is there.
TEST(GameplayScene, TheMembersAnimatorRunsTheModelsLegs) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.RunFor(0.5);
    LevelManager* level = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->CurrentPlayableCharacters.empty());
    for (const auto& member : level->CurrentPlayableCharacters) {
        auto* minion = member->GetComponent<PlayerMinion>();
        ASSERT_TRUE(minion && minion->mesh3d);
        Transform* leg = minion->mesh3d->transform()->Find("LegFL");
        ASSERT_NE(leg, nullptr);
        // The pose at the start of this member's own measurement. Members are measured one after
        // another, so each gets a fresh reference.
        const Quaternion before = leg->localRotation();
        float swing = 0;
        for (int i = 0; i < 24; ++i) {
            tw.Step();
            // Keeps the largest angle seen over the 24 frames. A leg swings to and fro and may be
            // back near its first pose on the last frame: angles of 5, 35 and 2 degrees must count
            // as 35.
            swing = std::max(swing, Quaternion::Angle(before, leg->localRotation()));
        }
        EXPECT_GT(swing, 20.0f) << member->name() << ": the legs do not move";
    }
}

TEST(GameplayScene, TheRunStartsAfterTheCountdownAndTheWholeHerdJumps) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.RunFor(1.0);
    LevelManager* level = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
    ASSERT_NE(level, nullptr);
    level->StartLevel();
    // Waits out both delays as the level itself holds them, plus 1.2 s of slack, so the test
    // follows if the countdown is retuned.
    tw.RunFor(level->delayCountdown + level->StartCountdown + 1.2);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->Status(), GameStatus::GameInProgress);

    std::vector<float> ground;
    // Heights are stored in herd order and compared by the same index below, so the herd must not
    // lose or reorder members between the two loops.
    for (const auto& m : level->CurrentPlayableCharacters) ground.push_back(m->transform()->position().y);
    tw.PressButton("MainAction");
    // The heights are read right after this hold, while the members are still in the air; each
    // must be more than 1.5 above its own starting height, not above a shared one.
    tw.RunFor(0.3);
    tw.ReleaseButton("MainAction");
    for (size_t i = 0; i < level->CurrentPlayableCharacters.size(); ++i)
        EXPECT_GT(level->CurrentPlayableCharacters[i]->transform()->position().y, ground[i] + 1.5f) << i;
    tw.RunFor(1.5);
    for (const auto& m : level->CurrentPlayableCharacters) EXPECT_TRUE(m->_grounded) << m->name();
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// Members pass through each other: one landing on another would stand on it, off the ground
// and unable to jump.
TEST(GameplayScene, AHerdOfTwentyJumpsAndLandsInItsFormation) {
    TestWorld tw;
    ASSERT_TRUE(tw.world().LoadSceneNow("TB_Gameplay")) << tw.log().Dump();
    tw.Step();
    LevelManager* level = GameControll::instance ? GameControll::instance->_levelManager.get() : nullptr;
    ASSERT_NE(level, nullptr);
    // The scene's own herd is removed and a frame runs before the larger one is built, so the
    // count of exactly 20 below also shows that no old member stays in the list.
    for (auto& m : level->CurrentPlayableCharacters) Destroy(m->gameObject());
    tw.Step();
    level->PlayersToInstantiate = 20;
    level->InstantiateCharacters();
    ASSERT_EQ(level->CurrentPlayableCharacters.size(), 20u);
    tw.RunFor(1);
    // The level stands still under the herd for this: only the formation is under test.
    MovingObject::RunSpeed() = [] { return 0.0f; };
    level->StartLevel();
    tw.RunFor(level->delayCountdown + level->StartCountdown + 1.2);
    // Each round lasts 0.1 + 0.5 + 0.15 + 0.3 + 1.3 = 2.35 s, about 9.4 s for the four. Repeating
    // it gives small sideways pushes between members a chance to add up.
    for (int k = 0; k < 4; ++k) {
        // A short hop, then a full jump with its air jump.
        tw.PressButton("MainAction");
        tw.RunFor(0.1);
        tw.ReleaseButton("MainAction");
        tw.RunFor(0.5);
        tw.PressButton("MainAction");
        tw.RunFor(0.15);
        tw.ReleaseButton("MainAction");
        tw.PressButton("MainAction");
        tw.RunFor(0.3);
        tw.ReleaseButton("MainAction");
        // The longest pause of the round, so that the herd is down again before the next hop and
        // before the final checks.
        tw.RunFor(1.3);
    }
    for (const auto& m : level->CurrentPlayableCharacters) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->_grounded) << m->transform()->position();
        // Each member is compared with its own _initialPosition along the run, where 0.05 leaves
        // room for jitter only. A member shoved aside, or standing on another, fails one of these
        // two checks.
        EXPECT_NEAR(m->transform()->position().x, m->_initialPosition.x, 0.05f);
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace engine
