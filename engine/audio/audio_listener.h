#pragma once
// AudioListener: where spatial sources are heard from (usually on the main camera; the first
// enabled one counts), and the global volume and pause of all sound, which belong to the world,
// not to a listener object: AudioListener::SetVolume(0.5f) works with no listener in the scene.

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Every source's volume is multiplied by this (clamped to [0, 1]); default 1.
    static float volume();
    static void SetVolume(float v);
    // While paused no source advances or sounds; playing ones resume where they were.
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
