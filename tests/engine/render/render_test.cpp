// The renderer without a window: cameras, materials, meshes and models, renderers, particles,
// lines, textures and the frame through the null back end.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/load_context.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image_io.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/null_device.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Covers the render module in pieces and then as whole frames. The first tests call cameras,
// materials, meshes, particles, lines and textures directly and compare their answers with values
// worked out by hand. The frame tests switch on headless drawing, step a world and read the null
// device's counters for instances, triangles and the last clear colour. Assets come from the
// fixture folder, and faulty ones are expected to give a placeholder and a logged error. Screen
// size, time scale and asset folder are reached through static calls and are shared between tests,
// so a test that changes one for a special case puts it back.
const std::string kFixtures = std::string(TB_SOURCE_DIR) + "/tests/engine/render/fixtures";

// Points the resources at this folder's fixtures for one test.
struct FixtureAssets {
    // Declare it after the TestWorld, as the tests here do, so that the folder is put back before
    // the world is torn down.
    FixtureAssets() { Folders::SetAssetFolder(kFixtures); }
    // Done in the destructor so that it also happens when an ASSERT leaves the test early.
    ~FixtureAssets() { Folders::SetAssetFolder(""); }
};

// Compares each axis on its own, so a failure names the one that is off. The default tolerance
// leaves room for float error in a trip through a projection and back.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The camera is unrotated and gets no tag, so Camera::main() passes it over until a test tags it.
// Field of view, orthographic size and depth stay at their defaults, and several tests count on
// the 60 degree field.
Camera* MakeCamera(TestWorld& tw, const char* name, Vector3 pos, bool ortho = false) {
    GameObject* go = tw.Make(name);
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
}

// Checks that the conversions undo each other under both projections, with part-screen viewports
// and with rotation. It does not say which pixel a point should land on; the next test does that.
TEST(Camera, ScreenWorldAndRaysAgree) {
    TestWorld tw;
    Screen::SetSize(1280, 720);
    struct Case {
        bool ortho;
        Rect viewport;
        Vector3 rotation;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {0, 0, 0}},
        {true, {0, 0, 1, 1}, {0, 0, 0}},
        {false, {0.5f, 0, 0.5f, 1}, {20, 30, 0}},
        {true, {0, 0.25f, 1, 0.5f}, {0, -45, 10}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(tw, "Cam", {1, 2, -10}, c.ortho);
        cam->rect = c.viewport;
        cam->transform()->SetEulerAngles(c.rotation);
        const Vector3 world{0.5f, 1.5f, 3};
        // The z of a screen point is the distance in front of the camera. Turning it back into a
        // world point needs that z, so s is passed on whole.
        Vector3 s = cam->WorldToScreenPoint(world);
        ExpectNear(cam->ScreenToWorldPoint(s), world);
        // The ray through the point's screen position passes through the point.
        Ray ray = cam->ScreenPointToRay(s);
        // Measured from the ray's own origin and not from the camera, since an orthographic ray
        // does not start from one common point.
        Vector3 toPoint = world - ray.origin;
        ExpectNear(ray.direction, toPoint.Normalized(), 1e-3f);
        Rect px = cam->pixelRect();
        // For the third case, x = 0.5 * 1280 = 640 and the width is also 640.
        EXPECT_FLOAT_EQ(px.x, c.viewport.x * 1280);
        EXPECT_FLOAT_EQ(px.width, c.viewport.width * 1280);
        Destroy(cam->gameObject());
        // Steps once so that the destroyed camera is gone before the next case makes its own.
        tw.Step();
    }
}

TEST(Camera, KnownPointsOfASimpleView) {
    TestWorld tw;
    Screen::SetSize(1280, 720);
    Camera* persp = MakeCamera(tw, "P", {0, 0, -10});
    // A point straight ahead lands in the middle of the screen, 1280 / 2 by 720 / 2, and its z is
    // the 10 units between it and the camera.
    ExpectNear(persp->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // 60 degrees vertically: the top edge at distance 10 is 10 tan 30 up.
    ExpectNear(persp->ScreenToWorldPoint({640, 720, 10}), {0, 10 * std::tan(30 * Mathf::Deg2Rad), 0});
    ExpectNear(persp->ScreenPointToRay({640, 360, 0}).direction, {0, 0, 1});
    Camera* ortho = MakeCamera(tw, "O", {0, 0, -10}, true);
    ortho->orthographicSize = 5;
    // The orthographic size is half the height of the view, so the top edge is at y = 5 whatever
    // the distance.
    ExpectNear(ortho->ScreenToWorldPoint({640, 720, 10}), {0, 5, 0});
    // Half the width is the half height times the aspect: 5 * 1280 / 720, about 8.89.
    ExpectNear(ortho->ScreenToWorldPoint({1280, 360, 10}), {5 * 1280.0f / 720, 0, 0});
}

TEST(Camera, AKeptWidthWidensTheViewOnlyOnNarrowerScreens) {
    // The right edge of the view at distance 10, on screens of several shapes, for a camera that
    // keeps the width of a 16:9 view. Wider screens and a camera without the setting keep the
    // vertical field; narrower ones see exactly the 16:9 width, and screen points and world points
    // still agree with the drawn projection.
    struct Case {
        int width, height;
        // The aspect whose width is kept; 0 turns the setting off.
        float keep;
        float halfWidth;  // at distance 10
    };
    const float t = std::tan(30 * Mathf::Deg2Rad);
    // With t about 0.577, the 16:9 half width is about 10.26. The 1920 by 720 screen shows more,
    // about 15.4, and the tall screen without the setting only about 3.25.
    const Case cases[] = {
        {1280, 720, 16.0f / 9, 10 * t * 16 / 9}, {1920, 720, 16.0f / 9, 10 * t * 1920 / 720},
        {720, 1280, 16.0f / 9, 10 * t * 16 / 9}, {720, 720, 16.0f / 9, 10 * t * 16 / 9},
        {720, 1280, 0, 10 * t * 720 / 1280},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        Screen::SetSize(c.width, c.height);
        Camera* cam = MakeCamera(tw, "P", {0, 0, -10});
        cam->keepWidthBelowAspect = c.keep;
        const Vector3 edge = cam->ScreenToWorldPoint({static_cast<float>(c.width), c.height / 2.0f, 10});
        EXPECT_NEAR(edge.x, c.halfWidth, 1e-3f) << c.width << "x" << c.height << " keep " << c.keep;
        ExpectNear(cam->WorldToScreenPoint(edge), {static_cast<float>(c.width), c.height / 2.0f, 10});
        // The field may exceed 60 degrees only where the setting is on and the screen is narrower
        // than 16:9. The shape is compared in integers so that 1280 by 720 is an exact tie (11520
        // on both sides), and the 0.001 absorbs float error in that tie. On the square screen the
        // field grows to about 91.5 degrees.
        EXPECT_EQ(cam->verticalFieldOfView() > 60.001f, c.keep > 0 && c.width * 9 < c.height * 16);
    }
    // The last case leaves a 720 by 1280 screen, which should not carry over into other tests.
    Screen::SetSize(1280, 720);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestWorld tw;
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but untagged, so being the oldest camera is not enough to be the main one.
    Camera* ui = MakeCamera(tw, "UICamera", {});
    Camera* a = MakeCamera(tw, "A", {});
    Camera* b = MakeCamera(tw, "B", {});
    a->gameObject()->SetTag("MainCamera");
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    ui->depth = 5;
    // Only the untagged camera still counts: a disabled component and an inactive object both take
    // a camera out of the list.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST(Material, NamedPropertiesAndPerRendererCopies) {
    TestWorld tw;
    Material shared("Lit");
    EXPECT_TRUE(shared.HasProperty("_Color"));
    EXPECT_TRUE(shared.HasProperty("_GlowFade"));
    EXPECT_TRUE(shared.HasProperty("_BlinkingFrequency"));
    EXPECT_TRUE(shared.HasProperty("_GlowColor"));
    EXPECT_FALSE(shared.HasProperty("_Color2"));
    shared.SetFloat("_GlowFade", 0.5f);
    shared.SetColor("_GlowColor", Color(1, 0, 0));
    EXPECT_FLOAT_EQ(shared.GetFloat("_GlowFade"), 0.5f);
    EXPECT_EQ(shared.GetColor("_GlowColor"), Color(1, 0, 0));
    // Glow adds the glow colour times the fade; blinking pulses it.
    EXPECT_NEAR(shared.Emission(0).r, 0.5f, 1e-5f);
    shared.SetFloat("_BlinkingFrequency", 1);
    // At frequency 1, time 0.75 falls at the dark end of the pulse, so the glow drops from 0.5 to
    // nothing.
    EXPECT_NEAR(shared.Emission(0.75f).r, 0.0f, 1e-4f);

    GameObject* go = tw.Make("Member");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive("Cube");
    r->SetSharedMaterial(&shared);
    // The first call clones the shared material and puts the clone in its place, which is why
    // sharedMaterial() returns it too. Later calls return the same clone, so a pointer kept from
    // the first one stays the right one.
    Material* own = r->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(r->sharedMaterial(), own);
    own->SetColor(Color::red());
    EXPECT_EQ(shared.color(), Color::white());
    // The clone starts with the values the shared material had when it was made.
    EXPECT_FLOAT_EQ(own->GetFloat("_GlowFade"), 0.5f);
    // A copy of the object has its own copy of the material, not the original's.
    GameObject* clone = Instantiate(go);
    auto* cr = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(cr->sharedMaterial(), own);
    EXPECT_EQ(cr->sharedMaterial()->color(), Color::red());
    // sharedMaterial() hands out the material itself without cloning, so this write would turn the
    // original object blue if the two still shared one.
    cr->sharedMaterial()->SetColor(Color::blue());
    EXPECT_EQ(own->color(), Color::red());
}

TEST(Material, WhatADrawReadsFollowsEveryChange) {
    // Each step reads the properties first, so that a stale copy of them would show.
    Material m("Lit");
    EXPECT_EQ(m.color(), Color::white());
    m.SetColor(Color::red());
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_FALSE(m.transparent());
    m.SetColor("_Color", Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(m.transparent());
    // A property has one kind at a time. Writing a float replaces the colour, and color() then
    // falls back to clear, not to the default white.
    m.SetFloat("_Color", 1);  // no longer a colour
    EXPECT_EQ(m.color(), Color::clear());

    EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
    m.SetMainTextureScale({2, 3});
    m.SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(m.mainTexture(), nullptr);
    {
        // The material does not keep its texture alive. When this local goes out of scope,
        // mainTexture() has to become null and not dangle.
        Texture2D tex(2, 2);
        m.SetMainTexture(&tex);
        EXPECT_EQ(m.mainTexture(), &tex);
    }
    EXPECT_EQ(m.mainTexture(), nullptr) << "a texture that is gone";

    EXPECT_EQ(m.Emission(0), Color(0, 0, 0, 0));
    m.SetColor("_GlowColor", Color(0, 1, 0, 1));
    m.SetFloat("_GlowFade", 0.5f);
    m.SetFloat("_FlashAmount", 0.25f);
    // The colour part is glow colour times fade, 1 * 0.5 in green, and the alpha carries the flash
    // amount.
    EXPECT_EQ(m.Emission(0), Color(0, 0.5f, 0, 0.25f));

    auto copy = m.Clone();
    // Changing the original after cloning must leave the clone alone. With the fade at 0 the
    // original loses its green, while its flash, which does not depend on the fade, stays.
    m.SetFloat("_GlowFade", 0);
    EXPECT_EQ(copy->Emission(0), Color(0, 0.5f, 0, 0.25f));
    EXPECT_EQ(m.Emission(0), Color(0, 0, 0, 0.25f));
    // Unlit drops the glow but still flashes, so only the 0.25 in alpha is left.
    copy->SetShader("Unlit");
    EXPECT_EQ(copy->Emission(0), Color(0, 0, 0, 0.25f));
}

TEST(Material, FilesWithTexturesAndTilingAndTheirFaults) {
    TestWorld tw;
    FixtureAssets assets;
    Material* red = Resources::Load<Material>("materials/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->shader(), ShaderKind::Lit);
    EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(red->GetFloat("_GlowFade"), 0.5f);

    Material* tex = Resources::Load<Material>("materials/Textured");
    ASSERT_NE(tex, nullptr);
    ASSERT_NE(tex->mainTexture(), nullptr);
    EXPECT_EQ(tex->mainTexture()->width(), 4);
    EXPECT_EQ(tex->mainTextureScale(), Vector2(2, 1));
    EXPECT_EQ(tex->mainTextureOffset(), Vector2(0.5f, 0));

    // A texture that cannot be found does not fail the whole material: it loads with a placeholder
    // texture, and the log names the path that was asked for.
    Material* missing = Resources::Load<Material>("materials/MissingTexture");
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(missing->mainTexture(), nullptr);
    EXPECT_TRUE(missing->mainTexture()->isPlaceholder());
    EXPECT_TRUE(tw.log().Contains("textures/nowhere", LogLevel::Error)) << tw.log().Dump();

    // Even a faulty file gives a usable material, so callers get no null here; the fault shows
    // only in the log.
    Material* bad = Resources::Load<Material>("materials/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(tw.log().Contains("Bad.mat.json", LogLevel::Error)) << tw.log().Dump();
}

TEST(Mesh, PrimitivesHaveTheUsualSizesAndFrontFacesWindClockwise) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    // Sizes are full extents at scale 1. Capsule and cylinder are twice as high as wide, and plane
    // and quad have one flat axis.
    const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        Mesh* m = Mesh::Primitive(c.type);
        ExpectNear(m->bounds().size(), c.size, 1e-3f);
        // Every level of detail has fewer triangles than the one before (round shapes) and
        // clockwise front faces.
        size_t lastTriangles = 0;
        for (int detail = 0; detail < Mesh::kDetailLevels; ++detail) {
            const MeshData d = Mesh::BuildPrimitive(c.type, detail);
            ASSERT_FALSE(d.indices.empty());
            MeshGeometry g{d};
            // Only the finest level is held to the exact size, since with fewer segments the
            // outermost vertices of a round shape may fall short of it.
            if (detail == 0) ExpectNear(g.bounds().size(), c.size, 1e-3f);
            const size_t triangles = d.indices.size() / 3;
            // Shapes without coarser geometry have an empty list here and are left out, as their
            // triangle count need not fall.
            if (detail > 0 && !m->parts()[0].coarse.empty())
                EXPECT_LT(triangles, lastTriangles) << m->name() << " detail " << detail;
            lastTriangles = triangles;
            for (size_t i = 0; i < d.indices.size(); i += 3) {
                const auto& a = d.vertices[d.indices[i]];
                const auto& b = d.vertices[d.indices[i + 1]];
                const auto& e = d.vertices[d.indices[i + 2]];
                // For a triangle wound clockwise as its viewer sees it, this product points
                // towards the viewer. With a = (0,0,0), b = (0,1,0) and e = (1,0,0), seen by a
                // camera looking along +z, it is (0,0,-1). Summing the three normals gives the
                // outward side even on smoothly shaded shapes, and the strict comparison also
                // rejects triangles with no area.
                Vector3 face = Vector3::Cross(b.position - a.position, e.position - a.position);
                ASSERT_GT(Vector3::Dot(face, a.normal + b.normal + e.normal), 0)
                    << m->name() << " detail " << detail << " triangle " << i / 3;
            }
        }
    }
    // The quad faces a camera that looks along +z.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->parts()[0].geometry->data().vertices[0].normal,
              Vector3(0, 0, -1));
}

// Draws one camera's view through the null device and returns the opaque instances collected.
std::vector<DrawCollector::Item> Collect(Renderer* r) {
    // Calls the renderer's collection directly, with a default view and no camera or step, so
    // culling masks and draw order play no part. Items come in the order the renderer adds them,
    // which the model test uses to tell the parts apart.
    RenderFrame frame(Graphics::nullDevice(), 0);
    DrawCollector out;
    CameraView view;
    r->Collect(frame, view, out);
    return out.opaque;
}

TEST(Model, PartsColoursAndAnEyelidDrivenByItsBlendShape) {
    TestWorld tw;
    FixtureAssets assets;
    Mesh* duck = Resources::Load<Mesh>("models/Duck");
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(duck->name(), "Duck");
    ASSERT_EQ(duck->parts().size(), 3u);
    ASSERT_EQ(duck->blendShapeCount(), 1);
    EXPECT_EQ(duck->GetBlendShapeIndex("Blink"), 0);

    GameObject* go = tw.Make("Duck");
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(duck);
    Material body("Lit");
    body.SetColor(Color(0.2f, 0.6f, 0.2f));
    r->SetSharedMaterial(&body);
    auto open = Collect(r);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].instance.color, body.color());    // the body takes the material colour
    EXPECT_EQ(open[1].instance.color, Color::white());  // the eye keeps its own
    // The object is unmoved and unscaled, so m[1][1] is the eyelid's own height scale and m[3][1],
    // checked below, its height above the origin.
    const float openLid = open[2].instance.model.m[1][1];
    r->SetBlendShapeWeight(0, 100);
    auto shut = Collect(r);
    EXPECT_NEAR(shut[2].instance.model.m[1][1], 0.22f, 1e-4f);
    EXPECT_NEAR(openLid, 0.02f, 1e-4f);
    EXPECT_NEAR(shut[2].instance.model.m[3][1], 0.9f, 1e-4f);
    // Weights run from 0 to 100 and blend in a straight line: 0.02 + 0.5 * (0.22 - 0.02) = 0.12.
    r->SetBlendShapeWeight(0, 50);
    EXPECT_NEAR(Collect(r)[2].instance.model.m[1][1], 0.12f, 1e-4f);

    // The look (mesh and material together) moves to another renderer.
    auto* other = tw.Make("Slot")->AddComponent<MeshRenderer>();
    // The look carries references, not copies: the other renderer ends up with the very same mesh
    // and material.
    other->SetLook(r->GetLook());
    EXPECT_EQ(other->sharedMesh(), duck);
    EXPECT_EQ(other->sharedMaterial(), &body);
}

TEST(Model, AFileThatCannotBeReadGivesAMagentaCube) {
    TestWorld tw;
    FixtureAssets assets;
    Mesh* broken = Resources::Load<Mesh>("models/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->isPlaceholder());
    ASSERT_EQ(broken->parts().size(), 1u);
    EXPECT_EQ(broken->parts()[0].color, Color::magenta());
    EXPECT_TRUE(tw.log().Contains("Broken.model.json", LogLevel::Error)) << tw.log().Dump();
    EXPECT_TRUE(tw.log().Contains("Teapot", LogLevel::Error) ||
                tw.log().Contains("primitive", LogLevel::Error));
    // A model that does not exist gives null, unlike one that exists but cannot be read, which
    // gives the placeholder. Callers have to handle both.
    EXPECT_EQ(Resources::Load<Mesh>("models/Nothing"), nullptr);
}

TEST(Renderer, AMaterialThatIsGoneShowsThePlaceholder) {
    TestWorld tw;
    auto* r = tw.Make("Cube")->AddComponent<MeshRenderer>();
    r->SetPrimitive("Cube");
    {
        // Lives only inside this block, so that the renderer outlasts its material. The renderer
        // does not own it and must notice that it has gone.
        Material temporary("Lit");
        r->SetSharedMaterial(&temporary);
        EXPECT_EQ(r->EffectiveMaterial(), &temporary);
    }
    EXPECT_TRUE(r->EffectiveMaterial()->isPlaceholder());
    // Collecting still yields an item, so the object shows in magenta and does not vanish.
    EXPECT_EQ(Collect(r)[0].instance.color, Color::magenta());
}

TEST(ParticleSystem, EmitsPlaysStopsAndAgesParticles) {
    TestWorld tw;
    GameObject* go = tw.Make("Sparks");
    // Inactive while it is set up: a system added to an active object starts playing at once,
    // before playOnAwake could be cleared.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 1;
    ps->startSpeed = 0;
    ps->rateOverTime = 0;
    ps->gravityModifier = 1;
    ps->startColor = Color(1, 0.5f, 0);
    go->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    // Emit works on a system that is not playing, and its particles still fall and age.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    auto before = ps->ParticlePositions();
    tw.RunFor(0.5);
    auto after = ps->ParticlePositions();
    ASSERT_EQ(after.size(), 5u);
    // Gravity here is 50 units per second squared, so half a second means a fall of about 6 units,
    // far beyond the margin of 0.5.
    EXPECT_LT(after[0].y, before[0].y - 0.5f);  // gravity pulls them down
    // Together with the half second above that makes 1.1 seconds, past the lifetime of 1.
    tw.RunFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->rateOverTime = 20;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    tw.RunFor(1.0);
    // At 20 a second and a lifetime of one second the count settles at about 20. The tolerance
    // covers a particle or two born or dying at the edge of a frame.
    EXPECT_NEAR(ps->particleCount(), 20, 2);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int living = ps->particleCount();
    tw.Step();
    // Stopping ends emission but does not remove the living, so the count may only fall from here
    // until their lifetime has run out.
    EXPECT_LE(ps->particleCount(), living);
    tw.RunFor(1.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    // Time scale 0 freezes them.
    ps->Emit(3);
    Time::SetTimeScale(0);
    tw.StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 3);
    // The time scale outlives this test's objects, and a later test would stand still if it stayed
    // at 0.
    Time::SetTimeScale(1);
}

TEST(ParticleSystem, CountsAndRatesAreCapped) {
    // What a 100-byte scene once asked for: two billion particles at a rate beyond any frame.
    TestWorld tw;
    GameObject* go = tw.Make("Flood");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Code may write any number here. The field keeps it, and the cap applies when particles are
    // made.
    ps->maxParticles = 2000000000;
    ps->rateOverTime = 1e30f;
    // Far longer than the 63 frames stepped below, so no particle dies and the count can only grow
    // to the cap.
    ps->startLifetime = 100;
    ps->Play();
    tw.StepFrames(3);
    // The rate is cut to kMaxRate and spread over frames of a sixtieth of a second, so three
    // frames bring 3 * kMaxRate / 60.
    EXPECT_NEAR(ps->particleCount(), 3 * ParticleSystem::kMaxRate / 60, 3);
    tw.StepFrames(60);
    EXPECT_EQ(ps->particleCount(), ParticleSystem::kMaxParticles);
    // The system is already full, so a huge request adds nothing and must not try to make room for
    // it.
    ps->Emit(2000000000);
    EXPECT_EQ(ps->particleCount(), ParticleSystem::kMaxParticles);

    // A file may not ask for them at all.
    const TypeInfo* info = TypeRegistry::Instance().Find("ParticleSystem");
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* field;
        const char* json;
        const char* error;
    };
    // Covers both ends of an integer range, a float that fits its type but not its range, two
    // enumerations, and 1e39, which is too large for a float at all.
    const Case cases[] = {
        {"maxParticles", "2000000000", "2000000000 is out of range (0 to 100000)"},
        {"maxParticles", "-1", "-1 is out of range (0 to 100000)"},
        {"rateOverTime", "1e30", "1e+30 is out of range (0.0 to 100000.0)"},
        {"shape", "7", "7 is not a ParticleShape (0 to 2)"},
        {"simulationSpace", "2", "2 is not a ParticleSimulationSpace (0 to 1)"},
        {"startSpeed", "1e39", "1e+39 is out of range"},
    };
    // Keeps the messages so that they can be compared. References to objects are ignored, as none
    // of the fields tried here is one.
    struct Errors : LoadContext {
        std::vector<std::string> seen;
        void Error(const std::string& path, const std::string& message) override {
            seen.push_back(path + ": " + message);
        }
        void ResolveObject(const Json&, const std::string&, const std::string&,
                           std::function<bool(Object*)>) override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Errors errors;
        Json fields = Json::object();
        fields[c.field] = Json::parse(c.json);
        EXPECT_FALSE(LoadComponentFields(*ps, *info, fields, errors, "$"));
        // Exactly one message for each refused field; the assertion also guards the access to
        // seen[0] below.
        ASSERT_EQ(errors.seen.size(), 1u);
        // Finding the text at position 0 means the message starts with it, so a case may give only
        // the beginning. The "$" passed to the loader is the root of the path, as in
        // "$.maxParticles: ".
        EXPECT_EQ(errors.seen[0].rfind(std::string("$.") + c.field + ": " + c.error, 0), 0u)
            << errors.seen[0];
    }
    EXPECT_EQ(ps->maxParticles, 2000000000);  // a refused value is not written
}

TEST(ParticleSystem, PlayOnAwakeRestartsWhenActivated) {
    TestWorld tw;
    GameObject* go = tw.Make("Confetti");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Adding the component to an active object is enough to start it; no step is needed. The same
    // holds for switching the object off and on again.
    EXPECT_TRUE(ps->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST(Lines, GradientsEvaluateAndTrailsForgetOldPoints) {
    Gradient g;
    g.colorKeys = {{Color::red(), 0}, {Color::blue(), 1}};
    g.alphaKeys = {{1, 0}, {0, 1}};
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    // Before the first key the gradient holds that key's value: red at full alpha.
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
    // A gradient without keys is opaque white.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white());

    TestWorld tw;
    GameObject* go = tw.Make("Trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Each step moves 1 unit, well over the minimum distance of 0.1, so each adds a point, and ten
    // steps of 0.1 s last twice as long as the trail keeps them.
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({i * 1.0f, 0, 0});
        tw.Step(0.1);
    }
    // Points older than half a second are gone: five frames' worth remain.
    EXPECT_GE(trail->positionCount(), 4);
    EXPECT_LE(trail->positionCount(), 6);
    // Points run from oldest to newest, so the last one is where the object is now.
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(9, 0, 0));
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    auto* line = tw.Make("Line")->AddComponent<LineRenderer>();
    // The count comes first: setting a position does not make the line longer.
    line->SetPositionCount(3);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(7, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    line->SetColors(Color::green(), Color::clear());
    EXPECT_EQ(line->startColor(), Color::green());
}

TEST(RenderModule, HeadlessFramesDrawNothingUnlessAsked) {
    TestWorld tw;
    auto* mod = tw.world().GetModule<RenderModule>();
    ASSERT_NE(mod, nullptr);
    // Gives the module something it could draw, so the 0 below comes from being headless and not
    // from having no camera.
    MakeCamera(tw, "Cam", {0, 0, -5});
    tw.Step();
    EXPECT_EQ(mod->framesDrawn(), 0);
    mod->SetDrawHeadless(true);
    tw.Step();
    EXPECT_EQ(mod->framesDrawn(), 1);
}

TEST(RenderModule, CamerasDrawInDepthOrderAndHonourTheirCullingMask) {
    TestWorld tw;
    auto* mod = tw.world().GetModule<RenderModule>();
    mod->SetDrawHeadless(true);
    auto& null = static_cast<NullRenderDevice&>(Graphics::nullDevice());
    Camera* game = MakeCamera(tw, "Game", {0, 0, -5});
    game->clearFlags = CameraClearFlags::SolidColor;
    game->backgroundColor = Color::blue();
    game->cullingMask = ~(1 << 5);
    game->depth = 0;
    // Made second but with the lower depth, so it has to draw first. Drawing in creation order
    // would leave its green as the last clear colour.
    Camera* ui = MakeCamera(tw, "UI", {0, 0, -5});
    ui->clearFlags = CameraClearFlags::SolidColor;
    ui->backgroundColor = Color::green();
    ui->cullingMask = 1 << 5;
    ui->depth = -1;
    auto* a = tw.Make("World")->AddComponent<MeshRenderer>();
    a->SetPrimitive("Cube");
    auto* b = tw.Make("Model")->AddComponent<MeshRenderer>();
    b->SetPrimitive("Sphere");
    b->gameObject()->SetLayer(5);
    tw.Step();
    // The higher depth clears last; each object is drawn once, by the camera that sees its layer.
    EXPECT_EQ(null.stats().lastClearColor, Color::blue());
    // The count covers all cameras of the frame. If a mask were ignored, an object would be
    // counted twice.
    EXPECT_EQ(null.stats().instances, 2);
    // An empty mask drops the sphere, while the camera still clears its view, as the green further
    // down shows.
    ui->cullingMask = 0;
    tw.Step();
    EXPECT_EQ(null.stats().instances, 1);
    game->SetEnabled(false);
    tw.Step();
    EXPECT_EQ(null.stats().lastClearColor, Color::green());
    EXPECT_EQ(null.stats().instances, 0);
}

TEST(RenderModule, MeshesWhollyOutsideTheViewAreNotDrawn) {
    // Camera at z = -5 looking along +z; perspective 60 degrees, or orthographic 5 high.
    struct Case {
        const char* what;
        bool ortho;
        Vector3 position;
        float scale;
        bool drawn;
    };
    // The ball's radius is half its scale. On a 16:9 screen the perspective view reaches about 5.1
    // to the side at distance 5, so a ball at x = 8 with radius 4 reaches in to 4 and counts as
    // seen. The orthographic view ends at y = 5: at y = 6 a radius of 0.5 stays out, while a
    // radius of 2 reaches down to 4.
    const Case cases[] = {
        {"in front", false, {0, 0, 0}, 1, true},
        {"behind the camera", false, {0, 0, -9}, 1, false},
        {"beyond the far plane", false, {0, 0, 1100}, 1, false},
        {"far to the right", false, {40, 0, 0}, 1, false},
        {"above", false, {0, 30, 5}, 1, false},
        {"centre outside, edge inside", false, {8, 0, 0}, 8, true},
        {"around the camera", false, {0, 0, -5}, 4, true},
        {"ortho: inside", true, {7, 4, 50}, 1, true},
        {"ortho: beside", true, {0, 6, 0}, 1, false},
        {"ortho: centre outside, edge inside", true, {0, 6, 0}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        tw.world().GetModule<RenderModule>()->SetDrawHeadless(true);
        auto& null = static_cast<NullRenderDevice&>(Graphics::nullDevice());
        MakeCamera(tw, "Cam", {0, 0, -5}, c.ortho);
        auto* r = tw.Make("Ball")->AddComponent<MeshRenderer>();
        r->SetPrimitive("Sphere");
        r->transform()->SetPosition(c.position);
        r->transform()->SetLocalScale(Vector3::one() * c.scale);
        tw.Step();
        EXPECT_EQ(null.stats().instances, c.drawn ? 1 : 0);
    }
}

TEST(RenderModule, RoundPartsAreDrawnWithFewerSegmentsTheSmallerTheyLook) {
    // Radius on screen (pixels) to detail level: the outline stays within about a pixel.
    const std::pair<float, int> levels[] = {{200, 0},   {31, 0}, {30, 1},   {14, 1},
                                            {13.9f, 2}, {8, 2},  {7.9f, 3}, {0, 3}};
    for (auto [pixels, detail] : levels) EXPECT_EQ(Mesh::DetailForScreenRadius(pixels), detail) << pixels;
    // A unit sphere 60 degrees wide on a 720 px high screen, at distances that give each level.
    struct Case {
        float distance;
        int detail;
    };
    const Case cases[] = {{3, 0}, {20, 1}, {40, 2}, {100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        TestWorld tw;
        tw.world().GetModule<RenderModule>()->SetDrawHeadless(true);
        auto& null = static_cast<NullRenderDevice&>(Graphics::nullDevice());
        // Clearing to a plain colour leaves the ball as the only thing that should add triangles.
        MakeCamera(tw, "Cam", {0, 0, -c.distance})->clearFlags = CameraClearFlags::SolidColor;
        auto* r = tw.Make("Ball")->AddComponent<MeshRenderer>();
        r->SetPrimitive("Sphere");
        tw.Step();
        // The triangle count tells which level was drawn, since each coarser sphere has fewer
        // triangles than the one before.
        EXPECT_EQ(null.stats().triangles,
                  static_cast<int>(Mesh::BuildPrimitive(PrimitiveType::Sphere, c.detail).indices.size() / 3));
    }
}

TEST(Texture, PixelsPngAndSpriteSettings) {
    TestWorld tw;
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color::red());
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    std::vector<uint8_t> png = t.EncodeToPNG();
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(Color32::From(back.GetPixel(0, 0)).r, 255);
    // Half alpha is 127.5 in bytes and rounds up to 128.
    EXPECT_EQ(Color32::From(back.GetPixel(2, 1)).a, 128);
    // Bytes that are not an image give false, so the caller has to check the result.
    EXPECT_FALSE(back.LoadImage({1, 2, 3}));

    FixtureAssets assets;
    Sprite* s = Resources::Load<Sprite>("textures/quadrants");
    ASSERT_NE(s, nullptr);
    // Loading the same path as a texture or as a sprite gives one object, so a setting changed
    // through one is seen through the other.
    EXPECT_EQ(Resources::Load<Texture2D>("textures/quadrants"), s);
    EXPECT_EQ(s->border(), Vector4(1, 0, 1, 0));
    EXPECT_EQ(s->pivot(), Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 2);
    EXPECT_EQ(s->filterMode, FilterMode::Point);
    // Rows are stored bottom first: the file's top row (red, green) is row 1.
    EXPECT_EQ(Color32::From(s->GetPixel(0, 1)).r, 255);
    EXPECT_EQ(Color32::From(s->GetPixel(0, 0)).b, 255);

    // A damaged image still gives a sprite, marked as a placeholder and magenta, so nothing that
    // uses it has to deal with null.
    Sprite* corrupt = Resources::Load<Sprite>("textures/corrupt");
    ASSERT_NE(corrupt, nullptr);
    EXPECT_TRUE(corrupt->isPlaceholder());
    EXPECT_EQ(corrupt->GetPixel(0, 0), Color::magenta());
    EXPECT_TRUE(tw.log().Contains("corrupt.png", LogLevel::Error)) << tw.log().Dump();
}

TEST(ParticleSystem, FallsAtTheWorldsGravityAndAnEffectRemovesItselfWhenDone) {
    TestWorld tw;
    GameObject* go = tw.Make("Puff");
    // Set up while inactive, so that the system starts with these settings and not with its
    // defaults.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.1f;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 0;
    ps->rateOverTime = 0;
    ps->gravityModifier = 1;
    ps->destroyWhenDone = true;
    go->SetActive(true);
    // With a rate of 0 this is the only particle. It has to be there before the first step and
    // outlives the 0.1 s duration, so the effect is not done until it dies.
    ps->Emit(1);
    const float y0 = ps->ParticlePositions()[0].y;
    tw.RunFor(0.2);
    // y = -g t^2 / 2 with g = 50 world units.
    EXPECT_NEAR(ps->ParticlePositions()[0].y - y0, -0.5f * ParticleSystem::kGravity * 0.2f * 0.2f, 0.15f);
    // The raw pointer dangles once the effect has removed its object; a Ref turns false and can
    // still be tested.
    const Ref<GameObject> puff(go);
    // 0.7 s in all, past both the duration of 0.1 and the particle's lifetime of 0.5.
    tw.RunFor(0.5);
    EXPECT_FALSE(puff);
}

}  // namespace
}  // namespace engine
