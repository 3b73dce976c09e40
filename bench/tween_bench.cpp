// Tween costs: a headless frame with 2,000 running tweens of the usual kinds; the same frame with
// 2,000 objects and 10,000 routines as well; and a steady churn of short tweens.
#include <benchmark/benchmark.h>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Gives the second benchmark both kinds of per-object work at once: an Update that moves the
// object each frame, and a routine that does nothing but wait and wake.
class Bobber : public Component {
public:
    float speed = 1.0f;
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.y += speed * Time::deltaTime();
        transform()->SetLocalPosition(p);
    }
    // Has no exit, so the number of live routines stays constant while frames are timed. At 1/60 s
    // a frame, a 0.05 s wait spans about three frames, so roughly a third of the routines wake in
    // any one frame if their waits are spread out.
    Routine Tick() {
        for (;;) co_await WaitForSeconds(0.05);
    }
};
const auto kBobber = ComponentType<Bobber>("TweenBenchBobber").Field("speed", &Bobber::speed);

// One endless tween per object, cycling through moves, rotations, scales, punches, shakes, paths
// and getter/setter values.
void StartTweens(World& world, const std::vector<GameObject*>& objects, std::vector<float>& values) {
    // Sized once, before the loop, because the getter/setter tweens below keep raw pointers to the
    // elements; resizing the vector while they run would leave those pointers dangling.
    values.assign(objects.size(), 0.0f);
    for (size_t i = 0; i < objects.size(); ++i) {
        Transform* t = objects[i]->transform();
        // The remainder by 7 is out of step with the remainder by 8 used to pick the kind, so
        // tweens of one kind get different end values: objects 0, 8 and 16 are all moves, with f =
        // 0, 1 and 2.
        float f = static_cast<float>(i % 7);
        TweenRef r;
        switch (i % 8) {
            case 0:
                r = Tween::Move(t, {f, 1, 2}, 1.0f);
                break;
            case 1:
                r = Tween::LocalMoveX(t, f, 0.7f).SetEase(Ease::InOutQuad);
                break;
            case 2:
                r = Tween::LocalRotate(t, {0, 0, -360}, 2.0f, RotateMode::FastBeyond360);
                break;
            case 3:
                r = Tween::Rotate(t, {0, 90, 0}, 1.5f).SetEase(Ease::OutBack);
                break;
            case 4:
                r = Tween::Scale(t, 1.5f, 0.5f).SetEase(Ease::OutElastic);
                break;
            case 5:
                r = Tween::PunchScale(t, {0.25f, -0.25f, 0.25f}, 0.5f, 3, 1.0f);
                break;
            case 6:
                r = Tween::Path(t, {{1, 0, 1}, {2, 0, 0}, {3, 0, 1}}, 2.0f, PathType::CatmullRom, 5)
                        .SetLookAhead(0.01f);
                break;
            default: {
                float* v = &values[i];
                // The lambdas know just a float, so SetTarget is what links this tween to the
                // object's transform.
                r = Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.8f).SetTarget(t);
                break;
            }
        }
        // Endless back-and-forth loops keep the number of running tweens steady however many
        // iterations the benchmark takes.
        r.SetLoops(-1, LoopType::Yoyo);
    }
    (void)world;
}

void BM_Frame2000Tweens(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 2000; ++i) objects.push_back(world.CreateObject("o"));
    std::vector<float> values;
    StartTweens(world, objects, values);
    // One frame runs before the timed loop, so work that tweens do once on their first step is not
    // measured.
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_Frame2000Tweens)->Unit(benchmark::kMicrosecond);

void BM_FrameObjectsRoutinesTweens(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    std::vector<Bobber*> bobbers;
    for (int i = 0; i < 2000; ++i) {
        objects.push_back(world.CreateObject("o"));
        bobbers.push_back(objects.back()->AddComponent<Bobber>());
    }
    // 10,000 routines over 2,000 components is five on each.
    for (int i = 0; i < 10000; ++i)
        bobbers[static_cast<size_t>(i % 2000)]->StartRoutine(bobbers[static_cast<size_t>(i % 2000)]->Tick());
    std::vector<float> values;
    StartTweens(world, objects, values);
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["tweens"] = Tween::ActiveCount();
    state.counters["routines"] = static_cast<double>(world.routines().LiveCount());
}
BENCHMARK(BM_FrameObjectsRoutinesTweens)->Unit(benchmark::kMicrosecond);

// 2,000 running tweens of 0.25 s that restart themselves from their completion callbacks: about
// 130 tweens end and 130 start every frame.
void BM_FrameTweenChurn(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 2000; ++i) objects.push_back(world.CreateObject("o"));
    // Captures itself by reference so that a completion can start the next tween; the function
    // object therefore has to stay alive as long as frames can complete tweens.
    std::function<void(Transform*)> again = [&again](Transform* t) {
        // Picks the far end from where the object stands: one that finished at 1 goes to 0, one at
        // 0 goes back to 1.
        Tween::LocalMoveY(t, t->localPosition().y > 0.5f ? 0.0f : 1.0f, 0.25f).OnComplete([t, &again] {
            again(t);
        });
    };
    for (size_t i = 0; i < objects.size(); ++i) {
        Transform* t = objects[i]->transform();
        // A 0.25 s tween lasts 15 frames, and the start delays spread over 0 to 14 frames, so the
        // ends spread too: 2000 / 15 is about 133 a frame. Without the delay all 2,000 would end
        // together.
        Tween::LocalMoveY(t, 1.0f, 0.25f)
            .SetDelay(static_cast<float>(i % 15) / 60.0f)
            .OnComplete([t, &again] { again(t); });
    }
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_FrameTweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
