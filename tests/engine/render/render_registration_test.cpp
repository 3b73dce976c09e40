// The render module's lists of cameras, renderers and lights: owned by the engine, and safe
// against what renderers do while a frame is drawn.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/null_device.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// These forget the base OnDisable, so they never take themselves off the module's lists.
class CarelessRenderer : public MeshRenderer {
public:
    void OnDisable() override {}
};
class CarelessCamera : public Camera {
public:
    void OnDisable() override {}
};

// A cube whose collection, the first time, does what the test asks.
class Saboteur : public MeshRenderer {
public:
    std::function<void()> onFirstCollect;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override {
        MeshRenderer::Collect(frame, view, out);
        if (onFirstCollect) std::exchange(onFirstCollect, nullptr)();
    }
};

// A line that counts its transparent draws.
class CountedLine : public LineRenderer {
public:
    int drawn = 0;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override {
        ++drawn;
        LineRenderer::DrawTransparent(frame, view);
    }
};

class RenderRegistration : public ::testing::Test {
protected:
    RenderRegistration() { tw.world().GetModule<RenderModule>()->SetDrawHeadless(true); }

    template <typename C = Camera>
    C* NewCamera(const char* name, float depth) {
        GameObject* go = tw.Make(name);
        go->transform()->SetPosition({0, 0, -5});
        C* cam = go->AddComponent<C>();
        cam->depth = depth;
        return cam;
    }
    template <typename R = MeshRenderer>
    R* NewCube(const char* name) {
        R* r = tw.Make(name)->AddComponent<R>();
        r->SetPrimitive("Cube");
        return r;
    }
    int Instances() { return static_cast<NullRenderDevice&>(Graphics::nullDevice()).stats().instances; }

    TestWorld tw;
};

TEST_F(RenderRegistration, RenderersAndCamerasThatForgetTheBaseOnDisableAreSkippedThenDropped) {
    CarelessCamera* cam = NewCamera<CarelessCamera>("Cam", 0);
    CarelessRenderer* a = NewCube<CarelessRenderer>("A");
    CarelessRenderer* b = NewCube<CarelessRenderer>("B");
    tw.Step();
    EXPECT_EQ(Instances(), 2);
    a->SetEnabled(false);
    tw.Step();
    EXPECT_EQ(Instances(), 1);
    EXPECT_EQ(tw.world().GetModule<RenderModule>()->renderers(), (std::vector<Renderer*>{b}));
    a->SetEnabled(true);
    tw.Step();
    EXPECT_EQ(Instances(), 2);  // once, though it was never taken off

    Destroy(b->gameObject());
    tw.StepFrames(3);
    EXPECT_EQ(Instances(), 1);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
    tw.Step();
    EXPECT_EQ(Instances(), 0);
    cam->gameObject()->SetActive(true);
    Destroy(cam->gameObject());
    tw.StepFrames(3);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
    EXPECT_EQ(Instances(), 0);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

TEST_F(RenderRegistration, ARendererMayDestroyDisableAndAddRenderersAndCamerasWhileTheFrameIsDrawn) {
    NewCamera("Main", 0);
    Camera* second = NewCamera("Second", 1);
    auto* line = tw.Make("Line")->AddComponent<CountedLine>();
    line->positions = {{0, 0, 0}, {1, 1, 0}};
    NewCube("A");
    auto* saboteur = NewCube<Saboteur>("Saboteur");
    MeshRenderer* later = NewCube("Later");
    MeshRenderer* disabled = NewCube("Disabled");
    Ref<Renderer> laterRef(later), selfRef(saboteur), lineRef(line);
    Ref<Camera> secondRef(second);
    MeshRenderer* added = nullptr;
    saboteur->onFirstCollect = [&] {
        DestroyImmediate(later);
        disabled->SetEnabled(false);
        DestroyImmediate(line->gameObject());  // already listed for the transparent pass
        DestroyImmediate(second->gameObject());
        added = NewCube("Added");
        DestroyImmediate(saboteur->gameObject());
    };
    tw.Step();
    // The first camera drew A and the saboteur; the rest was gone or disabled before its turn,
    // and the one added meanwhile waits for the next walk.
    EXPECT_EQ(Instances(), 2);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(selfRef);
    EXPECT_FALSE(lineRef);
    EXPECT_FALSE(secondRef);
    ASSERT_NE(added, nullptr);
    tw.Step();
    EXPECT_EQ(Instances(), 2);  // A and the added cube
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

}  // namespace
}  // namespace engine
