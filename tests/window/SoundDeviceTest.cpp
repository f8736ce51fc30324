// The sound device follows the audio system: what plays there plays on a
// mixer channel at the source's volume, and stops with it. Runs on SDL's
// dummy audio driver unless another is set.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/window/SoundDevice.h"

namespace {

using namespace engine;

// A mono 16-bit WAV of silence.
void WriteWav(const std::filesystem::path& file, int samples) {
    // The folder must exist first, because an ofstream creates the file but not its parents.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    // Writes the low byte first, as WAV expects: put(44100, 4) gives 44 AC 00 00 in hex.
    auto put = [&o](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 36 bytes of headers plus the data, so
    // 22050 samples give 36 + 44100 = 44136.
    put(36 + samples * 2, 4);
    o.write("WAVEfmt ", 8);
    // Plain PCM, one channel, 22050 frames a second at 2 bytes each, hence 44100 bytes a second.
    // The commas keep the writes in file order.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    o.write("data", 4);
    put(samples * 2, 4);
    for (int i = 0; i < samples; ++i) put(0, 2);
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when audio starts, so this has to come before Open.
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        root_ = std::filesystem::temp_directory_path() / ("pp_sound_" + std::to_string(::getpid()));
        WriteWav(root_ / "Sounds" / "beep.wav", 22050);
        // The first root does not exist, so the beep can only be found by going on to the second.
        device_ = SoundDevice::Open({(root_ / "missing").string(), root_.string()});
        if (!device_) GTEST_SKIP() << "no audio device";
    }
    void TearDown() override {
        device_.reset();
        std::filesystem::remove_all(root_);
    }

    AudioSource* Source(const std::string& clipPath, bool loop) {
        auto* s = engine_.CreateObject("Speaker")->AddComponent<AudioSource>();
        auto clip = AudioClip::Create("beep", 10.0);
        clip->path = clipPath;
        s->SetClip(clip);
        s->loop = loop;
        return s;
    }
    // Sync runs after the step, so a change made by a test reaches the mixer only at the next
    // Frame.
    void Frame() {
        engine_.Step(1.0f / 60.0f);
        device_->Sync();
    }

    Engine engine_;
    std::filesystem::path root_;
    std::unique_ptr<SoundDevice> device_;
};

TEST_F(SoundDeviceTest, APlayingSourceSoundsAtItsVolumeAndStopsWithIt) {
    AudioSource* s = Source("Sounds/beep", true);
    s->Play();
    Frame();
    EXPECT_EQ(device_->PlayingChannels(), 1);
    // Full volume is 128 on the mixer's scale, so 0.5 gives 64. A muted source keeps its channel
    // at 0, while -1 means it has none.
    EXPECT_EQ(device_->ChannelVolume(*s), 128);
    // A fade run by game code is heard frame by frame; mute silences without stopping.
    s->SetVolume(0.5f);
    Frame();
    EXPECT_EQ(device_->ChannelVolume(*s), 64);
    s->mute = true;
    Frame();
    EXPECT_EQ(device_->ChannelVolume(*s), 0);
    s->Stop();
    Frame();
    EXPECT_EQ(device_->PlayingChannels(), 0);
    EXPECT_EQ(device_->ChannelVolume(*s), -1);
}

TEST_F(SoundDeviceTest, ADestroyedSourceFallsSilentAndAClipWithoutAFileIsSkipped) {
    AudioSource* silent = Source("Sounds/none", false);
    AudioSource* s = Source("Sounds/beep", false);
    silent->Play();
    s->Play();
    Frame();
    EXPECT_EQ(device_->PlayingChannels(), 1);
    EXPECT_EQ(device_->ChannelVolume(*silent), -1);
    // The source goes with its object, so from here the test asks only for the channel count and
    // leaves s alone.
    engine_.Destroy(s->gameObject());
    Frame();
    EXPECT_EQ(device_->PlayingChannels(), 0);
}

}  // namespace
