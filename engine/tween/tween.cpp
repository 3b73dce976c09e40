// The tween record's clock (delay, loops, completion), the module that advances every tween once
// per frame, and the handle.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/tween/tween_detail.h"

namespace engine {
namespace detail {

namespace {
// Sums of frame times drift; a loop that is this close to its end has ended.
constexpr double kEpsilon = 1e-6;
// A tween far shorter than a frame wraps without bound; one step counts at most this many loops
// for incremental moves (and the loop count saturates below).
constexpr long long kMaxWrapsPerStep = 10000;
constexpr int kLoopCountCap = std::numeric_limits<int>::max() - 1;  // even

// count + w, held at kLoopCountCap or one below it with the parity of the exact sum (yoyo loops
// read the parity).
int AddLoops(int count, long long w) {
    // Summed in 64 bits so that it cannot overflow. Example: 2147483646 + 1 is odd and over the
    // cap, so the result is 2147483645, also odd.
    const long long next = static_cast<long long>(count) + w;
    if (next <= kLoopCountCap) return static_cast<int>(next);
    return kLoopCountCap - static_cast<int>((next - kLoopCountCap) & 1);
}
}  // namespace

// --- one tween ---------------------------------------------------------------------------------

float TweenBase::Progress() const {
    // A zero duration counts as fully played, which also avoids dividing by zero.
    float raw = duration > 0 ? static_cast<float>(std::min(1.0, position / duration)) : 1.0f;
    // Flipped before easing, so a backward loop retraces the forward curve. With duration 2,
    // position 0.5 and one completed loop, 0.25 becomes 0.75.
    if (loopType == LoopType::Yoyo && (completedLoops & 1)) raw = 1.0f - raw;
    return EaseValue(ease, raw, easeParam, easePeriod);
}

// Advances the tween by dt seconds: waits out the delay, moves the position, turns whole durations
// into loops, writes the value, then runs the callbacks. Nothing is written while the delay lasts.
void TweenBase::Step(double dt) {
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed + kEpsilon < delay) return;
        // Time beyond the delay is played at once, so the start does not depend on the frame rate:
        // a delay of 0.1 with 0.12 elapsed starts 0.02 in. The max covers a start that kEpsilon
        // let through slightly early.
        dt = std::max(0.0, delayElapsed - delay);
        if (!fromApplied) Startup();
        started = true;
    }
    bool finished = false;
    if (duration <= 0) {
        // The count stops at the index of the last loop, not at the total, so that Progress sees
        // the right direction: a yoyo of two loops ends with count 1, back at its start value.
        completedLoops = loops > 0 ? loops - 1 : 0;
        finished = true;
    } else {
        position += dt;
        if (position + kEpsilon >= duration) {
            // One long frame can span several loops: with duration 0.5, position 0.4 and dt 0.7
            // the position is 1.1, giving two wraps and 0.1 left over.
            double wraps = std::floor((position + kEpsilon) / duration);
            if (loops >= 0 && completedLoops + wraps >= loops) {
                if (loopType == LoopType::Incremental) {
                    // Only the loops before the last need an increment; the last one is covered by
                    // progress 1.
                    const long long left = std::min<long long>(loops - 1 - completedLoops, kMaxWrapsPerStep);
                    for (long long k = 0; k < left; ++k) Increment();
                }
                completedLoops = loops - 1;
                position = duration;
                finished = true;
            } else if (wraps <= static_cast<double>(kMaxWrapsPerStep)) {
                const auto w = static_cast<long long>(wraps);
                completedLoops = AddLoops(completedLoops, w);
                // kEpsilon can count a loop just before its end (0.9999995 of 1), which would
                // leave a small negative position.
                position = std::max(0.0, position - static_cast<double>(w) * duration);
                if (loopType == LoopType::Incremental)
                    for (long long k = 0; k < w; ++k) Increment();
            } else {
                // Parity beyond 2^53 wraps is lost anyway; the count only has to stay in range.
                const auto w = static_cast<long long>(std::min(wraps, 9007199254740992.0));
                completedLoops = AddLoops(completedLoops, w);
                // With this many wraps, fmod finds the remainder without the rounding error of
                // multiplying the count by the duration.
                position = std::fmod(position, duration);
                if (loopType == LoopType::Incremental)
                    for (long long k = 0; k < kMaxWrapsPerStep; ++k) Increment();
            }
        }
    }
    Apply(Progress());
    // The write itself may have ended the tween; then neither callback runs.
    if (done) return;
    if (onUpdate) World::SafeCall(CallbackObject(), "tween OnUpdate", onUpdate);
    // done is tested again because OnUpdate may have killed the tween, and a killed tween must not
    // report completion.
    if (finished && !done) FinishAndNotify();
}

// Works on a tween that is paused or still in its delay, since neither is checked. Endless tweens
// have no end to jump to and are left running; one whose target is gone ends without callbacks.
void TweenBase::Complete() {
    if (done || loops < 0) return;
    if (!TargetAlive()) {
        MarkDone();
        return;
    }
    if (!started) {
        if (!fromApplied) Startup();
        started = true;
    }
    if (loopType == LoopType::Incremental) {
        // Example: with 4 loops and 1 completed, two increments follow, and the final play is
        // reached by setting the position to the duration.
        const long long left = std::min<long long>(loops - 1 - completedLoops, kMaxWrapsPerStep);
        for (long long k = 0; k < left; ++k) Increment();
    }
    completedLoops = std::max(0, loops - 1);
    position = duration;
    Apply(Progress());
    if (!done) FinishAndNotify();
}

// The tween is marked as ended before the callback runs, so inside OnComplete the handle is
// already inactive and a nested Kill or Complete does nothing. This also keeps the callback from
// running twice.
void TweenBase::FinishAndNotify() {
    completed = true;
    MarkDone();
    if (onComplete) {
        // Moved out first: the callback may set another one on this handle.
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        World::SafeCall(CallbackObject(), "tween OnComplete", fn);
    }
}

// The one way a tween ends while its module lives. The early return makes sure Ended adjusts the
// module's counts once per tween; the record stays in the module's list until Update sweeps it.
void TweenBase::MarkDone() {
    if (done) return;
    done = true;
    if (owner) owner->Ended(*this);
}

// --- the module --------------------------------------------------------------------------------

TweenModule::~TweenModule() {
    // Handles share ownership and may outlive the module, so each record is cut off from it and
    // made inactive. No callbacks run.
    for (auto& t : tweens_) {
        t->owner = nullptr;
        t->done = true;
    }
}

// All components of a game object share its key, so their tweens are counted and found together.
// Null stays null.
const Object* TweenModule::KeyOf(const Object* target) {
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject();
    return target;
}

// Null is a valid target and means the tween belongs to nothing; a dead target gives an empty
// handle and nothing is added.
TweenRef TweenModule::Add(std::shared_ptr<TweenBase> tween, Object* target) {
    if (target && !target->IsAlive()) return {};
    tween->owner = this;
    // Update compares this with the current frame, so the first step comes on a later one.
    tween->createdFrame = world_.clock().frameCount;
    ++active_;
    if (target) SetTarget(*tween, target);
    tweens_.push_back(tween);
    return TweenRef(std::move(tween));
}

// Moves the tween's count from its old key to the new one. perKey_ holds only keys with live
// tweens: an entry is erased when it reaches zero, so its absence alone proves there is nothing to
// look for.
void TweenModule::SetTarget(TweenBase& t, Object* target) {
    if (t.done) return;
    if (t.hasTarget && t.key) {
        auto it = perKey_.find(t.key);
        if (it != perKey_.end() && --it->second <= 0) perKey_.erase(it);
    }
    t.hasTarget = target != nullptr;
    t.target = target;
    t.key = target ? KeyOf(target) : nullptr;
    t.life = target ? target->lifetime() : nullptr;
    if (t.key) ++perKey_[t.key];
}

// Adjusts counts only. The record must not leave tweens_ here, because a loop over that list may
// be what ended it.
void TweenModule::Ended(TweenBase& t) {
    --active_;
    ++ended_;
    if (t.hasTarget && t.key) {
        auto it = perKey_.find(t.key);
        if (it != perKey_.end() && --it->second <= 0) perKey_.erase(it);
    }
}

void TweenModule::Update() {
    const FrameClock& clock = world_.clock();
    const double scaled = clock.deltaTime;
    const double unscaledDt = clock.unscaledDeltaTime;
    const int64_t frame = clock.frameCount;
    // Tweens created during the pass (by callbacks) wait for the next frame.
    const size_t n = tweens_.size();
    // By index, because a callback may add tweens and make the vector reallocate, which would
    // break iterators. The raw pointer below stays valid since only the shared pointers move.
    for (size_t i = 0; i < n; ++i) {
        TweenBase* t = tweens_[i].get();
        if (t->done || t->paused || t->createdFrame == frame) continue;
        if (!t->TargetAlive()) {
            t->MarkDone();
            continue;
        }
        Guarded(*t, "tween", [&] { t->Step(t->unscaled ? unscaledDt : scaled); });
    }
    // Also counts tweens ended outside this pass, by Kill for example. Records are removed only
    // here, after the loop, which keeps indexes stable during callbacks.
    if (ended_ > 0) {
        std::erase_if(tweens_, [](const std::shared_ptr<TweenBase>& t) { return t->done; });
        ended_ = 0;
    }
}

// Ends the key's tweens without completing them; with only set, just those aimed at that very
// object. MarkDone runs no user callbacks, so a plain range loop is enough.
void TweenModule::EndFor(const Object* key, const Object* only) {
    if (!key || perKey_.find(key) == perKey_.end()) return;
    for (auto& t : tweens_) {
        if (!t->done && t->hasTarget && t->key == key && (!only || t->target == only)) t->MarkDone();
    }
}

void TweenModule::OnObjectDestroying(GameObject* object) {
    EndFor(object, nullptr);
}

void TweenModule::OnComponentDestroying(Component* component) {
    // Tweens on the game object's other components share the key but have another target, so they
    // go on.
    EndFor(component->gameObject(), component);
}

// A component argument reaches the tweens of its whole game object. The size is taken first, so
// tweens started by an OnComplete callback during the loop survive.
int TweenModule::Kill(const Object* target, bool complete) {
    const Object* key = KeyOf(target);
    if (!key || perKey_.find(key) == perKey_.end()) return 0;
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenBase* t = tweens_[i].get();
        if (t->done || !t->hasTarget || t->key != key) continue;
        if (complete) Guarded(*t, "tween", [&] { t->Complete(); });
        // Still needed after Complete, which leaves endless tweens running.
        t->MarkDone();
        ++count;
    }
    return count;
}

int TweenModule::KillAll(bool complete) {
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenBase* t = tweens_[i].get();
        if (t->done) continue;
        if (complete) Guarded(*t, "tween", [&] { t->Complete(); });
        t->MarkDone();
        ++count;
    }
    return count;
}

// Endless tweens are skipped and not counted, unlike in Kill, which ends them too.
int TweenModule::Complete(const Object* target) {
    const Object* key = KeyOf(target);
    if (!key || perKey_.find(key) == perKey_.end()) return 0;
    int count = 0;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenBase* t = tweens_[i].get();
        if (t->done || !t->hasTarget || t->key != key || t->loops < 0) continue;
        Guarded(*t, "tween", [&] { t->Complete(); });
        ++count;
    }
    return count;
}

bool TweenModule::IsTweening(const Object* target) const {
    const Object* key = KeyOf(target);
    return key && perKey_.find(key) != perKey_.end();
}

// Returns live tweens in creation order, including paused ones and those waiting out a delay.
std::vector<TweenRef> TweenModule::TweensOf(const Object* target) const {
    std::vector<TweenRef> out;
    const Object* key = KeyOf(target);
    if (!IsTweening(target)) return out;
    for (auto& t : tweens_)
        if (!t->done && t->hasTarget && t->key == key) out.emplace_back(t);
    return out;
}

// Looked up in the current world on each call; throws std::logic_error when that world has no
// tween module.
TweenModule& Module() {
    auto* m = World::Get().GetModule<TweenModule>();
    if (!m) throw std::logic_error("the tween module is not part of this world");
    return *m;
}

namespace {
// Exists for its side effect: the module's factory is registered during static initialisation. The
// value itself carries nothing.
const bool kRegistered = [] {
    RegisterModuleFactory("tween", [](World& w) { return std::make_unique<TweenModule>(w); });
    return true;
}();
}  // namespace

}  // namespace detail

// --- the handle ----------------------------------------------------------------------------------

TweenRef TweenRef::SetEase(Ease ease) const {
    return SetEase(ease, NAN, NAN);
}
TweenRef TweenRef::SetEase(Ease ease, float overshootOrAmplitude) const {
    return SetEase(ease, overshootOrAmplitude, NAN);
}
TweenRef TweenRef::SetEase(Ease ease, float amplitude, float period) const {
    if (t_) {
        t_->ease = ease;
        t_->easeParam = amplitude;
        // Zero, negative and NaN periods all become NaN, for which EaseValue takes its default; a
        // zero would otherwise end up as a divisor.
        t_->easePeriod = period > 0 ? period : NAN;
    }
    return *this;
}

TweenRef TweenRef::SetDelay(float seconds) const {
    // Time already waited still counts: after 0.3 seconds of waiting, a new delay of 0.2 lets the
    // tween start at its next step. Negative and NaN values become 0.
    if (t_ && !t_->started) t_->delay = seconds > 0 ? seconds : 0.0;
    return *this;
}

TweenRef TweenRef::SetLoops(int loops, LoopType type) const {
    if (t_ && !t_->done) {
        // Any negative count means endless and 0 is raised to 1, so a finite tween plays at least
        // once.
        t_->loops = loops < 0 ? -1 : std::max(1, loops);
        t_->loopType = type;
    }
    return *this;
}

TweenRef TweenRef::SetUpdate(bool unscaled) const {
    if (t_) t_->unscaled = unscaled;
    return *this;
}

TweenRef TweenRef::SetSnapping(bool snap) const {
    if (t_) t_->snapping = snap;
    return *this;
}

TweenRef TweenRef::SetRelative(bool relative) const {
    if (t_ && !t_->started) t_->relative = relative;
    return *this;
}

// Works once, and only before the tween has started.
TweenRef TweenRef::From(bool relative) const {
    if (!t_ || t_->done || t_->started || t_->fromApplied) return *this;
    // Starts as true so that the warning appears only when ApplyFrom returned false, not when it
    // threw before returning.
    bool supported = true;
    detail::Guarded(*t_, "tween From", [&] { supported = t_->ApplyFrom(relative); });
    if (!supported) Log::Warning("Tween From: this kind of tween always plays from the current value");
    return *this;
}

// Null detaches the tween, which then no longer answers to Kill by target. A tween that has ended
// keeps the target it had.
TweenRef TweenRef::SetTarget(Object* target) const {
    if (t_ && t_->owner && !t_->done) {
        if (target && !target->IsAlive()) {
            t_->MarkDone();  // a dead target: the tween ends quietly
        } else {
            t_->owner->SetTarget(*t_, target);
        }
    }
    return *this;
}

TweenRef TweenRef::SetLookAhead(float lookAhead, Vector3 up) const {
    if (t_) t_->SetLookAhead(std::clamp(lookAhead, 0.0f, 0.5f), up);
    return *this;
}

// Holds one callback: a second call replaces the first, and one set after the tween has ended is
// never run.
TweenRef TweenRef::OnComplete(std::function<void()> fn) const {
    if (t_) t_->onComplete = std::move(fn);
    return *this;
}

TweenRef TweenRef::OnUpdate(std::function<void()> fn) const {
    if (t_) t_->onUpdate = std::move(fn);
    return *this;
}

void TweenRef::Kill(bool complete) const {
    if (!t_ || t_->done) return;
    if (complete) detail::Guarded(*t_, "tween", [&] { t_->Complete(); });
    // Ends what Complete left running, such as an endless tween; otherwise it does nothing.
    t_->MarkDone();
}

void TweenRef::Complete() const {
    if (t_) detail::Guarded(*t_, "tween", [&] { t_->Complete(); });
}

// Stops the delay as well as the playback, since Update skips paused tweens before stepping them.
void TweenRef::Pause() const {
    if (t_) t_->paused = true;
}
void TweenRef::Play() const {
    if (t_) t_->paused = false;
}

bool TweenRef::IsActive() const {
    return t_ && !t_->done;
}
bool TweenRef::IsPlaying() const {
    return IsActive() && !t_->paused;
}
// Stays false for a tween that was killed without completing.
bool TweenRef::IsComplete() const {
    return t_ && t_->completed;
}
TweenKind TweenRef::kind() const {
    return t_ ? t_->kind : TweenKind::Value;
}
float TweenRef::duration() const {
    return t_ ? static_cast<float>(t_->duration) : 0.0f;
}
float TweenRef::delay() const {
    return t_ ? static_cast<float>(t_->delay) : 0.0f;
}
Ease TweenRef::ease() const {
    return t_ ? t_->ease : kDefaultEase;
}
bool TweenRef::unscaled() const {
    return t_ && t_->unscaled;
}
int TweenRef::loops() const {
    return t_ ? t_->loops : 0;
}
int TweenRef::CompletedLoops() const {
    return t_ ? t_->completedLoops : 0;
}
LoopType TweenRef::loopType() const {
    return t_ ? t_->loopType : LoopType::Restart;
}
// Returns the key, so a tween made for a component answers with its game object. Life is checked
// first because the key is a plain pointer that may outlast its object.
Object* TweenRef::target() const {
    if (!t_ || !t_->hasTarget || !t_->TargetAlive()) return nullptr;
    return const_cast<Object*>(t_->key);
}

// --- by target -----------------------------------------------------------------------------------

int Tween::Kill(const Object* target, bool complete) {
    // Null returns before the module lookup, so it is accepted even in a world without the module,
    // where other targets make Module throw.
    return target ? detail::Module().Kill(target, complete) : 0;
}
int Tween::KillAll(bool complete) {
    return detail::Module().KillAll(complete);
}
int Tween::Complete(const Object* target) {
    return target ? detail::Module().Complete(target) : 0;
}
bool Tween::IsTweening(const Object* target) {
    return target && detail::Module().IsTweening(target);
}
std::vector<TweenRef> Tween::TweensOf(const Object* target) {
    return target ? detail::Module().TweensOf(target) : std::vector<TweenRef>{};
}
int Tween::ActiveCount() {
    return detail::Module().ActiveCount();
}
void Tween::SetRandomSeed(uint64_t seed) {
    // Folds the upper half of the seed into the lower, so both halves matter: 0x0000000100000002
    // becomes 3, while seeds below 2^32 stay as they are.
    detail::Module().random().InitState(static_cast<int>(static_cast<uint32_t>(seed ^ (seed >> 32))));
}

}  // namespace engine
