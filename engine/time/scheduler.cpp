/*
 * Resumes coroutines at set points of the frame and calls component methods by name once game time
 * reaches their due time. A started routine runs to its first wait, whose awaiter leaves a
 * WaitSpec in the promise; Park files it in a bucket by that kind, and RunBucket later tests and
 * resumes it. Buckets own the parked states, while the lists per owner only observe them. Delayed
 * calls share one vector, where cancelling marks an entry and Run erases it.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {
// The timed waits add their delay to this when the wait object is made: at game time 10.0,
// WaitForSeconds(0.5) stores 10.5. Without a world the clock counts as 0.
double NowFor(WaitKind kind) {
    World* w = World::Current();
    if (!w) return 0;
    return kind == WaitKind::RealTime ? w->clock().realtime : w->clock().time;
}
}  // namespace detail

// A small slack so that sums of frame times reach the waits they should.
static constexpr double kEpsilon = 1e-5;

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& b : buckets_) b.clear();
    byOwner_.clear();
    live_ = 0;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->owner = Ref<Component>(owner);
    ++live_;
    auto& list = byOwner_[owner];
    if (list.size() > 8 && list.size() > 2 * live_) {
        std::erase_if(list, [](const std::weak_ptr<RoutineState>& w) { return w.expired(); });
    }
    // Listed under the owner before it runs, so a StopAll during the routine's first stretch finds
    // it. Resume may change byOwner_, so list is not used after it.
    list.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    // Clear zeroes live_ while a RoutineHandle may still hold a state; stopping that one later
    // must not wrap the unsigned count.
    if (live_ > 0) --live_;
    // A coroutine may be destroyed only while suspended. One that stops itself keeps its frame
    // until the last reference to its state goes and ~RoutineState destroys it.
    if (s.handle && !s.running) {
        s.handle.destroy();
        s.handle = {};
    } else {
        s.destroyPending = true;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || s->stopped) return;
    World* w = World::Current();
    s->running = true;
    // Reset so that the wait just ended is not taken for a new one; an awaiter that sets nothing
    // leaves None, which waits for the next frame.
    s->handle.promise().wait = WaitSpec{};
    s->handle.resume();
    s->running = false;
    auto& p = s->handle.promise();
    if (p.error) {
        std::exception_ptr e = p.error;
        p.error = nullptr;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            World::LogException(s->owner.raw() && s->owner ? s->owner.raw() : nullptr, "routine", ex.what());
        } catch (...) {
            World::LogException(nullptr, "routine", "unknown exception");
        }
        Finish(*s);
        return;
    }
    if (s->stopped || s->handle.done()) {
        Finish(*s);
        return;
    }
    if (w) {
        s->suspendFrame = w->clock().frameCount;
    }
    s->suspendTick = tick_;
    Park(s);
}

void RoutineScheduler::Park(std::shared_ptr<RoutineState> s) {
    switch (s->handle.promise().wait.kind) {
        case WaitKind::FixedUpdate:
            buckets_[kFixed].push_back(std::move(s));
            break;
        case WaitKind::EndOfFrame:
            buckets_[kEndOfFrame].push_back(std::move(s));
            break;
        default:
            buckets_[kUpdate].push_back(std::move(s));
            break;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle) return;
    auto& s = *handle.state();
    if (s.finished || s.stopped) return;
    s.stopped = true;
    Finish(s);
}

void RoutineScheduler::StopAll(Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // Taken out of the map first: destroying a frame runs the destructors of its locals, which may
    // start or stop routines and so change byOwner_.
    auto list = std::move(it->second);
    byOwner_.erase(it);
    for (auto& w : list) {
        if (auto s = w.lock()) {
            if (!s->finished && !s->stopped) {
                s->stopped = true;
                Finish(*s);
            }
        }
    }
}

bool RoutineScheduler::Eligible(const RoutineState& s) const {
    World* w = World::Current();
    const WaitSpec& wait = s.handle.promise().wait;
    int64_t frame = w ? w->clock().frameCount : 0;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return frame > s.suspendFrame;
        case WaitKind::GameTime:
            // A time wait needs a later frame even with a delay of 0. With the slack, a wait until
            // 10.5 ends at a clock of 10.499995.
            return frame > s.suspendFrame && w && w->clock().time + kEpsilon >= wait.until;
        case WaitKind::RealTime:
            return frame > s.suspendFrame && w && w->clock().realtime + kEpsilon >= wait.until;
        case WaitKind::Condition:
            return frame > s.suspendFrame && (!wait.condition || wait.condition());
        case WaitKind::Routine:
            // No later frame is required here, and a stopped routine releases its waiter just as a
            // finished one does.
            return !wait.other || wait.other->finished || wait.other->stopped;
        case WaitKind::FixedUpdate:
        case WaitKind::EndOfFrame:
            return s.suspendTick < tick_;
    }
    return false;
}

void RoutineScheduler::RunBucket(Bucket b) {
    ++tick_;
    std::vector<std::shared_ptr<RoutineState>> batch;
    // Emptying the bucket first means a routine that parks again during this pass is not visited
    // until the next one. batch also keeps the state being resumed alive.
    batch.swap(buckets_[b]);
    std::vector<std::shared_ptr<RoutineState>> keep;
    keep.reserve(batch.size());
    for (auto& s : batch) {
        if (s->finished || s->stopped) continue;
        if (!s->owner) {
            Finish(*s);
            continue;
        }
        bool ready = false;
        World::SafeCall(s->owner.raw(), "routine wait", [&] { ready = Eligible(*s); });
        if (!ready) {
            keep.push_back(std::move(s));
            continue;
        }
        Resume(s);
    }
    // Routines parked during this pass were appended to the bucket; keep the waiting ones first
    // so that start order is preserved.
    if (!buckets_[b].empty()) {
        keep.insert(keep.end(), std::make_move_iterator(buckets_[b].begin()),
                    std::make_move_iterator(buckets_[b].end()));
    }
    buckets_[b] = std::move(keep);
}

void RoutineScheduler::ResumeFixed() {
    RunBucket(kFixed);
}
void RoutineScheduler::ResumeUpdate() {
    RunBucket(kUpdate);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunBucket(kEndOfFrame);
}

void Invoker::Invoke(Component* owner, const std::string& method, double delay, double rate, bool repeating) {
    World& w = World::Get();
    const TypeInfo* info = owner->typeInfo();
    if (!info || !info->FindMethod(method)) {
        Log::Error(
            Str("Invoke: '", owner->name(), "' (", owner->TypeName(), ") has no method '", method, "'"));
        return;
    }
    // A negative delay counts as 0. The sequence number later breaks ties between calls due at the
    // same time.
    calls_.push_back(Call{Ref<Component>(owner), owner, method, w.clock().time + std::max(0.0, delay), rate,
                          repeating, false, seq_++});
}

// Entries are only marked, because a called method may cancel while Run still holds indices into
// calls_.
void Invoker::Cancel(const Component* owner) {
    for (auto& c : calls_)
        if (c.ownerRaw == owner) c.cancelled = true;
}

void Invoker::Cancel(const Component* owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.ownerRaw == owner && c.method == method) c.cancelled = true;
}

bool Invoker::IsInvoking(const Component* owner) const {
    for (auto& c : calls_)
        if (c.ownerRaw == owner && !c.cancelled && c.owner) return true;
    return false;
}

bool Invoker::IsInvoking(const Component* owner, const std::string& method) const {
    for (auto& c : calls_)
        if (c.ownerRaw == owner && c.method == method && !c.cancelled && c.owner) return true;
    return false;
}

void Invoker::Run() {
    World& w = World::Get();
    double now = w.clock().time;
    // Calls added while running wait for the next frame.
    size_t n = calls_.size();
    std::vector<size_t> due;
    for (size_t i = 0; i < n; ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + kEpsilon) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return calls_[a].due < calls_[b].due ||
               (calls_[a].due == calls_[b].due && calls_[a].seq < calls_[b].seq);
    });
    for (size_t idx : due) {
        Call& c = calls_[idx];
        if (c.cancelled) continue;
        if (!c.owner) {
            c.cancelled = true;
            continue;
        }
        // Copied because the method may call Invoke, which can reallocate calls_ and leave c
        // dangling.
        Ref<Component> owner = c.owner;
        std::string method = c.method;
        if (c.repeating) {
            // Stepping from the due time keeps the rhythm: due 2.0 at rate 0.5, run at 2.1, gives
            // 2.5. Run at 3.2 instead, 2.5 is already past, so the next is 3.7 and the missed
            // calls are dropped.
            c.due += c.rate > 0 ? c.rate : w.clock().fixedDeltaTime;
            if (c.due <= now) c.due = now + (c.rate > 0 ? c.rate : 0.0);
        } else {
            // Marked before the call, so inside the method this entry no longer counts for
            // IsInvoking.
            c.cancelled = true;
        }
        owner->CallMethod(method);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace engine
