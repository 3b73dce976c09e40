/*
 * Runs small attention effects with tweens and routines. Once enabled, a jumping button starts an
 * endless routine that moves it, its leaves and its flash on the unscaled clock, while a beating
 * button chains scale punches, each completion starting the next as long as beatOn holds. The jump
 * depends on the rest height and flash material that Start records. The constants at the end enter
 * the component types in the registry.
 */
#include "ui/widgets.h"

#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

using namespace engine;

namespace {

constexpr const char* kFlash = "_FlashAmount";

// Up to rest + offset (out-expo, 0.2 s), then back down with a bounce (0.4 s after 0.1 s, taking
// over from the rise), both on the unscaled clock.
void HopTweens(Transform* t, float rest, float offset) {
    Tween::MoveY(t, rest + offset, 0.2f).SetEase(Ease::OutExpo).SetUpdate(true);
    Tween::MoveY(t, rest, 0.4f).SetEase(Ease::OutBounce).SetDelay(0.1f).SetUpdate(true);
}

}  // namespace

// --- JumpingButton ---------------------------------------------------------------------------

void JumpingButton::Start() {
    iPos = transform()->position().y;
    if (!blink) return;
    Image* image = GetComponent<Image>();
    if (!image) return;
    if (!image->material) {
        // The flash belongs to this button alone, never to the interface's shared material.
        ownMaterial_ = Material::DefaultUI()->Clone();
        // The image gets only a reference; ownMaterial_ owns the clone, so it must live as long as
        // the image draws with it.
        image->material = Ref<Material>(ownMaterial_.get());
    }
    blinkMaterial = image->material;
}

void JumpingButton::OnEnable() {
    init();
}

void JumpingButton::init() {
    // Start fills blinkMaterial, so an earlier call skips this reset instead of moving the button
    // to an iPos not measured yet.
    if (blink && blinkMaterial) {
        flashAmount = 0;
        WriteFlash();
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x, iPos, p.z});
    }
    StartRoutine(Hop());
}

void JumpingButton::WriteFlash() {
    if (blinkMaterial) blinkMaterial->SetFloat(kFlash, flashAmount);
}

Routine JumpingButton::Hop() {
    while (true) {
        co_await WaitForSecondsRealtime(1.0);
        HopTweens(transform(), iPos, fPosOffset);
        if (leaves) StartRoutine(Leaves());
        co_await WaitForSecondsRealtime(0.05);
        if (blink) {
            flashAmount = 1;
            WriteFlash();
            while (true) {
                flashAmount -= 4.0f * Time::unscaledDeltaTime();
                // Written before the test, so that the last value, at or just under 0, reaches the
                // material and no glow stays. Falling from 1 by 4 a second, the flash lasts about
                // 0.25 s.
                WriteFlash();
                if (flashAmount <= 0) break;
                co_await NextFrame();
            }
        }
        co_await WaitForSecondsRealtime(1.5);
    }
}

Routine JumpingButton::Leaves() {
    co_await NextFrame();
    // The leaves get the button's iPos as their rest, so they land at the button's world height,
    // one frame behind it.
    if (leaves) HopTweens(leaves->transform(), iPos, fPosOffset);
}

// --- ButtonBeats -----------------------------------------------------------------------------

void ButtonBeats::OnEnable() {
    // An override of 0 means "not set" and keeps the current value.
    if (punchScaleOverride != 0) punchScale = punchScaleOverride;
    if (durationOverride != 0) duration = durationOverride;
    if (delayOverride != 0) delay = delayOverride;
    StartRoutine(StartBeats());
}

Routine ButtonBeats::StartBeats() {
    co_await WaitForSeconds(delay);
    // A second routine that wakes while the pulse runs finds beatOn set and starts no second
    // chain.
    if (!beatOn) {
        beatOn = true;
        beat();
    }
}

void ButtonBeats::beat() {
    Ref<ButtonBeats> self(this);
    // With the default values a beat takes 1 s of delay plus 1 s of punch.
    Tween::PunchScale(transform(), Vector3(punchScale, punchScale, 0), duration, 6, 1.0f)
        .SetDelay(1.0f)
        .OnComplete([self] {
            // The component may be gone by the time the tween completes, hence the check.
            if (self) self->nextBeat();
        });
}

void ButtonBeats::nextBeat() {
    if (beatOn) beat();
}

void ButtonBeats::OnDisable() {
    // Cleared before the kill: the completion runs nextBeat, which would otherwise start a new
    // punch.
    beatOn = false;
    // Completing puts the scale back at rest; the completion then finds the pulse off.
    Tween::Kill(gameObject(), true);
}

// --- GetFocusOnEnable ------------------------------------------------------------------------

void GetFocusOnEnable::OnEnable() {
    EventSystem::SetSelected(gameObject());
}

namespace {

const auto regJumping = ComponentType<JumpingButton>("JumpingButton")
                            .Field("fPosOffset", &JumpingButton::fPosOffset)
                            .Field("blink", &JumpingButton::blink)
                            .Field("leaves", &JumpingButton::leaves)
                            .Method("init", &JumpingButton::init);
const auto regBeats = ComponentType<ButtonBeats>("ButtonBeats")
                          .Field("punchScaleOverride", &ButtonBeats::punchScaleOverride)
                          .Field("durationOverride", &ButtonBeats::durationOverride)
                          .Field("delayOverride", &ButtonBeats::delayOverride)
                          .Method("beat", &ButtonBeats::beat)
                          .Method("nextBeat", &ButtonBeats::nextBeat);
const auto regFocus = ComponentType<GetFocusOnEnable>("GetFocusOnEnable");

}  // namespace
