#pragma once
// TouchZone: an on-screen area standing for one of the six buttons. It is invisible (canvas group
// alpha 0) but takes pointer presses, and sends the input manager the same messages the polled
// buttons produce ("MainActionButtonDown", ...). In the tutorial, holding it fills the leader's
// hold bar while the leader is in the air.

#include <string>

#include "engine/core/component.h"
#include "engine/time/routine.h"
#include "engine/ui/event_system.h"

enum class TouchZoneActions { MainAction = 0, Pause = 1, Left = 2, Right = 3, Up = 4, Down = 5 };
TB_ENUM_RANGE(TouchZoneActions, MainAction, Down)

class TouchZone : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    TouchZoneActions TouchZoneBinding = TouchZoneActions::MainAction;
    bool SendDownEvent = true;
    bool SendUpEvent = true;
    bool SendPressedEvent = false;
    bool _zonePressed = false;
    // The message names sent to the input manager; empty for none.
    std::string OnPointerDownAction;
    std::string OnPointerUpAction;
    std::string OnPointerPressedAction;
    float iMousePosY = 0;
    float currentTime = 0;
    // The fill of the tutorial's hold bar, 0 to just above 1.
    float barx = 0;

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    // The fall force on the herd leader at once and on member i after i x 0.05 s.
    void ApplyFallForce();

private:
    engine::Routine ApplyFallForceDelayed(float delay, int index);
    void Send(const std::string& message);
    void FillHoldBar();
    // The leader's hold bar, when this is the tutorial and the leader is in the air.
    static engine::Transform* LeaderHoldBarInside(bool& leaderAirborne);
};
