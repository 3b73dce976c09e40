#pragma once
// Scripted input for headless runs (--input-script FILE). One event per line:
//   <seconds> down|up <Button>            1.5 down MainAction
//   <seconds> key <KeyCode> down|up       2.0 key Escape down
//   <seconds> tap <x> <y>                 3.0 tap 640 360
//   <seconds> pointer down|up|move <x> <y> [<id>]
//   <seconds> focus on|off                4.0 focus off
//   <seconds> pause on|off
// Times are seconds of unscaled time since the start of the run, so "1.5" happens at 1.5 s whatever
// the time scale; an optional "s" may follow the number. "#" starts a comment; blank lines are
// skipped. Lines may come in any order: events play in time order, and in file order at equal times.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { ButtonDown, ButtonUp, Key, Tap, Pointer, Focus, Pause };
    double time = 0;
    int line = 0;
    Kind kind = Kind::ButtonDown;
    std::string button;
    KeyCode key = KeyCode::None;
    bool on = false;  // key down, focus on, pause on
    Vector2 position;
    PointerAction action = PointerAction::Down;
    int id = 0;
};

class InputScript {
public:
    // Button names are checked against `settings`. On failure `error` reads "FILE:LINE: what is
    // wrong" and `out` is unchanged.
    static bool Parse(std::string_view text, const std::string& fileName, InputScript& out,
                      std::string& error, const InputSettings& settings = Input::Settings());
    static bool LoadFile(const std::string& path, InputScript& out, std::string& error,
                         const InputSettings& settings = Input::Settings());

    // Queues every event not yet queued whose time is at most `unscaledTime` (within 0.1 ms, since
    // sums of frame times drift). Call it just before Input::BeginFrame with the unscaled time the
    // frame is about to have. Returns how many were queued.
    int Update(double unscaledTime);
    bool Finished() const { return next_ >= events_.size(); }
    void Restart() { next_ = 0; }
    const std::vector<ScriptEvent>& Events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace engine
