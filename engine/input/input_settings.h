#pragma once
// Virtual buttons and axes, and the keys they are made of. Built-in defaults; a JSON file
// (assets/settings/input.json) may rebind any of them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"

namespace engine {

struct VirtualButton {
    std::string name;
    std::vector<KeyCode> keys;
};

struct VirtualAxis {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    // Units per second toward the pressed direction, and back to 0 when released; 0 = no smoothing.
    float sensitivity = 3;
    float gravity = 3;
    // Pressing the opposite direction jumps to 0 first.
    bool snap = true;
};

struct InputSettings {
    std::vector<VirtualButton> buttons;
    std::vector<VirtualAxis> axes;

    // "Pause" P; "MainAction" Space, UpArrow, W; "Left" LeftArrow, A; "Right" RightArrow, D;
    // "Up" UpArrow, W; "Down" DownArrow, S; axes "Horizontal" and "Vertical" on the arrows and WASD.
    static InputSettings Defaults();

    // {"buttons": {"Name": ["Key", ...]}, "axes": {"Name": {"negative": [...], "positive": [...],
    //  "sensitivity": 3, "gravity": 3, "snap": true}}}. Entries replace the defaults of the same
    // name; the other defaults stay. On failure `error` says what is wrong and `out` is unchanged.
    static bool Parse(std::string_view json, InputSettings& out, std::string& error);
    // As Parse, with the file name in the message.
    static bool LoadFile(const std::string& path, InputSettings& out, std::string& error);

    const VirtualButton* FindButton(std::string_view name) const;
    const VirtualAxis* FindAxis(std::string_view name) const;
};

}  // namespace engine
