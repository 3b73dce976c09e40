#pragma once
// A sound event for the bus: the clip to play. Nothing in the game listens to it.

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

struct HFSfxEvent {
    engine::Ref<engine::AudioClip> ClipToPlay;

    HFSfxEvent() = default;
    explicit HFSfxEvent(engine::Ref<engine::AudioClip> clipToPlay) : ClipToPlay(std::move(clipToPlay)) {}
};
