// The core's frame costs: a headless frame with 2,000 objects and 10,000 live routines, and
// instantiate/destroy of a 20-object template.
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
const auto kBobber = ComponentType<Bobber>("BenchBobber").Field("speed", &Bobber::speed).Field("target", &Bobber::target);

void BM_FrameObjectsAndRoutines(benchmark::State& state) {
    World world;
    std::vector<Bobber*> bobbers;
    for (int i = 0; i < 2000; ++i) bobbers.push_back(world.CreateObject("o")->AddComponent<Bobber>());
    for (int i = 0; i < 10000; ++i) bobbers[static_cast<size_t>(i % 2000)]->StartRoutine(bobbers[static_cast<size_t>(i % 2000)]->Tick());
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

}  // namespace

BENCHMARK_MAIN();
