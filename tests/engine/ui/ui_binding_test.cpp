// Interface events bound in scene data: calls by method name with an argument, to components
// and game objects; an unknown method is logged with the object and the method.

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/storage/folders.h"
#include "tests/support/ui_helpers.h"

namespace engine {
namespace {

using namespace testing;

class BindingTarget : public Component {
public:
    int taken = 0;
    bool confirmed = true;
    int pings = 0;
    float level = -1;
    void Take(int n) { taken += n; }
    void Confirm(bool yes) { confirmed = yes; }
    void Ping() { ++pings; }
    void Level(float v) { level = v; }
};

const auto kTargetType = ComponentType<BindingTarget>("BindingTarget")
                             .Method("Take", &BindingTarget::Take)
                             .Method("Confirm", &BindingTarget::Confirm)
                             .Method("Ping", &BindingTarget::Ping)
                             .Method("Level", &BindingTarget::Level);

class Bindings : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Folders::SetAssetFolder(std::string(TB_SOURCE_DIR) + "/tests/engine/ui/fixtures");
        ASSERT_TRUE(tw.world().LoadSceneNow("Bindings")) << tw.log().Dump();
        receiver = GameObject::Find("Receiver")->GetComponent<BindingTarget>();
    }
    void TearDown() override { Folders::SetAssetFolder(""); }
    TestWorld tw;
    BindingTarget* receiver = nullptr;
};

TEST_F(Bindings, AClickCallsTheBoundMethodsByNameWithTheirArguments) {
    ASSERT_NE(receiver, nullptr);
    GameObject* panel = GameObject::Find("Panel");
    ASSERT_NE(panel, nullptr);
    ClickAt(tw, OverlayPoint({100, 0}));
    EXPECT_EQ(receiver->taken, 7);
    EXPECT_FALSE(receiver->confirmed);
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_FALSE(panel->activeSelf());
    // The call to a method the component does not have is an error naming both, and the calls
    // after it still ran.
    EXPECT_TRUE(tw.log().Contains("Receiver", LogLevel::Error)) << tw.log().Dump();
    EXPECT_TRUE(tw.log().Contains("Vanish", LogLevel::Error)) << tw.log().Dump();
    // The label's text is null: it shows nothing and does not get in the way.
    auto* label = GameObject::Find("Label")->GetComponent<Text>();
    EXPECT_TRUE(label->isNull());
    EXPECT_EQ(label->text(), "");
}

TEST_F(Bindings, AnEventWithAValuePassesItToCallsWithoutAnArgument) {
    auto* slider = GameObject::Find("Volume")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->SetValue(6);
    EXPECT_FLOAT_EQ(receiver->level, 6);
}

TEST_F(Bindings, ACopyCallsIntoItsOwnHierarchyAndMissingTargetsAreLogged) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* copy = Instantiate(canvas);
    auto* button = copy->transform()->Find("Close")->GetComponent<Button>();
    GameObject* copiedPanel = copy->transform()->Find("Panel")->gameObject();
    button->Press();
    EXPECT_FALSE(copiedPanel->activeSelf());
    EXPECT_TRUE(GameObject::Find("Panel")->activeSelf());  // the original's panel is untouched
    EXPECT_EQ(receiver->taken, 7);                         // outside the copy: the same receiver
    tw.log().Clear();
    Destroy(receiver->gameObject());
    tw.Step();
    button->Press();
    EXPECT_TRUE(tw.log().Contains("has no target", LogLevel::Error)) << tw.log().Dump();
}

TEST(BindingArguments, AnArgumentBeyondItsTypeIsAnErrorNamingTheFileAndPath) {
    Folders::SetAssetFolder(std::string(TB_SOURCE_DIR) + "/tests/engine/ui/fixtures");
    TestWorld tw;
    EXPECT_FALSE(tw.world().LoadSceneNow("BadArgument"));
    const std::string at = "scenes/BadArgument.json: $.objects[1].components[1].fields.onClick";
    EXPECT_TRUE(tw.log().Contains(
        at + "[0].argument: 10000000000 is out of range (-2147483648 to 2147483647)", LogLevel::Error))
        << tw.log().Dump();
    EXPECT_TRUE(tw.log().Contains(at + "[1].argument: 1e+39 is out of range", LogLevel::Error))
        << tw.log().Dump();
    EXPECT_EQ(tw.world().ObjectCount(), 0u);
    Folders::SetAssetFolder("");
}

}  // namespace
}  // namespace engine
