// The sound hub: one-shots, pickers, the coin and match pitches, the music sequences and the
// mute settings.

#include "world/sfx_controll.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "world/run_host.h"

using namespace engine;

namespace {

// The music volume the settings restore, and the volume the run music's intro plays at.
constexpr float kMusicVolume = 0.8f;
// StartMatch plays the intro at this level, and MatchMusic raises it to 1.0 as the start clip
// sounds.
constexpr float kIntroVolume = 0.7f;

// A setting that was never saved reads as 0, so music is on by default.
bool MusicMuted() {
    return PlayerPrefs::GetInt("muteSong", 0) != 0;
}

}  // namespace

// Builds the three sources the timed sounds need, on the song's object when there is one and
// otherwise on this one. Pitch and volume belong to a source, so coins, matches and the power-up
// loop each get their own: a rising coin pitch then leaves the others alone. Until this has run
// the three references are null, which the methods using them check for.
void SFXControll::Awake() {
    GameObject* carrier = song ? song->gameObject() : gameObject();
    auto* loopSource = carrier->AddComponent<AudioSource>();
    loopSource->SetPlayOnAwake(false);
    // The loop repeats until PowerUpFade stops it, however short the clip is compared with the
    // power-up.
    loopSource->SetLoop(true);
    secondarySong = Ref<AudioSource>(loopSource);
    auto* coinSource = carrier->AddComponent<AudioSource>();
    coinSource->SetPlayOnAwake(false);
    coinsAudioSource = Ref<AudioSource>(coinSource);
    auto* matchSource = carrier->AddComponent<AudioSource>();
    matchSource->SetPlayOnAwake(false);
    matchAudioSource = Ref<AudioSource>(matchSource);
}

// An unassigned clip is passed on as null, which PlayAtCamera ignores, so the one-shot methods
// below need no check of their own.
void SFXControll::OneShot(const Clip& clip) {
    world_links::PlayAtCamera(clip.get(), 1.0f);
}

AudioClip* SFXControll::PickFrom(const Pool& pool) {
    if (pool.empty()) return nullptr;
    // Range gets the pool's length minus 1 as its upper bound, which it does not reach: four clips
    // give last = 3 and an index of 0, 1 or 2. With one or two clips last is 1, so the first clip
    // is returned without drawing a random number. The entry picked may itself be null.
    const int last = pool.size() > 1 ? static_cast<int>(pool.size()) - 1 : 1;
    return pool[static_cast<size_t>(last > 1 ? world_links::CosmeticRandom().Range(0, last) : 0)].get();
}

// --- one-shots ---------------------------------------------------------------------------------

void SFXControll::PopConffetti() {
    OneShot(popConffeti);
}
void SFXControll::Conffetti() {
    OneShot(conffeti);
}
void SFXControll::AnimalInCrate() {
    OneShot(crate);
}
void SFXControll::PlayLootBoxOpen() {
    OneShot(lootboxOpen);
}
void SFXControll::Punch() {
    OneShot(punch);
}
void SFXControll::Boost() {
    OneShot(boost);
}
void SFXControll::CarCrash() {
    OneShot(carCrash);
}
void SFXControll::ChangeGravity() {
    OneShot(gravityChange);
}
// Uses the single clip `coins`, as AddCoins does; PlayCoins and GetCoins use the separate pool
// `Coins`.
void SFXControll::SpendCoins() {
    OneShot(coins);
}
void SFXControll::PlaySmash() {
    OneShot(smash);
}
void SFXControll::PlayColorBallSounds() {
    OneShot(colorBall);
}
void SFXControll::PlayAcidHit() {
    OneShot(acidhit);
}
void SFXControll::OpenWindow() {
    OneShot(openWindow);
}
void SFXControll::FountainShoot() {
    OneShot(fountainShoot);
}
void SFXControll::Destruction() {
    OneShot(destruction);
}
void SFXControll::PlayBtnPause() {
    OneShot(btnPause);
}
void SFXControll::PlayBtnCancelExit() {
    OneShot(cancelExit);
}
void SFXControll::PlayGameOver() {
    OneShot(GameOver);
}
void SFXControll::PlayCake() {
    OneShot(takeCake);
}

// An index outside the list, negative ones included, plays nothing. The sign is tested before the
// cast to size_t, which would turn -1 into a huge number.
void SFXControll::PlayGemSounds(int index) {
    if (index < 0 || index >= static_cast<int>(crystalUI.size())) return;
    OneShot(crystalUI[static_cast<size_t>(index)]);
}

// --- pitched and timed sounds --------------------------------------------------------------------

void SFXControll::PlayCoins() {
    const float now = Time::time();
    float pitch = 1.0f;
    // The cap is compared with the previous pitch, before the step is added, so a coarse step can
    // pass it for one coin: with 0.25 the run goes 1.0, 1.25, 1.5 and then stays at 1.3.
    if (now <= lastCoinPlayed + 1.0f)
        pitch = coinPitch < kCoinPitchCap ? coinPitch + pitchCoinValue : kCoinPitchCap;
    // Pitch and time are stored before the source is checked, so the run is counted even when
    // nothing can be played.
    coinPitch = pitch;
    lastCoinPlayed = now;
    if (!coinsAudioSource) return;
    coinsAudioSource->SetPitch(pitch);
    if (!Coins.empty() && Coins[0]) coinsAudioSource->PlayOneShot(Coins[0], 1.0f);
}

// The pitch follows directly from the count passed in, with no timing and no cap: a count of 3 and
// a step of 0.1 give 1.3, and a count of 0 gives the normal pitch.
void SFXControll::PlayMatcher(int matchCount) {
    matchPitch = 1.0f + static_cast<float>(matchCount) * pitchMatchValue;
    if (!matchAudioSource) return;
    matchAudioSource->SetPitch(matchPitch);
    if (match) matchAudioSource->PlayOneShot(match, 1.0f);
}

// Plays the pick-up sound, then starts the shared loop and a fade that begins after `duration`
// seconds. PlayInvulnerability uses the same source and the same routine handle, so whichever
// power-up comes last owns the loop.
void SFXControll::PlayExtraJump(float duration) {
    OneShot(takeExtraJump);
    if (!secondarySong) return;
    // A new power-up brings the loop back to full volume and takes over from an earlier fade,
    // so the loop is heard for this power-up's whole duration.
    StopRoutine(powerUpFade_);
    secondarySong->SetClip(powerUpLoop);
    secondarySong->SetVolume(1.0f);
    secondarySong->Play();
    // The handle has to be kept: without it the next power-up could not stop this fade, and the
    // old one would go on lowering the new loop's volume.
    powerUpFade_ = StartRoutine(PowerUpFade(duration));
}

void SFXControll::PlayInvulnerability(float duration) {
    OneShot(takeInvulnerability);
    if (!secondarySong) return;
    // Ends the fade of an earlier power-up of either kind before the volume is reset.
    StopRoutine(powerUpFade_);
    secondarySong->SetClip(powerUpLoop);
    secondarySong->SetVolume(1.0f);
    secondarySong->Play();
    powerUpFade_ = StartRoutine(PowerUpFade(duration));
}

// Waits out the power-up, then fades the loop and stops it. The source is tested again after each
// wait, because it may be destroyed while the routine sleeps.
Routine SFXControll::PowerUpFade(float duration) {
    co_await WaitForSeconds(duration);
    float elapsed = 0;
    while (elapsed < 50.0f) {
        // The growing elapsed time is taken off the current volume in each frame, so the drop
        // speeds up. With frames of 0.02 s the steps are 0.0004, 0.0008, 0.0012 and so on, and
        // full volume reaches zero after about 71 frames, or 1.4 s. The source then plays on
        // silently until elapsed reaches 50 s.
        elapsed += Time::deltaTime();
        if (secondarySong)
            secondarySong->SetVolume(std::max(0.0f, secondarySong->volume() - elapsed / 50.0f));
        co_await NextFrame();
    }
    if (secondarySong) secondarySong->Stop();
}

void SFXControll::AddCoins(int times) {
    contCoins = times;
    StartRoutine(CoinsCountUp());
}

Routine SFXControll::CoinsCountUp() {
    // contCoins is read afresh on each pass, which is how a later AddCoins changes a count already
    // under way. A count of zero or less plays nothing.
    for (int played = 0; played < contCoins; ++played) {
        OneShot(coins);
        co_await WaitForSeconds(0.2);
    }
}

// --- pickers -------------------------------------------------------------------------------------

AudioClip* SFXControll::GetCharacterSpawns() {
    // Unlike the other pickers this one also makes a sound itself: the default spawn clip plays at
    // once, even if the pool is empty and the caller gets null.
    OneShot(spawnDefault);
    return PickFrom(characterSpawns);
}
AudioClip* SFXControll::GetInterfaceSpawns() {
    return PickFrom(InterfaceSpawns);
}
AudioClip* SFXControll::GetCharacterDies() {
    return PickFrom(characterDies);
}
AudioClip* SFXControll::GetCharacterGrounded() {
    return PickFrom(characterGrounded);
}
AudioClip* SFXControll::GetCharacterShrink() {
    return PickFrom(characterShrinks);
}
AudioClip* SFXControll::GetCharacterHit() {
    return PickFrom(characterGetHit);
}
AudioClip* SFXControll::GetExplosionMine() {
    return PickFrom(ExplosionMine);
}
AudioClip* SFXControll::GetCharacterFly() {
    return PickFrom(characterFly);
}
AudioClip* SFXControll::MinionDeathzone() {
    return PickFrom(deathZoneDie);
}
AudioClip* SFXControll::GetCoins() {
    return PickFrom(Coins);
}

// Three calls in a row draw from characterJump and the fourth from AnimalJumpSound, after which
// the cycle starts over. The count is shared by all callers and moves on even when the pool is
// empty.
AudioClip* SFXControll::GetCharacterJump() {
    if (count < 3) {
        ++count;
        return PickFrom(characterJump);
    }
    count = 0;
    return PickFrom(AnimalJumpSound);
}

AudioClip* SFXControll::GetCheckPoint(int herdSize) {
    // Herds of up to 3 use clip 0, herds of 4 to 6 use clip 1, and herds of 7 or more use clip 2.
    // A list too short for the index gives null.
    const size_t index = herdSize < 4 ? 0 : herdSize <= 6 ? 1 : 2;
    return index < checkPoint.size() ? checkPoint[index].get() : nullptr;
}

// --- music ---------------------------------------------------------------------------------------

void SFXControll::StartMatch() {
    if (MusicMuted() || !song) return;
    song->SetClip(powerUpLoop);
    song->SetVolume(kIntroVolume);
    song->Play();
    // A second start during the intro must cancel the first routine, or its clip change would cut
    // into the new intro.
    StopRoutine(matchMusic_);
    matchMusic_ = StartRoutine(MatchMusic());
}

// Timeline from StartMatch: at 2.7 s the intro goes to full volume and the start clip plays over
// it, and at 3.5 s the gameplay track replaces the intro. The song is checked after each wait
// since it may be gone by then.
Routine SFXControll::MatchMusic() {
    co_await WaitForSeconds(2.7);
    if (song) {
        song->SetVolume(1.0f);
        if (start) song->PlayOneShot(start, 1.0f);
    }
    co_await WaitForSeconds(0.8);
    if (song) {
        song->SetClip(gamePlaySong);
        song->Play();
    }
}

// Plays no clip itself: it enables the AudioSource on the main camera's object. Tutorials and
// muted music leave that source as it is, and so does a missing camera.
void SFXControll::PlayEndLevel() {
    if (RunHost::Get().Flag(RunFlag::isTutorial) || MusicMuted()) return;
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    if (!camera) return;
    if (auto* source = camera->GetComponent<AudioSource>()) {
        source->SetEnabled(true);
    }
}

// Sets the volume to zero as well as pausing, so a later Play or UnPause stays silent until
// something raises the volume again.
void SFXControll::KillSong() {
    if (!song) return;
    song->SetVolume(0);
    song->Pause();
}

void SFXControll::MuteSong(float volume) {
    if (song) song->SetVolume(volume);
}

void SFXControll::PauseSong() {
    if (song) song->Pause();
}

void SFXControll::UnPause() {
    OneShot(btnPlay);
    if (!song) return;
    // The track restarts from its beginning instead of going on from where PauseSong left it. The
    // volume is left as it was.
    song->SetTime(0);
    song->Play();
}

Routine SFXControll::PlaySongAfterEndCo() {
    co_await WaitForSeconds(1);
    OneShot(btnPlay);
    if (song) {
        // The song runs silently from here on; MuteSong or SetSavedValues can bring its volume up.
        song->SetVolume(0);
        song->Play();
    }
}

void SFXControll::ChangeGamePlaySong() {
    OneShot(highScoreShot);
    if (!song) return;
    // The position is read before the clip changes and put back afterwards, so a switch 42 s into
    // the run track enters the high-score track at 42 s.
    const float at = song->time();
    song->SetClip(highScoreSong);
    song->SetTime(at);
    song->Play();
}

// --- settings ------------------------------------------------------------------------------------

void SFXControll::ShowMuteIcons(int first, int second, bool shown) {
    RunHost& host = RunHost::Get();
    for (int i : {first, second})
        if (GameObject* icon = host.MuteIcon(i)) icon->SetActive(shown);
}

// Touches only the icon of a window that is open now. The toggles use it, and SetSavedValues then
// brings both icons of the pair into line.
void SFXControll::ShowOpenWindowIcon(int settingsIcon, int pauseIcon, bool shown) {
    RunHost& host = RunHost::Get();
    if (host.SoundWindowOpen(false))
        if (GameObject* icon = host.MuteIcon(settingsIcon)) icon->SetActive(shown);
    if (host.SoundWindowOpen(true))
        if (GameObject* icon = host.MuteIcon(pauseIcon)) icon->SetActive(shown);
}

// Applies the two saved settings to the song, the listener and the icons. The toggles write their
// setting first and then call this, so the sound state is derived from the stored values in one
// place. In a tutorial it changes nothing.
void SFXControll::SetSavedValues() {
    if (RunHost::Get().Flag(RunFlag::isTutorial)) return;
    if (PlayerPrefs::GetInt("muteSong", 0) == 1) {
        if (song) {
            song->Pause();
            song->SetVolume(0);
        }
        ShowMuteIcons(1, 3, true);
    } else {
        if (song) {
            // This is the source's own UnPause, which goes on from the paused position, not the
            // method of this class, which rewinds and plays a button sound.
            song->UnPause();
            song->SetVolume(kMusicVolume);
        }
        ShowMuteIcons(1, 3, false);
    }
    const bool allMuted = PlayerPrefs::GetInt("muteAll", 0) == 1;
    // The listener's volume scales all sound, so muting here leaves the volumes of the individual
    // sources untouched.
    AudioListener::SetVolume(allMuted ? 0.0f : 1.0f);
    ShowMuteIcons(0, 2, allMuted);
}

// Flips the saved music setting. Unmuting restarts the track from the beginning at volume zero,
// and SetSavedValues then raises it to kMusicVolume; muting pauses it and ends at volume zero.
void SFXControll::MuteMusic() {
    if (MusicMuted()) {
        ShowOpenWindowIcon(1, 3, false);
        if (song) song->SetVolume(0);
        UnPause();
        PlayerPrefs::SetInt("muteSong", 0);
    } else {
        ShowOpenWindowIcon(1, 3, true);
        if (song) {
            song->SetVolume(kMusicVolume);
            song->Pause();
        }
        PlayerPrefs::SetInt("muteSong", 1);
    }
    // Must come after the new value is stored, because it reads the setting back.
    SetSavedValues();
}

void SFXControll::MuteAll() {
    // The direction is taken from the live listener volume, not from the saved setting: exactly
    // 1.0 counts as on, and any other level is treated as muted, so the press turns sound on.
    if (AudioListener::volume() == 1.0f) {
        PlayerPrefs::SetInt("muteAll", 1);
        ShowOpenWindowIcon(0, 2, true);
    } else {
        PlayerPrefs::SetInt("muteAll", 0);
        ShowOpenWindowIcon(0, 2, false);
    }
    SetSavedValues();
}

// Steps through three states held in contSound: music off, everything off, everything on. The
// label names what the next press will do, so after the music goes silent it reads "Mute all".
// Nothing here is saved, and a null label still lets the sound change.
void SFXControll::OnOffSong(Text* btnText) {
    switch (contSound) {
        case 0:
            if (song) song->SetVolume(0);
            if (btnText) btnText->SetText("Mute all");
            contSound = 1;
            break;
        case 1:
            AudioListener::SetVolume(0);
            if (btnText) btnText->SetText("Sounds ON");
            contSound = 2;
            break;
        default:
            AudioListener::SetVolume(1);
            if (song) song->SetVolume(kMusicVolume);
            if (btnText) btnText->SetText("No music");
            contSound = 0;
            break;
    }
}

// Call it in pairs, true before the video and false after it. The volume in force is stored, so a
// listener that was already at 0 returns to 0. Muting twice in a row would store 0 over the
// earlier level.
void SFXControll::AudioAfterVideo(bool mute) {
    if (mute) {
        PlayerPrefs::SetFloat("audioListener", AudioListener::volume());
        AudioListener::SetVolume(0);
    } else {
        // Nothing saved means nothing was muted: full volume, not silence until the next scene.
        AudioListener::SetVolume(std::max(0.0f, PlayerPrefs::GetFloat("audioListener", 1.0f)));
    }
}

namespace {

// Adapts the loosely typed argument to OnOffSong: it accepts a Text directly or a GameObject
// carrying one. Anything else gives a null label, and the sound state still advances.
void CallOnOffSong(SFXControll& self, const MethodArg& arg) {
    Text* label = nullptr;
    if (auto* object = std::get_if<Ref<Object>>(&arg); object && *object) {
        label = dynamic_cast<Text*>(object->get());
        if (!label)
            if (auto* g = dynamic_cast<GameObject*>(object->get())) label = g->GetComponent<Text>();
    }
    self.OnOffSong(label);
}

// Registers the component with its fields and methods under string names when the program starts,
// so a name changed here must change wherever it is looked up. The three sources made in Awake and
// the running counters are not registered. OnOffSong goes through CallOnOffSong because its Text
// pointer has to be found from the argument first.
const auto regSfx = ComponentType<SFXControll>("SFXControll")
                        .Field("characterGrows", &SFXControll::characterGrows)
                        .Field("characterShrinks", &SFXControll::characterShrinks)
                        .Field("characterSpawns", &SFXControll::characterSpawns)
                        .Field("characterJump", &SFXControll::characterJump)
                        .Field("characterDies", &SFXControll::characterDies)
                        .Field("characterGrounded", &SFXControll::characterGrounded)
                        .Field("characterFly", &SFXControll::characterFly)
                        .Field("characterGetHit", &SFXControll::characterGetHit)
                        .Field("ExplosionMine", &SFXControll::ExplosionMine)
                        .Field("match", &SFXControll::match)
                        .Field("pitchMatchValue", &SFXControll::pitchMatchValue)
                        .Field("PowerUps", &SFXControll::PowerUps)
                        .Field("Coins", &SFXControll::Coins)
                        .Field("pitchCoinValue", &SFXControll::pitchCoinValue)
                        .Field("InterfaceSpawns", &SFXControll::InterfaceSpawns)
                        .Field("checkPoint", &SFXControll::checkPoint)
                        .Field("start", &SFXControll::start)
                        .Field("btnPause", &SFXControll::btnPause)
                        .Field("btnResume", &SFXControll::btnResume)
                        .Field("btnPlay", &SFXControll::btnPlay)
                        .Field("GameOver", &SFXControll::GameOver)
                        .Field("cancelExit", &SFXControll::cancelExit)
                        .Field("highScoreSong", &SFXControll::highScoreSong)
                        .Field("highScoreShot", &SFXControll::highScoreShot)
                        .Field("takeExtraJump", &SFXControll::takeExtraJump)
                        .Field("takeInvulnerability", &SFXControll::takeInvulnerability)
                        .Field("takeCake", &SFXControll::takeCake)
                        .Field("powerUpLoop", &SFXControll::powerUpLoop)
                        .Field("normalSong", &SFXControll::normalSong)
                        .Field("spikesAudio", &SFXControll::spikesAudio)
                        .Field("breakeCrystal", &SFXControll::breakeCrystal)
                        .Field("fanfare", &SFXControll::fanfare)
                        .Field("fountainShoot", &SFXControll::fountainShoot)
                        .Field("spawnDefault", &SFXControll::spawnDefault)
                        .Field("destruction", &SFXControll::destruction)
                        .Field("song", &SFXControll::song)
                        .Field("gamePlaySong", &SFXControll::gamePlaySong)
                        .Field("openWindow", &SFXControll::openWindow)
                        .Field("coins", &SFXControll::coins)
                        .Field("smash", &SFXControll::smash)
                        .Field("deathZoneDie", &SFXControll::deathZoneDie)
                        .Field("AnimalJumpSound", &SFXControll::AnimalJumpSound)
                        .Field("crystalUI", &SFXControll::crystalUI)
                        .Field("lootboxOpen", &SFXControll::lootboxOpen)
                        .Field("crate", &SFXControll::crate)
                        .Field("popConffeti", &SFXControll::popConffeti)
                        .Field("conffeti", &SFXControll::conffeti)
                        .Field("punch", &SFXControll::punch)
                        .Field("carCrash", &SFXControll::carCrash)
                        .Field("boost", &SFXControll::boost)
                        .Field("gravityChange", &SFXControll::gravityChange)
                        .Field("colorBall", &SFXControll::colorBall)
                        .Field("acidhit", &SFXControll::acidhit)
                        .Field("muteSFX", &SFXControll::muteSFX)
                        .Method("PopConffetti", &SFXControll::PopConffetti)
                        .Method("Conffetti", &SFXControll::Conffetti)
                        .Method("AnimalInCrate", &SFXControll::AnimalInCrate)
                        .Method("PlayLootBoxOpen", &SFXControll::PlayLootBoxOpen)
                        .Method("Punch", &SFXControll::Punch)
                        .Method("Boost", &SFXControll::Boost)
                        .Method("CarCrash", &SFXControll::CarCrash)
                        .Method("ChangeGravity", &SFXControll::ChangeGravity)
                        .Method("SpendCoins", &SFXControll::SpendCoins)
                        .Method("PlaySmash", &SFXControll::PlaySmash)
                        .Method("PlayGemSounds", &SFXControll::PlayGemSounds)
                        .Method("PlayColorBallSounds", &SFXControll::PlayColorBallSounds)
                        .Method("PlayAcidHit", &SFXControll::PlayAcidHit)
                        .Method("OpenWindow", &SFXControll::OpenWindow)
                        .Method("FountainShoot", &SFXControll::FountainShoot)
                        .Method("Destruction", &SFXControll::Destruction)
                        .Method("PlayBtnPause", &SFXControll::PlayBtnPause)
                        .Method("PlayBtnCancelExit", &SFXControll::PlayBtnCancelExit)
                        .Method("PlayGameOver", &SFXControll::PlayGameOver)
                        .Method("PlayCake", &SFXControll::PlayCake)
                        .Method("PlayCoins", &SFXControll::PlayCoins)
                        .Method("PlayMatcher", &SFXControll::PlayMatcher)
                        .Method("PlayExtraJump", &SFXControll::PlayExtraJump)
                        .Method("PlayInvulnerability", &SFXControll::PlayInvulnerability)
                        .Method("AddCoins", &SFXControll::AddCoins)
                        .Method("StartMatch", &SFXControll::StartMatch)
                        .Method("PlayEndLevel", &SFXControll::PlayEndLevel)
                        .Method("KillSong", &SFXControll::KillSong)
                        .Method("MuteSong", &SFXControll::MuteSong)
                        .Method("PauseSong", &SFXControll::PauseSong)
                        .Method("UnPause", &SFXControll::UnPause)
                        .Method("ChangeGamePlaySong", &SFXControll::ChangeGamePlaySong)
                        .Method("SetSavedValues", &SFXControll::SetSavedValues)
                        .Method("MuteMusic", &SFXControll::MuteMusic)
                        .Method("MuteAll", &SFXControll::MuteAll)
                        .Method("AudioAfterVideo", &SFXControll::AudioAfterVideo)
                        .MethodFn("OnOffSong", CallOnOffSong);

}  // namespace
