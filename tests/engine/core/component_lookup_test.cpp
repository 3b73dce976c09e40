// Finding components by class: a base class, the exact class, an interface that is not a
// component, and classes whose Component part does not start the object; asked repeatedly and
// in changing order, since the answer per class is remembered.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Click() = 0;
};

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
class ClickBase : public Base, public Clickable {
public:
    int Click() override { return 1; }
};
// The interface comes first: the Component part sits after it in the object.
class ClickFirst : public Clickable, public Component {
public:
    int Click() override { return 2; }
};

TEST(ComponentLookup, FindsByBaseExactClassAndInterfaceEveryTime) {
    TestWorld tw;
    GameObject* a = tw.Make("A");
    Derived* derived = a->AddComponent<Derived>();
    Other* other = a->AddComponent<Other>();
    GameObject* b = tw.Make("B");
    ClickFirst* first = b->AddComponent<ClickFirst>();
    ClickBase* clickBase = b->AddComponent<ClickBase>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Base>(), derived);
        EXPECT_EQ(a->GetComponent<Derived>(), derived);
        EXPECT_EQ(a->GetComponent<Other>(), other);
        EXPECT_EQ(a->GetComponent<ClickBase>(), nullptr);
        EXPECT_EQ(a->GetComponent<Clickable>(), nullptr);
        EXPECT_EQ(a->GetComponents<Component>().size(), 3u);  // with the transform

        EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b->GetComponent<Base>(), clickBase);
        EXPECT_EQ(b->GetComponent<ClickFirst>(), first);
        ASSERT_EQ(b->GetComponents<Clickable>().size(), 2u);
        EXPECT_EQ(b->GetComponents<Clickable>()[0]->Click(), 2);
        EXPECT_EQ(b->GetComponents<Clickable>()[1]->Click(), 1);
        EXPECT_EQ(FindObjectsOfType<Base>().size(), 2u);
    }
}

}  // namespace
}  // namespace engine::testing
