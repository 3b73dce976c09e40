/*
 * Collects typed UTF-8 text under a lock until it is taken, and keeps a separate flag that says
 * whether typing is wanted.
 */
#include "engine/ui/text_input.h"

#include <mutex>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::string pending;
    bool wanted = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void TextInput::Queue(const std::string& utf8) {
    std::lock_guard lock(S().mutex);
    S().pending += utf8;
}

std::string TextInput::Take() {
    std::lock_guard lock(S().mutex);
    std::string out;
    // Swapping empties the shared buffer, so no text is handed out twice.
    out.swap(S().pending);
    return out;
}

void TextInput::Clear() {
    std::lock_guard lock(S().mutex);
    S().pending.clear();
}

bool TextInput::wanted() {
    return S().wanted;
}
void TextInput::SetWanted(bool on) {
    S().wanted = on;
}

}  // namespace engine
