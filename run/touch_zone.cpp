/*
 * Turns pointer presses on a screen area into button messages for the input manager. Start builds
 * the message names once, a press sends the down message and sets _zonePressed, Update repeats the
 * pressed message while that flag holds, and release clears it and sends the up message. The same
 * hold drives the tutorial's bar through barx. ApplyFallForce is separate: it passes a fall down
 * the herd, one member after another.
 */
#include "run/touch_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "run/input_manager.h"
#include "run/jumper.h"
#include "run/level_manager.h"

using namespace engine;

namespace {
// The hold bar fills by frames, not seconds.
constexpr float kHoldBarPerFrame = 0.018f;
}  // namespace

static const auto kTouchZoneType = ComponentType<TouchZone>("TouchZone")
                                       .Field("TouchZoneBinding", &TouchZone::TouchZoneBinding)
                                       .Field("SendDownEvent", &TouchZone::SendDownEvent)
                                       .Field("SendUpEvent", &TouchZone::SendUpEvent)
                                       .Field("SendPressedEvent", &TouchZone::SendPressedEvent)
                                       .Method("ApplyFallForce", &TouchZone::ApplyFallForce);

// The names are fixed here, so a binding or flag changed later has no effect. Left with
// SendDownEvent set gives "LeftButtonDown"; a switched-off event or a binding outside 0 to 5 gives
// an empty name, which Send drops.
void TouchZone::Start() {
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 0;
    static constexpr const char* kButtons[] = {"MainAction", "Pause", "Left", "Right", "Up", "Down"};
    const int binding = static_cast<int>(TouchZoneBinding);
    const std::string button = binding >= 0 && binding < 6 ? kButtons[binding] : "";
    OnPointerDownAction = SendDownEvent && !button.empty() ? button + "ButtonDown" : "";
    OnPointerUpAction = SendUpEvent && !button.empty() ? button + "ButtonUp" : "";
    OnPointerPressedAction = SendPressedEvent && !button.empty() ? button + "ButtonPressed" : "";
}

void TouchZone::Send(const std::string& message) {
    if (message.empty()) return;
    InputManager::Instance()->gameObject()->SendMessage(message);
}

void TouchZone::OnPointerDown(const PointerEventData&) {
    _zonePressed = true;
    Send(OnPointerDownAction);
}

void TouchZone::Update() {
    if (!_zonePressed) return;
    FillHoldBar();
    Send(OnPointerPressedAction);
}

void TouchZone::OnPointerUp(const PointerEventData&) {
    _zonePressed = false;
    barx = 0;
    bool airborne = false;
    // The bar is emptied whether or not the leader is still in the air, so a release after landing
    // clears it too.
    if (Transform* bar = LeaderHoldBarInside(airborne)) {
        Vector3 s = bar->localScale();
        s.x = 0;
        bar->SetLocalScale(s);
    }
    Send(OnPointerUpAction);
}

// Returns the bar for a grounded leader as well and reports the air state apart. leaderAirborne is
// written only when a bar is returned, so callers set it beforehand.
Transform* TouchZone::LeaderHoldBarInside(bool& leaderAirborne) {
    LevelManager* level = LevelManager::Existing();
    if (!level || !level->isTutorial || level->CurrentPlayableCharacters.empty()) return nullptr;
    auto* leader = dynamic_cast<Jumper*>(level->CurrentPlayableCharacters.front().get());
    if (!leader || !leader->tutorialBarInside) return nullptr;
    leaderAirborne = !leader->_grounded;
    return leader->tutorialBarInside->transform();
}

void TouchZone::FillHoldBar() {
    bool airborne = false;
    Transform* bar = LeaderHoldBarInside(airborne);
    // The test comes before the step, so the fill ends just above 1: after 55 airborne frames barx
    // is 0.99, and the 56th makes it 1.008 and stops it.
    if (!bar || barx > 1 || !airborne) return;
    barx += kHoldBarPerFrame;
    Vector3 s = bar->localScale();
    s.x = barx;
    bar->SetLocalScale(s);
}

void TouchZone::ApplyFallForce() {
    LevelManager* level = LevelManager::Existing();
    if (!level || level->CurrentPlayableCharacters.empty()) return;
    if (auto* leader = level->CurrentPlayableCharacters.front().get()) leader->ApplyFallForce();
    for (size_t i = 1; i < level->CurrentPlayableCharacters.size(); ++i)
        StartRoutine(ApplyFallForceDelayed(static_cast<float>(i) * 0.05f, static_cast<int>(i)));
}

// The list may shrink during the wait, so the level and the index are checked again afterwards.
// The force goes to whoever holds that place by then.
Routine TouchZone::ApplyFallForceDelayed(float delay, int index) {
    co_await WaitForSeconds(delay);
    LevelManager* level = LevelManager::Existing();
    if (!level || index >= static_cast<int>(level->CurrentPlayableCharacters.size())) co_return;
    if (auto* member = level->CurrentPlayableCharacters[static_cast<size_t>(index)].get())
        member->ApplyFallForce();
}
