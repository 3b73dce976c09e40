/*
 * Events from any thread wait in a locked queue until BeginFrame takes them in one batch, clears
 * the last frame's edges, applies the events in order, moves the axes and rebuilds the touch list.
 * The getters then poll that result. The state sits in the one InputState behind S(); its mutex
 * covers just the two event queues, so polling, settings changes and BeginFrame belong on one
 * thread. Virtual buttons are derived from held keys and injected names, so code that changes
 * either calls UpdateButtons afterwards.
 */
#include "engine/input/input.h"

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Both flags can be set in one frame: a press and a release between two NewFrame calls leave down
// and up true and held false. Setting the state it already has does nothing, so key repeats raise
// no second down.
struct Edge {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
    void Set(bool now) {
        if (now && !held) down = true;
        if (!now && held) up = true;
        held = now;
    }
    void NewFrame() { down = up = false; }
};

struct Pointer {
    Vector2 position;
    Vector2 frameStart;
    Edge edge;
    bool moved = false;
    bool canceled = false;
    bool endNextFrame = false;  // began and ended in one frame: Ended is reported next frame
    bool endingNow = false;
};

struct Event {
    enum class Type { Key, Pointer, MouseButton, Focus, Pause, Button } type;
    KeyCode key = KeyCode::None;
    bool on = false;
    Vector2 position;
    PointerAction action = PointerAction::Move;
    // A pointer id for Pointer events, a button number for MouseButton events.
    int id = 0;
    bool keepPosition = false;  // a mouse button: wherever the pointer is
    std::string name;
};

struct ButtonState {
    Edge edge;
};

struct AxisState {
    float raw = 0;
    float value = 0;
};

struct InputState {
    std::mutex queueMutex;
    std::vector<Event> pending;
    std::vector<Event> later;  // taps release one frame after they press

    InputSettings settings = InputSettings::Defaults();
    std::array<Edge, kKeyCount> keys{};
    std::map<std::string, ButtonState, std::less<>> buttons;
    // Names held by PressButton; each counts like one more key of its button.
    std::set<std::string, std::less<>> injected;
    std::map<std::string, AxisState, std::less<>> axes;
    std::map<int, Pointer> pointers;
    std::array<Edge, 3> mouseButtons{};  // [0] mirrors pointer 0
    std::vector<Touch> touches;
    // Names already logged, so polling an unknown one every frame gives one message until
    // SetSettings or Reset clears the set.
    std::set<std::string, std::less<>> reportedUnknown;
    bool focused = true;
    bool paused = false;
    bool focusChanged = false;
    bool pauseChanged = false;
    float lastDelta = 1.0f / 60.0f;
};

InputState& S() {
    static InputState state;
    return state;
}

void Push(Event e) {
    std::lock_guard lock(S().queueMutex);
    S().pending.push_back(std::move(e));
}

// Run after each event rather than once a frame, so a key pressed and released within one frame
// gives its button both edges. With Space and W bound to one button, pressing W while Space is
// held raises no new down.
void UpdateButtons() {
    auto& s = S();
    for (const auto& button : s.settings.buttons) {
        bool now = s.injected.count(button.name) != 0;
        for (KeyCode k : button.keys) now = now || s.keys[static_cast<size_t>(k)].held;
        s.buttons[button.name].edge.Set(now);
    }
}

// Goes through Edge::Set so that whatever was held still reports its up in this frame. Injected
// names are not cleared, so a button pressed by name stays held.
void ReleaseEverything() {
    auto& s = S();
    for (auto& k : s.keys) k.Set(false);
    for (auto& [id, p] : s.pointers) {
        if (p.edge.held) {
            p.edge.Set(false);
            p.canceled = true;
        }
    }
    for (auto& m : s.mouseButtons) m.Set(false);
    UpdateButtons();
}

void Apply(const Event& e) {
    auto& s = S();
    switch (e.type) {
        case Event::Type::Key:
            if (e.key != KeyCode::None && e.key != KeyCode::Count)
                s.keys[static_cast<size_t>(e.key)].Set(e.on);
            UpdateButtons();
            break;
        case Event::Type::Button:
            if (e.on)
                s.injected.insert(e.name);
            else
                s.injected.erase(e.name);
            UpdateButtons();
            break;
        case Event::Type::Pointer: {
            // The first event for an id creates its pointer. It stays in the map after release, so
            // mousePosition can still read where it was.
            Pointer& p = s.pointers[e.id];
            if (!e.keepPosition) {
                if (p.position != e.position) p.moved = true;
                p.position = e.position;
            }
            if (e.action == PointerAction::Down) p.edge.Set(true);
            if (e.action == PointerAction::Up) p.edge.Set(false);
            // Copied after each pointer event, so a click within one frame gives mouse button 0
            // both edges too.
            if (e.id == 0) s.mouseButtons[0].Set(p.edge.held);
            break;
        }
        case Event::Type::MouseButton:
            if (e.id >= 1 && e.id <= 2) s.mouseButtons[static_cast<size_t>(e.id)].Set(e.on);
            break;
        case Event::Type::Focus:
            // A repeat of the current state is ignored, so focusChanged is not raised again for
            // it.
            if (e.on != s.focused) {
                s.focused = e.on;
                s.focusChanged = true;
                if (!e.on) ReleaseEverything();
            }
            break;
        case Event::Type::Pause:
            if (e.on != s.paused) {
                s.paused = e.on;
                s.pauseChanged = true;
            }
            break;
    }
}

// Steps toward target without passing it: from 0.9 to 1 with maxDelta 0.3 gives 1, not 1.2.
// maxDelta must not be negative.
float MoveTowards(float current, float target, float maxDelta) {
    if (current < target) return current + maxDelta >= target ? target : current + maxDelta;
    return current - maxDelta <= target ? target : current - maxDelta;
}

// Reads the keys once the frame's events are in, so a key pressed and released within one frame
// does not move an axis. Opposite keys together give raw 0. With sensitivity 3 and a dt of 0.1 the
// value goes 0, 0.3, 0.6, 0.9, 1.
void UpdateAxes(float dt) {
    auto& s = S();
    for (const auto& axis : s.settings.axes) {
        AxisState& a = s.axes[axis.name];
        bool neg = false, pos = false;
        for (KeyCode k : axis.negative) neg = neg || s.keys[static_cast<size_t>(k)].held;
        for (KeyCode k : axis.positive) pos = pos || s.keys[static_cast<size_t>(k)].held;
        a.raw = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
        if (axis.sensitivity <= 0) {
            a.value = a.raw;
        } else if (a.raw != 0) {
            // With snap, turning round at 0.8 restarts from 0 instead of first working off the
            // 0.8.
            if (axis.snap && a.value * a.raw < 0) a.value = 0;
            a.value = MoveTowards(a.value, a.raw, axis.sensitivity * dt);
        } else {
            a.value = axis.gravity <= 0 ? 0.0f : MoveTowards(a.value, 0.0f, axis.gravity * dt);
        }
    }
}

// The order of the tests matters. A tap inside one frame has both down and up set; testing down
// first gives Began now, and endNextFrame carries the end over to the next frame.
void BuildTouches() {
    auto& s = S();
    s.touches.clear();
    for (auto& [id, p] : s.pointers) {
        Touch t{id, p.position, p.position - p.frameStart, TouchPhase::Stationary};
        if (p.edge.down) {
            t.phase = TouchPhase::Began;
            if (!p.edge.held) p.endNextFrame = true;
        } else if (p.edge.up) {
            t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else if (p.edge.held) {
            t.phase = p.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        } else if (p.endingNow) {
            t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            continue;
        }
        s.touches.push_back(t);
    }
}

bool KnownButton(std::string_view name) {
    auto& s = S();
    if (s.settings.FindButton(name)) return true;
    if (s.reportedUnknown.insert(std::string(name)).second)
        Log::Error(Str("Input: no virtual button named \"", name, "\""));
    return false;
}

const Edge* ButtonEdge(std::string_view name) {
    if (!KnownButton(name)) return nullptr;
    auto it = S().buttons.find(name);
    // A configured button has no state until UpdateButtons first runs; null then reads as not
    // pressed.
    return it == S().buttons.end() ? nullptr : &it->second.edge;
}

const AxisState* Axis(std::string_view name) {
    auto& s = S();
    if (!s.settings.FindAxis(name)) {
        if (s.reportedUnknown.insert(std::string(name)).second)
            Log::Error(Str("Input: no axis named \"", name, "\""));
        return nullptr;
    }
    // UpdateAxes makes the states, so an axis new to the settings reads 0 until the next
    // BeginFrame.
    auto it = s.axes.find(name);
    return it == s.axes.end() ? nullptr : &it->second;
}

const Edge& Key(KeyCode key) {
    static const Edge none;
    auto i = static_cast<size_t>(key);
    return i < S().keys.size() && key != KeyCode::None ? S().keys[i] : none;
}

const Edge& Mouse(int button) {
    static const Edge none;
    return button >= 0 && button <= 2 ? S().mouseButtons[static_cast<size_t>(button)] : none;
}

}  // namespace

bool Input::GetButtonDown(std::string_view name) {
    const Edge* e = ButtonEdge(name);
    return e && e->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const Edge* e = ButtonEdge(name);
    return e && e->up;
}
bool Input::GetButton(std::string_view name) {
    const Edge* e = ButtonEdge(name);
    // The down test covers a press already released in the same frame, when held is false again.
    return e && (e->held || e->down);
}
float Input::GetAxis(std::string_view name) {
    const AxisState* a = Axis(name);
    return a ? a->value : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    const AxisState* a = Axis(name);
    return a ? a->raw : 0.0f;
}

bool Input::GetKeyDown(KeyCode key) {
    return Key(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key).up;
}
bool Input::GetKey(KeyCode key) {
    return Key(key).held || Key(key).down;
}

Vector3 Input::mousePosition() {
    auto it = S().pointers.find(0);
    return it == S().pointers.end() ? Vector3() : Vector3(it->second.position);
}
bool Input::GetMouseButtonDown(int button) {
    return Mouse(button).down;
}
bool Input::GetMouseButtonUp(int button) {
    return Mouse(button).up;
}
bool Input::GetMouseButton(int button) {
    return Mouse(button).held || Mouse(button).down;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error(Str("Input: no touch ", index, " (there are ", touchCount(), ")"));
        return Touch{};
    }
    return S().touches[static_cast<size_t>(index)];
}

bool Input::hasFocus() {
    return S().focused;
}
bool Input::isPaused() {
    return S().paused;
}
bool Input::focusChanged() {
    return S().focusChanged;
}
bool Input::pauseChanged() {
    return S().pauseChanged;
}

void Input::QueueKey(KeyCode key, bool down) {
    Event e{Event::Type::Key};
    e.key = key;
    e.on = down;
    Push(std::move(e));
}

void Input::QueuePointer(Vector2 position, PointerAction action, int id) {
    Event e{Event::Type::Pointer};
    e.position = position;
    e.action = action;
    e.id = id;
    Push(std::move(e));
}

void Input::QueueMouseButton(int button, bool down) {
    if (button == 0) {
        // The left button is pointer 0.
        Event e{Event::Type::Pointer};
        e.action = down ? PointerAction::Down : PointerAction::Up;
        // The call brings no position; without this flag the pointer would jump to the event's
        // default one.
        e.keepPosition = true;
        Push(std::move(e));
        return;
    }
    Event e{Event::Type::MouseButton};
    e.id = button;
    e.on = down;
    Push(std::move(e));
}

void Input::QueueFocus(bool focused) {
    Event e{Event::Type::Focus};
    e.on = focused;
    Push(std::move(e));
}

void Input::QueuePause(bool paused) {
    Event e{Event::Type::Pause};
    e.on = paused;
    Push(std::move(e));
}

void Input::BeginFrame() {
    BeginFrame(S().lastDelta);
}

void Input::BeginFrame(float unscaledDeltaTime) {
    auto& s = S();
    // A negative time is refused and the last one kept, so the axes do not step backwards.
    if (unscaledDeltaTime >= 0) s.lastDelta = unscaledDeltaTime;
    std::vector<Event> events;
    {
        // The lock covers just the swaps, so queuing threads do not wait while events are applied.
        // The second swap readies tap releases for the next frame: a tap queued before frame 1 has
        // its press in events now and its release in pending for frame 2.
        std::lock_guard lock(s.queueMutex);
        events.swap(s.pending);
        s.pending.swap(s.later);
    }

    // Edges must be cleared before the events are applied, or this frame's presses would be lost.
    for (auto& k : s.keys) k.NewFrame();
    for (auto& [name, b] : s.buttons) b.edge.NewFrame();
    for (auto& m : s.mouseButtons) m.NewFrame();
    for (auto& [id, p] : s.pointers) {
        // This must come before endNextFrame is cleared. A touch canceled in the frame it began
        // keeps the flag one frame longer, so its delayed end is reported as Canceled, not Ended.
        if (!p.edge.held && !p.endNextFrame) p.canceled = false;
        p.endingNow = p.endNextFrame;
        p.endNextFrame = false;
        p.edge.NewFrame();
        p.moved = false;
        p.frameStart = p.position;
    }
    s.focusChanged = s.pauseChanged = false;

    for (const Event& e : events) Apply(e);
    UpdateAxes(s.lastDelta);
    BuildTouches();
}

void Input::PressButton(std::string_view name) {
    // Called for its log message; the event is queued either way, and UpdateButtons passes over
    // names that have no button.
    KnownButton(name);
    Event e{Event::Type::Button};
    e.name = name;
    e.on = true;
    Push(std::move(e));
}

void Input::ReleaseButton(std::string_view name) {
    Event e{Event::Type::Button};
    e.name = name;
    e.on = false;
    Push(std::move(e));
}

void Input::Tap(Vector2 position) {
    Event down{Event::Type::Pointer};
    down.position = position;
    down.action = PointerAction::Down;
    Event up = down;
    up.action = PointerAction::Up;
    // Both halves go in under one lock. If a BeginFrame came between them, the release would
    // arrive two frames after the press instead of one.
    std::lock_guard lock(S().queueMutex);
    S().pending.push_back(std::move(down));
    S().later.push_back(std::move(up));
}

void Input::Reset() {
    auto& s = S();
    {
        std::lock_guard lock(s.queueMutex);
        s.pending.clear();
        s.later.clear();
    }
    s.settings = InputSettings::Defaults();
    s.keys = {};
    s.buttons.clear();
    s.injected.clear();
    s.axes.clear();
    s.pointers.clear();
    s.mouseButtons = {};
    s.touches.clear();
    s.reportedUnknown.clear();
    s.focused = true;
    s.paused = false;
    s.focusChanged = s.pauseChanged = false;
    s.lastDelta = 1.0f / 60.0f;
}

const InputSettings& Input::Settings() {
    // Refers to the live settings, which SetSettings and Reset overwrite; copy them to keep the
    // old bindings.
    return S().settings;
}

void Input::SetSettings(InputSettings settings) {
    auto& s = S();
    s.settings = std::move(settings);
    // Drops the state of names that are gone; the others keep theirs across the change.
    for (auto it = s.buttons.begin(); it != s.buttons.end();)
        it = s.settings.FindButton(it->first) ? std::next(it) : s.buttons.erase(it);
    for (auto it = s.axes.begin(); it != s.axes.end();)
        it = s.settings.FindAxis(it->first) ? std::next(it) : s.axes.erase(it);
    s.reportedUnknown.clear();
    // Applies the new bindings now, so a button newly bound to a held key goes down without
    // waiting for a key event.
    UpdateButtons();
}

}  // namespace engine
