/*
 * Drives parallel tables of objects and seconds from a routine that renews itself: Tick evaluates
 * the platform table, waits, advances time_, evaluates the other tables and starts its successor.
 * Evaluate is the shared core; GroupOf gives it pointers to one kind's lists, and a row whose
 * second equals the current one is switched on after the rows it replaces are switched off. A
 * platform row also receives the last spawned transform of the row before it ahead of going live.
 * Platform and matcher objects are mirrored in lists held by RunHost. InitTimer has to be called
 * to set the chain going.
 */
#include "world/timer_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "world/distance_spawner.h"
#include "world/run_host.h"
#include "world/spawner.h"

using namespace engine;

static const auto kTimerControlType =
    ComponentType<TimerControl>("TimerControl")
        .Field("itemSpawners", &TimerControl::itemSpawners)
        .Field("secondsForItemSpawner", &TimerControl::secondsForItemSpawner)
        .Field("loopItems", &TimerControl::loopItems)
        .Field("hazardSpawners", &TimerControl::hazardSpawners)
        .Field("secondsForHazardSpawner", &TimerControl::secondsForHazardSpawner)
        .Field("loopHazards", &TimerControl::loopHazards)
        .Field("decoSpawners", &TimerControl::decoSpawners)
        .Field("secondsForDecoSpawner", &TimerControl::secondsForDecoSpawner)
        .Field("loopDecoratives", &TimerControl::loopDecoratives)
        .Field("platformSpawners", &TimerControl::platformSpawners)
        .Field("secondsForPlatformSpawner", &TimerControl::secondsForPlatformSpawner)
        .Field("loopPlatforms", &TimerControl::loopPlatforms)
        .Field("matcherSpawners", &TimerControl::matcherSpawners)
        .Field("secondsForMatcherSpawner", &TimerControl::secondsForMatcherSpawner)
        .Field("loopMatchers", &TimerControl::loopMatchers)
        .Field("ambientParticles", &TimerControl::ambientParticles)
        .Field("secondsForAmbientParticles", &TimerControl::secondsForAmbientParticles)
        .Field("loopAmbient", &TimerControl::loopAmbient)
        .Field("lastManualPlatforn", &TimerControl::lastManualPlatforn)
        .Method("InitTimer", &TimerControl::InitTimer);

namespace {

const char* KindName(int kind) {
    // Indexed by the numeric value of Kind, so the order must follow the enum: Matchers is 4 and
    // reads "fruit". A new kind needs a name here and a slot in reported_.
    static const char* kNames[] = {"item", "hazard", "decoration", "platform", "fruit", "ambient"};
    return kNames[kind];
}

DistanceSpawner* DistanceOf(const Ref<GameObject>& g) {
    return g ? g->GetComponent<DistanceSpawner>() : nullptr;
}

}  // namespace

void TimerControl::InitTimer() {
    // A second call (a retry in the same scene) must not double the timeline's speed.
    if (tick_.IsRunning()) return;
    tick_ = StartRoutine(Tick());
}

Routine TimerControl::Tick() {
    EvaluatePlatforms(time_);
    co_await WaitForSeconds(1.0);
    time_ += 1;
    EvaluateOthers(time_);
    // The stored handle passes to the successor, which keeps InitTimer's running check valid
    // across ticks.
    tick_ = StartRoutine(Tick());
}

void TimerControl::EvaluatePlatforms(float T) {
    // time_ advances whether or not the run has started, so platform rows whose second passes
    // before StartGame are not caught up afterwards.
    if (RunHost::Get().Flag(RunFlag::StartGame)) Evaluate(Kind::Platforms, T);
}

void TimerControl::EvaluateOthers(float T) {
    for (Kind k : {Kind::Items, Kind::Hazards, Kind::Deco, Kind::Matchers, Kind::Ambient}) Evaluate(k, T);
}

// The lists are passed by pointer, so changes made by handlers during an evaluation show through
// the group; only the loop flag is copied.
TimerControl::Group TimerControl::GroupOf(Kind kind) {
    switch (kind) {
        case Kind::Items:
            return {&itemSpawners, &secondsForItemSpawner, loopItems, kind};
        case Kind::Hazards:
            return {&hazardSpawners, &secondsForHazardSpawner, loopHazards, kind};
        case Kind::Deco:
            return {&decoSpawners, &secondsForDecoSpawner, loopDecoratives, kind};
        case Kind::Platforms:
            return {&platformSpawners, &secondsForPlatformSpawner, loopPlatforms, kind};
        case Kind::Matchers:
            return {&matcherSpawners, &secondsForMatcherSpawner, loopMatchers, kind};
        case Kind::Ambient:
            return {&ambientParticles, &secondsForAmbientParticles, loopAmbient, kind};
    }
    return {&itemSpawners, &secondsForItemSpawner, loopItems, Kind::Items};
}

void TimerControl::Evaluate(Kind kind, float T) {
    const Group g = GroupOf(kind);
    // Copies: switching an object on or off runs its handlers, which may change the lists.
    const std::vector<int> seconds = *g.seconds;
    // Rows without a partner in the other list are ignored.
    const size_t n = std::min(seconds.size(), g.objects->size());
    float t = T;
    if (g.loop) {
        // An empty table counts as period 0 and returns without a warning. The check also keeps
        // fmod from dividing by zero.
        const int period = seconds.empty() ? 0 : seconds.back();
        if (period <= 0) {
            const int k = static_cast<int>(kind);
            if (!reported_[k] && !seconds.empty())
                Log::Warning(Str("TimerControl ", name(), ": the looping ", KindName(k),
                                 " group needs a last second above 0; it is not switched"));
            reported_[k] = true;
            return;
        }
        // With a last second of 20, time 25 becomes 5 and time 20 becomes 0. The remainder stays
        // below the period, so the row holding the period itself does not match; it marks the end
        // of the loop.
        t = std::fmod(T, static_cast<float>(period));
    }
    for (size_t i = 0; i < n; ++i) {
        // Exact comparison works because time_ grows in whole steps from 0.
        if (static_cast<float>(seconds[i]) != t) continue;
        // Ambient rows switch off only those before them, other kinds all the rest. Rows sharing
        // the second are spared: with 5, 5, 10, the first two run together at 5 and both stop at
        // 10.
        const size_t last = kind == Kind::Ambient ? i : n;
        for (size_t j = 0; j < last; ++j)
            if (j != i && static_cast<float>(seconds[j]) != t) SwitchOff(g, j);
        // The chain is handed over before activation, so the spawner already knows where to
        // continue when its handlers run.
        if (kind == Kind::Platforms) HandOver(g, i);
        SwitchOn(g, i);
    }
}

void TimerControl::SwitchOff(const Group& g, size_t j) {
    if (j >= g.objects->size()) return;
    // A copy of the reference, since deactivation may run handlers that change the list it came
    // from.
    const Ref<GameObject> object = (*g.objects)[j];
    if (!object) return;
    if (g.kind != Kind::Ambient)
        if (auto* spawner = object->GetComponent<Spawner>()) spawner->Spawning = false;
    if (object) object->SetActive(false);
    std::vector<Ref<GameObject>>* hub = g.kind == Kind::Platforms  ? RunHost::Get().ActualPlatformSpawners()
                                        : g.kind == Kind::Matchers ? RunHost::Get().ActualMatchSpawners()
                                                                   : nullptr;
    if (hub) world_links::RemoveFrom(*hub, object.get());
}

void TimerControl::SwitchOn(const Group& g, size_t i) {
    if (i >= g.objects->size()) return;
    const Ref<GameObject> object = (*g.objects)[i];
    if (!object) return;
    object->SetActive(true);
    // Activation runs handlers that may have destroyed the object, so it is tested again before
    // its spawner is touched.
    if (!object) return;
    if (g.kind != Kind::Ambient)
        if (auto* spawner = object->GetComponent<Spawner>()) spawner->Spawning = true;
    std::vector<Ref<GameObject>>* hub = g.kind == Kind::Platforms  ? RunHost::Get().ActualPlatformSpawners()
                                        : g.kind == Kind::Matchers ? RunHost::Get().ActualMatchSpawners()
                                                                   : nullptr;
    // Once in the list however often the timeline switches it on (a looping group would grow it).
    if (hub && std::find(hub->begin(), hub->end(), object) == hub->end()) hub->push_back(object);
}

void TimerControl::HandOver(const Group& g, size_t i) {
    const auto& objects = *g.objects;
    DistanceSpawner* target = i < objects.size() ? DistanceOf(objects[i]) : nullptr;
    if (!target) return;
    if (i == 0) {
        // The hand-placed platform is the starting point, but in a loop of several rows the call
        // below replaces it with the end of the closing spawner's chain.
        if (lastManualPlatforn) target->setLastSpawnedTransform(lastManualPlatforn.get());
        const size_t n = std::min(objects.size(), g.seconds->size());
        if (loopPlatforms && n > 1) {
            DistanceSpawner* from = DistanceOf(objects[n - 1]);
            // When the closing row carries no distance spawner, the row before it supplies the end
            // of the chain. The n > 1 test keeps this index valid.
            if (!from) from = DistanceOf(objects[n - 2]);
            if (from) target->setLastSpawnedTransform(from->getLastSpawnedTransform());
        }
    } else if (DistanceSpawner* previous = DistanceOf(objects[i - 1])) {
        target->setLastSpawnedTransform(previous->getLastSpawnedTransform());
    }
}
