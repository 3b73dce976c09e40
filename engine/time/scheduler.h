#pragma once
// The routine scheduler and the delayed calls by method name. One of each per world.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    void Clear();

    // Passes of the frame.
    void ResumeFixed();       // after each fixed step
    void ResumeUpdate();      // next frame, game time, real time, conditions, other routines
    void ResumeEndOfFrame();  // at the end of the frame

    size_t LiveCount() const { return live_; }

private:
    enum Bucket { kFixed, kUpdate, kEndOfFrame, kBucketCount };
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Park(std::shared_ptr<RoutineState> s);
    void Finish(RoutineState& s);
    bool Eligible(const RoutineState& s) const;
    void RunBucket(Bucket b);

    std::vector<std::shared_ptr<RoutineState>> buckets_[kBucketCount];
    std::unordered_map<const Component*, std::vector<std::weak_ptr<RoutineState>>> byOwner_;
    int64_t tick_ = 0;
    size_t live_ = 0;
};

class Invoker {
public:
    void Invoke(Component* owner, const std::string& method, double delay, double rate, bool repeating);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& method);
    bool IsInvoking(const Component* owner) const;
    bool IsInvoking(const Component* owner, const std::string& method) const;
    // Calls everything due by the current game time.
    void Run();
    void Clear() { calls_.clear(); }
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerRaw;
        std::string method;
        double due;
        double rate;
        bool repeating;
        bool cancelled;
        uint64_t seq;
    };
    std::vector<Call> calls_;
    uint64_t seq_ = 0;
};

}  // namespace engine
