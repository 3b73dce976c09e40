/*
 * Checks which instance wins when several components of one singleton type exist, for three
 * policies: the last created, the first kept, and the newest kept. AddCarrier registers scenes
 * whose load callback creates one object carrying the component, so loading A and then B brings in
 * a rival copy. The tests step the world after the second load because the outgoing object or
 * losing copy is still around until the frame ends.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "run/base/singleton.h"
#include "tests/support/test_world.h"

using namespace engine;

class SceneSingleton : public Singleton<SceneSingleton> {};
// The accessor exposes the base's _enabled flag, which the first-wins test reads on the surviving
// instance.
class FirstWinsSingleton : public PersistentSingleton<FirstWinsSingleton> {
public:
    bool enabledAsInstance() const { return _enabled; }
};
class NewestWinsSingleton : public PersistentHumbleSingleton<NewestWinsSingleton> {};

namespace {

template <typename T>
void AddCarrier(World& world, const std::string& scene, const std::string& objectName) {
    // objectName is captured by value because the callback runs later, at LoadSceneNow, when the
    // caller's temporary string is already gone.
    world.RegisterScene(scene, [objectName](World& w, const std::string&) {
        w.CreateObject(objectName)->AddComponent<T>();
        return true;
    });
}

TEST(SingletonTest, TheLastCreatedWinsAndAMissingOneIsCreated) {
    engine::testing::TestWorld tw;
    // This lookup has to come before Instance(), which creates an object when it finds none.
    EXPECT_EQ(tw.world().FindObjectOfType<SceneSingleton>(), nullptr);
    SceneSingleton* made = SceneSingleton::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "SceneSingleton");
    EXPECT_EQ(SceneSingleton::Instance(), made);

    auto* first = tw.Make("First")->AddComponent<SceneSingleton>();
    auto* second = tw.Make("Second")->AddComponent<SceneSingleton>();
    EXPECT_NE(first, second);
    EXPECT_EQ(SceneSingleton::Instance(), second);
}

TEST(SingletonTest, AnInstanceGoesWithItsSceneAndTheNextSceneProvidesOne) {
    engine::testing::TestWorld tw;
    AddCarrier<SceneSingleton>(tw.world(), "A", "InA");
    AddCarrier<SceneSingleton>(tw.world(), "B", "InB");
    tw.world().LoadSceneNow("A");
    EXPECT_EQ(SceneSingleton::Instance()->gameObject()->name(), "InA");
    tw.world().LoadSceneNow("B");
    tw.Step();
    EXPECT_EQ(SceneSingleton::Instance()->gameObject()->name(), "InB");
}

TEST(SingletonTest, PersistentKeepsTheFirstAndLaterCopiesDestroyThemselves) {
    engine::testing::TestWorld tw;
    AddCarrier<FirstWinsSingleton>(tw.world(), "A", "SoundA");
    AddCarrier<FirstWinsSingleton>(tw.world(), "B", "SoundB");
    tw.world().LoadSceneNow("A");
    FirstWinsSingleton* first = FirstWinsSingleton::Instance();
    ASSERT_EQ(first->gameObject()->name(), "SoundA");
    EXPECT_TRUE(first->enabledAsInstance());

    tw.world().LoadSceneNow("B");
    tw.Step();
    EXPECT_EQ(FirstWinsSingleton::Instance(), first);
    EXPECT_EQ(GameObject::Find("SoundB"), nullptr);
    EXPECT_NE(GameObject::Find("SoundA"), nullptr);
}

TEST(SingletonTest, HumbleKeepsTheNewestOnceTheOlderCopyIsGone) {
    engine::testing::TestWorld tw;
    AddCarrier<NewestWinsSingleton>(tw.world(), "A", "MusicA");
    AddCarrier<NewestWinsSingleton>(tw.world(), "B", "MusicB");
    tw.world().LoadSceneNow("A");
    NewestWinsSingleton* old = NewestWinsSingleton::Instance();
    ASSERT_EQ(old->gameObject()->name(), "MusicA");

    // The half second separates the two InitializationTime values. Without it both copies could
    // carry the same time and the strict comparison below would fail.
    tw.RunFor(0.5);
    tw.world().LoadSceneNow("B");
    auto* newer = tw.world().FindObjectsOfType<NewestWinsSingleton>().back();
    EXPECT_GT(newer->InitializationTime, old->InitializationTime);
    EXPECT_EQ(NewestWinsSingleton::Instance(), old);  // until the end of the frame
    tw.Step();
    EXPECT_EQ(GameObject::Find("MusicA"), nullptr);
    EXPECT_EQ(NewestWinsSingleton::Instance(), newer);
}

}  // namespace
