// The sound hub: pickers and their ranges, the coin pitch ramp and cap, the jump-sound pattern,
// the run music and power-up timings, the count-up, the mute settings and their icons, the
// listener around a video, and the kit's music player.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "tests/support/test_world.h"
#include "world/run_host.h"
#include "world/sfx_controll.h"
#include "world/sound_manager.h"

using namespace engine;

namespace {

// A host with the settings and pause windows and their four mute icons.
class SoundHost : public RunHost {
public:
    // The current host is read in the initialiser, before the body installs this one; the other
    // way round, previous_ would point at this object.
    SoundHost() : previous_(&RunHost::Get()) { RunHost::Install(this); }
    // The host installed before (the run library's own, once linked) is put back.
    ~SoundHost() override { RunHost::Install(previous_); }
    // Flags other than isTutorial read as false, so a test only has to set what it needs.
    bool Flag(RunFlag flag) const override { return flag == RunFlag::isTutorial && tutorial; }
    // An index outside 0 to 3 gives null instead of reading past the array.
    GameObject* MuteIcon(int index) override { return index >= 0 && index < 4 ? icons[index] : nullptr; }
    bool SoundWindowOpen(bool pause) override { return pause ? pauseOpen : settingsOpen; }
    bool tutorial = false;
    bool settingsOpen = false;
    bool pauseOpen = false;
    GameObject* icons[4] = {};

private:
    RunHost* previous_;
};

class SfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Make("Main Camera")->SetTag("MainCamera");
        for (int i = 0; i < 4; ++i) host.icons[i] = tw.Make("mute" + std::to_string(i));
        GameObject* g = tw.Make("SFXControll");
        // The object stays inactive while its components are added and its clips assigned, so
        // SFXControll first wakes with everything in place. Activating it is the last step of the
        // setup.
        g->SetActive(false);
        sfx = g->AddComponent<SFXControll>();
        sfx->song = Ref<AudioSource>(g->AddComponent<AudioSource>());
        sfx->song->SetPlayOnAwake(false);
        sfx->song->SetLoop(true);
        // A pool of one makes the picked clip certain, so the tests can count its voices by name.
        sfx->Coins = {Clip("coin")};
        sfx->coins = Clip("coins");
        sfx->match = Clip("match");
        sfx->powerUpLoop = Clip("powerUpLoop");
        sfx->start = Clip("start");
        sfx->gamePlaySong = Clip("gamePlaySong");
        sfx->btnPlay = Clip("btnPlay");
        sfx->takeExtraJump = Clip("takeExtraJump");
        sfx->characterJump = {Clip("jumpA"), Clip("jumpB"), Clip("jumpC")};
        sfx->AnimalJumpSound = {Clip("animal")};
        sfx->checkPoint = {Clip("check0"), Clip("check1"), Clip("check2")};
        g->SetActive(true);
    }

    // The fixture owns the clip through clips_ and hands out only a reference. The default length
    // of 30 seconds outlasts the stretches over which most tests count voices, so a voice that was
    // started is still there to be counted.
    Ref<AudioClip> Clip(const std::string& name, double length = 30) {
        clips_.push_back(AudioClip::Create(name, length));
        return Ref<AudioClip>(clips_.back().get());
    }
    // Counts the voices present at this moment, not the plays so far. A clip that has run out may
    // no longer show, so short clips don't suit tests that add up plays.
    static int Voices(const Ref<AudioClip>& clip) {
        int n = 0;
        for (const AudioVoice& v : AudioModule::Get()->voices())
            if (v.clip == clip) ++n;
        return n;
    }

    engine::testing::TestWorld tw;
    // Declared after the world, so it is destroyed first and the earlier host is back in place
    // before the world goes.
    SoundHost host;
    SFXControll* sfx = nullptr;

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

// The extra sources are not assigned in SetUp; they appear when the object becomes active, on the
// same object as the music.
TEST_F(SfxTest, CreationAddsThreeSilentSourcesBesideTheMusic) {
    ASSERT_TRUE(sfx->secondarySong && sfx->coinsAudioSource && sfx->matchAudioSource);
    EXPECT_EQ(sfx->secondarySong->gameObject(), sfx->song->gameObject());
    EXPECT_TRUE(sfx->secondarySong->loop());
    for (AudioSource* s :
         {sfx->secondarySong.get(), sfx->coinsAudioSource.get(), sfx->matchAudioSource.get()}) {
        EXPECT_FALSE(s->playOnAwake());
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(SfxTest, PickersNeverDrawTheLastClipOfALongerPool) {
    // A fixed seed makes the 200 draws below repeatable, so seeing both of the first two clips
    // does not depend on luck.
    Random::InitState(7);
    const SFXControll::Pool three = sfx->characterJump;
    bool sawFirst = false, sawSecond = false;
    for (int i = 0; i < 200; ++i) {
        AudioClip* c = SFXControll::PickFrom(three);
        EXPECT_NE(c, three[2].get());
        sawFirst |= c == three[0].get();
        sawSecond |= c == three[1].get();
    }
    EXPECT_TRUE(sawFirst && sawSecond);
    const SFXControll::Pool two = {three[0], three[1]};
    // With two clips only index 0 is left to draw, so the result is the same each time. A pool of
    // one is the exception and still gives its single clip.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(SFXControll::PickFrom(two), three[0].get());
    EXPECT_EQ(SFXControll::PickFrom({three[1]}), three[1].get());
    EXPECT_EQ(SFXControll::PickFrom({}), nullptr);
    EXPECT_EQ(sfx->GetCharacterDies(), nullptr);  // an empty pool gives nothing to play
}

TEST_F(SfxTest, JumpSoundsGoThreePlainThenOneAnimal) {
    std::vector<bool> animal;
    // The animal pool holds one clip, so comparing with its first entry is enough to tell the two
    // kinds apart. The fourth and eighth calls are expected to match.
    for (int i = 0; i < 8; ++i) animal.push_back(sfx->GetCharacterJump() == sfx->AnimalJumpSound[0].get());
    EXPECT_EQ(animal, (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

TEST_F(SfxTest, CheckPointClipFollowsTheHerdSize) {
    // The pairs sit on the edges of the steps: a herd of 3 still gives clip 0, 4 and 6 give clip
    // 1, and 7 gives clip 2.
    const std::vector<std::pair<int, int>> cases = {{3, 0}, {4, 1}, {6, 1}, {7, 2}};
    for (auto [herd, index] : cases)
        EXPECT_EQ(sfx->GetCheckPoint(herd), sfx->checkPoint[static_cast<size_t>(index)].get()) << herd;
    // A herd of 9 asks for a clip beyond the one that remains, and the answer is null instead of
    // an out-of-range read.
    sfx->checkPoint.resize(1);
    EXPECT_EQ(sfx->GetCheckPoint(9), nullptr);
}

// One run of coins. The two lists go together by index, so they must have the same length.
struct CoinCase {
    float step;
    std::vector<float> gaps;  // seconds before each coin
    std::vector<float> pitches;
};

class CoinPitchTest : public SfxTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinPitchTest, RisesWithinASecondSettlesAtTheCapAndRestartsAfterAPause) {
    const CoinCase& c = GetParam();
    sfx->pitchCoinValue = c.step;
    tw.RunFor(3);  // well past the last coin of the start
    for (size_t i = 0; i < c.gaps.size(); ++i) {
        // A gap of zero is skipped, which puts the coins into the same frame.
        if (c.gaps[i] > 0) tw.RunFor(c.gaps[i]);
        sfx->PlayCoins();
        EXPECT_NEAR(sfx->coinsAudioSource->pitch(), c.pitches[i], 1e-4) << "coin " << i;
    }
    // The coins share one source yet each keeps its own voice, so a new coin does not cut off the
    // one before it.
    EXPECT_EQ(Voices(sfx->Coins[0]), static_cast<int>(c.gaps.size()));
}

// With a step of 0.1, half-second gaps give 1, 1.1 and 1.2, and the 2 second pause returns to 1.
// With a step of 0.25 the pitch reaches 1.5, then drops to 1.3 and stays there: the value it
// settles at may be overshot once.
INSTANTIATE_TEST_SUITE_P(Coins, CoinPitchTest,
                         ::testing::Values(CoinCase{0.1f, {0, 0.5f, 0.5f, 2}, {1, 1.1f, 1.2f, 1}},
                                           CoinCase{0.25f, {0, 0, 0, 0, 0}, {1, 1.25f, 1.5f, 1.3f, 1.3f}}));

TEST_F(SfxTest, MatchPitchRisesWithTheMatchesInARow) {
    sfx->pitchMatchValue = 0.1f;
    // Three matches at 0.1 each on top of the normal pitch of 1 give 1.3.
    sfx->PlayMatcher(3);
    EXPECT_NEAR(sfx->matchAudioSource->pitch(), 1.3f, 1e-5);
    EXPECT_EQ(Voices(sfx->match), 1);
}

TEST_F(SfxTest, AddCoinsPlaysTheCountTwoTenthsApart) {
    sfx->AddCoins(0);
    tw.RunFor(1);
    EXPECT_EQ(Voices(sfx->coins), 0);
    const float t0 = Time::time();
    sfx->AddCoins(3);
    std::vector<float> at;
    int seen = 0;
    // Stamps each new voice with the time since the call. It works only while no earlier voice has
    // ended, which the 30 second clip ensures here.
    auto note = [&] {
        for (int n = Voices(sfx->coins); seen < n; ++seen) at.push_back(Time::time() - t0);
    };
    // Called before the first step because the first coin sounds within AddCoins itself.
    note();
    // Stepping goes on well after the third coin is due, so an extra fourth one would be caught by
    // the size check.
    for (int i = 0; i < 60; ++i) {
        tw.Step();
        note();
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0, 1e-4);
    EXPECT_NEAR(at[1], 0.2, 0.02);
    EXPECT_NEAR(at[2], 0.4, 0.02);
}

TEST_F(SfxTest, RunMusicPlaysTheIntroThenTheJingleThenTheSong) {
    sfx->StartMatch();
    EXPECT_EQ(sfx->song->clip(), sfx->powerUpLoop);
    EXPECT_FLOAT_EQ(sfx->song->volume(), 0.7f);
    tw.RunFor(2.65);
    EXPECT_EQ(Voices(sfx->start), 0);
    tw.RunFor(0.1);
    EXPECT_EQ(Voices(sfx->start), 1);
    EXPECT_FLOAT_EQ(sfx->song->volume(), 1.0f);
    EXPECT_EQ(sfx->song->clip(), sfx->powerUpLoop);
    tw.RunFor(0.85);
    EXPECT_EQ(sfx->song->clip(), sfx->gamePlaySong);
    EXPECT_TRUE(sfx->song->isPlaying());
}

TEST_F(SfxTest, RunMusicStaysUntouchedWhileMusicIsMuted) {
    PlayerPrefs::SetInt("muteSong", 1);
    sfx->song->SetVolume(0.4f);
    sfx->StartMatch();
    // Four seconds is longer than the whole intro, so a late change of clip or volume would show
    // as well.
    tw.RunFor(4);
    EXPECT_FALSE(sfx->song->clip());
    EXPECT_FLOAT_EQ(sfx->song->volume(), 0.4f);
}

TEST_F(SfxTest, PowerUpLoopFadesAfterItsDurationAndTheNextOneIsHeardAgain) {
    sfx->PlayExtraJump(1);
    EXPECT_EQ(Voices(sfx->takeExtraJump), 1);
    EXPECT_TRUE(sfx->secondarySong->isPlaying());
    tw.RunFor(0.9);
    EXPECT_FLOAT_EQ(sfx->secondarySong->volume(), 1.0f);
    // This ends 2.5 seconds after the start: 1 second of power-up, about 1.3 of fade, and a small
    // margin.
    tw.RunFor(1.6);  // the accelerating fade is silent after about 1.3 s
    EXPECT_FLOAT_EQ(sfx->secondarySong->volume(), 0.0f);
    EXPECT_TRUE(sfx->secondarySong->isPlaying());  // playing silently until its 50 s are over
    // A second power-up: its loop is heard at full volume for its whole duration.
    sfx->PlayInvulnerability(2);
    tw.RunFor(1.9);
    EXPECT_FLOAT_EQ(sfx->secondarySong->volume(), 1.0f);
    tw.RunFor(1.6);
    EXPECT_FLOAT_EQ(sfx->secondarySong->volume(), 0.0f);
    // By now 53.5 seconds have passed since the second power-up began, and the silent source has
    // stopped.
    tw.RunFor(50);
    EXPECT_FALSE(sfx->secondarySong->isPlaying());
}

TEST_F(SfxTest, MusicButtonOnAFreshInstallMutesAndStoresIt) {
    host.settingsOpen = true;
    sfx->MuteMusic();
    // The default of -1 tells a missing key from a stored 0, so the check proves that something
    // was written.
    EXPECT_EQ(PlayerPrefs::GetInt("muteSong", -1), 1);
    EXPECT_FLOAT_EQ(sfx->song->volume(), 0.0f);
    EXPECT_TRUE(host.icons[1]->activeSelf() && host.icons[3]->activeSelf());
    sfx->MuteMusic();
    EXPECT_EQ(PlayerPrefs::GetInt("muteSong", -1), 0);
    // Unmuting sets the music to 0.8, not to full volume.
    EXPECT_FLOAT_EQ(sfx->song->volume(), 0.8f);
    // Two presses leave one button sound, so only one of them is heard.
    EXPECT_EQ(Voices(sfx->btnPlay), 1);
    EXPECT_FALSE(host.icons[1]->activeSelf() || host.icons[3]->activeSelf());
}

TEST_F(SfxTest, MuteAllTogglesTheListenerAndItsIcons) {
    sfx->MuteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("muteAll", -1), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // Icons 0 and 2 belong to the overall mute, 1 and 3 to the music; each pair has one icon per
    // window.
    EXPECT_TRUE(host.icons[0]->activeSelf() && host.icons[2]->activeSelf());
    sfx->MuteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("muteAll", -1), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(host.icons[0]->activeSelf() || host.icons[2]->activeSelf());
}

TEST_F(SfxTest, SavedValuesAreAppliedOutsideTheTutorialOnly) {
    PlayerPrefs::SetInt("muteSong", 1);
    PlayerPrefs::SetInt("muteAll", 1);
    // In the tutorial both stored mutes are ignored and the volumes stay as they were; the same
    // call outside it applies them and shows all four icons.
    host.tutorial = true;
    sfx->song->SetVolume(0.5f);
    sfx->SetSavedValues();
    EXPECT_FLOAT_EQ(sfx->song->volume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    host.tutorial = false;
    sfx->SetSavedValues();
    EXPECT_FLOAT_EQ(sfx->song->volume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    for (GameObject* icon : host.icons) EXPECT_TRUE(icon->activeSelf());
}

TEST_F(SfxTest, ThreeStateButtonNamesTheNextPress) {
    GameObject* g = tw.Make("btnText");
    auto* label = g->AddComponent<Text>();
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        sfx->OnOffSong(label);
        texts.push_back(label->text());
    }
    // The cycle has three states, so the fourth press repeats the first text. Nothing is written
    // to the music setting along the way.
    EXPECT_EQ(texts, (std::vector<std::string>{"Mute all", "Sounds ON", "No music", "Mute all"}));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("muteSong"));
}

TEST_F(SfxTest, ListenerAroundAVideoComesBackAndNeverStaysSilentWithNothingSaved) {
    sfx->AudioAfterVideo(false);  // nothing saved: full volume, not silence
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // A level that is neither 0 nor 1 shows that the saved value comes back, and not the fallback
    // for nothing saved.
    AudioListener::SetVolume(0.6f);
    sfx->AudioAfterVideo(true);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    sfx->AudioAfterVideo(false);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
}

TEST_F(SfxTest, OneShotsWithoutAClipPlayNothing) {
    // SetUp assigns no clips for these two sounds, so the calls must cope with empty references
    // and leave no voice behind.
    sfx->PlayGameOver();
    sfx->PlayGemSounds(5);
    EXPECT_TRUE(AudioModule::Get()->voices().empty());
}

TEST_F(SfxTest, SoundManagerPlaysMusicOnceAcrossScenesAndTempSoundsEnd) {
    SoundManager* manager = SoundManager::Instance();
    auto theme = Clip("theme");
    auto* first = tw.Make("Music")->AddComponent<BackgroundMusic>();
    first->SoundClip = theme;
    tw.Step();
    ASSERT_TRUE(first->_source);
    EXPECT_EQ(manager->GetBackgroundMusic(), first->_source.get());
    EXPECT_FLOAT_EQ(first->_source->volume(), 0.3f);
    EXPECT_TRUE(first->_source->loop() && first->_source->isPlaying());
    // The same clip again: the music goes on and the persistent copy removes itself.
    const Ref<GameObject> again(tw.Make("Again"));
    again->AddComponent<PersistentBackgroundMusic>()->SoundClip = theme;
    tw.StepFrames(2);
    EXPECT_FALSE(again);
    EXPECT_EQ(manager->GetBackgroundMusic(), first->_source.get());

    // The clip lasts 0.5 seconds, so after 0.6 its temporary object must be gone. The short length
    // is chosen for that, unlike the default.
    auto blip = Clip("blip", 0.5);
    AudioSource* temp = manager->PlaySound(blip.get(), Vector3(1, 2, 3));
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->gameObject()->name(), "TempAudio");
    tw.RunFor(0.6);
    EXPECT_EQ(GameObject::Find("TempAudio"), nullptr);
    // With effects switched off, PlaySound returns null, so callers must check the result before
    // using it.
    manager->SfxOn = false;
    EXPECT_EQ(manager->PlaySound(blip.get(), Vector3::zero()), nullptr);
}

}  // namespace
