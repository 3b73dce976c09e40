#pragma once
// Inside the tween library: the tween record every kind derives from, and the world module that
// advances them. Game code uses tween.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/tween/tween.h"

namespace engine::detail {

class TweenModule;

// Shakes draw from the engine's seedable generator, so a seeded run shakes the same way every time.
inline constexpr int kTweenSeed = 0x7477656E;

class TweenBase {
public:
    virtual ~TweenBase() = default;

    // Reads the start value(s) when the delay is over.
    virtual void Startup() = 0;
    // Writes the value at eased progress e (0 = start, 1 = end; overshooting eases go beyond).
    virtual void Apply(float e) = 0;
    // Incremental loops: the next loop starts where this one ended.
    virtual void Increment() {}
    // From(): jump to the given value now and play towards the current one. False: unsupported.
    virtual bool ApplyFrom(bool relative) { return false; }
    virtual void SetLookAhead(float lookAhead, Vector3 up) {}

    // Advances by dt seconds of the tween's clock (the frame pass).
    void Step(double dt);
    // Jumps to the end of the last loop and runs OnComplete (finite loops only).
    void Complete();
    // Ends without callbacks.
    void MarkDone();

    bool TargetAlive() const { return !hasTarget || (life && life->alive); }
    const Object* CallbackObject() const { return hasTarget && TargetAlive() ? target : nullptr; }
    float Progress() const;

    TweenModule* owner = nullptr;
    TweenKind kind = TweenKind::Value;
    bool hasTarget = false;
    std::shared_ptr<Lifetime> life;  // the target's
    const Object* target = nullptr;  // the target itself (a transform, a material ...)
    const Object* key = nullptr;     // what Kill(target) matches: the game object of a component

    double duration = 0;
    double delay = 0;
    Ease ease = kDefaultEase;
    float easeParam = NAN;  // overshoot or amplitude
    float easePeriod = NAN;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool snapping = false;
    bool relative = false;
    bool fromApplied = false;
    bool paused = false;

    bool started = false;
    bool done = false;
    bool completed = false;
    int completedLoops = 0;
    double delayElapsed = 0;
    double position = 0;  // within the current loop
    int64_t createdFrame = 0;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;

private:
    void FinishAndNotify();
};

class TweenModule : public WorldModule {
public:
    explicit TweenModule(World& world) : world_(world) {}
    ~TweenModule() override;

    ModulePlace Place() const override { return ModulePlace::Tween; }
    void Update() override;
    void OnObjectDestroying(GameObject* object) override;
    void OnComponentDestroying(Component* component) override;

    // Takes a new tween (target may be null).
    TweenRef Add(std::shared_ptr<TweenBase> tween, Object* target);
    void SetTarget(TweenBase& tween, Object* target);
    // Called once when a tween ends.
    void Ended(TweenBase& tween);

    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    int Complete(const Object* target);
    bool IsTweening(const Object* target) const;
    std::vector<TweenRef> TweensOf(const Object* target) const;
    int ActiveCount() const { return active_; }
    RandomGenerator& random() { return random_; }
    World& world() { return world_; }

    static const Object* KeyOf(const Object* target);

private:
    // Kills (quietly) every tween whose key is `key` and, when given, whose target is `only`.
    void EndFor(const Object* key, const Object* only);

    World& world_;
    std::vector<std::shared_ptr<TweenBase>> tweens_;
    std::unordered_map<const Object*, int> perKey_;
    int active_ = 0;
    int ended_ = 0;  // since the last sweep of ended tweens
    RandomGenerator random_{kTweenSeed};
};

// The current world's tween module (throws when there is no world).
TweenModule& Module();

// Runs one tween operation; a dead reference inside a getter or setter ends the tween quietly,
// any other exception is logged and ends it.
template <typename F>
void Guarded(TweenBase& t, const char* what, F&& fn) {
    try {
        fn();
    } catch (const DeadReferenceError&) {
        t.MarkDone();
    } catch (const std::exception& e) {
        World::LogException(t.CallbackObject(), what, e.what());
        t.MarkDone();
    } catch (...) {
        World::LogException(t.CallbackObject(), what, "unknown exception");
        t.MarkDone();
    }
}

}  // namespace engine::detail
