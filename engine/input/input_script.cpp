/*
 * Turns script text into a time-sorted list of events and feeds them to Input's queue as time
 * passes. Parse splits each line into words, reads the time itself and leaves the rest to
 * ParseCommand, which checks names and argument counts, so a bad script fails on loading and not
 * in mid-run. Update then walks the list with the index next_ and queues what is due; the events
 * take effect at the next Input::BeginFrame.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// Update adds this to the clock: at a summed time of 1.49995, an event set for 1.5 is already due.
constexpr double kTolerance = 1e-4;

// The words are views into line, so the text behind it must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "1.5x" stops short of the end and is refused. The isfinite test
// is needed because from_chars accepts "inf" and "nan".
bool ParseDouble(std::string_view text, double& out) {
    if (text.empty() || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool OnOff(std::string_view word, bool& out) {
    // The comma operator sets out first, then makes true the return value.
    if (word == "on" || word == "true" || word == "1") return out = true, true;
    if (word == "off" || word == "false" || word == "0") return out = false, true;
    return false;
}

// Parses one line's words (after the time) into `event`; returns an error text or "".
std::string ParseCommand(const std::vector<std::string_view>& w, ScriptEvent& event,
                         const InputSettings& settings) {
    // w[0] is the time, and Parse has made sure that w[1] exists, which also keeps w.size() - 2
    // below from wrapping round. After an error the event may be half filled; Parse then drops it.
    std::string_view command = w[1];
    auto args = [&](size_t min, size_t max) -> std::string {
        size_t n = w.size() - 2;
        if (n < min)
            return Str("\"", command, "\" needs ", min == max ? "" : "at least ", min, " argument",
                       min == 1 ? "" : "s");
        if (n > max) return Str("\"", command, "\" takes at most ", max, " argument", max == 1 ? "" : "s");
        return {};
    };
    // Reads the words at and at + 1, so args must have checked the count first.
    auto position = [&](size_t at) -> std::string {
        double x, y;
        if (!ParseDouble(w[at], x) || !ParseDouble(w[at + 1], y))
            return Str("bad position \"", w[at], " ", w[at + 1], "\"");
        event.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        return {};
    };

    if (command == "down" || command == "up") {
        if (auto e = args(1, 1); !e.empty()) return e;
        if (!settings.FindButton(w[2])) return Str("no virtual button named \"", w[2], "\"");
        event.kind = command == "down" ? ScriptEvent::Kind::ButtonDown : ScriptEvent::Kind::ButtonUp;
        event.button = w[2];
        return {};
    }
    if (command == "key") {
        if (auto e = args(2, 2); !e.empty()) return e;
        auto key = KeyCodeFromName(w[2]);
        // None is refused even if the name is recognised, because Input ignores key events for it.
        if (!key || *key == KeyCode::None) return Str("unknown key \"", w[2], "\"");
        if (w[3] != "down" && w[3] != "up")
            return Str("expected down or up after the key, not \"", w[3], "\"");
        event.kind = ScriptEvent::Kind::Key;
        event.key = *key;
        event.on = w[3] == "down";
        return {};
    }
    if (command == "tap") {
        if (auto e = args(2, 2); !e.empty()) return e;
        event.kind = ScriptEvent::Kind::Tap;
        return position(2);
    }
    if (command == "pointer") {
        if (auto e = args(3, 4); !e.empty()) return e;
        if (w[2] == "down")
            event.action = PointerAction::Down;
        else if (w[2] == "up")
            event.action = PointerAction::Up;
        else if (w[2] == "move")
            event.action = PointerAction::Move;
        else
            return Str("expected down, up or move after \"pointer\", not \"", w[2], "\"");
        event.kind = ScriptEvent::Kind::Pointer;
        if (auto e = position(3); !e.empty()) return e;
        // Six words mean that the optional id is there: time, "pointer", action, x, y, id. Without
        // it the id stays 0, which is also the mouse's pointer.
        if (w.size() == 6 && (!ParseInt(w[5], event.id) || event.id < 0))
            return Str("bad pointer id \"", w[5], "\"");
        return {};
    }
    if (command == "focus" || command == "pause") {
        if (auto e = args(1, 1); !e.empty()) return e;
        if (!OnOff(w[2], event.on))
            return Str("expected on or off after \"", command, "\", not \"", w[2], "\"");
        event.kind = command == "focus" ? ScriptEvent::Kind::Focus : ScriptEvent::Kind::Pause;
        return {};
    }
    return Str("unknown command \"", command, "\" (expected down, up, key, tap, pointer, focus or pause)");
}

}  // namespace

bool InputScript::Parse(std::string_view text, const std::string& fileName, InputScript& out,
                        std::string& error, const InputSettings& settings) {
    std::vector<ScriptEvent> events;
    int lineNumber = 0;
    // After the last line start becomes size + 1, which ends the loop: "a", a line break and "b"
    // give starts 0, 2 and 4. An empty text passes as a script with no events.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Windows line ends leave a '\r' behind, which Words would take as part of the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = Words(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& message) {
            error = Str(fileName, ":", lineNumber, ": ", message);
            return false;
        };
        std::string_view timeText = words[0];
        // Turns "1.5s" into "1.5". A lone "s" is left whole and then fails as a number.
        if (timeText.size() > 1 && timeText.back() == 's') timeText.remove_suffix(1);
        ScriptEvent event;
        event.line = lineNumber;
        if (!ParseDouble(timeText, event.time) || event.time < 0)
            return fail(Str("expected a time in seconds first, not \"", words[0], "\""));
        if (words.size() < 2) return fail("a command must follow the time");
        if (std::string message = ParseCommand(words, event, settings); !message.empty())
            return fail(message);
        events.push_back(std::move(event));
    }
    // The sort must be stable, or a down and an up at the same time could change places.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    // The first write to out, reached once every line has parsed.
    out.events_ = std::move(events);
    out.next_ = 0;
    return true;
}

bool InputScript::LoadFile(const std::string& path, InputScript& out, std::string& error,
                           const InputSettings& settings) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Str(path, ": cannot read: ", std::strerror(errno));
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, out, error, settings);
}

// Queues everything due, so a long frame catches up: with events at 0.5, 1.0 and 2.5, a call with
// 2.0 queues the first two and returns 2. An earlier time afterwards queues nothing again;
// replaying takes Restart.
int InputScript::Update(double unscaledTime) {
    int queued = 0;
    while (next_ < events_.size() && events_[next_].time <= unscaledTime + kTolerance) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::ButtonDown:
                Input::PressButton(e.button);
                break;
            case ScriptEvent::Kind::ButtonUp:
                Input::ReleaseButton(e.button);
                break;
            case ScriptEvent::Kind::Key:
                Input::QueueKey(e.key, e.on);
                break;
            case ScriptEvent::Kind::Tap:
                Input::Tap(e.position);
                break;
            case ScriptEvent::Kind::Pointer:
                Input::QueuePointer(e.position, e.action, e.id);
                break;
            case ScriptEvent::Kind::Focus:
                Input::QueueFocus(e.on);
                break;
            case ScriptEvent::Kind::Pause:
                Input::QueuePause(e.on);
                break;
        }
        ++queued;
    }
    return queued;
}

}  // namespace engine
