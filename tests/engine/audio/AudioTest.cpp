/*
 * Builds small WAV and OGG files in memory to test how clips are read, then plays clips through an
 * audio source on a device that records calls and makes no sound. The source turns its commands
 * into device calls, and the tests read these back as a call list, voice states or recorded frames
 * while Advance moves playback time. The fixture makes its device current before it adds the
 * source, so the creation of the voice is recorded too. The last test drives the real mixer
 * directly.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using CallKind = engine::SilentAudioDevice::CallKind;

// Appends the low bytes of value, lowest first, as RIFF and OGG fields expect. 22050 is 0x5622, so
// size 2 gives 0x22, 0x56 and size 4 adds two zeros. A size above 8 would shift past the width of
// value.
void PutLittle(std::vector<unsigned char>& bytes, std::uint64_t value, int size) {
    for (int index = 0; index < size; ++index) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * index)));
    }
}

// A 16-bit PCM WAV file of silence.
std::vector<unsigned char> Wav(int frequency, int channels, double seconds) {
    // A fraction of a frame is cut off. 22050 Hz for 1.5 s gives 33075 frames, and two channels of
    // two bytes each make that 132300 bytes of data.
    auto frames = static_cast<std::uint32_t>(frequency * seconds);
    std::uint32_t dataSize = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the 8 bytes up to its own end: the whole header is 44 bytes, so 36
    // plus the data remain.
    PutLittle(bytes, 36 + dataSize, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk holds 16 bytes: format 1 for plain PCM, channels, frames per second, bytes per
    // second, bytes per frame and bits per sample. The last three have to agree with the two-byte
    // samples assumed in dataSize.
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);
    PutLittle(bytes, static_cast<std::uint64_t>(channels), 2);
    PutLittle(bytes, static_cast<std::uint64_t>(frequency), 4);
    PutLittle(bytes, static_cast<std::uint64_t>(frequency) * channels * 2, 4);
    PutLittle(bytes, static_cast<std::uint64_t>(channels) * 2, 2);
    PutLittle(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLittle(bytes, dataSize, 4);
    bytes.resize(bytes.size() + dataSize, 0);
    return bytes;
}

// Two OGG pages: the Vorbis identification header, and a last page whose granule position counts the samples.
std::vector<unsigned char> OggVorbisHeaders(int frequency, int channels, std::uint64_t samples) {
    // Writes one page: version and flags, granule position, serial number, page number, checksum,
    // then a segment table with a single entry. One entry describes a packet of at most 254 bytes;
    // the packets here have 30 and 4. The checksum stays zero, so these bytes suit a reader that
    // does not verify it.
    auto page = [](std::vector<unsigned char>& bytes, std::uint64_t granule,
                   const std::vector<unsigned char>& packet) {
        bytes.insert(bytes.end(), {'O', 'g', 'g', 'S', 0, 0});
        PutLittle(bytes, granule, 8);
        PutLittle(bytes, 1, 4);
        PutLittle(bytes, 0, 4);
        PutLittle(bytes, 0, 4);
        bytes.push_back(1);
        bytes.push_back(static_cast<unsigned char>(packet.size()));
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    };
    // The channel count sits at offset 11, after the packet type, the six letters and a four-byte
    // version, and the sample rate follows at offset 12.
    std::vector<unsigned char> identification = {
        1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<unsigned char>(channels)};
    PutLittle(identification, static_cast<std::uint64_t>(frequency), 4);
    identification.resize(30, 0);
    std::vector<unsigned char> bytes;
    page(bytes, 0, identification);
    page(bytes, samples, {0, 0, 0, 0});
    return bytes;
}

TEST(AudioClipTest, ReadsTheLengthFromTheHeaders) {
    auto wav = AudioClip::FromBytes(Wav(22050, 2, 1.5), "step");
    EXPECT_NEAR(wav->Length(), 1.5, 1e-4);
    EXPECT_EQ(wav->Name(), "step");

    // The length comes from the last granule position over the sample rate: 132300 / 44100 = 3.0.
    auto ogg = AudioClip::FromBytes(OggVorbisHeaders(44100, 1, 44100 * 3), "theme");
    EXPECT_NEAR(ogg->Length(), 3.0, 1e-9);
}

TEST(AudioClipTest, RefusesWhatIsNoSound) {
    std::vector<unsigned char> noData = Wav(8000, 1, 0.1);
    // The RIFF header takes 12 bytes and the fmt chunk 24, so cutting at 36 removes the data chunk
    // whole.
    noData.resize(36);
    std::vector<unsigned char> opus = OggVorbisHeaders(48000, 2, 100);
    // The page header is 28 bytes, so offset 28 is the packet type and 29 the 'v' of "vorbis".
    // Changing it spoils the codec name and leaves the page structure intact.
    opus[29] = 'o';
    const std::vector<unsigned char> cases[] = {{}, {'j', 'u', 'n', 'k'}, noData, opus};
    for (const auto& bytes : cases) {
        EXPECT_THROW(AudioClip::FromBytes(bytes, "bad"), std::runtime_error);
    }
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioDevice::SetCurrent(&device);
        source = &engine::GameObject::Create("Melody").AddComponent<AudioSource>();
    }

    engine::Application app;
    engine::SilentAudioDevice device;
    // Not owned: the component belongs to the "Melody" object, and this pointer dangles once that
    // object is destroyed.
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> oneSecond = AudioClip::FromBytes(Wav(8000, 1, 1.0), "one-second");
};

TEST_F(AudioSourceTest, RecordsEveryCallWithTheSourceAndClip) {
    source->SetClip(oneSecond);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    source->SetMute(true);
    source->Pause();
    source->UnPause();
    source->PlayOneShot(oneSecond, 0.5f);
    source->Stop();
    std::vector<CallKind> kinds;
    for (const auto& call : device.Calls()) {
        kinds.push_back(call.kind);
        EXPECT_EQ(call.label, "Melody");
    }
    // SetClip, SetLoop and the first SetVolume leave no calls of their own, because nothing is
    // playing yet; their values travel with Play. Muting during playback appears as SetVolume with
    // 0, and Stop comes last.
    EXPECT_EQ(kinds, (std::vector<CallKind>{CallKind::CreateVoice, CallKind::Play, CallKind::SetVolume,
                                            CallKind::Pause, CallKind::Resume, CallKind::PlayOneShot,
                                            CallKind::Stop}));
    const auto& play = device.Calls()[1];
    EXPECT_EQ(play.clip, "one-second");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    EXPECT_FLOAT_EQ(device.Calls()[2].volume, 0.0f);
    // Muted, the one-shot is silent too.
    EXPECT_FLOAT_EQ(device.Calls()[5].volume, 0.0f);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAtItsLength) {
    source->SetClip(oneSecond);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    app.Advance(0.9);
    EXPECT_TRUE(source->isPlaying());
    // 0.9 + 0.2 = 1.1 s passes the end of the one-second clip, and the source stops by itself.
    // With looping on, 2.5 s of the same clip does not end it.
    app.Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(true);
    source->Play();
    app.Advance(2.5);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCount) {
    source->SetClip(oneSecond);
    source->Play();
    app.Advance(0.5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds would outlast the clip if paused time counted. Instead playback goes from 0.5 to
    // 0.9 s, still playing, and then to 1.1 s, which is past the end.
    app.Advance(2.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    app.Advance(0.4);
    EXPECT_TRUE(source->isPlaying());
    app.Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(oneSecond);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    // Disabling a playing source does more than silence it: the device receives a Stop.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.Calls().back().kind, CallKind::Stop);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    source->SetClip(oneSecond);
    source->Play();
    // Setting another clip stops playback and does not start the new one; that takes the Play
    // below.
    source->SetClip(AudioClip::FromBytes(Wav(8000, 1, 2.0), "two-seconds"));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(device.StateOf(device.Calls().back().voice).clip, "two-seconds");
}

TEST_F(AudioSourceTest, FramesRecordAVolumeFade) {
    device.RecordFrames();
    source->SetClip(oneSecond);
    // The fade test runs for as long as the clip lasts, so looping keeps the voice playing in the
    // last frames as well.
    source->SetLoop(true);
    source->Play();
    engine::Tweens::Volume(*source, 0.0f, 0.5).SetEase(engine::Ease::Linear);
    app.Advance(1.0);
    // One second comes to about 60 frames, and the bound leaves one for rounding.
    ASSERT_GE(device.Frames().size(), 59u);
    // Starts above the volumes of the fade, so the first frame passes the comparison and sets the
    // real starting point.
    float previous = 2.0f;
    for (const auto& frame : device.Frames()) {
        ASSERT_EQ(frame.voices.size(), 1u);
        const auto& voice = frame.voices.front();
        EXPECT_EQ(voice.label, "Melody");
        EXPECT_TRUE(voice.playing);
        EXPECT_LE(voice.volume, previous);
        previous = voice.volume;
    }
    EXPECT_FLOAT_EQ(device.Frames().back().voices.front().volume, 0.0f);
    EXPECT_GT(device.Frames()[10].voices.front().volume, 0.0f);
    // Index 29 is the thirtieth frame, and 30 steps of 1/60 s make 0.5 s.
    EXPECT_NEAR(device.Frames()[29].voices.front().time, 0.5, 1e-6);
}

TEST_F(AudioSourceTest, DestroyingTheSourceReleasesItsVoice) {
    source->SetClip(oneSecond);
    source->Play();
    // Kept by value, since source can't be asked once the frame below has destroyed it.
    engine::AudioDevice::Voice voice = device.Calls().back().voice;
    engine::GameObject::Destroy(source->gameObject());
    app.RunFrames(1);
    EXPECT_EQ(device.Calls().back().kind, CallKind::DestroyVoice);
    EXPECT_EQ(device.Calls().back().voice, voice);
    EXPECT_FALSE(device.StateOf(voice).playing);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndHeldByTheDevice) {
    engine::AudioListener::SetVolume(0.0f);
    EXPECT_EQ(device.ListenerVolume(), 0.0f);
    // 3.0 is clamped to 1.0, the top of the range.
    engine::AudioListener::SetVolume(3.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(device.Calls().back().kind, CallKind::SetListenerVolume);
}

TEST(MixerAudioDeviceTest, DecodesAndPlaysAClip) {
    std::unique_ptr<engine::MixerAudioDevice> mixer;
    try {
        mixer = std::make_unique<engine::MixerAudioDevice>();
    } catch (const std::runtime_error& error) {
        // The constructor throws when no output can be opened, as on a build machine without
        // sound; that is a skip, not a failure.
        GTEST_SKIP() << "no audio output here: " << error.what();
    }
    auto clip = AudioClip::FromBytes(Wav(22050, 1, 2.0), "tone");
    engine::AudioDevice::Voice voice = mixer->CreateVoice("test");
    mixer->Play(voice, clip, false, 1.0f);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->Pause(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    mixer->Resume(voice);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    mixer->DestroyVoice(voice);
}

} // namespace
