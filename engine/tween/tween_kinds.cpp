// The kinds of tween: plain values (through a getter and a setter), punches and shakes (offsets
// around the start value), and paths; and the Tween:: functions that create them.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_detail.h"

namespace engine {
namespace detail {

namespace {

constexpr float kPi = 3.14159265358979f;

// --- value arithmetic ----------------------------------------------------------------------------

float Lerp(float a, float b, float t) {
    // The end is returned as it stands because a + (b - a) can miss b in float: from 1e8 to 1 the
    // difference rounds to -1e8 and the sum gives 0. Any other t, including one past 1 from an
    // overshooting ease, is extrapolated without a clamp.
    return t == 1.0f ? b : a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    // Both ends come back untouched, so a finished rotation is exactly the requested one. The
    // unclamped slerp keeps turning for t outside 0..1, which overshooting eases rely on.
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return Quaternion::SlerpUnclamped(a, b, t);
}

// Relative end values: start + offset (a rotation offset turns from the start).
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(const Vector3& a, const Vector3& b) {
    return a + b;
}
Color Add(const Color& a, const Color& b) {
    return a + b;
}
Quaternion Add(const Quaternion& a, const Quaternion& b) {
    // The offset is multiplied on the right, so it turns about the axes of a, not those of the
    // parent. Normalizing keeps rounding errors from building up when Increment adds the same turn
    // loop after loop.
    return (a * b).Normalized();
}

// The offset that takes a to b (Add(a, Change(a, b)) == b).
float Change(float a, float b) {
    return b - a;
}
Vector2 Change(Vector2 a, Vector2 b) {
    return b - a;
}
Vector3 Change(const Vector3& a, const Vector3& b) {
    return b - a;
}
Color Change(const Color& a, const Color& b) {
    return b - a;
}
Quaternion Change(const Quaternion& a, const Quaternion& b) {
    // The inverse has to stand on the left: a * (Inverse(a) * b) gives b back, which is the order
    // Add multiplies in.
    return Quaternion::Inverse(a) * b;
}

float Snap(float v) {
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(v);
}
Vector2 Snap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
Vector3 Snap(const Vector3& v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
Color Snap(const Color& c) {
    // Colors and rotations pass through unrounded. These overloads exist so that ValueTween::Write
    // compiles for each value type; snapping has no effect on them.
    return c;
}
Quaternion Snap(const Quaternion& q) {
    return q;
}

// --- plain values --------------------------------------------------------------------------------

template <typename T>
class ValueTween final : public TweenBase {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    // The value as the caller passed it. It stays apart from start and end because its meaning is
    // settled late: Startup takes it as the end, ApplyFrom as the start, and either may treat it
    // as an offset from the value read at that moment.
    T given{};
    T start{};
    T end{};

    // The getter runs here and not at creation, so the tween starts from wherever the value is by
    // then. With a current value of 3 and a given value of 2, a relative tween ends at 5 and an
    // absolute one at 2.
    void Startup() override {
        start = get();
        end = relative ? Add(start, given) : given;
    }
    // Swaps the roles: with a current value of 10 and a given value of 4 it plays from 4 to 10, or
    // from 14 to 10 when relative. The current value must be read before Write changes it. Startup
    // computes both ends afresh, so running it afterwards would undo the swap; fromApplied records
    // that the swap was made.
    bool ApplyFrom(bool rel) override {
        T current = get();
        start = rel ? Add(current, given) : given;
        end = current;
        fromApplied = true;
        Write(start);
        return true;
    }
    void Apply(float e) override { Write(Lerp(start, end, e)); }
    void Increment() override {
        // The change is taken before start is overwritten. A tween from 0 to 5 goes on from 5 to
        // 10, and a rotation repeats the same turn.
        T d = Change(start, end);
        start = end;
        end = Add(end, d);
    }

private:
    // Only the written value is rounded. start and end keep their fractions, so rounding does not
    // carry over from one step or loop to the next.
    void Write(T v) { set(snapping ? Snap(v) : v); }
};

// --- punches and shakes ----------------------------------------------------------------------------

// A Vector3 offset added to the start value, or Euler degrees turned from the start rotation.
Vector3 Compose(const Vector3& start, const Vector3& offset, bool snap) {
    // The sum is rounded, not the offset: a start of 1.3 with an offset of 0.4 writes 2.
    Vector3 v = start + offset;
    return snap ? Snap(v) : v;
}
Quaternion Compose(const Quaternion& start, const Vector3& offset, bool snap) {
    // A zero offset gives back the very start rotation, free of rounding from a multiplication.
    // Otherwise the turn is about the start rotation's own axes, and snapping rounds the offset's
    // degrees, not the resulting angles.
    if (offset == Vector3::zero()) return start;
    return start * Quaternion::Euler(snap ? Snap(offset) : offset);
}

template <typename T>
class OffsetTween final : public TweenBase {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    bool shake = false;
    Vector3 amount;  // the punch, or the shake strength per axis
    // Punches make two swings per vibration, while shakes take this as the number of random
    // offsets.
    int vibrato = 10;
    // Read by punches only; randomness and fadeOut below are read by shakes only.
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;

    void Startup() override {
        // The shake's offsets are drawn once, here, and Apply merely replays them, so later loops
        // follow the same shake unless Startup runs again. Drawing from the owner's generator
        // means that the order in which shakes start decides which numbers each one gets.
        start_ = get();
        if (shake) BuildShake(owner ? owner->random() : fallback_);
    }
    // Every write is built from start_, never from the current value, so offsets cannot pile up.
    // In turn, whatever else changes the same value while this runs is overwritten at the next
    // Apply.
    void Apply(float e) override { set(Compose(start_, shake ? ShakeAt(e) : PunchAt(e), snapping)); }

private:
    // A swing is half a vibration: out, back past the start, out again ... each smaller than the
    // one before; back swings are scaled by the elasticity.
    Vector3 PunchAt(float e) const {
        // The negated test also catches NaN. From progress 1 on, the offset is exactly zero, so
        // the value settles on its start and overshooting eases add nothing.
        if (!(e > 0.0f) || e >= 1.0f) return Vector3::zero();
        // With vibrato 2 there are 4 swings. At e = 0.375, x is 1.5 and i is 1, so the size is
        // 0.75; the swing is odd, and elasticity 0.5 brings it to 0.375. The sine is -1 there,
        // giving -0.375 of amount. The size changes only where the sine crosses zero, so the
        // motion has no jumps.
        const int swings = 2 * std::max(1, vibrato);
        float x = e * static_cast<float>(swings);
        int i = std::min(swings - 1, static_cast<int>(x));
        float size = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        // With elasticity 0 the back swings vanish and the value rests at its start during them.
        if (i & 1) size *= std::clamp(elasticity, 0.0f, 1.0f);
        return amount * (std::sin(kPi * x) * size);
    }

    // Straight lines through the random offsets, then back to the start.
    Vector3 ShakeAt(float e) const {
        if (!(e > 0.0f) || e >= 1.0f || points_.empty()) return Vector3::zero();
        const int count = static_cast<int>(points_.size());
        // One more segment than points, since the line runs from zero through all of them and back
        // to zero. With 10 points there are 11 segments: e = 0.5 gives x = 5.5, halfway between
        // points_[4] and points_[5]. Each segment takes an equal share of the progress, whatever
        // its length.
        const int segments = count + 1;
        float x = e * static_cast<float>(segments);
        int i = std::min(segments - 1, static_cast<int>(x));
        float f = x - static_cast<float>(i);
        Vector3 a = i == 0 ? Vector3::zero() : points_[static_cast<size_t>(i - 1)];
        Vector3 b = i < count ? points_[static_cast<size_t>(i)] : Vector3::zero();
        return a + (b - a) * f;
    }

    void BuildShake(RandomGenerator& rng) {
        const int count = std::max(1, vibrato);
        points_.assign(static_cast<size_t>(count), Vector3::zero());
        // An axis with zero strength is masked out of the directions, so it neither moves nor uses
        // up length when a direction is normalized.
        const Vector3 mask{amount.x != 0 ? 1.0f : 0.0f, amount.y != 0 ? 1.0f : 0.0f,
                           amount.z != 0 ? 1.0f : 0.0f};
        // With no axis to shake, the points stay zero and no random numbers are drawn.
        if (mask == Vector3::zero()) return;
        // The first offset has the full strength; each next one turns up to `randomness` degrees
        // (in 3D) away from the opposite of the last and keeps its share on the shaken axes.
        Vector3 dir = RandomDirection(rng, mask);
        Vector3 offset = dir;
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                // offset keeps the full 3D turn, while dir is its part on the shaken axes, brought
                // back to unit length for the next step. Shaking x alone with strength 2, a turn
                // of 60 degrees leaves 0.5 on x, so the point lies 1 from the start.
                offset = Turn(rng, -dir);
                Vector3 onAxes = Vector3::Scale(offset, mask);
                // A turn near 90 degrees can leave almost nothing on the shaken axes. The plain
                // opposite is used then, as so short a vector gives no reliable direction.
                dir = onAxes.SqrMagnitude() > 1e-6f ? onAxes.Normalized() : -dir;
            }
            // With 10 points the factors run 1, 0.9 and so on down to 0.1. The last point is not
            // zero; the closing segment in ShakeAt brings the value home.
            float fade = fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
            points_[static_cast<size_t>(k)] = Vector3::Scale(offset, amount) * fade;
        }
    }

    static Vector3 RandomDirection(RandomGenerator& rng, const Vector3& mask) {
        // Samples outside the unit sphere are dropped so that directions do not favour the cube's
        // corners, and very short ones because dividing by their length would magnify noise. With
        // a single shaken axis the result is plus or minus that axis. After 32 misses the first
        // shaken axis serves, so the loop always ends.
        for (int tries = 0; tries < 32; ++tries) {
            // The braces matter for repeatable runs: a braced list evaluates its calls from left
            // to right, whereas ordinary function arguments have no fixed order, and x, y and z
            // could then trade numbers between compilers.
            Vector3 v = Vector3::Scale(
                {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}, mask);
            float m = v.Magnitude();
            if (m > 0.05f && m <= 1.0f) return v / m;
        }
        return mask.x != 0 ? Vector3::right() : (mask.y != 0 ? Vector3::up() : Vector3::forward());
    }

    // dir turned by up to `randomness` degrees about a random axis across it.
    Vector3 Turn(RandomGenerator& rng, const Vector3& dir) const {
        // Without randomness each offset is the exact opposite of the last, so the shake runs back
        // and forth along one line.
        if (randomness <= 0.0f) return dir;
        float angle = rng.Range(-randomness, randomness);
        // This has to begin with zero length, or the loop below would not be entered.
        Vector3 axis;
        // The cross product is perpendicular to dir, but shrinks to nothing when the random
        // direction is nearly parallel to it; such draws are repeated. If all eight fail, dir is
        // returned unturned.
        for (int tries = 0; tries < 8 && axis.SqrMagnitude() < 1e-4f; ++tries)
            axis = Vector3::Cross(dir, RandomDirection(rng, Vector3::one()));
        if (axis.SqrMagnitude() < 1e-4f) return dir;
        return Quaternion::AngleAxis(angle, axis.Normalized()) * dir;
    }

    T start_{};
    // Offsets with strength and fade already applied, in the order they are visited.
    std::vector<Vector3> points_;
    // Used only without an owner. The seed is fixed, so ownerless shakes with equal settings come
    // out alike.
    RandomGenerator fallback_{kTweenSeed};
};

// --- paths -------------------------------------------------------------------------------------------

class PathTween final : public TweenBase {
public:
    Transform* transform = nullptr;
    bool local = false;
    PathType type = PathType::CatmullRom;
    int resolution = 10;
    // The waypoints without the starting position, which Startup puts in front of them.
    std::vector<Vector3> given;

    void Startup() override {
        // points_ is rebuilt from given, so a repeated Startup does not stack up waypoints.
        // Measure must come after the points are in place, because At looks positions up in the
        // lengths it fills.
        points_.clear();
        points_.push_back(local ? transform->localPosition() : transform->position());
        points_.insert(points_.end(), given.begin(), given.end());
        Measure();
    }
    void Apply(float e) override {
        // A path does not go past its ends: an ease that overshoots to 1.1 simply holds the last
        // point.
        float u = std::clamp(e, 0.0f, 1.0f);
        Vector3 p = At(u);
        // p stays unrounded because the look direction below is worked out from it.
        Vector3 written = snapping ? Snap(p) : p;
        if (local) {
            transform->SetLocalPosition(written);
        } else {
            transform->SetPosition(written);
        }
        if (lookAhead_ <= 0.0f) return;
        // Near the end there is nothing left ahead, so the direction is taken from behind. With a
        // look-ahead of 0.1, u = 0.95 would reach 1.05, so the line from At(0.85) to p is used.
        Vector3 dir = u + lookAhead_ <= 1.0f ? At(u + lookAhead_) - p : p - At(u - lookAhead_);
        // Odd loops of a yoyo run the path backwards, so the direction is flipped to face the way
        // of travel.
        if (loopType == LoopType::Yoyo && (completedLoops & 1)) dir = -dir;
        // A direction this short cannot be normalized reliably, so the rotation is left as it was.
        if (dir.SqrMagnitude() < 1e-10f) return;
        Quaternion q = Quaternion::LookRotation(dir.Normalized(), up_);
        if (local) {
            transform->SetLocalRotation(q);
        } else {
            transform->SetRotation(q);
        }
    }
    void Increment() override {
        if (points_.size() < 2) return;
        // The whole path moves by the distance from its first to its last point, so the next loop
        // begins where this one ended. A shift leaves all distances unchanged, hence lengths_
        // stays valid without another Measure.
        Vector3 d = points_.back() - points_.front();
        for (auto& p : points_) p += d;
    }
    void SetLookAhead(float lookAhead, Vector3 up) override {
        lookAhead_ = lookAhead;
        up_ = up;
    }

private:
    // Gives 0 when the path holds only the start and -1 before Startup; Measure and At check for
    // both before indexing.
    int Segments() const { return static_cast<int>(points_.size()) - 1; }

    Vector3 Control(int i) const {
        const int last = Segments();
        // The curve needs a neighbour beyond each end, so the second point is mirrored through the
        // first: points at 0 and 4 give -4. The far end works the same way. At least two points
        // are required.
        if (i < 0) return points_[0] * 2.0f - points_[1];
        if (i > last)
            return points_[static_cast<size_t>(last)] * 2.0f - points_[static_cast<size_t>(last - 1)];
        return points_[static_cast<size_t>(i)];
    }

    // Point t (0..1) of segment seg; t = 0 is exactly the segment's first point.
    Vector3 OnSegment(int seg, float t) const {
        const Vector3& p1 = points_[static_cast<size_t>(seg)];
        const Vector3& p2 = points_[static_cast<size_t>(seg + 1)];
        if (t <= 0.0f) return p1;
        if (t >= 1.0f) return p2;
        if (type == PathType::Linear) return p1 + (p2 - p1) * t;
        Vector3 p0 = Control(seg - 1);
        Vector3 p3 = Control(seg + 2);
        float t2 = t * t;
        float t3 = t2 * t;
        // Catmull-Rom: the curve leaves p1 with slope (p2 - p0) / 2 and reaches p2 with slope (p3
        // - p1) / 2. Neighbouring segments therefore share the slope at their common waypoint and
        // join without a kink.
        return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
               0.5f;
    }

    // Lengths along the path at every sample, for an even speed.
    void Measure() {
        lengths_.clear();
        const int segs = Segments();
        if (segs <= 0) return;
        const int res = std::max(1, resolution);
        // The first entry is 0, and entry j is the distance travelled at sample j, with res
        // samples per segment. At depends on this layout to turn an index back into a segment, so
        // both must derive res in the same way.
        lengths_.reserve(static_cast<size_t>(segs * res + 1));
        lengths_.push_back(0.0f);
        Vector3 prev = points_[0];
        for (int j = 1; j <= segs * res; ++j) {
            // The last sample is taken directly, as its index names a segment that does not exist:
            // with 3 segments and res 10, j = 30 would give segment 3, while the last is 2.
            Vector3 p =
                j == segs * res ? points_.back() : OnSegment(j / res, static_cast<float>(j % res) / res);
            lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
    }

    Vector3 At(float u) const {
        const int segs = Segments();
        if (segs <= 0) return points_.empty() ? Vector3::zero() : points_[0];
        if (u <= 0.0f) return points_.front();
        // A total length of zero means that the samples all coincide, so any of them will do and
        // the search below is skipped.
        if (u >= 1.0f || lengths_.back() <= 0.0f) return points_.back();
        const int res = std::max(1, resolution);
        float s = u * lengths_.back();
        // Finds the last sample at or before distance s. For a linear path 0, 1, 4 with res 2 the
        // lengths are 0, 0.5, 1, 2.5, 4. At u = 0.5, s is 2 and j is 2; f is 1 / 1.5, so g is
        // about 1.33: a third into segment 1, which is position 2, half the way.
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
        size_t j = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - lengths_.begin()) - 1));
        // Keeps j + 1 a valid entry when s reaches the total length.
        j = std::min(j, lengths_.size() - 2);
        float span = lengths_[j + 1] - lengths_[j];
        float f = span > 0 ? (s - lengths_[j]) / span : 0.0f;
        float g = (static_cast<float>(j) + f) / static_cast<float>(res);
        // g can come out equal to the segment count. The last segment is then used with a
        // remainder of 1, which OnSegment answers with its end point.
        int seg = std::min(segs - 1, static_cast<int>(g));
        return OnSegment(seg, g - static_cast<float>(seg));
    }

    std::vector<Vector3> points_;
    std::vector<float> lengths_;
    // A share of the path's length, not a distance. At 0 the tween leaves the rotation alone.
    float lookAhead_ = 0.0f;
    Vector3 up_ = Vector3::up();
};

// --- creation ------------------------------------------------------------------------------------------

bool Usable(Transform* t, const char* fn) {
    // Callers answer a false result with an empty TweenRef, so a missing or destroyed transform is
    // logged and creates no tween.
    if (t && t->IsAlive()) return true;
    Log::Error(Str("Tween::", fn, ": no transform to tween"));
    return false;
}

constexpr int kMaxVibrato = 1000;

double Seconds(float duration) {
    // The comparison is false for NaN as well, so NaN and negative durations both become 0.
    return duration > 0 ? static_cast<double>(duration) : 0.0;
}

template <typename T>
TweenRef AddValue(TweenKind kind, Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
    // The getter is only stored, not called; reading the start is left to Startup or ApplyFrom.
    auto tw = std::make_shared<ValueTween<T>>();
    tw->kind = kind;
    tw->get = std::move(get);
    tw->set = std::move(set);
    tw->given = end;
    tw->duration = Seconds(duration);
    return Module().Add(std::move(tw), target);
}

template <typename T>
TweenRef AddOffset(TweenKind kind, Object* target, std::function<T()> get, std::function<void(T)> set,
                   bool shake, Vector3 amount, float duration, int vibrato, float elasticity,
                   float randomness, bool snapping, bool fadeOut) {
    auto tw = std::make_shared<OffsetTween<T>>();
    tw->kind = kind;
    tw->get = std::move(get);
    tw->set = std::move(set);
    tw->shake = shake;
    tw->amount = amount;
    tw->duration = Seconds(duration);
    // More swings than this cannot show in any duration; the cap keeps the swing count and
    // the shake's points in range.
    tw->vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    tw->elasticity = elasticity;
    tw->randomness = randomness;
    tw->snapping = snapping;
    tw->fadeOut = fadeOut;
    return Module().Add(std::move(tw), target);
}

enum class Channel { Position, LocalPosition, Scale };

TweenRef AxisTween(Transform* t, Channel ch, int axis, float end, float duration, TweenKind kind) {
    return AddValue<float>(
        kind, t,
        [t, ch, axis] {
            return (ch == Channel::Position
                        ? t->position()
                        : (ch == Channel::LocalPosition ? t->localPosition() : t->localScale()))[axis];
        },
        [t, ch, axis](float v) {
            if (ch == Channel::Position) {
                // The vector is read afresh for each write and only one component replaced. Tweens
                // on x and y of the same transform can therefore run side by side, and other code
                // may move the remaining axes.
                Vector3 p = t->position();
                p[axis] = v;
                t->SetPosition(p);
            } else if (ch == Channel::LocalPosition) {
                Vector3 p = t->localPosition();
                p[axis] = v;
                t->SetLocalPosition(p);
            } else {
                Vector3 s = t->localScale();
                s[axis] = v;
                t->SetLocalScale(s);
            }
        },
        end, duration);
}

TweenRef EulerTween(Transform* t, bool local, Vector3 end, float duration, RotateMode mode) {
    TweenKind kind = local ? TweenKind::LocalRotate : TweenKind::Rotate;
    // Numbers can express more than one turn: from 0 to 720 degrees spins twice, whereas as
    // quaternions both ends are the same rotation and nothing would move. This form also lets
    // snapping round the angles, which has no effect on quaternions.
    if (mode == RotateMode::FastBeyond360) {
        // Each angle as a plain number from the current Euler angles.
        if (local)
            return AddValue<Vector3>(
                kind, t, [t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                end, duration);
        return AddValue<Vector3>(
            kind, t, [t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, end,
            duration);
    }
    if (local)
        return AddValue<Quaternion>(
            kind, t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
            Quaternion::Euler(end), duration);
    return AddValue<Quaternion>(
        kind, t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
        Quaternion::Euler(end), duration);
}

TweenRef PathOf(Transform* t, bool local, std::vector<Vector3> points, float duration, PathType type,
                int resolution) {
    auto tw = std::make_shared<PathTween>();
    tw->kind = TweenKind::Path;
    tw->transform = t;
    tw->local = local;
    tw->type = type;
    // Samples per segment: a higher value evens out the speed on curves, at the cost of a longer
    // length table.
    tw->resolution = std::clamp(resolution, 1, 100);
    tw->given = std::move(points);
    tw->duration = Seconds(duration);
    return Module().Add(std::move(tw), t);
}

}  // namespace
}  // namespace detail

using detail::AddOffset;
using detail::AddValue;
using detail::Usable;

// --- positions -----------------------------------------------------------------------------------------

TweenRef Tween::Move(Transform* t, Vector3 end, float duration) {
    if (!Usable(t, "Move")) return {};
    // The lambdas hold t as a bare pointer. Passing it as the target too is what lets the tween
    // record follow its lifetime.
    return AddValue<Vector3>(
        TweenKind::Move, t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end,
        duration);
}
TweenRef Tween::MoveX(Transform* t, float end, float duration) {
    if (!Usable(t, "MoveX")) return {};
    return detail::AxisTween(t, detail::Channel::Position, 0, end, duration, TweenKind::Move);
}
TweenRef Tween::MoveY(Transform* t, float end, float duration) {
    if (!Usable(t, "MoveY")) return {};
    return detail::AxisTween(t, detail::Channel::Position, 1, end, duration, TweenKind::Move);
}
TweenRef Tween::MoveZ(Transform* t, float end, float duration) {
    if (!Usable(t, "MoveZ")) return {};
    return detail::AxisTween(t, detail::Channel::Position, 2, end, duration, TweenKind::Move);
}
TweenRef Tween::LocalMove(Transform* t, Vector3 end, float duration) {
    if (!Usable(t, "LocalMove")) return {};
    return AddValue<Vector3>(
        TweenKind::LocalMove, t, [t] { return t->localPosition(); },
        [t](Vector3 p) { t->SetLocalPosition(p); }, end, duration);
}
TweenRef Tween::LocalMoveX(Transform* t, float end, float duration) {
    if (!Usable(t, "LocalMoveX")) return {};
    return detail::AxisTween(t, detail::Channel::LocalPosition, 0, end, duration, TweenKind::LocalMove);
}
TweenRef Tween::LocalMoveY(Transform* t, float end, float duration) {
    if (!Usable(t, "LocalMoveY")) return {};
    return detail::AxisTween(t, detail::Channel::LocalPosition, 1, end, duration, TweenKind::LocalMove);
}
TweenRef Tween::LocalMoveZ(Transform* t, float end, float duration) {
    if (!Usable(t, "LocalMoveZ")) return {};
    return detail::AxisTween(t, detail::Channel::LocalPosition, 2, end, duration, TweenKind::LocalMove);
}

// --- rotations ---------------------------------------------------------------------------------------------

TweenRef Tween::Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Usable(t, "Rotate")) return {};
    return detail::EulerTween(t, false, endEuler, duration, mode);
}
TweenRef Tween::Rotate(Transform* t, Quaternion end, float duration) {
    if (!Usable(t, "Rotate")) return {};
    // The end is normalized because a caller's quaternion may be of any length, while the Euler
    // overload builds its own through Quaternion::Euler.
    return AddValue<Quaternion>(
        TweenKind::Rotate, t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
        end.Normalized(), duration);
}
TweenRef Tween::LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Usable(t, "LocalRotate")) return {};
    return detail::EulerTween(t, true, endEuler, duration, mode);
}
TweenRef Tween::LocalRotate(Transform* t, Quaternion end, float duration) {
    if (!Usable(t, "LocalRotate")) return {};
    return AddValue<Quaternion>(
        TweenKind::LocalRotate, t, [t] { return t->localRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, end.Normalized(), duration);
}

// --- scale
// ---------------------------------------------------------------------------------------------------

TweenRef Tween::Scale(Transform* t, Vector3 end, float duration) {
    if (!Usable(t, "Scale")) return {};
    return AddValue<Vector3>(
        TweenKind::Scale, t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end,
        duration);
}
TweenRef Tween::Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}
TweenRef Tween::ScaleX(Transform* t, float end, float duration) {
    if (!Usable(t, "ScaleX")) return {};
    return detail::AxisTween(t, detail::Channel::Scale, 0, end, duration, TweenKind::Scale);
}
TweenRef Tween::ScaleY(Transform* t, float end, float duration) {
    if (!Usable(t, "ScaleY")) return {};
    return detail::AxisTween(t, detail::Channel::Scale, 1, end, duration, TweenKind::Scale);
}
TweenRef Tween::ScaleZ(Transform* t, float end, float duration) {
    if (!Usable(t, "ScaleZ")) return {};
    return detail::AxisTween(t, detail::Channel::Scale, 2, end, duration, TweenKind::Scale);
}

// --- punches and shakes
// ----------------------------------------------------------------------------------------

TweenRef Tween::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Usable(t, "PunchPosition")) return {};
    // The offset applies to the local position, so a moving parent carries the punch along. The
    // trailing arguments are randomness, snapping and fadeOut; a punch shrinks swing by swing
    // without fadeOut.
    return AddOffset<Vector3>(
        TweenKind::PunchPosition, t, [t] { return t->localPosition(); },
        [t](Vector3 p) { t->SetLocalPosition(p); }, false, punch, duration, vibrato, elasticity, 0, false,
        false);
}
TweenRef Tween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Usable(t, "PunchScale")) return {};
    return AddOffset<Vector3>(
        TweenKind::PunchScale, t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
        false, punch, duration, vibrato, elasticity, 0, false, false);
}
TweenRef Tween::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Usable(t, "PunchRotation")) return {};
    // The punch is in Euler degrees, turned from the start rotation by the quaternion Compose.
    return AddOffset<Quaternion>(
        TweenKind::PunchRotation, t, [t] { return t->localRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, false, punch, duration, vibrato, elasticity, 0, false,
        false);
}
TweenRef Tween::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
    if (!Usable(t, "ShakePosition")) return {};
    // The 0 after vibrato is the elasticity, which shakes do not read.
    return AddOffset<Vector3>(
        TweenKind::ShakePosition, t, [t] { return t->localPosition(); },
        [t](Vector3 p) { t->SetLocalPosition(p); }, true, strength, duration, vibrato, 0, randomness,
        snapping, fadeOut);
}
TweenRef Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}
TweenRef Tween::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    if (!Usable(t, "ShakeRotation")) return {};
    return AddOffset<Quaternion>(
        TweenKind::ShakeRotation, t, [t] { return t->localRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, true, strength, duration, vibrato, 0, randomness,
        false, fadeOut);
}
TweenRef Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// --- paths
// ---------------------------------------------------------------------------------------------------------

TweenRef Tween::Path(Transform* t, std::vector<Vector3> points, float duration, PathType type,
                     int resolution) {
    if (!Usable(t, "Path")) return {};
    return detail::PathOf(t, false, std::move(points), duration, type, resolution);
}
TweenRef Tween::LocalPath(Transform* t, std::vector<Vector3> points, float duration, PathType type,
                          int resolution) {
    if (!Usable(t, "LocalPath")) return {};
    return detail::PathOf(t, true, std::move(points), duration, type, resolution);
}

// --- getters and setters
// ----------------------------------------------------------------------------------------------

template <TweenValue T>
TweenRef Tween::To(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    // An empty std::function would throw std::bad_function_call when first called, so it is
    // refused here, where the caller can still be named in the log.
    if (!getter || !setter) {
        Log::Error("Tween::To: a getter and a setter are needed");
        return {};
    }
    // With no target there is no lifetime to follow. The getter and setter must keep valid
    // whatever they reach, or throw DeadReferenceError, which Guarded turns into a quiet end.
    return AddValue<T>(TweenKind::Value, nullptr, std::move(getter), std::move(setter), end, duration);
}

// The template's body is visible only here, so these instantiations are what lets other sources
// link against it. A further type needs a line here and its own Lerp, Add, Change and Snap.
template TweenRef Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template TweenRef Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template TweenRef Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template TweenRef Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template TweenRef Tween::To<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>,
                                        Quaternion, float);

TweenRef Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration) {
    if (!getter || !setter) {
        Log::Error("Tween::ToAlpha: a getter and a setter are needed");
        return {};
    }
    // Only the alpha is tweened, as a float. The setter fetches the color again on each write, so
    // red, green and blue changed in the meantime are kept; this also means the getter runs on
    // every write, not just at the start.
    return AddValue<float>(
        TweenKind::Value, nullptr, [getter] { return getter().a; },
        [getter, setter](float a) {
            Color c = getter();
            c.a = a;
            setter(c);
        },
        endAlpha, duration);
}

TweenRef Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                      float duration, int vibrato, float elasticity) {
    if (!getter || !setter) {
        Log::Error("Tween::Punch: a getter and a setter are needed");
        return {};
    }
    // The kind is PunchPosition even though the vector may stand for anything, so the kind alone
    // does not prove that a transform is involved.
    return AddOffset<Vector3>(TweenKind::PunchPosition, nullptr, std::move(getter), std::move(setter), false,
                              punch, duration, vibrato, elasticity, 0, false, false);
}

TweenRef Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                      Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!getter || !setter) {
        Log::Error("Tween::Shake: a getter and a setter are needed");
        return {};
    }
    return AddOffset<Vector3>(TweenKind::ShakePosition, nullptr, std::move(getter), std::move(setter), true,
                              strength, duration, vibrato, 0, randomness, snapping, fadeOut);
}

}  // namespace engine
