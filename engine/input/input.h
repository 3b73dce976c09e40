#pragma once
// The input model the game polls: virtual buttons and axes, keys, the pointer and touches,
// application focus and pause. Back ends and tests queue events; BeginFrame (frame step 1) applies
// them, so "down this frame" and "up this frame" hold for exactly one frame, and a press and a
// release inside one frame are both seen. Screen positions are pixels, origin bottom left, y up.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/input_settings.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class PointerAction { Down, Up, Move };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // Virtual buttons. GetButton is true while held, including the frame it went down. An unknown
    // name is logged once and reads as not pressed.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetButton(std::string_view name);
    // -1 .. 1; GetAxis moves toward the keys' direction at the axis's sensitivity.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);

    // Pointer 0 is the mouse's left button or the first finger; buttons 1 and 2 are the mouse's others.
    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Every pressed pointer is a touch (the mouse's left button too). A touch that begins and ends
    // inside one frame is Began in that frame and Ended in the next.
    static int touchCount();
    static Touch GetTouch(int index);

    static bool hasFocus();
    static bool isPaused();
    // True in the frame the state changed, for the app to tell the components.
    static bool focusChanged();
    static bool pauseChanged();

    // Back ends (any thread). Losing the focus releases every key and cancels the touches.
    static void QueueKey(KeyCode key, bool down);
    static void QueuePointer(Vector2 position, PointerAction action, int id = 0);
    static void QueueMouseButton(int button, bool down);
    static void QueueFocus(bool focused);
    static void QueuePause(bool paused);

    // Frame step 1. The time is the unscaled frame time, for axis smoothing; without it the last
    // one given (1/60 s at first) is used.
    static void BeginFrame();
    static void BeginFrame(float unscaledDeltaTime);

    // Tests and input scripts: these too take effect at the next BeginFrame. A tap presses pointer
    // 0 in the next frame and releases it in the frame after.
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    static void Tap(Vector2 position);
    // Forgets every state and queued event and restores the default settings.
    static void Reset();

    static const InputSettings& Settings();
    // Applied at once; buttons that no longer exist are released.
    static void SetSettings(InputSettings settings);
};

}  // namespace engine
