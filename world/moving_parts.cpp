// Hovers, spins, turns, slides, pushers, the punching glove, rising spikes, bullets and circling
// platforms.

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "world/moving_parts.h"
#include "world/pickup_fx.h"
#include "world/run_host.h"

using namespace engine;

namespace {

const auto regLevitation =
    ComponentType<LevitationController>("LevitationController")
        .Field("Levitation", &LevitationController::Levitation)
        .Field("height", &LevitationController::height)
        .Field("translationTimeMe", &LevitationController::translationTimeMe)
        .Field("waitTimeBeforeChangeDirectiont", &LevitationController::waitTimeBeforeChangeDirectiont)
        .Field("horizontal", &LevitationController::horizontal)
        .Field("rotation", &LevitationController::rotation)
        .Field("x", &LevitationController::x)
        .Field("y", &LevitationController::y)
        .Field("z", &LevitationController::z)
        .Field("rotationSpeed", &LevitationController::rotationSpeed)
        .Field("worldRotation", &LevitationController::worldRotation);
// No fields are registered: the turning speed is a constant in Update.
const auto regRotate = ComponentType<Rotate>("Rotate");
const auto regPingPong = ComponentType<rotatePingPong>("rotatePingPong")
                             .Field("enableRotation", &rotatePingPong::enableRotation)
                             .Field("startRotation", &rotatePingPong::startRotation)
                             .Field("endRotation", &rotatePingPong::endRotation)
                             .Field("delayBetweenRotations", &rotatePingPong::delayBetweenRotations)
                             .Field("timeForRotation", &rotatePingPong::timeForRotation);
const auto regSlide = ComponentType<moveSideToside>("moveSideToside")
                          .Field("translationTime", &moveSideToside::translationTime)
                          .Field("distance", &moveSideToside::distance)
                          .Field("waitBeforeChangeDirection", &moveSideToside::waitBeforeChangeDirection)
                          .Field("initialPosition", &moveSideToside::initialPosition);
const auto regPusher = ComponentType<sidePusher>("sidePusher")
                           .Field("distance", &sidePusher::distance)
                           .Field("velocity", &sidePusher::velocity)
                           .Field("wait1", &sidePusher::wait1)
                           .Field("wait2", &sidePusher::wait2);
const auto regPunch = ComponentType<PunchController>("PunchController")
                          .Field("punch", &PunchController::punch)
                          .Field("strech", &PunchController::strech)
                          .Field("timeForHit", &PunchController::timeForHit)
                          .Field("startPosition", &PunchController::startPosition)
                          .Field("endPosition", &PunchController::endPosition)
                          .Field("startStrech", &PunchController::startStrech)
                          .Field("endStrech", &PunchController::endStrech);
// SpikesMove is registered by name because Start schedules it through that string; the two have to
// stay the same.
const auto regSpikes = ComponentType<SpikesController>("SpikesController")
                           .Field("spikes", &SpikesController::spikes)
                           .Field("startSize", &SpikesController::startSize)
                           .Field("endSize", &SpikesController::endSize)
                           .Field("repeatingRate", &SpikesController::repeatingRate)
                           .Method("SpikesMove", &SpikesController::SpikesMove);
const auto regBullet = ComponentType<BulletController>("BulletController")
                           .Field("minHeight", &BulletController::minHeight)
                           .Field("maxHeight", &BulletController::maxHeight);
const auto regAround = ComponentType<PlatformsAround>("PlatformsAround")
                           .Field("center", &PlatformsAround::center)
                           .Field("isBackward", &PlatformsAround::isBackward);

}  // namespace

// --- LevitationController ------------------------------------------------------------------

void LevitationController::OnEnable() {
    // With Levitation off there is no hover, but the rotation in Update still works.
    if (!Levitation) return;
    coroutineEnable = true;
    // Taken at each enable and put back by OnDisable, so stopping halfway through a move does not
    // shift the object for good.
    originalPosition = transform()->localPosition();
    loop_ = StartRoutine(Up());
}

void LevitationController::OnDisable() {
    if (!Levitation) return;
    // The move has to end before the position is restored, or it would go on writing over it. It
    // is found by the target that Hover sets.
    Tween::Kill(gameObject());
    transform()->SetLocalPosition(originalPosition);
    coroutineEnable = false;
    // Disabling a component does not stop its routines: without this an enable soon after would
    // run two loops.
    StopRoutine(loop_);
}

Routine LevitationController::Up() {
    return Hover(1);
}

Routine LevitationController::Down() {
    return Hover(-1);
}

// One half of the hover, which then starts the other half. Moves are relative to the current
// position: from y 0 with height 2, Up goes to 2 and Down back to 0.
Routine LevitationController::Hover(float sign) {
    if (!coroutineEnable) co_return;
    Transform* t = transform();
    const Vector3 p = t->localPosition();
    TweenRef move = horizontal ? Tween::LocalMoveX(t, p.x + sign * height, translationTimeMe)
                               : Tween::LocalMoveY(t, p.y + sign * height, translationTimeMe);
    move.SetEase(Ease::InOutQuad).SetTarget(gameObject());
    // The next half reads the position afresh, so it must not begin before this move has ended;
    // the extra 0.01 s leaves a margin. A shorter wait would let the object drift.
    co_await WaitForSeconds(translationTimeMe + waitTimeBeforeChangeDirectiont + 0.01);
    // Each half is a new routine, so loop_ has to be renewed for OnDisable to stop the one that is
    // running.
    loop_ = StartRoutine(sign > 0 ? Down() : Up());
}

void LevitationController::Update() {
    if (!rotation) return;
    // The turn in degrees per second is each axis value times rotationSpeed: z -10 with speed -2
    // gives +20 about z.
    const Vector3 turn = Vector3(x, y, z) * (Time::deltaTime() * rotationSpeed);
    transform()->Rotate(turn, worldRotation ? Space::World : Space::Self);
}

// --- Rotate --------------------------------------------------------------------------------

void Rotate::Start() {
    // The angles are kept in a member and not read back each frame. Update writes all three, so a
    // tilt set by other code after Start is overwritten.
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    // 100 degrees a second, a full turn in 3.6 s.
    angle.y += 100 * Time::deltaTime();
    transform()->SetEulerAngles(angle);
}

// --- rotatePingPong ------------------------------------------------------------------------

void rotatePingPong::OnEnable() {
    // Every enable starts with the turn towards endRotation, from whatever angle the object was
    // left at.
    if (enableRotation) loop_ = StartRoutine(Forward());
}

void rotatePingPong::OnDisable() {
    // Held still while disabled (the platform activator relies on it): the loop and its turn end.
    StopRoutine(loop_);
    // Stopping the routine does not end a turn already under way, so the tween is ended
    // separately.
    tween_.Kill();
}

Routine rotatePingPong::Forward() {
    return Turn(true);
}

Routine rotatePingPong::Backward() {
    return Turn(false);
}

// Turns one way, waits for the turn and the pause, then hands over to the opposite turn. tween_
// and loop_ are renewed each time so that OnDisable acts on the current ones.
Routine rotatePingPong::Turn(bool forward) {
    tween_ =
        Tween::Rotate(transform(), forward ? endRotation : startRotation, timeForRotation, RotateMode::Fast)
            .SetEase(Ease::InOutQuad)
            .SetTarget(gameObject());
    co_await WaitForSeconds(timeForRotation + delayBetweenRotations + 0.01);
    loop_ = StartRoutine(forward ? Backward() : Forward());
}

// The random number picks only the direction, not the length of the wait: with timeForRotation 2
// the span is 3, and a draw above 1.5 goes forward.
Routine rotatePingPong::StartWithDelay() {
    const float span = timeForRotation + 1;
    const float r = Random::Range(0.0f, span);
    co_await WaitForSeconds(timeForRotation + delayBetweenRotations + 0.01);
    loop_ = StartRoutine(r > span / 2 ? Forward() : Backward());
}

// --- moveSideToside ------------------------------------------------------------------------

void moveSideToside::Start() {
    _parent = Ref<Transform>(transform()->parent());
    // The first OnEnable comes before Start and finds this false, so only Start begins the first
    // slide and two never run together.
    started_ = true;
    StartRoutine(Slide());
}

void moveSideToside::OnEnable() {
    // Back from its pool: the slide ended with the deactivation.
    if (started_) StartRoutine(Slide());
}

Routine moveSideToside::Slide() {
    while (true) {
        for (float sign : {-1.0f, 1.0f}) {
            // Read again for each half, so the slide follows a moving parent. With the parent at x
            // 10 and distance 3 the targets are 7 and 13; without a parent the centre is world x
            // 0.
            const float centre = _parent ? _parent->position().x : 0.0f;
            Tween::MoveX(transform(), centre + sign * distance, translationTime)
                .SetEase(Ease::InOutBack)
                .SetTarget(gameObject());
            // Counted from the start of the move, so this time includes translationTime. If it is
            // shorter, the next move begins before this one has arrived.
            co_await WaitForSeconds(waitBeforeChangeDirection);
        }
    }
}

// --- sidePusher ----------------------------------------------------------------------------

void sidePusher::Awake() {
    originalPosition = transform()->localPosition();
}

void sidePusher::OnEnable() {
    // Local, not world: a pooled pusher comes back on a platform somewhere else.
    transform()->SetLocalPosition(originalPosition);
    StartRoutine(Out());
}

Routine sidePusher::Out() {
    co_await WaitForSeconds(wait1);
    // `velocity` goes in as the duration of the move, so a larger value makes a slower push.
    Tween::MoveZ(transform(), transform()->position().z + distance, velocity).SetTarget(gameObject());
    StartRoutine(In());
}

Routine sidePusher::In() {
    // Runs from the start of the outward move. The return is measured from the z reached by then,
    // so wait2 has to be at least `velocity` for the pusher to come back to its start: from 4 out
    // to 7 and back to 4 with distance 3.
    co_await WaitForSeconds(wait2);
    Tween::MoveZ(transform(), transform()->position().z - distance, velocity).SetTarget(gameObject());
    StartRoutine(Out());
}

// --- PunchController -----------------------------------------------------------------------

void PunchController::Start() {
    if (punch) {
        punch->SetLayer(19);
        punch->transform()->SetLocalPosition(Vector3::zero());
    }
    if (strech) strech->transform()->SetLocalScale(Vector3(100, 100, 200));
    started_ = true;
    StartRoutine(Hit());
}

void PunchController::OnEnable() {
    // On the first enable Start has not run yet; it begins the loop itself.
    if (!started_) return;
    // Back from its pool: the loop ended with the deactivation; start again from rest.
    if (punch) {
        // Each part's tweens have the part as their target, so they are ended part by part. One
        // left running would move the part away from the rest pose set next.
        Tween::Kill(punch.get());
        punch->transform()->SetLocalPosition(Vector3(0, 0, startPosition));
    }
    if (strech) {
        Tween::Kill(strech.get());
        strech->transform()->SetLocalScale(Vector3(100, 100, startStrech));
    }
    StartRoutine(Hit());
}

// Hit and Return start each other, so a full cycle takes timeForHit plus 1 s: with timeForHit 2
// the glove strikes every 3 s.
Routine PunchController::Hit() {
    co_await WaitForSeconds(timeForHit);
    if (punch)
        Tween::LocalMoveZ(punch->transform(), endPosition, 0.2f)
            .SetEase(Ease::OutBounce)
            .SetTarget(punch.get());
    if (strech) Tween::ScaleZ(strech->transform(), endStrech, 0.2f).SetTarget(strech.get());
    StartRoutine(Return());
    pickup_fx::Punch();
}

// The second counts from the strike, which takes 0.2 s, so the glove stays out for about 0.8 s.
Routine PunchController::Return() {
    co_await WaitForSeconds(1);
    if (punch) Tween::LocalMoveZ(punch->transform(), startPosition, 0.2f).SetTarget(punch.get());
    if (strech) Tween::ScaleZ(strech->transform(), startStrech, 0.3f).SetTarget(strech.get());
    StartRoutine(Hit());
}

// --- SpikesController ----------------------------------------------------------------------

void SpikesController::Start() {
    // The first call comes with no delay and each call flips the spikes, so a full rise and fall
    // takes twice repeatingRate: with 2, up at 0 s, down at 2 s, up again at 4 s.
    InvokeRepeating("SpikesMove", 0, static_cast<float>(repeatingRate));
    if (spikes) spikes->transform()->SetLocalScale(Vector3(1, 0.3f, 1));
    // Makes the first SpikesMove a rise.
    spikesDown = true;
    transform()->SetLocalScale(Vector3(1.5f, 1.5f, 2));
}

void SpikesController::SpikesMove() {
    // The repeating call goes on while the object waits in its pool: a parked spike stays silent.
    if (!spikes || !gameObject()->activeInHierarchy()) return;
    Transform* part = spikes->transform();
    pickup_fx::Spikes(part->position());
    if (spikesDown) {
        Tween::ScaleY(part, endSize, 0.5f).SetTarget(spikes.get());
        // On a ceiling the dust puffs below the spikes.
        const float z = transform()->eulerAngles().z;
        // An upright object may report a z angle just above 0 or just below 360, so both ends
        // count as floor. Any other angle, 180 or 90 alike, counts as ceiling.
        const bool ceiling = std::fabs(z) > 1e-3f && std::fabs(z - 360) > 1e-3f;
        const Vector3 at = part->position() + Vector3(0, ceiling ? -1.0f : 1.0f, 0);
        world_links::SpawnEffect(pickup_fx::SpikesDust(), at,
                                 transform()->rotation() * Quaternion::Euler(0, 180, 0), spikes.get());
        spikesDown = false;
    } else {
        Tween::ScaleY(part, startSize, 0.5f).SetTarget(spikes.get());
        spikesDown = true;
    }
}

// --- BulletController ----------------------------------------------------------------------

void BulletController::OnEnable() {
    // Draws a new height at every enable, so a reused bullet does not repeat its last one. Local x
    // is kept and local z is set to 0.
    const int h = Random::Range(minHeight, maxHeight);
    transform()->SetLocalPosition(Vector3(transform()->localPosition().x, static_cast<float>(h), 0));
}

// --- PlatformsAround -----------------------------------------------------------------------

void PlatformsAround::Start() {
    rotatingObjects = Ref<LevitationController>(GetComponentInChildren<LevitationController>(true));
}

void PlatformsAround::Update() {
    if (!center) return;
    const Vector3 axis = isBackward ? Vector3(0, 0, -1) : Vector3(0, 0, 1);
    // 20 degrees a second, so a full circle takes 18 s.
    transform()->RotateAround(center->transform()->position(), axis, 20 * Time::deltaTime());
    // Without a hover part among the children there is nothing to counter-spin.
    if (isBackward && rotatingObjects) {
        // Going backward, the orbit turns the platform by -20 degrees a second about z. These
        // values make the hover part turn by -10 times -2, or +20, which cancels it and keeps that
        // part level. It works only if the part has `rotation` on, since its Update returns early
        // otherwise.
        rotatingObjects->rotationSpeed = -2;
        rotatingObjects->z = -10;
    }
}
