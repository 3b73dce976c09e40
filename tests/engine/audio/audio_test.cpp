/*
 * Runs audio sources on simulated time and checks their play state, position, voices and volume;
 * only the last test tries to open a real device. Clips are created in code with a given length,
 * written to a throw-away folder, or loaded from the shipped sounds. Most worlds advance 0.01
 * seconds per frame, so positions are compared within 0.011, just over one frame. Time scale,
 * listener pause and listener volume are set through static calls rather than on a source, so a
 * change affects whatever runs after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/folders.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Turns play-on-awake off before setting the clip, so that sound starts only when the test asks
// for it. The caller still owns the clip and must keep it alive while the source uses it.
AudioSource* MakeSource(TestWorld& tw, AudioClip& clip) {
    auto* s = tw.Make("Speaker")->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(Ref<AudioClip>(&clip));
    return s;
}

TEST(AudioSource, PlaysAClipForItsLengthWithoutADevice) {
    // One playback of a one-second clip. The expected position is after times pitch, wrapped at
    // the clip's length when looping, and zero once a clip that doesn't loop has ended.
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        double after;
        bool playing;
        float time;  // expected play position
    };
    // At pitch 2, 0.45 seconds reach position 0.9 and 0.55 seconds would reach 1.1, past the end.
    // Looping for 2.5 seconds wraps twice and lands on 0.5.
    const Case cases[] = {
        {"half way", 1, false, 0.5, true, 0.5f},        {"past the end", 1, false, 1.1, false, 0.0f},
        {"looping", 1, true, 1.1, true, 0.1f},          {"looping twice", 1, true, 2.5, true, 0.5f},
        {"pitch 2, early", 2, false, 0.45, true, 0.9f}, {"pitch 2, half", 2, false, 0.55, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw(0.01);
        auto clip = AudioClip::Create("beep", 1.0);
        AudioSource* s = MakeSource(tw, *clip);
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        tw.RunFor(c.after);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 0.011f);
    }
}

TEST(AudioSource, PauseStopAndTheClocks) {
    TestWorld tw(0.01);
    auto clip = AudioClip::Create("song", 2.0);
    AudioSource* s = MakeSource(tw, *clip);
    s->Play();
    tw.RunFor(0.3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // A full second passes while paused, yet the position stays at 0.3 and UnPause carries on from
    // there.
    tw.RunFor(1.0);
    EXPECT_NEAR(s->time(), 0.3f, 0.011f);
    s->UnPause();
    tw.RunFor(0.3);
    EXPECT_NEAR(s->time(), 0.6f, 0.011f);

    // Sound runs on the unscaled clock: a paused game (time scale 0) still hears it...
    Time::SetTimeScale(0);
    // Twenty frames of 0.01 seconds move the position from 0.6 to 0.8 although the time scale is
    // zero.
    tw.StepFrames(20);
    EXPECT_NEAR(s->time(), 0.8f, 0.011f);
    Time::SetTimeScale(1);
    // ...and only the listener's pause holds it.
    AudioListener::SetPause(true);
    tw.RunFor(0.5);
    EXPECT_NEAR(s->time(), 0.8f, 0.011f);
    AudioListener::SetPause(false);

    // Unlike Pause, Stop also returns the position to the start.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // A time set while stopped is where the next Play starts.
    s->SetTime(1.5f);
    s->Play();
    tw.RunFor(0.2);
    // 1.5 plus 0.2 is still inside the two-second clip, so the position hasn't wrapped or ended.
    EXPECT_NEAR(s->time(), 1.7f, 0.011f);
    // A new clip stops the old one.
    auto other = AudioClip::Create("other", 1.0);
    s->SetClip(Ref<AudioClip>(other.get()));
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, OneShotsPlayOverTheClipAndStopWithIt) {
    TestWorld tw(0.01);
    auto clip = AudioClip::Create("song", 5.0);
    auto coin = AudioClip::Create("coin", 0.3);
    AudioSource* s = MakeSource(tw, *clip);
    s->PlayOneShot(Ref<AudioClip>(coin.get()), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    tw.RunFor(0.4);
    // The 0.3 second one-shot was the only sound, so the source counts as playing just as long as
    // it lasts.
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(Ref<AudioClip>(coin.get()));
    s->PlayOneShot(Ref<AudioClip>(coin.get()));
    // One voice for the clip and one for each one-shot: the same clip played twice doesn't share a
    // voice.
    EXPECT_EQ(AudioModule::Get()->voices().size(), 3u);
    s->Stop();
    EXPECT_TRUE(AudioModule::Get()->voices().empty());
    // Deactivating the object stops it; enabling a play-on-awake source starts it.
    s->SetPlayOnAwake(true);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, PlayClipAtPointUsesATemporaryObject) {
    TestWorld tw(0.01);
    auto clip = AudioClip::Create("hit", 0.5);
    tw.Make("Ears")->AddComponent<AudioListener>();
    AudioListener::SetVolume(0.5f);
    AudioSource::PlayClipAtPoint(Ref<AudioClip>(clip.get()), Vector3{10, 0, 0}, 0.8f);
    GameObject* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    auto* s = temp->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->spatialBlend(), 1.0f);
    tw.Step();
    // Ten units away with the default roll-off: a tenth, times the listener's half.
    ASSERT_EQ(AudioModule::Get()->voices().size(), 1u);
    // The three factors multiply to 0.8 * 0.1 * 0.5 = 0.04. The value is read after a frame has
    // run with the listener in place.
    EXPECT_NEAR(AudioModule::Get()->voices()[0].sentVolume, 0.8f * 0.1f * 0.5f, 1e-4f);

    // The reference shows when the temporary object is destroyed. With the single step before,
    // 0.46 seconds have passed at the first check and 0.56 at the second, on either side of the
    // clip's 0.5.
    Ref<GameObject> ref(temp);
    tw.RunFor(0.45);
    EXPECT_TRUE(ref);
    tw.RunFor(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);

    // Without a clip there is no length to wait for, and no temporary object may be left in the
    // world.
    AudioSource::PlayClipAtPoint(Ref<AudioClip>(), Vector3{}, 1.0f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

// Clips from files, through the resources, in a throw-away asset folder.
class AudioFiles : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps tests of this fixture apart. The
    // asset folder is switched before the test body creates its world.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tb_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "sounds");
        Folders::SetAssetFolder(folder_.string());
    }
    // The world is local to the test body, so it is already gone when its files are deleted.
    void TearDown() override {
        Folders::SetAssetFolder("");
        std::filesystem::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. Binary mode keeps the bytes unchanged.
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(folder_ / rel, std::ios::binary) << bytes;
    }
    std::filesystem::path folder_;
};

// Builds a page holding a single packet. The packet must stay below 255 bytes, because its size
// goes into one length byte and 255 would mean that the packet continues.
std::string OggPage(uint64_t granule, uint32_t serial, const std::string& packet) {
    std::string p = "OggS";
    p += '\0';    // version
    p += '\x02';  // first page of the stream
    // Numbers are written lowest byte first: 48000 is 0xBB80, so 0x80 comes before 0xBB.
    for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) p += static_cast<char>((serial >> (8 * i)) & 0xff);
    p += std::string(8, '\0');  // sequence and checksum: not read
    p += '\x01';
    p += static_cast<char>(packet.size());
    return p + packet;
}

// Builds a 30-byte Vorbis identification header, filling in just the channel count and sample
// rate; the version and the trailing fields stay zero.
std::string VorbisId(int channels, uint32_t rate) {
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');
    id += static_cast<char>(channels);
    for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xff);
    return id + std::string(14, '\0');
}

TEST_F(AudioFiles, LengthsComeFromTheHeaders) {
    Write("sounds/half.wav", EncodeWav16(std::vector<int16_t>(22050), 1, 44100));
    // The middle page belongs to another stream, serial 99, and must be ignored. The last page of
    // stream 77 ends at sample 96000, which at 48000 per second gives 2 seconds.
    Write("sounds/two.ogg",
          OggPage(0, 77, VorbisId(2, 48000)) + OggPage(48000, 99, "x") + OggPage(96000, 77, "audio"));
    TestWorld tw;
    AudioClip* wav = Resources::Load<AudioClip>("sounds/half");
    AudioClip* ogg = Resources::Load<AudioClip>("sounds/two");
    ASSERT_NE(wav, nullptr);
    ASSERT_NE(ogg, nullptr);
    EXPECT_FLOAT_EQ(wav->length(), 0.5f);
    EXPECT_EQ(wav->frequency(), 44100);
    EXPECT_FLOAT_EQ(ogg->length(), 2.0f);
    EXPECT_EQ(ogg->channels(), 2);

    struct Bad {
        std::string bytes;
        const char* error;
    };
    const std::string wave = EncodeWav16(std::vector<int16_t>(100), 1, 44100);
    // The third case keeps 36 bytes, the 12-byte RIFF header and the 24-byte format chunk, and so
    // ends where the data chunk would begin.
    const Bad bad[] = {
        {"", "the file is empty"},
        {"hello, world", "not a WAV or Ogg Vorbis file"},
        {wave.substr(0, 36), "no data chunk"},
        {OggPage(0, 1, "\x01opus" + std::string(20, '\0')), "no Vorbis stream"},
    };
    for (const Bad& b : bad) {
        AudioInfo info;
        std::string error;
        EXPECT_FALSE(ReadAudioInfo(b.bytes, info, error));
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}

TEST_F(AudioFiles, MissingOrDamagedClipsLogAndStaySilent) {
    // The RIFF and WAVE marks are in place, so the file passes as a WAV and fails only when its
    // chunks are read.
    Write("sounds/broken.wav", "RIFF....WAVEjunk");
    TestWorld tw;
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/missing"), nullptr);
    EXPECT_TRUE(tw.log().Contains("sounds/missing")) << tw.log().Dump();
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/broken"), nullptr);
    EXPECT_TRUE(tw.log().Contains("sounds/broken.wav: the WAV file has no format chunk", LogLevel::Error))
        << tw.log().Dump();

    auto* s = tw.Make("Speaker")->AddComponent<AudioSource>();
    // The failed load returns null, so the source ends up with an empty clip. Play and an empty
    // one-shot must then do nothing, leaving no voices.
    s->SetClip(Ref<AudioClip>(Resources::Load<AudioClip>("sounds/missing")));
    s->Play();
    s->PlayOneShot(Ref<AudioClip>());
    tw.Step();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioModule::Get()->voices().empty());
}

TEST(ShippedSounds, ListedInTheManifestAndSmall) {
    TestWorld tw;
    const std::vector<AudioClip*> clips = Resources::LoadAll<AudioClip>("sounds");
    // The count is exact, so adding or removing a shipped sound means changing it here. Asserting
    // it also makes the call to front() below valid.
    ASSERT_EQ(clips.size(), 77u) << tw.log().Dump();
    EXPECT_EQ(clips.front()->name(), "jump");
    for (AudioClip* c : clips) {
        SCOPED_TRACE(c->name());
        EXPECT_EQ(c->channels(), 1);
        EXPECT_EQ(c->frequency(), 44100);
        EXPECT_GT(c->length(), 0.05f);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Music is limited by length, other sounds by file size.
        if (c->name().rfind("music_", 0) == 0) {
            // Loops of two or four bars.
            EXPECT_GT(c->length(), 3.0f);
            EXPECT_LT(c->length(), 10.0f);
        } else {
            EXPECT_LT(std::filesystem::file_size(c->file()), 100u * 1024u);
        }
    }
}

TEST(AudioDevice, PlaysTheSameOrRunsSilent) {
    TestWorld tw(0.01);
    const bool open = AudioSystem::OpenDevice();
    // A second call must give the same answer, and without a device the two calls together may log
    // only one warning.
    EXPECT_EQ(AudioSystem::OpenDevice(), open);
    if (!open) {
        EXPECT_TRUE(tw.log().Contains("Audio: no audio device", LogLevel::Warning));
        EXPECT_EQ(tw.log().Count(LogLevel::Warning), 1) << tw.log().Dump();
    }
    AudioClip* coin = Resources::Load<AudioClip>("sounds/coin");
    ASSERT_NE(coin, nullptr);
    AudioSource* s = MakeSource(tw, *coin);
    s->SetPitch(1.5f);
    s->Play();
    s->PlayOneShot(Ref<AudioClip>(coin));
    tw.RunFor(0.1);
    // Moves the clip's position but not the one-shot's, which is why the one-shot decides when the
    // source falls silent.
    s->SetTime(0.2f);
    s->SetVolume(0.3f);
    // The one-shot, from the start at pitch 1.5, is the last to end.
    const double end = coin->length() / 1.5;
    // 0.1 seconds have already run, so this stops 0.05 before the end; the next 0.1 then goes 0.05
    // past it.
    tw.RunFor(end - 0.1 - 0.05);
    EXPECT_TRUE(s->isPlaying());
    tw.RunFor(0.1);
    EXPECT_FALSE(s->isPlaying());
    AudioSystem::CloseDevice();
}

}  // namespace
}  // namespace engine
