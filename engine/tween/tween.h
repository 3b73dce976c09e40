#pragma once
// Tweens: values that move from where they are to where they should be over a time, driven by
// the world's tween module once per frame after the delayed calls (game time by default, or
// unscaled time). Create one with a Tween:: function and adjust it through the returned handle:
//
//     Tween::Scale(window->transform(), 1.0f, 0.3f)
//         .SetEase(Ease::OutBack, 1.0f).SetDelay(0.1f).OnComplete([this] { Opened(); });
//
// A tween reads its start value when it starts (after its delay) and first advances on the frame
// after the one it was created in. Tweens advance in creation order, so of two tweens on one
// property the later one writes last. A tween whose target is destroyed ends quietly (no
// callbacks); destroying a game object kills the tweens of all its components.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Transform;

namespace detail {
class TweenBase;
}

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // each Euler angle as a plain number: a target of -360 spins a full turn
};

enum class PathType { Linear, CatmullRom };

// What a tween drives; for tests and diagnostics.
enum class TweenKind {
    Value,
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeRotation,
    Path,
};

// A handle to one tween. Copies refer to the same tween; a handle outlives its tween safely (it
// then answers as inactive and its setters do nothing). Setters return the handle for chaining.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<detail::TweenBase> tween) : t_(std::move(tween)) {}

    // Ease of the progress; overshoot (back), or amplitude and period (elastic).
    TweenRef SetEase(Ease ease) const;
    TweenRef SetEase(Ease ease, float overshootOrAmplitude) const;
    TweenRef SetEase(Ease ease, float amplitude, float period) const;
    TweenRef SetDelay(float seconds) const;
    // loops: the number of plays (-1: endless).
    TweenRef SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: unscaled time (runs at time scale 0); false: game time (the default).
    TweenRef SetUpdate(bool unscaled) const;
    // Every written value rounded to whole units (floats and vectors).
    TweenRef SetSnapping(bool snap = true) const;
    // The end value is an offset from the start value.
    TweenRef SetRelative(bool relative = true) const;
    // Plays from the given value to the current one: the target jumps to the given value now.
    // relative: the given value is an offset from the current one. Value, move, rotate and scale
    // tweens only.
    TweenRef From(bool relative = false) const;
    // The object the tween belongs to: it ends with the object, and Tween::Kill(object) kills it
    // (a component stands for its game object).
    TweenRef SetTarget(Object* target) const;
    // Path tweens: orient the transform along the path, looking this far ahead (a fraction of
    // the path, 0.01 is typical); 0 turns it off.
    TweenRef SetLookAhead(float lookAhead, Vector3 up = Vector3::up()) const;
    // Called after the last loop ends (not on Kill, nor when the target was destroyed).
    TweenRef OnComplete(std::function<void()> fn) const;
    // Called after every frame's write.
    TweenRef OnUpdate(std::function<void()> fn) const;

    // Ends the tween; complete: first jump to the end value and run OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end value, runs OnComplete and ends. No effect on endless loops.
    void Complete() const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;    // not yet ended
    bool IsPlaying() const;   // active and not paused (also while waiting out its delay)
    bool IsComplete() const;  // ended by reaching (or jumping to) its end
    bool valid() const { return static_cast<bool>(t_); }

    // Inspection.
    TweenKind kind() const;
    float duration() const;
    float delay() const;
    Ease ease() const;
    bool unscaled() const;
    int loops() const;
    int CompletedLoops() const;
    LoopType loopType() const;
    // The game object (or other target object) the tween belongs to, if any and still alive.
    Object* target() const;

    bool operator==(const TweenRef& o) const { return t_ == o.t_; }

private:
    std::shared_ptr<detail::TweenBase> t_;
};

// Value types a getter/setter tween can drive.
template <typename T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

class Tween {
public:
    Tween() = delete;

    // Positions (world or local; single axis tweens leave the other axes as they are).
    static TweenRef Move(Transform* t, Vector3 end, float duration);
    static TweenRef MoveX(Transform* t, float end, float duration);
    static TweenRef MoveY(Transform* t, float end, float duration);
    static TweenRef MoveZ(Transform* t, float end, float duration);
    static TweenRef LocalMove(Transform* t, Vector3 end, float duration);
    static TweenRef LocalMoveX(Transform* t, float end, float duration);
    static TweenRef LocalMoveY(Transform* t, float end, float duration);
    static TweenRef LocalMoveZ(Transform* t, float end, float duration);

    // Rotations to Euler angles (degrees) or to a rotation.
    static TweenRef Rotate(Transform* t, Vector3 endEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenRef Rotate(Transform* t, Quaternion end, float duration);
    static TweenRef LocalRotate(Transform* t, Vector3 endEuler, float duration,
                                RotateMode mode = RotateMode::Fast);
    static TweenRef LocalRotate(Transform* t, Quaternion end, float duration);

    // Local scale.
    static TweenRef Scale(Transform* t, Vector3 end, float duration);
    static TweenRef Scale(Transform* t, float end, float duration);
    static TweenRef ScaleX(Transform* t, float end, float duration);
    static TweenRef ScaleY(Transform* t, float end, float duration);
    static TweenRef ScaleZ(Transform* t, float end, float duration);

    // Punches (local position, scale, rotation in degrees): out towards start + punch and back,
    // swinging `vibrato` times with shrinking swings; elasticity 0..1 is how far each back swing
    // goes past the start (1: as far as the swing before it, 0: not at all). Ends at the start.
    static TweenRef PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static TweenRef PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static TweenRef PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);

    // Shakes (local position, rotation in degrees): `vibrato` random offsets of size `strength`
    // (per axis), each turned at most `randomness` degrees away from the opposite of the last;
    // fadeOut shrinks them towards the end. Ends at the start.
    static TweenRef ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static TweenRef ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static TweenRef ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static TweenRef ShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);

    // A path from the current position through the points, at an even speed. resolution: the
    // samples per segment that measure the curve's length.
    static TweenRef Path(Transform* t, std::vector<Vector3> points, float duration,
                         PathType type = PathType::CatmullRom, int resolution = 10);
    static TweenRef LocalPath(Transform* t, std::vector<Vector3> points, float duration,
                              PathType type = PathType::CatmullRom, int resolution = 10);

    // Any value through a getter and a setter. Without SetTarget the tween belongs to nothing
    // and runs until it ends (a setter that throws ends it).
    template <TweenValue T>
    static TweenRef To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // Only the alpha of a colour.
    static TweenRef ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                            float duration);
    // Punch and shake of any Vector3 value (anchored positions, for example).
    static TweenRef Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                          float duration, int vibrato = 10, float elasticity = 1.0f);
    static TweenRef Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                          bool snapping = false, bool fadeOut = true);

    // By target: the game object (a component stands for its game object) or another object.
    // complete: first jump to the end and run OnComplete. Returns how many tweens ended.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Jumps the target's finite tweens to their end. Returns how many completed.
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    static std::vector<TweenRef> TweensOf(const Object* target);
    static int ActiveCount();
    // Seeds the generator that shakes draw from (each world starts from the same seed).
    static void SetRandomSeed(uint64_t seed);
};

}  // namespace engine
