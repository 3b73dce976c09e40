// The core's frame costs: a headless frame with 2,000 objects and 10,000 live routines, and
// instantiate/destroy of a 20-object template; the per-hook update lists (below).
#include <benchmark/benchmark.h>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Bobber : public Component {
public:
    float speed = 1.0f;
    Ref<Transform> target;
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.y += speed * Time::deltaTime();
        transform()->SetLocalPosition(p);
    }
    Routine Tick() {
        for (;;) co_await WaitForSeconds(0.05);
    }
};
const auto kBobber =
    ComponentType<Bobber>("BenchBobber").Field("speed", &Bobber::speed).Field("target", &Bobber::target);

void BM_FrameObjectsAndRoutines(benchmark::State& state) {
    World world;
    std::vector<Bobber*> bobbers;
    for (int i = 0; i < 2000; ++i) bobbers.push_back(world.CreateObject("o")->AddComponent<Bobber>());
    for (int i = 0; i < 10000; ++i)
        bobbers[static_cast<size_t>(i % 2000)]->StartRoutine(bobbers[static_cast<size_t>(i % 2000)]->Tick());
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["routines"] = static_cast<double>(world.routines().LiveCount());
}
BENCHMARK(BM_FrameObjectsAndRoutines)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroy20(benchmark::State& state) {
    World world;
    GameObject* tmpl = world.CreateAssetObject("T");
    for (int i = 0; i < 19; ++i) {
        GameObject* c = world.CreateAssetObject("c");
        c->transform()->SetParent(tmpl->transform(), false);
        c->AddComponent<Bobber>()->target = Ref<Transform>(tmpl->transform());
    }
    for (auto _ : state) {
        GameObject* g = world.Instantiate(tmpl, Vector3{}, Quaternion{});
        world.Destroy(g);
        world.Frame(0);
    }
}
BENCHMARK(BM_InstantiateDestroy20)->Unit(benchmark::kMicrosecond);

// The per-hook update lists: a 10,000-object scene with one updating component each; the same
// scene with 100 pooled objects deactivated and reactivated every frame; and the same scene with
// 30,000 more components that override no hook. Compare each with the still scene.
class Drifter : public Component {
public:
    float x = 0;
    void Update() override { x += Time::deltaTime(); }
};
class Inert : public Component {
public:
    int value = 0;
};
const auto kDrifter = ComponentType<Drifter>("BenchDrifter");
const auto kInert = ComponentType<Inert>("BenchInert");

struct PoolScene {
    World world;
    std::vector<GameObject*> objects;
    explicit PoolScene(int inertPerObject) {
        for (int i = 0; i < 10000; ++i) {
            GameObject* g = world.CreateObject("o");
            g->AddComponent<Drifter>();
            objects.push_back(g);
        }
        // Added afterwards, so the updating components lie in memory as in the still scene and
        // the difference is what the hook-less ones cost.
        for (GameObject* g : objects)
            for (int k = 0; k < inertPerObject; ++k) g->AddComponent<Inert>();
        world.Frame(1.0 / 60);
    }
};

void BM_PoolSceneStill(benchmark::State& state) {
    PoolScene s(0);
    for (auto _ : state) s.world.Frame(1.0 / 60);
}
BENCHMARK(BM_PoolSceneStill)->Unit(benchmark::kMicrosecond);

void BM_PoolSceneToggle100(benchmark::State& state) {
    PoolScene s(0);
    // Two groups of 100 take turns: each frame one goes back to the pool, the other comes out.
    auto group = [&](size_t g, size_t i) { return s.objects[i * 50 + g * 25]; };
    for (size_t i = 0; i < 100; ++i) group(0, i)->SetActive(false);
    s.world.Frame(1.0 / 60);
    size_t frame = 0;
    for (auto _ : state) {
        size_t in = frame % 2, out = 1 - in;
        for (size_t i = 0; i < 100; ++i) {
            group(out, i)->SetActive(false);
            group(in, i)->SetActive(true);
        }
        s.world.Frame(1.0 / 60);
        ++frame;
    }
}
BENCHMARK(BM_PoolSceneToggle100)->Unit(benchmark::kMicrosecond);

void BM_PoolSceneWith30000Hookless(benchmark::State& state) {
    PoolScene s(3);
    for (auto _ : state) s.world.Frame(1.0 / 60);
}
BENCHMARK(BM_PoolSceneWith30000Hookless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
