/*
 * Converts between KeyCode values and their text names through one table indexed by the numeric
 * value of the key. Both directions use the same array, so a name produced by one is read back by
 * the other, in upper or lower case.
 */
#include "engine/input/key_code.h"

namespace engine {
namespace {

// A name's position is the numeric value of its KeyCode, so this order must follow the enum; two
// swapped entries would mislabel both keys.
constexpr const char* kNames[] = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "RightArrow",
    "LeftArrow",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadPeriod",
    "KeypadDivide",
    "KeypadMultiply",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadEnter",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "BackQuote",
};
// Stops the build when an entry is added on one side only. It compares counts, not order.
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<size_t>(KeyCode::Count));

// Folds ASCII letters only, independent of the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// A value at or past Count yields "None" instead of reading beyond the array.
const char* KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? kNames[i] : "None";
}

// The text "None" is a match and gives the first key value; nullopt means the text, empty
// included, names no key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < static_cast<size_t>(KeyCode::Count); ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
