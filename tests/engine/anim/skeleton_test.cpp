/*
 * Drives skeleton animation through stepped frames and compares bone poses, alphas, completion
 * counts and log lines with values worked out by hand. Three kinds of input are used: a small
 * skeleton held in a string, broken snippets that must be refused, and a scene written to a
 * temporary folder beside copies of shipped assets. In the first kind a fixture builds the
 * Comic/Panel/Hero tree, an animation is set on a track, the world is stepped, and the transforms
 * are read back. The log belongs to the test world, so a world has to exist before anything whose
 * messages are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/assets/resources.h"
#include "engine/core/type_registry.h"
#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Stands in for an interface image: takes the bone's alpha.
class AlphaProbe : public Component {
public:
    // Filled through SetAlpha, which the tests don't call themselves, so an entry here shows that
    // the skeleton passed the bone's alpha on to a component of the bone's object.
    std::vector<float> alphas;
    void SetAlpha(float a) { alphas.push_back(a); }
};
const auto kAlphaProbe =
    ComponentType<AlphaProbe>("SkeletonAlphaProbe").Method("SetAlpha", &AlphaProbe::SetAlpha);

// Keys are [time, value] pairs, and a bone is named by its path below the skeleton's object. Grow
// and Dip give no duration. The animations overlap on purpose: Walk and Dip both move Panel/Hero,
// and Panel/Ghost matches no object in the fixture.
const char* kSkeleton = R"({"animations": [
  {"name": "Walk", "duration": 2, "timelines": [
    {"bone": "Panel/Hero", "position": [[0, [0, 0]], [1, [100, 50]], [2, [0, 0]]],
     "rotation": [[0, 0], [2, 90]], "alpha": [[0, 0], [1, 1], [2, 1]]}]},
  {"name": "Grow", "timelines": [{"bone": "Panel", "scale": [[0, 1], [0.5, 2]]}]},
  {"name": "Dip", "timelines": [{"bone": "Panel/Hero", "position": [[0, [0, 0]], [1, [0, -20]]]},
                                {"bone": "Panel/Ghost", "alpha": [[0, 1]]}]}
]})";

struct Fixture {
    // One frame is 0.05 s, so 10 frames make 0.5 s. Members are built in the order they are
    // declared: the world comes first because the objects below are made in it, and the hero must
    // exist before its probe.
    TestWorld tw{0.05};
    std::unique_ptr<SkeletonData> data = SkeletonData::FromJson(Json::parse(kSkeleton), "test skeleton");
    GameObject* root = tw.Make("Comic");
    GameObject* panel = tw.Make("Panel", root);
    GameObject* hero = tw.Make("Hero", panel);
    SkeletonAnimation* skeleton = nullptr;
    AlphaProbe* probe = hero->AddComponent<AlphaProbe>();

    Fixture() {
        // Keyed positions are offsets from this one. A key of [50, 25] puts the hero at (60, 45),
        // which is what the tests expect.
        hero->transform()->SetLocalPosition({10, 20, 0});
        skeleton = root->AddComponent<SkeletonAnimation>();
        // The Ref is made from a plain pointer while the fixture's unique_ptr keeps ownership of
        // the data.
        skeleton->SetSkeletonData(Ref<SkeletonData>(data.get()));
    }
};

// Checks the pose inside the first pass, then the same pose one and two passes later, so a wrong
// wrap at the end shows up as a different position or completion count.
TEST(SkeletonAnimation, ALoopingTrackAtKnownTimesAndAcrossItsEnd) {
    Fixture f;
    ASSERT_NE(f.data, nullptr);
    int completions = 0;
    auto entry = f.skeleton->AnimationState().SetAnimation(0, "Walk", true);
    ASSERT_NE(entry, nullptr);
    entry->Complete = [&](TrackEntry&) { ++completions; };

    // A quarter of Walk's 2 s. Position is halfway to its key at 1 s: (10, 20) + (50, 25) = (60,
    // 45). Rotation is a quarter of the way to 90, so 22.5, and alpha is halfway from 0 to 1.
    f.tw.StepFrames(10);  // 0.5 s
    EXPECT_NEAR(f.hero->transform()->localPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(f.hero->transform()->localPosition().y, 45.0f, 1e-3f);
    EXPECT_NEAR(f.hero->transform()->localEulerAngles().z, 22.5f, 1e-2f);
    EXPECT_NEAR(f.skeleton->BoneAlpha("Panel/Hero"), 0.5f, 1e-4f);
    ASSERT_FALSE(f.probe->alphas.empty());
    EXPECT_NEAR(f.probe->alphas.back(), 0.5f, 1e-4f);

    // 2.5 s in a 2 s loop is 0.5 s into the second pass, so x is 60 again and the end has been
    // crossed once.
    f.tw.StepFrames(40);  // 2.5 s: wrapped back to the same pose
    EXPECT_NEAR(f.hero->transform()->localPosition().x, 60.0f, 1e-3f);
    EXPECT_EQ(completions, 1);
    f.tw.StepFrames(40);  // 4.5 s
    EXPECT_EQ(completions, 2);
    // A looping entry counts as complete once it has passed its end, even though it goes on
    // playing.
    EXPECT_TRUE(entry->isComplete());
}

TEST(SkeletonAnimation, AOnceTrackCompletesAndHoldsItsLastPose) {
    Fixture f;
    int any = 0;
    // Set on the state rather than on an entry, so it hears of entries from different tracks. The
    // name filter keeps the count to Grow.
    f.skeleton->AnimationState().Complete = [&](TrackEntry& e) {
        if (e.animationName() == "Grow") ++any;
    };
    auto grow = f.skeleton->SetAnimation(1, "Grow", false);
    // 0.25 s is half of Grow's 0.5 s between keys, so the scale is halfway from 1 to 2.
    f.tw.StepFrames(5);
    EXPECT_NEAR(f.panel->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_FALSE(grow->isComplete());
    // 1.25 s in total, well past the last key at 0.5 s. Completion is still reported once, and the
    // pose stays at that key. A scale key with one number sets x and y and leaves z at 1.
    f.tw.StepFrames(20);
    EXPECT_TRUE(grow->isComplete());
    EXPECT_EQ(any, 1);
    EXPECT_EQ(f.panel->transform()->localScale(), (Vector3{2, 2, 1}));

    // A higher track wins where both key a bone; a missing bone is reported once and skipped.
    f.skeleton->SetAnimation(0, "Walk", true);
    // Track 2 lies above Walk on track 0. After 0.5 s Dip's offset is (0, -10), giving (10, 20) +
    // (0, -10) = (10, 10). Walk alone would give (60, 45), and a sum of the two would give (60,
    // 35).
    f.skeleton->SetAnimation(2, "Dip", true);
    f.tw.StepFrames(10);
    EXPECT_NEAR(f.hero->transform()->localPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(f.hero->transform()->localPosition().y, 10.0f, 1e-3f);
    // Ten more frames give the missing bone more chances to be reported, yet the count must stay
    // at one.
    f.tw.StepFrames(10);
    EXPECT_EQ(f.tw.log().Count(LogLevel::Warning), 1) << f.tw.log().Dump();
    EXPECT_TRUE(f.tw.log().Contains("no bone 'Panel/Ghost'", LogLevel::Warning));

    // An unknown name returns null and leaves the track as it was, so Walk is still current on
    // track 0.
    EXPECT_EQ(f.skeleton->SetAnimation(0, "Fly", true), nullptr);
    EXPECT_TRUE(f.tw.log().Contains("no animation 'Fly' in test skeleton", LogLevel::Warning));
    EXPECT_EQ(f.skeleton->AnimationState().GetCurrent(0)->animationName(), "Walk");
}

// Malformed skeletons give null and one message holding the label passed in, the JSON path and the
// reason. In a path such as alpha[0][1], the first index is the key and the second is the value,
// since element 0 is the time.
TEST(SkeletonAnimation, MalformedDataNamesThePlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"animations": []})", "test: $.fields.animations: a skeleton needs at least one animation"},
        {R"({"animations": [{"name": "A", "timelines": [{"bone": "B"}]}]})",
         "test: $.fields.animations[0].timelines[0]: a timeline needs position, rotation, scale or alpha "
         "keys"},
        {R"({"animations": [{"name": "A", "timelines": [{"bone": "B", "alpha": [[0, 2]]}]}]})",
         "test: $.fields.animations[0].timelines[0].alpha[0][1]: an alpha goes from 0 to 1"},
        {R"({"animations": [{"name": "A", "timelines": [{"bone": "B", "position": [[0, [1, 2, 3]]]}]}]})",
         "test: $.fields.animations[0].timelines[0].position[0][1]: expected a number or a list of up to 2 "
         "numbers"},
        {R"({"animations": [{"name": "A", "timelines": []}, {"name": "A", "timelines": []}]})",
         "test: $.fields.animations[1].name: a second animation named 'A'"},
        {R"({"animations": [{"name": "A", "loop": true, "timelines": []}]})",
         "test: $.fields.animations[0].loop: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new world for each case starts with an empty log, so an earlier case's error can't
        // satisfy a later check.
        TestWorld tw;
        EXPECT_EQ(SkeletonData::FromJson(Json::parse(c.json), "test"), nullptr);
        EXPECT_TRUE(tw.log().Contains(c.error, LogLevel::Error)) << tw.log().Dump();
    }
}

// The shipped comic, the herd controller and a sound, set up from a scene file the way the game's
// scenes will do it.
TEST(SkeletonAnimation, TheComicPlaysFromASceneFile) {
    namespace fs = std::filesystem;
    // Read before SetAssetFolder below, which makes the temporary folder the asset folder.
    const fs::path shipped = Folders::AssetFolder();
    const fs::path folder = fs::temp_directory_path() / "tb_anim_comic_scene";
    // Removes what an earlier run may have left, since copy_file fails when the target already
    // exists.
    fs::remove_all(folder);
    for (const char* rel : {"skeletons/Comic.json", "animators/UIPop.json", "sounds/coin.ogg"}) {
        fs::create_directories((folder / rel).parent_path());
        fs::copy_file(shipped / rel, folder / rel);
    }
    // Returns the JSON of one object. Nested calls build the tree as text, so siblings need the
    // comma added by the caller. Several panels hold a Hero, which is why bones go by path and not
    // by name alone.
    auto bone = [](const char* name, const std::string& children = "") {
        return Str(R"({"name": ")", name, R"(", "children": [)", children, "]}");
    };
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "ComicTest.json")
        << Str(R"({"objects": [{"name": "Comic", "active": false,
      "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonData": {"asset": "skeletons/Comic"},
                                                 "startingAnimation": "TB_Comic_Intro"}},
        {"type": "Animator", "fields": {"controller": {"asset": "animators/UIPop"}}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/coin"}, "playOnAwake": false}}],
      "children": [)",
               bone("Panel1", bone("Hero")), ",", bone("Panel2", bone("Hero") + "," + bone("Friend")), ",",
               bone("Panel3", bone("Herd")), ",", bone("Panel4", bone("Hero")), "]}]}");
    Folders::SetAssetFolder(folder.string());
    {
        TestWorld tw;
        ASSERT_TRUE(tw.world().LoadSceneNow("ComicTest")) << tw.log().Dump();
        GameObject* comic = tw.world().Find("Comic");
        EXPECT_EQ(comic, nullptr);  // inactive until the comic's first cue
        // Find passes over inactive objects, so the comic is taken from the world's list, where it
        // comes first.
        comic = tw.world().objects().front().get();
        auto* skeleton = comic->GetComponent<SkeletonAnimation>();
        ASSERT_NE(skeleton, nullptr);
        comic->SetActive(true);
        // There has been no step since SetActive, so the starting animation must already be on
        // track 0 at activation.
        auto intro = skeleton->AnimationState().GetCurrent(0);
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->animationName(), "TB_Comic_Intro");
        Transform* panel1 = comic->transform()->Find("Panel1");
        tw.Step();
        EXPECT_LT(panel1->localPosition().x, -1000.0f);  // coming in from the left
        // Long enough for the intro to finish. Panel1 must then rest at exactly zero, not just
        // near it.
        tw.RunFor(7.6);
        EXPECT_TRUE(intro->isComplete());
        EXPECT_EQ(panel1->localPosition(), Vector3::zero());
        skeleton->AnimationState().SetAnimation(0, "TB_Comic_Idle", true);
        tw.RunFor(3.0);
        EXPECT_EQ(skeleton->BoneAlpha("Panel1"), 1.0f);
        EXPECT_TRUE(
            comic->GetComponent<Animator>()->HasParameter("Pop", AnimatorControllerParameterType::Trigger));
        // Ends the block that holds the world, so the world is gone before its asset folder is
        // changed and deleted.
        EXPECT_EQ(tw.log().Count(LogLevel::Warning) + tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
    }
    Folders::SetAssetFolder("");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
