#pragma once
// SFXControll, the sound hub on the scene object "SFXControll": the run music, the power-up
// music loop, coin and match sounds with rising pitch, one-shots at the listener, random clip
// pools for the callers to play, and the saved mute settings with their icons.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class SFXControll : public engine::Component {
public:
    using Clip = engine::Ref<engine::AudioClip>;
    using Pool = std::vector<Clip>;

    Pool characterGrows;
    Pool characterShrinks;
    Pool characterSpawns;
    Pool characterJump;
    Pool characterDies;
    Pool characterGrounded;
    Pool characterFly;
    Pool characterGetHit;
    Pool ExplosionMine;
    Clip match;
    float pitchMatchValue = 1.0f;
    Pool PowerUps;
    Pool Coins;
    float pitchCoinValue = 1.0f;
    Pool InterfaceSpawns;
    std::vector<Clip> checkPoint;
    Clip start;
    Clip btnPause;
    Clip btnResume;
    Clip btnPlay;
    Clip GameOver;
    Clip cancelExit;
    Clip highScoreSong;
    Clip highScoreShot;
    Clip takeExtraJump;
    Clip takeInvulnerability;
    Clip takeCake;
    Clip powerUpLoop;
    Clip normalSong;
    Clip spikesAudio;
    Clip breakeCrystal;
    Clip fanfare;
    Clip fountainShoot;
    Clip spawnDefault;
    Clip destruction;
    engine::Ref<engine::AudioSource> song;
    Clip gamePlaySong;
    Clip openWindow;
    Clip coins;
    Clip smash;
    engine::Ref<engine::AudioSource> secondarySong;
    engine::Ref<engine::AudioSource> coinsAudioSource;
    engine::Ref<engine::AudioSource> matchAudioSource;
    Pool deathZoneDie;
    Pool AnimalJumpSound;
    std::vector<Clip> crystalUI;
    Clip lootboxOpen;
    Clip crate;
    Clip popConffeti;
    Clip conffeti;
    Clip punch;
    Clip carCrash;
    Clip boost;
    Clip gravityChange;
    Clip colorBall;
    Clip acidhit;
    float muteSFX = 1.0f;
    float lastCoinPlayed = 0;
    float coinPitch = 1.0f;
    float matchPitch = 1.0f;
    int contCoins = 0;
    int contSound = 0;
    int count = 0;

    // The pitch a coin run settles at.
    static constexpr float kCoinPitchCap = 1.3f;

    void Awake() override;

    // --- one-shots at the listener -------------------------------------------------------------
    virtual void PopConffetti();
    virtual void Conffetti();
    virtual void AnimalInCrate();
    virtual void PlayLootBoxOpen();
    virtual void Punch();
    virtual void Boost();
    virtual void CarCrash();
    virtual void ChangeGravity();
    virtual void SpendCoins();
    virtual void PlaySmash();
    virtual void PlayGemSounds(int index);
    virtual void PlayColorBallSounds();
    virtual void PlayAcidHit();
    virtual void OpenWindow();
    virtual void FountainShoot();
    virtual void Destruction();
    virtual void PlayBtnPause();
    virtual void PlayBtnCancelExit();
    virtual void PlayGameOver();
    virtual void PlayCake();

    // --- sounds with their own source or timing ------------------------------------------------
    virtual void PlayCoins();
    virtual void PlayMatcher(int count);
    virtual void PlayExtraJump(float duration);
    virtual void PlayInvulnerability(float duration);
    // Plays `coins` `times` times, 0.2 s apart; a later call changes the count of a running one.
    virtual void AddCoins(int times);

    // --- clips for the callers to play (null when the pool is empty) ---------------------------
    virtual engine::AudioClip* GetCharacterSpawns();
    virtual engine::AudioClip* GetInterfaceSpawns();
    virtual engine::AudioClip* GetCharacterJump();
    virtual engine::AudioClip* GetCharacterDies();
    virtual engine::AudioClip* GetCharacterGrounded();
    virtual engine::AudioClip* GetCharacterShrink();
    virtual engine::AudioClip* GetCharacterHit();
    virtual engine::AudioClip* GetExplosionMine();
    virtual engine::AudioClip* GetCharacterFly();
    virtual engine::AudioClip* MinionDeathzone();
    virtual engine::AudioClip* GetCoins();
    // The checkpoint clip for a herd of that size.
    virtual engine::AudioClip* GetCheckPoint(int herdSize);

    // --- music and settings --------------------------------------------------------------------
    virtual void StartMatch();
    virtual void PlayEndLevel();
    virtual void KillSong();
    virtual void MuteSong(float volume);
    virtual void PauseSong();
    virtual void UnPause();
    virtual void ChangeGamePlaySong();
    virtual void SetSavedValues();
    virtual void MuteMusic();
    virtual void MuteAll();
    virtual void OnOffSong(engine::Text* btnText);
    virtual void AudioAfterVideo(bool mute);
    engine::Routine PlaySongAfterEndCo();

    // A clip drawn from 0 to the pool's length minus 2 (the last clip of a longer pool is never
    // drawn); null for an empty pool.
    static engine::AudioClip* PickFrom(const Pool& pool);

private:
    void OneShot(const Clip& clip);
    engine::Routine PowerUpFade(float duration);
    engine::Routine CoinsCountUp();
    engine::Routine MatchMusic();
    void ShowMuteIcons(int first, int second, bool shown);
    void ShowOpenWindowIcon(int settingsIcon, int pauseIcon, bool shown);

    engine::RoutineHandle matchMusic_;
    engine::RoutineHandle powerUpFade_;
};
