// The OpenGL back end drawing known scenes off-screen; colours compared at known pixels within a
// tolerance. Skipped (with the reason) where no OpenGL 3.3 context can be made.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image_io.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/folders.h"
#include "tests/support/render_helpers.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::Describe;
using testing::Near;
using testing::TestWorld;

// Each test builds a small world in front of one camera at z = -5, steps it once or twice, and
// reads pixels back from the 320 by 240 off-screen frame. Sample points are given in world space
// and go through the camera's own projection to find the pixel, so a wrong picture and a wrong
// projection both show as a wrong colour. The GL scope has to exist before the world is stepped,
// and pixels are only read after the step that draws them. Scenes are placed so that the sampled
// points lie well inside a shape.
constexpr int kW = 320, kH = 240;
const Color kBackground{0.1f, 0.2f, 0.3f, 1};

// Unrotated, so it looks along +z. The solid clear colour is one that no shape here uses, which
// lets a sample tell "nothing drawn" from any drawn object.
Camera* MakeCamera(TestWorld& tw) {
    GameObject* go = tw.Make("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -5});
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;
    return cam;
}

// The renderer refers to the caller's material and does not copy it, so the material has to stay
// alive through the last step that draws the mesh. The scale is uniform: a quad of scale 1.5 spans
// 0.75 to either side of pos.
MeshRenderer* MakeMesh(TestWorld& tw, const char* name, const char* primitive, Vector3 pos, float scale,
                       Material* m) {
    GameObject* go = tw.Make(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(Vector3::one() * scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive(primitive);
    r->SetSharedMaterial(m);
    return r;
}

// Screen points and frame pixels both count y upwards from the bottom, so no flip is needed. The
// casts drop the fraction, and there is no range check: the point must project inside the frame.
Color32 PixelAt(testing::GlScope& gl, Camera* cam, Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return gl.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

TEST(RenderGl, AKnownSceneHasTheExpectedColours) {
    // Comes first because it declares gl, and because a machine without a context then skips
    // before any world is built.
    TB_REQUIRE_GL(gl, kW, kH);
    TestWorld tw;
    Camera* cam = MakeCamera(tw);
    Material red("Unlit"), green("Unlit"), white("Lit");
    red.SetColor(Color::red());
    green.SetColor(Color::green());
    MakeMesh(tw, "Red", "Quad", {-1.5f, 0, 0}, 1.5f, &red);
    // Behind the red quad and overlapping it: hidden where they overlap.
    MakeMesh(tw, "Green", "Quad", {-0.8f, 0.5f, 1}, 1.5f, &green);
    MeshRenderer* cube = MakeMesh(tw, "Cube", "Cube", {1.5f, 0, 0}, 1.2f, &white);
    // On the interface layer, which this camera does not draw.
    cam->cullingMask = ~(1 << 5);
    // Red on purpose: it would stand out against the background if the culling mask were ignored.
    // The sample at its centre further down expects plain background.
    MakeMesh(tw, "Hidden", "Quad", {0, -1.5f, 0}, 1, &red)->gameObject()->SetLayer(5);
    // A light shining straight away from the camera, half strength.
    GameObject* sun = tw.Make("Sun");
    // The light is left unrotated, so it shines along +z and meets the cube's -z face, the one the
    // camera sees, head on.
    auto* light = sun->AddComponent<Light>();
    light->color = Color::white();
    light->intensity = 0.5f;
    // A second camera in the top-right corner, drawn after the first.
    GameObject* inset = tw.Make("Inset");
    inset->transform()->SetPosition({0, 0, -5});
    auto* cam2 = inset->AddComponent<Camera>();
    // A quarter of each side: pixels 240 to 320 across and 180 to 240 up. The other samples are
    // taken outside that area.
    cam2->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    cam2->depth = 1;
    cam2->clearFlags = CameraClearFlags::SolidColor;
    cam2->backgroundColor = Color::yellow();
    // Draws no layer, so this camera contributes nothing but its clear. Yellow in the corner and
    // other colours elsewhere show that the clear stays inside the rectangle.
    cam2->cullingMask = 0;
    tw.Step();

    Color32 bg = gl.Pixel(5, 5);
    EXPECT_TRUE(Near(bg, kBackground)) << Describe(bg);
    Color32 r = PixelAt(gl, cam, {-1.8f, -0.3f, 0});
    EXPECT_TRUE(Near(r, Color::red())) << Describe(r);
    // At the green quad's depth this line of sight passes through (-1.2, 0.6), inside the green
    // quad too. Red is made first and green second, so drawing in creation order without a depth
    // test would give green here.
    Color32 overlap = PixelAt(gl, cam, {-1.0f, 0.5f, 0});
    EXPECT_TRUE(Near(overlap, Color::red())) << "the nearer quad wins: " << Describe(overlap);
    Color32 g = PixelAt(gl, cam, {-0.3f, 1.1f, 1});
    EXPECT_TRUE(Near(g, Color::green())) << Describe(g);
    // Ambient (0.42, 0.42, 0.48) plus half the light on the face turned to it.
    Color32 lit = PixelAt(gl, cam, {1.5f, 0, -0.6f});
    EXPECT_TRUE(Near(lit, Color(0.92f, 0.92f, 0.98f))) << Describe(lit);
    Color32 hidden = PixelAt(gl, cam, {0, -1.5f, 0});
    EXPECT_TRUE(Near(hidden, kBackground)) << Describe(hidden);
    Color32 corner = gl.Pixel(kW - 5, kH - 5);
    EXPECT_TRUE(Near(corner, Color::yellow())) << Describe(corner);

    // Turning the cube shows a darker side: only ambient where the light does not reach.
    cube->transform()->SetEulerAngles({0, 90, 0});
    light->transform()->SetEulerAngles({0, 90, 0});  // now shining along +x: the -x face is lit
    tw.Step();
    Color32 side = PixelAt(gl, cam, {1.5f, 0, -0.6f});
    EXPECT_TRUE(Near(side, Color(0.42f, 0.42f, 0.48f))) << Describe(side);
}

TEST(RenderGl, TexturesUseTheirTilingAndOffset) {
    TB_REQUIRE_GL(gl, kW, kH);
    TestWorld tw;
    Folders::SetAssetFolder(std::string(TB_SOURCE_DIR) + "/tests/engine/render/fixtures");
    Camera* cam = MakeCamera(tw);
    Texture2D* tex = Resources::Load<Texture2D>("textures/quadrants");
    // Put back before the assertion, which leaves the test on failure and would otherwise keep the
    // fixture folder set for later tests.
    Folders::SetAssetFolder("");
    ASSERT_NE(tex, nullptr);
    // Needed because the offset pushes the right half of the quad past u = 1; repeating brings it
    // round to the left of the texture.
    tex->wrapMode = TextureWrapMode::Repeat;
    Material m("Unlit");
    m.SetMainTexture(tex);
    m.SetMainTextureOffset({0.5f, 0});
    MakeMesh(tw, "Quad", "Quad", {0, 0, 0}, 3, &m);
    tw.Step();
    // The texture: top row red, red, green, green; bottom row blue, blue, white, white.
    struct Case {
        Vector3 at;
        Color want;
    };
    // On a quad 3 wide, x = -0.75 is u = 0.25, and the offset makes it 0.75: the right half, white
    // in the bottom row. x = 0.75 gives 0.75 + 0.5 = 1.25, which wraps to 0.25: the left half,
    // blue.
    const Case cases[] = {{{-0.75f, -0.75f, 0}, Color::white()},
                          {{0.75f, -0.75f, 0}, Color::blue()},
                          {{-0.75f, 0.75f, 0}, Color::green()},
                          {{0.75f, 0.75f, 0}, Color::red()}};
    for (const Case& c : cases) {
        Color32 p = PixelAt(gl, cam, c.at);
        EXPECT_TRUE(Near(p, c.want)) << "at " << c.at << ": " << Describe(p);
    }
}

TEST(RenderGl, SpritesLinesParticlesAndShadowDiscsShow) {
    TB_REQUIRE_GL(gl, kW, kH);
    TestWorld tw;
    Camera* cam = MakeCamera(tw);
    Texture2D* white = Texture2D::whiteTexture();
    // Eight pixels at 8 pixels per unit make a sprite one unit wide, centred by its pivot. The
    // local keeps ownership, as the renderer only gets a Ref, so it must outlive the step.
    auto sprite = Sprite::Create(white, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8);
    auto* sr = tw.Make("Sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = Ref<Sprite>(sprite.get());
    sr->color = Color::magenta();
    sr->transform()->SetPosition({-2, 1, 0});

    auto* line = tw.Make("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, -1, 0}, {1, -1, 0}});
    line->startWidth = line->endWidth = 0.3f;
    line->SetColors(Color(0, 1, 1), Color(0, 1, 1));

    auto* ps = tw.Make("Puff")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({2, 1, 0});
    ps->playOnAwake = false;
    // With no speed and a shape radius of 0 the particle stays on the emitter's position, which is
    // where the pixel is read.
    ps->startSpeed = 0;
    ps->startSize = 1;
    ps->shapeRadius = 0;
    ps->startColor = Color::green();
    ps->Emit(1);

    Material ground("Unlit");
    ground.SetColor(Color::white());
    MakeMesh(tw, "Ground", "Quad", {0, 0, 2}, 8, &ground);
    auto* shadow = tw.Make("Shadow")->AddComponent<Projector>();
    // The projector sits 0.1 in front of the ground quad at z = 2, over a part of it that the
    // sprite, line and particle leave free.
    shadow->transform()->SetPosition({0, 1.5f, 1.9f});
    shadow->transform()->SetEulerAngles({0, 0, 0});  // looking along +z, onto the ground quad
    shadow->orthographicSize = 0.5f;
    tw.Step();

    Color32 s = PixelAt(gl, cam, {-2, 1, 0});
    EXPECT_TRUE(Near(s, Color::magenta())) << Describe(s);
    Color32 l = PixelAt(gl, cam, {0, -1, 0});
    EXPECT_TRUE(Near(l, Color(0, 1, 1), 20)) << Describe(l);
    Color32 p = PixelAt(gl, cam, {2, 1, 0});
    EXPECT_GT(p.g, 150) << Describe(p);
    // The white ground lies behind the particle and also has high green, so the low red is what
    // proves that the particle covers it. The green check rules out the dark background.
    EXPECT_LT(p.r, 150) << Describe(p);
    Color32 d = PixelAt(gl, cam, {0, 1.5f, 1.9f});
    // The expected grey is the white ground let through at 65 percent.
    EXPECT_TRUE(Near(d, Color(0.65f, 0.65f, 0.65f), 20)) << "a translucent dark disc: " << Describe(d);
}

TEST(RenderGl, AScreenshotIsAPngOfTheScreenSize) {
    TB_REQUIRE_GL(gl, kW, kH);
    TestWorld tw;
    MakeCamera(tw);
    // A frame has to be drawn before there is anything to capture.
    tw.Step();
    const std::string file = ::testing::TempDir() + "tb_render_shot.png";
    // Removes a leftover from an earlier run, so that reading the file back proves this capture
    // wrote it.
    std::remove(file.c_str());
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    ImageData img;
    std::string error;
    ASSERT_TRUE(ReadPng(file, img, error)) << error;
    EXPECT_EQ(img.width, kW);
    EXPECT_EQ(img.height, kH);
    // The first four bytes are one corner pixel. The scene is empty, so any corner shows the
    // background.
    Color32 c{img.rgba[0], img.rgba[1], img.rgba[2], img.rgba[3]};
    EXPECT_TRUE(Near(c, kBackground)) << Describe(c);
    std::remove(file.c_str());
}

}  // namespace
}  // namespace engine
