// The small effect components: the power-up trail's colours, blinking eyes, pulsing, decorative
// fly-bys and the flare's material.

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "world/blink_eyes.h"
#include "world/effect_visual_controller.h"
#include "world/flare_fx_behaviour.h"
#include "world/pass_in_screen.h"
#include "world/pulsate.h"
#include "world/run_host.h"

using namespace engine;

// --- EffectVisualController ----------------------------------------------------------------------

void EffectVisualController::Start() {
    // With editMode on, the colours are applied again and again, so a change to the sets or to
    // powupType shows while running. Otherwise they are set once here, and a later change of
    // powupType needs its own ChangeColor call.
    if (editMode)
        StartRoutine(Refresh());
    else
        ChangeColor();
}

// The loop has no exit of its own. The wait hands control back between passes; without it the
// first call would never return.
Routine EffectVisualController::Refresh() {
    while (true) {
        ChangeColor();
        co_await WaitForSeconds(0.05);
    }
}

// The first set whose powerUp matches wins, so a later duplicate for the same kind is never
// reached. Without a match the targets keep their present colours, and a target left empty is
// skipped on its own.
void EffectVisualController::ChangeColor() {
    for (const effectSet& set : effectSets) {
        if (set.powerUp != powupType) continue;
        if (targetBase) targetBase->colorGradient = set.gradientBase;
        if (targetThin) targetThin->colorGradient = set.gradientThin;
        if (targetOutline) targetOutline->colorGradient = set.gradientOutline;
        if (targetPS) targetPS->startColor = set.colorSparks;
        return;
    }
}

// --- BlinkEyes -----------------------------------------------------------------------------------

void BlinkEyes::Start() {
    // A renderer on this object is taken even if its mesh has no blend shapes. Only without one
    // are the children searched, and there the first mesh with a blend shape is used, because
    // Update writes to shape 0.
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer)
        for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true))
            if (r->sharedMesh() && r->sharedMesh()->blendShapeCount() > 0) {
                renderer = r;
                break;
            }
    blinkEyes = Ref<MeshRenderer>(renderer);
    // Drawn once per component, so the pause between its blink series stays the same length for
    // its whole life.
    waitBetweenBlink = static_cast<float>(world_links::CosmeticRandom().Range(2, 5));
    meshname = MeshName();
    if (Blinkless(meshname)) SetEnabled(false);
}

// Gives an empty name while there is no renderer or mesh, which lets Start and Update compare
// names without checking for null.
std::string BlinkEyes::MeshName() const {
    if (!blinkEyes || !blinkEyes->sharedMesh()) return {};
    return blinkEyes->sharedMesh()->name();
}

// Matches part of the name and is case-sensitive, so "Frog_02" counts but "frog" does not.
bool BlinkEyes::Blinkless(const std::string& name) const {
    return name.find("Frog") != std::string::npos || name.find("Turtle") != std::string::npos;
}

void BlinkEyes::Update() {
    // Checked before the early return for the pause, so a mesh swapped while the eyes are resting
    // is noticed too.
    if (const std::string now = MeshName(); now != meshname) {
        meshname = now;
        if (Blinkless(meshname)) SetEnabled(false);
    }
    if (wait) return;
    // Ping-pong of the clock between 0 and 100: closed and open again every 200 / velocity s.
    const float phase = std::fmod(Time::time() * blinkVelocity, 200.0f);
    // With blinkVelocity 400, a time of 0.4 s gives phase 160 and weight 40 on the way back down;
    // one full cycle lasts 0.5 s.
    const float weight = phase <= 100 ? phase : 200 - phase;
    if (blinkEyes) blinkEyes->SetBlendShapeWeight(0, weight);
    // One dip below 10 spans several frames, so blinked lets it count once. It is released only
    // when the weight has risen above 10 again.
    if (weight < 10 && !blinked) {
        ++currentBlink;
        blinked = true;
    } else if (weight > 10) {
        blinked = false;
    }
    // wait is set before the routine starts, so later frames return early and cannot start a
    // second Pause. The shape holds its last weight meanwhile.
    if (currentBlink >= blinkTimes && !wait) {
        wait = true;
        StartRoutine(Pause());
    }
}

// The clock runs on during the pause, so blinking resumes at whatever phase it has then reached.
// blinked is not reset here, so the dip that ended the series is not counted again.
Routine BlinkEyes::Pause() {
    co_await WaitForSeconds(waitBetweenBlink);
    currentBlink = 0;
    wait = false;
}

// --- Pulsate -------------------------------------------------------------------------------------

void Pulsate::Start() {
    startScale = transform()->localScale().x;
    StartRoutine(Pulse());
}

// Each target is measured from the stored startScale, not from the current scale, so the pulses do
// not drift. With startScale 1 and pulseScale 0.2 the targets run 1.2, 0.8, 1.2 and so on. The
// wait equals the tween's length, so one ends as the next begins.
Routine Pulsate::Pulse() {
    while (true) {
        Tween::Scale(transform(), startScale + pulseScale, pulseDuration).SetEase(Ease::InOutQuad);
        co_await WaitForSeconds(pulseDuration);
        pulseScale = -pulseScale;
    }
}

// --- PassInScreen --------------------------------------------------------------------------------

void PassInScreen::Start() {
    // Positions are read once, so moving the transforms later does not change the path. A point
    // with no transform becomes the world origin.
    for (size_t i = 0; i < pathPoints.size(); ++i)
        pathPoints[i] = i < transformPoints.size() && transformPoints[i] ? transformPoints[i]->position()
                                                                         : Vector3::zero();
    for (const auto& object : spawnableObjects)
        if (object) object->gameObject()->SetActive(false);
    currentObject = spawnableObjects.empty() ? nullptr : spawnableObjects.front();
    StartRoutine(Loop());
}

Routine PassInScreen::Loop() {
    co_await WaitForSeconds(delayBeforeStart);
    while (!spawnableObjects.empty()) {
        if (currentObject) currentObject->gameObject()->SetActive(false);
        // The upper bound has to be exclusive, as the result is used directly as an index. The
        // same object may be picked twice in a row.
        currentObject = spawnableObjects[static_cast<size_t>(
            world_links::CosmeticRandom().Range(0, static_cast<int>(spawnableObjects.size())))];
        if (currentObject) {
            currentObject->gameObject()->SetActive(true);
            if (startPos) currentObject->SetPosition(startPos->position());
            Tween::Path(currentObject.get(), std::vector<Vector3>(pathPoints.begin(), pathPoints.end()),
                        duration, PathType::CatmullRom, 5)
                .SetLookAhead(0.01f);
        }
        // Counted from the start of the flight, so with duration 4 and a delay of 2 the next pick
        // comes after 6 s. An empty entry waits as long, which keeps the loop from spinning.
        co_await WaitForSeconds(duration + delayBetweenLoops);
    }
}

// --- FlareFXBehaviour ----------------------------------------------------------------------------

void FlareFXBehaviour::Awake() {
    image = Ref<Image>(GetComponent<Image>());
}

// Update writes to the material every frame, so it must be a private clone or everything sharing
// the original would change as well. copy_ owns the clone and has to live as long as material and
// the image refer to it.
void FlareFXBehaviour::Start() {
    if (!material) return;
    copy_ = std::shared_ptr<Material>(material->Clone());
    material = Ref<Material>(copy_.get());
    if (image) image->material = material;
}

void FlareFXBehaviour::Update() {
    if (!material) return;
    // The shader's numbers do not follow the field order: zoom 2 is the inner ring and zoom 3 the
    // outer, while tint 1 is inner and tint 2 outer.
    material->SetFloat("ZoomUV_Zoom_1", zoomFlares);
    material->SetFloat("ZoomUV_Zoom_3", outerRingZoom);
    material->SetFloat("ZoomUV_Zoom_2", innerRingZoom);
    material->SetFloat("_SpriteFade", spriteFade);
    material->SetColor("_TintRGBA_Color_1", innerRingColor);
    material->SetColor("_TintRGBA_Color_2", outeRingColor);
}

namespace {

// The constant exists only so that its initialiser runs the registrations during static
// initialisation. The quoted names are independent of the C++ identifiers, so renaming a member
// does not rename its registered field.
const bool kEffectTypes = [] {
    RecordType<effectSet>("effectSet")
        .Field("powerUp", &effectSet::powerUp)
        .Field("gradientBase", &effectSet::gradientBase)
        .Field("gradientThin", &effectSet::gradientThin)
        .Field("gradientOutline", &effectSet::gradientOutline)
        .Field("colorSparks", &effectSet::colorSparks);
    ComponentType<EffectVisualController>("EffectVisualController")
        .Field("effectSets", &EffectVisualController::effectSets)
        .Field("powupType", &EffectVisualController::powupType)
        .Field("targetBase", &EffectVisualController::targetBase)
        .Field("targetThin", &EffectVisualController::targetThin)
        .Field("targetOutline", &EffectVisualController::targetOutline)
        .Field("targetPS", &EffectVisualController::targetPS)
        .Field("editMode", &EffectVisualController::editMode);
    ComponentType<BlinkEyes>("BlinkEyes")
        .Field("blinkTimes", &BlinkEyes::blinkTimes)
        .Field("blinkVelocity", &BlinkEyes::blinkVelocity);
    ComponentType<Pulsate>("Pulsate")
        .Field("pulseScale", &Pulsate::pulseScale)
        .Field("pulseDuration", &Pulsate::pulseDuration);
    ComponentType<PassInScreen>("PassInScreen")
        .Field("spawnableObjects", &PassInScreen::spawnableObjects)
        .Field("transformPoints", &PassInScreen::transformPoints)
        .Field("startPos", &PassInScreen::startPos)
        .Field("endPos", &PassInScreen::endPos)
        .Field("duration", &PassInScreen::duration)
        .Field("delayBeforeStart", &PassInScreen::delayBeforeStart)
        .Field("delayBetweenLoops", &PassInScreen::delayBetweenLoops);
    ComponentType<FlareFXBehaviour>("FlareFXBehaviour")
        .Field("material", &FlareFXBehaviour::material)
        .Field("spriteFade", &FlareFXBehaviour::spriteFade)
        .Field("zoomFlares", &FlareFXBehaviour::zoomFlares)
        .Field("outerRingZoom", &FlareFXBehaviour::outerRingZoom)
        .Field("innerRingZoom", &FlareFXBehaviour::innerRingZoom)
        .Field("outeRingColor", &FlareFXBehaviour::outeRingColor)
        .Field("innerRingColor", &FlareFXBehaviour::innerRingColor);
    return true;
}();

}  // namespace
