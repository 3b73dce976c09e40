/*
 * Drives the tween engine through its public calls and compares values, callbacks, handles and log
 * entries with results worked out by hand. A test that runs tweens creates a TestWorld first, then
 * starts tweens through the static Tween calls, then steps the world a counted number of frames
 * before it checks anything. Getters, setters and callbacks mostly capture the test's locals by
 * reference, so those locals have to stay alive while the world is being stepped. Exact
 * comparisons are used where a tween has to land precisely on its end value, tolerances where a
 * value is sampled on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/tween/tween.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Frame length assumed for a plain Step() or StepFrames(). Tests that need finer sampling pass
// their own length, such as 1.0 / 240, and then can't use Frames() for their counts.
constexpr double kFrame = 1.0 / 60.0;

// Frames that together make `seconds` (the tween's first frame is the one after its creation).
int Frames(double seconds) {
    // Rounds instead of truncating because the quotient may land just below a whole number, which
    // would lose a frame. Frames(0.25) is 15 and Frames(0.3) is 18.
    return static_cast<int>(std::lround(seconds / kFrame));
}

// An empty component that can be destroyed on its own, so a tween can be targeted at something
// other than the transform.
class Part : public Component {};

// --- eases -------------------------------------------------------------------------------------

const Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// Compares with EXPECT_EQ, not a tolerance: an ease that ended at 0.999999 would leave objects
// slightly off their targets, and other tests here compare final positions exactly.
TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    TestWorld tw;
    for (Ease e : kAllEases) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // The same through a tween from 0 to 1.
        float v = -5.0f;
        // Keeps each written value, so the last write can be checked even though the world is
        // stepped beyond the tween's end.
        std::vector<float> seen;
        Tween::To([&] { return v; },
                  [&](float x) {
                      v = x;
                      seen.push_back(x);
                  },
                  1.0f, 0.25f)
            .SetEase(e)
            .SetDelay(0.0f);
        // Set after the tween was created but before the first step. The start is read when the
        // tween begins to run, so it goes from 0 to 1 and not from -5.
        v = 0.0f;
        // 15 frames cover the duration; the two more make sure that the last recorded write really
        // is the final one.
        tw.StepFrames(Frames(0.25) + 2);
        // ASSERT leaves the test here, because calling back() on an empty vector is undefined.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 1.0f);
    }
}

TEST(TweenEase, ShapesAndParameters) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, OutCubic at 0.5 is
    // 1 - 0.5^3 = 0.875, InQuint at 0.5 is 0.5^5 = 0.03125. OutBounce first touches 1 at t = 1 /
    // 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
    // Largest value over 1001 evenly spaced points, both ends included. The parameter means
    // overshoot for the back eases and amplitude for the elastic ones.
    auto peak = [](Ease e, float param) {
        float m = 0;
        for (int i = 0; i <= 1000; ++i) m = std::max(m, EaseValue(e, i / 1000.0f, param));
        return m;
    };
    // Out-back overshoots by about 10% with the default 1.70158, less with 1, none with 0.
    EXPECT_NEAR(peak(Ease::OutBack, NAN), 1.1f, 0.01f);
    // NAN stands for "not given" and selects the default, so both calls trace the same curve.
    EXPECT_NEAR(peak(Ease::OutBack, 1.70158f), peak(Ease::OutBack, NAN), 1e-6f);
    // An out-back curve with overshoot s rises 4s^3 / (27(s + 1)^2) above 1. That is about 0.100
    // for 1.70158 and 0.037 for 1, which lies inside the window from 1.03 to 1.07.
    EXPECT_LT(peak(Ease::OutBack, 1.0f), 1.07f);
    EXPECT_GT(peak(Ease::OutBack, 1.0f), 1.03f);
    // With overshoot 0 the formula becomes a plain cubic ease-out, which climbs to 1 and no
    // further.
    EXPECT_NEAR(peak(Ease::OutBack, 0.0f), 1.0f, 1e-6f);
    // In-back first pulls away from the target: at 0.3 with the default overshoot it is about
    // -0.08.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    // Elastic: a bigger amplitude swings further; a longer period swings fewer times.
    EXPECT_GT(peak(Ease::OutElastic, 2.0f), peak(Ease::OutElastic, 1.0f));
    // Counts how often the curve changes sides of its final value 1. The first sample has no
    // predecessor, so counting starts with the second; a value exactly on 1 counts as below.
    auto crossings = [](float period) {
        int n = 0;
        float prev = 0;
        for (int i = 1; i <= 2000; ++i) {
            float v = EaseValue(Ease::OutElastic, i / 2000.0f, 1.0f, period) - 1.0f;
            if (i > 1 && (v > 0) != (prev > 0)) ++n;
            prev = v;
        }
        return n;
    };
    EXPECT_GT(crossings(0.1f), crossings(0.5f));
}

// Runs two tweens side by side, one with no ease set and one with an explicit overshoot, to show
// that the parameter given to SetEase reaches the running tween.
TEST(TweenEase, DefaultIsOutQuadAndBackOvershootApplies) {
    TestWorld tw;
    float a = 0, b = 0;
    TweenRef plain = Tween::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f);
    Tween::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).SetEase(Ease::OutBack, 1.0f);
    EXPECT_EQ(plain.ease(), Ease::OutQuad);
    tw.StepFrames(Frames(0.5));
    // Out-quad at half time is 1 - 0.5^2 = 0.75; a linear default would give 0.5 here.
    EXPECT_NEAR(a, 0.75f, 1e-4f);
    EXPECT_NEAR(b, EaseValue(Ease::OutBack, 0.5f, 1.0f), 1e-4f);
    float peak = 0;
    // With overshoot 1 the curve peaks at t = 2/3, which is frame 40 of 60, so watching the second
    // half catches it.
    for (int i = 0; i < Frames(0.5); ++i) {
        tw.Step();
        peak = std::max(peak, b);
    }
    EXPECT_GT(peak, 1.03f);
    EXPECT_EQ(b, 1.0f);
}

// --- timing ------------------------------------------------------------------------------------

TEST(TweenTiming, StartsNextFrameEndsAfterDurationAndReadsStartAfterDelay) {
    TestWorld tw;
    GameObject* g = tw.Make("mover");
    bool done = false;
    Tween::LocalMove(g->transform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // 29 of the 30 frames: one step short of the end, so neither the callback nor the end value
    // may have arrived yet.
    tw.StepFrames(Frames(0.5) - 1);
    EXPECT_FALSE(done);
    EXPECT_LT(g->transform()->localPosition().x, 10.0f);
    tw.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(g->transform()->localPosition(), Vector3(10, 0, 0));

    // With a delay nothing is written until it ends, and the start is read then.
    GameObject* h = tw.Make("delayed");
    TweenRef r = Tween::LocalMove(h->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // A tween that is still waiting out its delay already counts as playing.
    EXPECT_TRUE(r.IsPlaying());
    tw.StepFrames(Frames(0.25));
    // Moves the object in the middle of the delay. A start captured at creation would be 0 and
    // would give 5 at the halfway check instead of 7.
    h->transform()->SetLocalPosition({4, 0, 0});
    // Brings the total to 29 frames, one short of the 0.5 s delay, so the hand-set position must
    // be untouched.
    tw.StepFrames(Frames(0.25) - 1);
    EXPECT_EQ(h->transform()->localPosition(), Vector3(4, 0, 0));
    // Now 60 frames in total: 30 of delay and 30 of movement, half of the one-second duration.
    tw.StepFrames(Frames(0.5) + 1);
    EXPECT_NEAR(h->transform()->localPosition().x, 7.0f, 0.05f);  // halfway from 4 to 10
    tw.StepFrames(Frames(0.5));
    EXPECT_EQ(h->transform()->localPosition().x, 10.0f);
    EXPECT_TRUE(r.IsComplete());
}

TEST(TweenTiming, TweenStartedFromACompletionCallbackContinuesFromTheEnd) {
    // Ping-pong loops made of two tweens that start each other.
    TestWorld tw;
    GameObject* g = tw.Make("pingpong");
    Transform* t = g->transform();
    int legs = 0;
    std::vector<float> xs;
    // The lambda calls itself through the std::function it is stored in, which is captured by
    // reference and so has to outlive the stepping. The completion callback copies the target
    // value, because the parameter is gone by the time the callback runs.
    std::function<void(float)> leg = [&](float to) {
        ++legs;
        Tween::LocalMoveX(t, to, 0.25f)
            .SetEase(Ease::Linear)
            .OnUpdate([&] { xs.push_back(t->localPosition().x); })
            .OnComplete([&, to] {
                // Targets alternate 1, 0, 1, 0, and the fourth leg starts no successor, so the
                // object finishes at 0.
                if (legs < 4) leg(to > 0 ? 0.0f : 1.0f);
            });
    };
    leg(1.0f);
    // Four legs of 15 frames plus three spare ones, in which no further update may be recorded.
    tw.StepFrames(4 * Frames(0.25) + 3);
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    // No jumps: every frame moves by one frame's share of a leg.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LE(std::fabs(xs[i] - xs[i - 1]), 1.0f / 15 + 1e-4f) << i;
    // Exactly 60 updates: handing over from one leg to the next neither drops a frame nor spends
    // an extra one.
    EXPECT_EQ(xs.size(), static_cast<size_t>(4 * Frames(0.25)));
}

TEST(TweenTiming, UnscaledRunsAtTimeScaleZeroGameTimeFreezes) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    GameObject* u = tw.Make("u");
    Tween::LocalMoveX(g->transform(), 1.0f, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time; the one above stays on game time.
    Tween::LocalMoveX(u->transform(), 1.0f, 0.5f).SetUpdate(true);
    // One step at normal speed first, so the game-time tween is already under way when it freezes.
    tw.Step();
    Time::SetTimeScale(0.0f);
    float frozen = g->transform()->localPosition().x;
    // Twice the duration in real time: enough for the unscaled tween to finish, while the other
    // must not move at all.
    tw.StepFrames(Frames(1.0));
    EXPECT_EQ(g->transform()->localPosition().x, frozen);
    EXPECT_EQ(u->transform()->localPosition().x, 1.0f);
    Time::SetTimeScale(1.0f);
    // One frame had already run before the freeze, so these 30 are enough to finish; the frozen
    // frames must not have reset the tween.
    tw.StepFrames(Frames(0.5));
    EXPECT_EQ(g->transform()->localPosition().x, 1.0f);
}

// The tween animates the time scale itself, starting from zero. On game time it would never
// advance, since no scaled time passes until it has moved, so unscaled time is essential here.
TEST(TweenTiming, TimeScaleValueTweenOnUnscaledTime) {
    TestWorld tw;
    Time::SetTimeScale(0.0f);
    int completed = 0;
    Tween::To([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(v); }, 1.0f, 0.5f)
        .SetUpdate(true)
        .SetEase(Ease::InQuad)
        .OnComplete([&] { ++completed; });
    tw.StepFrames(Frames(0.25));
    // In-quad at half time is 0.5^2 = 0.25.
    EXPECT_NEAR(Time::timeScale(), 0.25f, 1e-3f);
    tw.StepFrames(Frames(0.25));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(completed, 1);
    // Stepping on after the end shows that completion fires once and isn't repeated.
    tw.StepFrames(5);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTiming, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float atHalf;           // 0.5 s: the second loop starts
        float atThreeQuarters;  // 0.75 s: halfway through the second loop
        float atEnd;
    };
    // At a loop boundary the value already belongs to the next loop, so Restart reads 0 at 0.5 s
    // and not 1. Yoyo ends at the start after an even number of loops and at the target after an
    // odd one. Incremental adds the full distance with each loop, so two loops end at 2.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.0f, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 1.0f, 0.5f, 0.0f},
        {LoopType::Incremental, 2, 1.0f, 1.5f, 2.0f},
        {LoopType::Yoyo, 3, 1.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        TestWorld tw;
        float v = 0;
        int completed = 0;
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completed; });
        tw.StepFrames(Frames(0.5));
        EXPECT_NEAR(v, c.atHalf, 1e-4f);
        tw.StepFrames(Frames(0.25));
        EXPECT_NEAR(v, c.atThreeQuarters, 1e-3f);
        EXPECT_EQ(completed, 0);
        // Steps through what is left after 0.75 s: 15 frames for two loops, 45 for three.
        tw.StepFrames(Frames(0.5 * c.loops - 0.75));
        EXPECT_EQ(v, c.atEnd);
        EXPECT_EQ(completed, 1);
    }
    // Endless loops never complete, and Complete() leaves them running.
    TestWorld tw;
    float v = 0;
    TweenRef r =
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
    tw.StepFrames(Frames(3.0));
    r.Complete();
    EXPECT_TRUE(r.IsActive());
    // Asking an endless tween to complete while killing it still just ends it; it has no last
    // loop, so it doesn't report completion.
    r.Kill(true);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FALSE(r.IsComplete());
}

TEST(TweenTiming, EndlessTweensFarShorterThanAFrameStayInRange) {
    // A duration of one float step above zero, frames of a third of a second at time scale 100:
    // each frame wraps about 1e46 times, and a year of such frames must not overflow anything.
    TestWorld tw;
    GameObject* g = tw.Make("g");
    float v = 0;
    TweenRef restart = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1e-45f).SetLoops(-1);
    float w = 0;
    TweenRef incremental = Tween::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1e-30f)
                               .SetLoops(-1, LoopType::Incremental);
    float y = 0;
    TweenRef yoyo =
        Tween::To([&] { return y; }, [&](float x) { y = x; }, 1.0f, 1e-7f).SetLoops(-1, LoopType::Yoyo);
    // Punch and shake get vibration counts near the int limit, where adding to or doubling the
    // count in int arithmetic would overflow.
    TweenRef punch = Tween::PunchPosition(g->transform(), {1, 1, 1}, 1e-20f, 2000000000).SetLoops(-1);
    TweenRef shake = Tween::ShakePosition(g->transform(), 1e-20f, Vector3{1, 1, 1}, 2147483647).SetLoops(-1);
    Time::SetTimeScale(100);
    for (int i = 0; i < 200; ++i) tw.Step(1.0 / 3);
    Time::SetTimeScale(1);
    for (TweenRef* r : {&restart, &incremental, &yoyo, &punch, &shake}) {
        EXPECT_TRUE(r->IsActive());
        // A loop counter that wrapped around would show up as a negative number.
        EXPECT_GE(r->CompletedLoops(), 0);
    }
    EXPECT_TRUE(std::isfinite(v));
    // However many times it wraps, a yoyo between 0 and 1 with the default ease has to stay within
    // those ends.
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 1.0f);
    const Vector3 p = g->transform()->localPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
}

// --- order, targets, kills -------------------------------------------------------------------------

TEST(TweenTargets, LaterTweenOnTheSamePropertyWritesLast) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    Tween::LocalMoveY(g->transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    tw.StepFrames(Frames(0.25));
    std::vector<float> written;
    // Records what the newer tween has just written, for comparison with what is left at the end
    // of the frame.
    Tween::LocalMoveY(g->transform(), -10.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        written.push_back(g->transform()->localPosition().y);
    });
    for (int i = 0; i < Frames(0.5); ++i) {
        tw.Step();
        // If the older tween ran second, the position would hold its rising value instead of the
        // recorded one.
        EXPECT_EQ(g->transform()->localPosition().y, written.back());
    }
    EXPECT_EQ(g->transform()->localPosition().y, -10.0f);
    // 0.25 + 0.5 + 0.25 s completes the first tween's full second. It was overwritten for a while,
    // not ended.
    tw.StepFrames(Frames(0.25));
    EXPECT_GT(g->transform()->localPosition().y, 0.0f);  // the first one still runs to its end
}

TEST(TweenTargets, KillWithAndWithoutCompletingCoversEveryComponent) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    Transform* t = g->transform();
    int completes = 0;
    float alpha = 1.0f;
    Tween::LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    // A getter/setter tween belongs to no object by itself; SetTarget ties it to one, so that
    // lookups and kills by object find it.
    Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f).SetTarget(t).OnComplete([&] {
        ++completes;
    });
    tw.StepFrames(Frames(0.25));
    EXPECT_TRUE(Tween::IsTweening(g));
    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_EQ(Tween::TweensOf(g).size(), 2u);
    float x = t->localPosition().x;
    // Returns the number of tweens ended. The kill goes by game object, so it takes in both the
    // move and the fade targeted at the transform.
    EXPECT_EQ(Tween::Kill(g), 2);
    tw.StepFrames(10);
    EXPECT_EQ(t->localPosition().x, x);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tween::IsTweening(g));

    // Completing: end values, completion callbacks once each.
    Tween::LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    // Still inside its delay when it is killed below, so completing has to work for a tween that
    // hasn't begun to write.
    TweenRef fade = Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
                        .SetTarget(t)
                        .SetDelay(0.5f)
                        .OnComplete([&] { ++completes; });
    tw.Step();
    EXPECT_EQ(Tween::Kill(t, true), 2);  // by a component: its game object
    EXPECT_EQ(t->localPosition().x, 10.0f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(fade.IsComplete());
    // Runs past both durations to show that the killed tweens don't complete a second time.
    tw.StepFrames(Frames(1.0));
    EXPECT_EQ(completes, 2);

    // A handle kills its own tween only.
    GameObject* other = tw.Make("other");
    TweenRef a = Tween::LocalMoveX(t, 0.0f, 1.0f);
    TweenRef b = Tween::LocalMoveX(other->transform(), 5.0f, 1.0f).OnComplete([&] { ++completes; });
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    b.Kill(true);
    EXPECT_EQ(other->transform()->localPosition().x, 5.0f);
    // Two completions from before plus the one of b, which was killed with completion.
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(TweenTargets, DestroyedTargetEndsQuietly) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    // Made as a child of g, so destroying g takes it along and must end the scale tween too.
    GameObject* child = tw.Make("child", g);
    int calls = 0;
    TweenRef move =
        Tween::Move(g->transform(), {5, 5, 5}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    TweenRef scale = Tween::Scale(child->transform(), 2.0f, 1.0f).OnComplete([&] { ++calls; });
    // A getter/setter tween whose setter reaches through a reference that dies.
    Ref<Transform> ref(child->transform());
    // Has no target, so nothing links it to the object. It stays active after the destroy and ends
    // when it next goes through the dead reference.
    TweenRef value = Tween::To([ref] { return ref->localPosition().z; },
                               [ref](float z) {
                                   ref->SetLocalPosition({0, 0, z});
                               },
                               3.0f, 1.0f);
    tw.StepFrames(3);
    // One OnUpdate for each of three frames; the completion callbacks are far off.
    EXPECT_EQ(calls, 3);
    Destroy(g);
    tw.Step();  // the destroy takes effect at the end of this frame
    // Cleared after the frame of the destroy, in which the move may still have updated. From here
    // on, any call is wrong.
    calls = 0;
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 1);  // only the getter/setter one, until its setter fails
    // Longer than the tweens' durations, so a completion that had wrongly survived would fire in
    // this stretch.
    tw.StepFrames(Frames(1.5));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsComplete());
    // Reaching a destroyed object is treated as a normal end and leaves no error, unlike the
    // exceptions thrown in the next test.
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0) << tw.log().Dump();
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // Destroying one component ends the tweens targeted at it, not the object's others.
    GameObject* k = tw.Make("k");
    auto* part = k->AddComponent<Part>();
    float v = 0;
    TweenRef onPart = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(part);
    TweenRef onObject = Tween::LocalMoveX(k->transform(), 1.0f, 1.0f);
    tw.Step();
    Destroy(part);
    tw.Step();
    EXPECT_FALSE(onPart.IsActive());
    EXPECT_TRUE(onObject.IsActive());
    onObject.Kill();

    // Deactivation does not stop tweens.
    GameObject* h = tw.Make("h");
    Tween::LocalMoveX(h->transform(), 1.0f, 0.5f);
    // Switched off before the first step, so the whole movement happens while the object is
    // inactive.
    h->SetActive(false);
    tw.StepFrames(Frames(0.5));
    EXPECT_EQ(h->transform()->localPosition().x, 1.0f);
}

TEST(TweenTargets, CallbackFaultsAreLoggedAndContained) {
    TestWorld tw;
    GameObject* g = tw.Make("thrower");
    bool afterwards = false;
    // Throws at 0.1 s, halfway through the run, so the 0.2 s tween on the same object has to go on
    // after the fault.
    Tween::LocalMoveX(g->transform(), 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    TweenRef bad =
        Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    Tween::LocalMoveY(g->transform(), 1.0f, 0.2f).OnComplete([&] { afterwards = true; });
    tw.StepFrames(Frames(0.2));
    EXPECT_TRUE(tw.log().Contains("boom", LogLevel::Error));
    // The log has to name the object concerned, not just carry the exception's text.
    EXPECT_TRUE(tw.log().Contains("thrower", LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("bad setter", LogLevel::Error));
    // A setter that throws ends its tween, which would otherwise fail again on the next frame.
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(afterwards);
    // Bad input: a clear message and an empty handle.
    TweenRef none = Tween::Move(nullptr, {}, 1.0f).SetEase(Ease::OutBack).OnComplete([] {});
    // SetEase and OnComplete were chained onto the empty handle, so the fluent calls have to
    // tolerate one.
    EXPECT_FALSE(none.valid());
    EXPECT_TRUE(tw.log().Contains("Tween::Move: no transform", LogLevel::Error));
}

// --- values ----------------------------------------------------------------------------------------

TEST(TweenValues, RelativeFromAndSnapping) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    Transform* t = g->transform();
    t->SetLocalPosition({2, 0, 0});
    // Relative means the vector is added to the start: 2 + 1 = 3.
    Tween::LocalMove(t, {1, 0, 0}, 0.2f).SetRelative();
    tw.StepFrames(Frames(0.2));
    EXPECT_EQ(t->localPosition(), Vector3(3, 0, 0));

    t->SetLocalScale({1, 1, 1});
    // From() reverses the direction: the given 0 becomes the start and the current scale 1 the
    // end. The start is written during the call, so no frame shows the old scale.
    Tween::Scale(t, 0.0f, 0.2f).From();
    EXPECT_EQ(t->localScale(), Vector3(0, 0, 0));  // at once
    tw.StepFrames(Frames(0.2));
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));

    std::vector<float> ys;
    // Out-quint passes through many fractional values, so whole numbers in the record can come
    // only from the snapping.
    Tween::LocalMoveY(t, 10.0f, 0.5f).SetEase(Ease::OutQuint).SetSnapping().OnUpdate([&] {
        ys.push_back(t->localPosition().y);
    });
    tw.StepFrames(Frames(0.5));
    ASSERT_FALSE(ys.empty());
    for (float y : ys) EXPECT_EQ(y, std::round(y));
    EXPECT_EQ(ys.back(), 10.0f);

    Color c = Color::white();
    Tween::ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.2f);
    Vector2 size{100, 50};
    Tween::To([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{200, 100}, 0.2f);
    tw.StepFrames(Frames(0.2));
    EXPECT_EQ(c, Color(1, 1, 1, 0));
    EXPECT_EQ(size, Vector2(200, 100));
}

TEST(TweenValues, RotateBeyond360SpinsAndFastTakesTheShortWay) {
    TestWorld tw;
    GameObject* spin = tw.Make("spin");
    GameObject* fast = tw.Make("fast");
    // This mode treats the angles as plain numbers, so -360 is one full turn. The default mode
    // compares rotations, and -360 is the same rotation as the start, so that object should stay
    // still.
    Tween::LocalRotate(spin->transform(), {0, 0, -360}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Tween::LocalRotate(fast->transform(), {0, 0, -360}, 1.0f).SetEase(Ease::Linear);
    float spinMax = 0, fastMax = 0;
    for (int i = 0; i < Frames(1.0); ++i) {
        tw.Step();
        // Quaternion::Angle lies between 0 and 180, so a full turn shows as a rise to 180 and a
        // fall back to 0.
        spinMax =
            std::max(spinMax, Quaternion::Angle(spin->transform()->localRotation(), Quaternion::identity()));
        fastMax =
            std::max(fastMax, Quaternion::Angle(fast->transform()->localRotation(), Quaternion::identity()));
        // The 30th of 60 frames: the spin is at -180, the same rotation as 180.
        if (i == Frames(0.5) - 1) {
            EXPECT_NEAR(Quaternion::Angle(spin->transform()->localRotation(), Quaternion::Euler(0, 0, 180)),
                        0.0f, 0.5f);
        }
    }
    EXPECT_GT(spinMax, 179.0f);
    EXPECT_LT(fastMax, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(spin->transform()->localRotation(), Quaternion::identity()), 0.0f, 0.1f);

    // 350 -> 10 about y: the short way passes 0; as plain numbers it turns back through 180.
    GameObject* a = tw.Make("a");
    GameObject* b = tw.Make("b");
    a->transform()->SetLocalEulerAngles({0, 350, 0});
    b->transform()->SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(a->transform(), {0, 10, 0}, 1.0f);
    Tween::LocalRotate(b->transform(), {0, 10, 0}, 1.0f, RotateMode::FastBeyond360);
    float aMax = 0, bMax = 0;
    for (int i = 0; i < Frames(1.0); ++i) {
        tw.Step();
        aMax = std::max(aMax, Quaternion::Angle(a->transform()->localRotation(), Quaternion::identity()));
        bMax = std::max(bMax, Quaternion::Angle(b->transform()->localRotation(), Quaternion::identity()));
    }
    // Going the short way, the object starts 10 degrees from identity, passes through it and ends
    // 10 degrees away on the other side.
    EXPECT_LE(aMax, 10.5f);
    // Near 180 the default ease turns about 8 degrees a frame, so a sample falls within 10 degrees
    // of the half turn.
    EXPECT_GT(bMax, 170.0f);
    EXPECT_NEAR(Quaternion::Angle(b->transform()->localRotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.1f);
}

// --- punch and shake ---------------------------------------------------------------------------------

TEST(TweenPunch, SwingsAndReturnsToTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (Case c : {Case{3, 1.0f}, Case{2, 0.5f}, Case{5, 0.0f}}) {
        SCOPED_TRACE(c.vibrato);
        TestWorld tw;
        GameObject* g = tw.Make("g");
        g->transform()->SetLocalScale({1, 1, 1});
        bool done = false;
        Tween::PunchScale(g->transform(), {0.25f, -0.25f, 0.25f}, 0.5f, c.vibrato, c.elasticity)
            .SetEase(Ease::Linear)
            .OnComplete([&] { done = true; });
        float maxX = 1, minX = 1;
        int turns = 0;
        float prev = 1, prevDelta = 0;
        // Small steps, 120 for the whole punch, so that peaks aren't missed; the limit of 240
        // stops the loop if completion never comes.
        for (int i = 0; i < 240 && !done; ++i) {
            tw.Step(1.0 / 240);
            Vector3 s = g->transform()->localScale();
            // The punch is 0.25 in x and -0.25 in y, so the two deviations must mirror each other
            // at each step.
            EXPECT_NEAR(s.x - 1, -(s.y - 1), 1e-5f);  // along the punch vector
            maxX = std::max(maxX, s.x);
            minX = std::min(minX, s.x);
            float d = s.x - prev;
            if (prevDelta > 0 && d < 0) ++turns;  // a peak
            // Keeps the last nonzero change, so two equal samples at the top of a swing don't hide
            // the turn.
            if (d != 0) prevDelta = d;
            prev = s.x;
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(g->transform()->localScale(), Vector3(1, 1, 1));
        EXPECT_NEAR(maxX, 1.25f, 0.01f);  // the first swing goes the full punch
        if (c.elasticity == 0.0f) {
            EXPECT_GE(minX, 1.0f - 1e-5f);  // never past the start
        } else {
            // The limit scales with elasticity: below 0.875 for 1 and below 0.9375 for 0.5.
            EXPECT_LT(minX, 1.0f - 0.125f * c.elasticity);  // back swings past the start
        }
        EXPECT_EQ(turns, c.vibrato);  // one peak on the punch side per vibration
    }
}

// Plays one shake in a fresh world and returns the position after each step. The seed is set
// before the shake is created, so runs with equal arguments can be compared sample by sample.
std::vector<Vector3> ShakeSamples(uint64_t seed, bool fadeOut) {
    TestWorld tw;
    Tween::SetRandomSeed(seed);
    GameObject* g = tw.Make("g");
    g->transform()->SetLocalPosition({100, 50, 0});
    Tween::ShakePosition(g->transform(), 0.3f, Vector3{20, 0, 0}, 15, 40, false, fadeOut)
        .SetEase(Ease::Linear);
    std::vector<Vector3> out;
    // The shake takes 0.3 * 240 = 72 steps; the last 8 samples show where the object rests
    // afterwards.
    for (int i = 0; i < 80; ++i) {
        tw.Step(1.0 / 240);
        out.push_back(g->transform()->localPosition());
    }
    return out;
}

TEST(TweenShake, ShakesAlongTheStrengthFadesAndReturns) {
    std::vector<Vector3> s = ShakeSamples(7, true);
    float early = 0, late = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].y, 50.0f);
        EXPECT_EQ(s[i].z, 0.0f);
        float d = std::fabs(s[i].x - 100);
        EXPECT_LE(d, 20.0f + 1e-3f);
        // Samples 0 to 23 are the first third of the shake and 48 to 71 the last, leaving out the
        // resting samples.
        if (i < 24) early = std::max(early, d);
        if (i >= 48 && i < 72) late = std::max(late, d);
    }
    EXPECT_GT(early, 15.0f);
    EXPECT_LT(late, early * 0.5f);
    EXPECT_EQ(s.back(), Vector3(100, 50, 0));
    // Seeded: the same seed shakes the same way, another seed differently.
    EXPECT_EQ(ShakeSamples(7, true), s);
    EXPECT_NE(ShakeSamples(8, true), s);
    // Without fading out the swings keep their size and the shake still ends at the start.
    std::vector<Vector3> flat = ShakeSamples(7, false);
    float flatLate = 0;
    for (size_t i = 48; i < 72; ++i) flatLate = std::max(flatLate, std::fabs(flat[i].x - 100));
    // The unfaded shake must beat both half the strength and the faded run's late swings by a
    // clear margin.
    EXPECT_GT(flatLate, std::max(10.0f, late * 1.5f));
    EXPECT_EQ(flat.back(), Vector3(100, 50, 0));
}

TEST(TweenShake, RotationShakeWithoutFadeReturnsToTheStartRotation) {
    TestWorld tw;
    GameObject* cage = tw.Make("cage");
    // A start other than identity, so a shake that ended at zero rotation instead of the start
    // would be caught.
    cage->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    const Quaternion start = cage->transform()->localRotation();
    float maxAngle = 0;
    bool done = false;
    Tween::ShakeRotation(cage->transform(), 0.3f, Vector3{20, 0, 0}, 10, 90, false).OnComplete([&] {
        done = true;
    });
    for (int i = 0; i < Frames(0.3); ++i) {
        tw.Step();
        maxAngle = std::max(maxAngle, Quaternion::Angle(cage->transform()->localRotation(), start));
    }
    EXPECT_TRUE(done);
    EXPECT_GT(maxAngle, 5.0f);
    // Strength 20 bounds the swing; the half degree is slack.
    EXPECT_LE(maxAngle, 20.5f);
    EXPECT_LT(Quaternion::Angle(cage->transform()->localRotation(), start), 1e-3f);
}

// --- paths -------------------------------------------------------------------------------------------

TEST(TweenPath, PassesThroughItsPointsAndLooksAlong) {
    TestWorld tw;
    GameObject* g = tw.Make("flyer");
    const std::vector<Vector3> points{{5, 2, 5}, {10, 0, 0}, {15, -2, 5}};
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both path types use the same object, so each run has to begin at the origin again.
        g->transform()->SetPosition({0, 0, 0});
        std::vector<float> closest(points.size(), 1e9f);
        float worstFacing = 1;
        Vector3 prev = g->transform()->position();
        bool done = false;
        Tween::Path(g->transform(), points, 1.0f, type, 5)
            .SetEase(Ease::Linear)
            .SetLookAhead(0.01f)
            .OnComplete([&] { done = true; });
        for (int i = 0; i < 1000 && !done; ++i) {
            tw.Step(1.0 / 480);
            Vector3 p = g->transform()->position();
            for (size_t k = 0; k < points.size(); ++k)
                closest[k] = std::min(closest[k], Vector3::Distance(p, points[k]));
            Vector3 moved = p - prev;
            // A step this short gives no reliable direction, and the completing step is left out
            // as well.
            if (moved.Magnitude() > 1e-3f && !done)
                worstFacing =
                    std::min(worstFacing, Vector3::Dot(g->transform()->forward(), moved.Normalized()));
            prev = p;
        }
        // The path is sampled, so a point is met closely, not exactly. The polyline is about 22
        // units long, or 0.046 a step, well under the 0.1 allowed.
        for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(closest[k], 0.1f) << k;
        EXPECT_EQ(g->transform()->position(), points.back());
        EXPECT_TRUE(done);
        // Along a smooth curve the object faces where it goes (a polyline turns at its corners).
        if (type == PathType::CatmullRom) {
            // The dot product of two unit vectors is the cosine of their angle, so 0.9 allows
            // about 26 degrees off course.
            EXPECT_GT(worstFacing, 0.9f);
        }
    }
}

// The segments are 1 and 9 units long. At half time an even speed gives 5, while equal time for
// each segment would give 1.
TEST(TweenPath, EvenSpeedAlongTheCurve) {
    TestWorld tw;
    GameObject* g = tw.Make("g");
    Tween::Path(g->transform(), {{1, 0, 0}, {10, 0, 0}}, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    tw.StepFrames(Frames(0.5));
    EXPECT_NEAR(g->transform()->position().x, 5.0f, 1e-3f);
}

}  // namespace
