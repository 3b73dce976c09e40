#pragma once
// SFXControll, the sound hub on the scene object "SFXControll".
// Shell: the operations the run code calls, doing nothing and giving no clips; the full
// behaviour (clips, pickers, music, mute settings) belongs to the level-world subsystem.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

class SFXControll : public engine::Component {
public:
    virtual void PlayGameOver() {}
    virtual void MuteSong(float volume) {}
    virtual void PlayBtnPause() {}
    virtual void SetSavedValues() {}
    virtual void StartMatch() {}
    virtual void KillSong() {}
    virtual void PlayEndLevel() {}
    virtual void PlayGemSounds(int index) {}
    // The screens' sounds: a window opening or closing (also a refused purchase), a fruit of a
    // match, coins counted n times, coins spent, and the listener muted around a video.
    virtual void OpenWindow() {}
    virtual void PlayMatcher(int count) {}
    virtual void AddCoins(int times) {}
    virtual void SpendCoins() {}
    virtual void AudioAfterVideo(bool muting) {}

    // One-shot clips for the herd, or null when the hub has none.
    virtual engine::AudioClip* GetCharacterSpawns() { return nullptr; }
    virtual engine::AudioClip* GetInterfaceSpawns() { return nullptr; }
    virtual engine::AudioClip* MinionDeathzone() { return nullptr; }
    virtual engine::AudioClip* GetCharacterDies() { return nullptr; }
    virtual engine::AudioClip* GetCharacterGrounded() { return nullptr; }
    virtual engine::AudioClip* GetCharacterJump() { return nullptr; }

    // The hazards' sounds: one-shots the hub plays itself, and clips the hazards play at the
    // main camera (null when the hub has none).
    virtual void FountainShoot() {}
    virtual void Boost() {}
    virtual void CarCrash() {}
    virtual void PlayAcidHit() {}
    virtual engine::AudioClip* GetCharacterHit() { return nullptr; }
    virtual engine::AudioClip* GetExplosionMine() { return nullptr; }
    virtual engine::AudioClip* GetCharacterFly() { return nullptr; }
    // The checkpoint clip for a herd of that size.
    virtual engine::AudioClip* GetCheckPoint(int herdSize) { return nullptr; }
};
