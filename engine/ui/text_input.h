#pragma once
// Typed text for input fields. The window back end queues what the keyboard (or an input
// method) produced; the interface gives it to the focused input field once a frame. The back
// end starts the platform's text entry only while a field wants it.

#include <string>

namespace engine {

class TextInput {
public:
    static void Queue(const std::string& utf8);
    // What was typed since the last call.
    static std::string Take();
    static void Clear();
    // True while an input field is focused.
    static bool wanted();
    static void SetWanted(bool on);
};

}  // namespace engine
