#include "apps/demo/demo_components.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace demo {

namespace {
const auto kLifecycle = ComponentType<DemoLifecycle>("DemoLifecycle");
const auto kBlinker = ComponentType<DemoBlinker>("DemoBlinker")
                          .Field("target", &DemoBlinker::target)
                          .Field("period", &DemoBlinker::period);
const auto kBobber = ComponentType<DemoBobber>("DemoBobber")
                         .Field("height", &DemoBobber::height)
                         .Field("duration", &DemoBobber::duration)
                         .Field("spinSeconds", &DemoBobber::spinSeconds);
}  // namespace

void DemoLifecycle::Awake() { Log::Info(Str("demo: ", name(), " Awake")); }
void DemoLifecycle::OnEnable() { Log::Info(Str("demo: ", name(), " OnEnable")); }
void DemoLifecycle::Start() { Log::Info(Str("demo: ", name(), " Start at frame ", Time::frameCount())); }
void DemoLifecycle::OnDisable() { Log::Info(Str("demo: ", name(), " OnDisable")); }
void DemoLifecycle::OnDestroy() { Log::Info(Str("demo: ", name(), " OnDestroy")); }

void DemoBlinker::Start() { StartRoutine(Blink(period)); }

Routine DemoBlinker::Blink(float seconds) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        if (target) target->SetActive(!target->activeSelf());
        ++blinks;
    }
}

void DemoBobber::Start() {
    Vector3 p = transform()->localPosition();
    Tween::LocalMoveY(transform(), p.y + height, duration).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    if (spinSeconds > 0)
        Tween::LocalRotate(transform(), Vector3{0, 360, 0}, spinSeconds, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
}

}  // namespace demo
