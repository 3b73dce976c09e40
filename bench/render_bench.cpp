// Drawing costs on the software rasteriser (SDL's offscreen driver, Mesa llvmpipe):
// - a 1280 x 720 frame with 300 mesh objects and an interface canvas of 50 elements, 20 of them
//   labels (goal: median at most 8 ms); each frame is finished (a pixel read back) before the
//   clock stops;
// - from nothing to the first drawn frame: SDL, the window and GL context, a world with that
//   scene, one frame (goal: under 1 s; the executable adds its own start-up to this).
// Run: SDL_VIDEODRIVER=offscreen build/bench/bench_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/window/gl_window.h"

using namespace engine;

namespace {

// The movers and labels are borrowed pointers to components of the world's objects. The materials
// are owned here: renderers get raw pointers to them, so the vector must keep them for as long as
// frames are drawn.
struct Scene {
    std::vector<Transform*> movers;
    std::vector<Text*> labels;
    std::vector<std::unique_ptr<Material>> materials;
};

// The parent is attached before the size and anchored position are set, so both are given relative
// to it. With a null parent the object stays at the root.
RectTransform* Rect(World& w, const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = w.CreateObject(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// 300 meshes on a lit ground, and a canvas: 10 panels, 20 buttons (image + button), 20 labels.
void BuildScene(World& w, Scene& s) {
    GameObject* camGo = w.CreateObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 12, -28});
    camGo->transform()->SetEulerAngles({22, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->farClipPlane = 200;
    GameObject* sun = w.CreateObject("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    const char* primitives[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
    const Color colors[] = {{0.2f, 0.5f, 0.9f}, {0.9f, 0.3f, 0.3f},   {0.3f, 0.8f, 0.4f},
                            {0.6f, 0.4f, 0.9f}, {0.95f, 0.85f, 0.3f}, {0.95f, 0.55f, 0.2f}};
    // One material per colour, so the 299 small meshes share six materials instead of owning one
    // each.
    for (const Color& c : colors) {
        auto m = std::make_unique<Material>("Lit");
        m->SetColor(c);
        s.materials.push_back(std::move(m));
    }
    GameObject* ground = w.CreateObject("Ground");
    ground->transform()->SetLocalScale({6, 1, 6});
    auto* gr = ground->AddComponent<MeshRenderer>();
    gr->SetPrimitive("Plane");
    // 299 and not 300, because the ground is a mesh renderer too.
    for (int i = 0; i < 299; ++i) {
        GameObject* go = w.CreateObject("Thing");
        // Rows of 20 along x, stepping back in z. Index 0 stands at x -24, z -6; index 298 is
        // column 18 of row 14, at x 21, z 36.
        go->transform()->SetPosition({-24 + (i % 20) * 2.5f, 0.6f, -6 + (i / 20) * 3.0f});
        go->transform()->SetLocalScale(Vector3::one() * 0.9f);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetPrimitive(primitives[i % 4]);
        // Shape and colour cycle at different lengths, so the pairing repeats only after 12
        // objects: index 0 is a cube in the first colour, index 6 a capsule in that same colour.
        r->SetSharedMaterial(s.materials[static_cast<size_t>(i % 6)].get());
        s.movers.push_back(go->transform());
    }

    GameObject* canvasGo = w.CreateObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    for (int p = 0; p < 10; ++p) {
        // Two rows of five: panel 0 is at x -560, y 250 and panel 7 at x 0, y -250. A step of 280
        // with a width of 260 leaves gaps of 20.
        RectTransform* panel = Rect(w, "Panel", canvas->transform(),
                                    {-560 + (p % 5) * 280.0f, p < 5 ? 250.0f : -250.0f}, {260, 180});
        auto* img = panel->gameObject()->AddComponent<Image>();
        img->color = Color(1, 1, 1, 0.6f);
        for (int b = 0; b < 2; ++b) {
            // Centres at 40 and -40 with a height of 60 leave 20 units between the two buttons.
            RectTransform* br = Rect(w, "Button", panel, {0, b ? -40.0f : 40.0f}, {220, 60});
            br->gameObject()->AddComponent<Image>()->color = Color(0.3f, 0.6f, 1.0f);
            br->gameObject()->AddComponent<Button>();
            RectTransform* lr = Rect(w, "Label", br, {0, 0}, {220, 60});
            auto* t = lr->gameObject()->AddComponent<Text>();
            t->fontSize = 24;
            t->alignment = TextAnchor::MiddleCenter;
            // Even indices in the labels list get the score text and odd ones the mixed-script
            // text. The frame benchmark relies on this order when it rewrites labels 0 and 2.
            t->SetText(b ? "Пауза 暂停" : "Score 12345");
            s.labels.push_back(t);
        }
    }
}

// GL may queue drawing commands and return early, so a clock stopped without this read could miss
// most of the work. One pixel keeps the copy itself negligible.
void Finish(GlWindow& window) {
    std::vector<uint8_t> px;
    window.device().ReadPixels(0, 0, 1, 1, px);  // waits for the frame to be drawn
}

void BM_Frame300MeshesAndInterface(benchmark::State& state) {
    auto window = bench::OpenWindow(state);
    if (!window) return;
    std::vector<double> ms;
    {
        // The inner block ends the world's life while the window and its GL context still exist.
        World world;
        Scene scene;
        BuildScene(world, scene);
        for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60);  // atlases filled, meshes uploaded
        int frame = 0;
        for (auto _ : state) {
            // Each frame is timed separately because the library's own figure is an average, which
            // cannot give a median or a 90th percentile.
            auto t0 = std::chrono::steady_clock::now();
            // A little life: everything turns, two labels count.
            for (size_t i = 0; i < scene.movers.size(); ++i) scene.movers[i]->Rotate({0, 1.5f, 0});
            // Both strings follow the frame number, so the text really changes: frame 3 shows
            // "Score 3" and "21 m".
            scene.labels[0]->SetText("Score " + std::to_string(frame));
            scene.labels[2]->SetText(std::to_string(frame * 7) + " m");
            world.Frame(1.0 / 60);
            Finish(*window);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++frame;
        }
        state.counters["draw_calls"] = window->device().stats().drawCalls;
        state.counters["triangles"] = window->device().stats().triangles;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        // For an even count this is the upper of the two middle samples: 10 frames give index 5
        // here and index 9 for the 90th percentile. Neither index can reach the size, so a
        // non-empty list is enough.
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    }
}
// With a minimum time the library may call the function several times while it looks for an
// iteration count; each call builds a new scene and sample list.
BENCHMARK(BM_Frame300MeshesAndInterface)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto window = bench::OpenWindow(state, false);
        if (!window) return;
        {
            World world;
            Scene scene;
            BuildScene(world, scene);
            world.Frame(1.0 / 60);
            Finish(*window);
            // The clock is read inside the block, so the counter leaves out the world's teardown,
            // which the iteration's own time includes.
            state.counters["first_frame_ms"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        // Clears the shared device after the world is destroyed and before the window goes at the
        // end of the iteration.
        Graphics::SetDevice(nullptr);
    }
}
// Each repetition calls the function anew for a single start, but all three share one process.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
