// The anim module's list of animators: owned by the engine, and safe against what animation
// events do while it is walked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

const char* kRun = R"({
  "layers": [{"name": "Base", "states": [
    {"name": "Run", "loop": true, "length": 1,
     "events": [{"time": 0.25, "method": "Footstep", "arg": 1}, {"time": 0.75, "method": "Footstep", "arg": 2}]}
  ]}]
})";

// Forgets the base OnDisable, so it never takes itself off the module's list.
class CarelessAnimator : public Animator {
public:
    void OnDisable() override {}
};

// Hears the footsteps and does what the test asks on the first one.
class Walker : public Component {
public:
    std::vector<int> steps;
    std::function<void()> onFirstStep;
    void Footstep(int foot) {
        steps.push_back(foot);
        if (onFirstStep) std::exchange(onFirstStep, nullptr)();
    }
};
const auto kWalker = ComponentType<Walker>("AnimRegistrationWalker").Method("Footstep", &Walker::Footstep);

class AnimRegistrationTest : public ::testing::Test {
protected:
    AnimRegistrationTest() : controller_(AnimatorController::FromJson(Json::parse(kRun), "run controller")) {}

    template <typename A = Animator>
    Walker* Animal(const char* name) {
        GameObject* go = tw.Make(name);
        go->AddComponent<A>()->SetController(Ref<AnimatorController>(controller_.get()));
        return go->AddComponent<Walker>();
    }

    TestWorld tw{0.05};

private:
    std::unique_ptr<AnimatorController> controller_;
};

TEST_F(AnimRegistrationTest, AnAnimatorThatForgetsTheBaseOnDisableStandsStillAndIsDroppedWhenDestroyed) {
    Walker* w = Animal<CarelessAnimator>("Careless");
    tw.RunFor(1.0);
    EXPECT_EQ(w->steps, (std::vector<int>{1, 2}));
    w->GetComponent<Animator>()->SetEnabled(false);
    tw.RunFor(1.0);
    EXPECT_EQ(w->steps.size(), 2u);
    // Enabled again it starts over, and is stepped once a frame, not twice.
    w->GetComponent<Animator>()->SetEnabled(true);
    tw.RunFor(1.0);
    EXPECT_EQ(w->steps, (std::vector<int>{1, 2, 1, 2}));
    Ref<Walker> gone(w);
    Destroy(w->gameObject());
    tw.RunFor(1.0);
    EXPECT_FALSE(gone);
}

TEST_F(AnimRegistrationTest, AnEventMayDestroyAndAddAnimatorsAndItsOwnObject) {
    Walker* a = Animal("A");
    Walker* b = Animal("B");
    Walker* c = Animal("C");
    Ref<Walker> self(a), later(c), added;
    a->onFirstStep = [&] {
        DestroyImmediate(c->gameObject());
        added = Ref<Walker>(Animal("D"));
        DestroyImmediate(a->gameObject());
    };
    tw.RunFor(1.0);
    EXPECT_FALSE(self);
    EXPECT_FALSE(later);  // destroyed before its turn in the same walk
    EXPECT_EQ(b->steps, (std::vector<int>{1, 2}));
    ASSERT_TRUE(added);
    tw.RunFor(1.0);
    // Added during the walk, it was stepped from the next frame on.
    ASSERT_GE(added->steps.size(), 2u);
    EXPECT_EQ(added->steps[0], 1);
    EXPECT_EQ(b->steps, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace engine
