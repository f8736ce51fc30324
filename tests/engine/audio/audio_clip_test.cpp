/*
 * Checks that a clip's length comes from a WAV header or a small JSON file, and that unusable
 * input gives no clip and an error in the log. Small functions build WAV bytes piece by piece, so
 * a case can spoil one part of a header and keep the rest valid. The fixture writes the bytes to a
 * temporary folder, from which they are loaded as ordinary files. The folder test also moves the
 * shared assets root there, so it has to put the old root back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes the low byte first whatever the machine's own byte order: 44100 is AC44 in hex and
// becomes 44 AC.
std::string Le16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
// The low half goes first too, so 44100 becomes 44 AC 00 00.
std::string Le32(std::uint32_t v) { return Le16(std::uint16_t(v & 0xFFFF)) + Le16(std::uint16_t(v >> 16)); }

// The id must have four characters. A body of odd size gets a pad byte that the size field leaves
// out: three bytes are written with size 3 but fill 12 bytes in all, so the next chunk starts at
// an even offset.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le32(std::uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Fmt(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    // Bytes for one sample across all channels: 2 channels of 32 bits give 8.
    std::uint16_t block = std::uint16_t(channels * bits / 8);
    return Chunk("fmt ",
                 Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits));
}

std::string Riff(const std::string& chunks, const std::string& magic = "RIFF",
                 const std::string& form = "WAVE") {
    // The size counts the four bytes of the form and the chunks, but not the magic or the size
    // field itself.
    return magic + Le32(std::uint32_t(4 + chunks.size())) + form + chunks;
}

// The content is silence, as the tests depend just on the number of bytes.
std::string Data(std::size_t bytes) { return Chunk("data", std::string(bytes, '\0')); }

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("pp_audio_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        LogSink::Get().Clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Parent folders are made as needed, so rel may contain some. The stream is a temporary that
    // closes at the end of its statement, so the bytes are written out before the path is
    // returned.
    std::string Write(const std::string& rel, const std::string& bytes) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // Looks for the file's name in the message, so errors about other files do not count.
    static bool LoggedErrorAbout(const std::string& file) {
        for (const auto& l : LogSink::Get().Lines())
            if (l.level == LogLevel::Error && l.text.find(file) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
};

TEST_F(AudioClipTest, WavLengthComesFromTheHeaderAndBadHeadersAreRefused) {
    const std::string mono16 = Fmt(1, 1, 44100, 16);
    // 4410 samples of 2 bytes at 44100 a second last 0.1 seconds.
    const std::string valid = Riff(mono16 + Data(4410 * 2));
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        double length;
        int frequency, channels;
    };
    // Lengths are data bytes over bytes per sample set, over the rate: the float case has 2400
    // sets of 8 bytes at 48000, so 0.05 seconds. The truncated case stops at byte 30, inside the
    // fmt body that runs from 20 to 36. The huge cases claim sizes close to the 32-bit limit,
    // where adding an offset in 32 bits would wrap round.
    const Case cases[] = {
        {"mono16", valid, true, 0.1, 44100, 1},
        // A metadata chunk of odd size before fmt: the walk must skip it and its pad byte.
        {"listFirst", Riff(Chunk("LIST", "abc") + Fmt(1, 2, 8000, 8) + Data(4000 * 2)), true, 0.5, 8000, 2},
        {"float", Riff(Fmt(3, 2, 48000, 32) + Data(2400 * 8)), true, 0.05, 48000, 2},
        {"trailingChunk", Riff(mono16 + Data(441 * 2) + Chunk("id3 ", "xyz1")), true, 0.01, 44100, 1},
        {"truncated", valid.substr(0, 30), false, 0, 0, 0},
        {"tooShort", valid.substr(0, 8), false, 0, 0, 0},
        {"wrongMagic", Riff(mono16 + Data(100), "RIFX"), false, 0, 0, 0},
        {"wrongForm", Riff(mono16 + Data(100), "RIFF", "AVI "), false, 0, 0, 0},
        {"hugeData", Riff(mono16 + "data" + Le32(0xFFFFFFF0u) + std::string(100, '\0')), false, 0, 0, 0},
        {"hugeFmt", Riff("fmt " + Le32(0xFFFFFFFFu) + std::string(16, '\0')), false, 0, 0, 0},
        {"noData", Riff(mono16 + Chunk("LIST", "info")), false, 0, 0, 0},
        {"noFmt", Riff(Data(100)), false, 0, 0, 0},
        {"zeroChannels", Riff(Fmt(1, 0, 44100, 16) + Data(100)), false, 0, 0, 0},
        {"compressed", Riff(Fmt(2, 1, 44100, 4) + Data(100)), false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        std::string file = Write(std::string(c.name) + ".wav", c.bytes);
        auto clip =
            std::dynamic_pointer_cast<AudioClip>(LoadAudioClipFile(file, std::string("Sounds/") + c.name));
        EXPECT_EQ(clip != nullptr, c.ok);
        // A refusal must name the file in an error, and a clip that loads must leave no error
        // about it.
        EXPECT_EQ(LoggedErrorAbout(file), !c.ok);
        // The expectations above do not stop the loop, so a missing clip has to be skipped before
        // it is used.
        if (!clip || !c.ok) continue;
        // The name is the last part of the asset path, without the Sounds folder.
        EXPECT_EQ(clip->name, c.name);
        EXPECT_NEAR(clip->lengthAsDouble(), c.length, 1e-9);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    }
}

TEST_F(AudioClipTest, SidecarGivesTheLengthAndMalformedOnesAreRefused) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        double length;
    };
    // Zero is a valid length and unknown fields are ignored, but a number in quotes is refused.
    // The value 1e300 is valid JSON and fits a double, so refusing it takes an upper limit on the
    // length.
    const Case cases[] = {
        {"plain", R"({ "length": 2.5 })", true, 2.5},
        {"extraFields", R"({ "length": 4, "note": "voice" })", true, 4.0},
        {"zero", R"({ "length": 0 })", true, 0.0},
        {"brokenJson", R"({ "length": )", false, 0},
        {"notObject", R"([2.5])", false, 0},
        {"missingLength", R"({ "len": 2.5 })", false, 0},
        {"stringLength", R"({ "length": "2.5" })", false, 0},
        {"negative", R"({ "length": -1 })", false, 0},
        {"absurd", R"({ "length": 1e300 })", false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        std::string file = Write(std::string(c.name) + ".clip.json", c.text);
        auto clip = std::dynamic_pointer_cast<AudioClip>(LoadAudioClipFile(file, {}));
        EXPECT_EQ(clip != nullptr, c.ok);
        EXPECT_EQ(LoggedErrorAbout(file), !c.ok);
        if (!clip || !c.ok) continue;
        // No asset path is given here, so the name comes from the file: plain.clip.json gives
        // plain, with both endings removed.
        EXPECT_EQ(clip->name, c.name);
        EXPECT_DOUBLE_EQ(clip->lengthAsDouble(), c.length);
    }
}

TEST_F(AudioClipTest, LoadAllOfAFolderYieldsNamedClipsAndSkipsBrokenFiles) {
    std::string savedRoot = Resources::AssetsRoot();
    // 22050 samples of 2 bytes at 22050 a second make exactly one second.
    Write("Resources/Sounds/bell.wav", Riff(Fmt(1, 1, 22050, 16) + Data(22050 * 2)));
    Write("Resources/Sounds/song.clip.json", R"({ "length": 12 })");
    Write("Resources/Sounds/zh/hello.clip.json", R"({ "length": 1.5 })");
    Write("Resources/Sounds/broken.wav", "RIFF");
    Write("Resources/Sounds/readme.txt", "not a clip");
    Resources::SetAssetsRoot(dir.string());
    // The clip kind has to be known before LoadAll can ask for it by name.
    RegisterAudioAssetKinds();
    {
        // The inner scope ends the engine's life before the old assets root is put back.
        Engine engine;
        auto clips = Resources::Get().LoadAll<AudioClip>("Sounds", "clip");
        std::vector<std::string> names;
        for (const auto& c : clips) names.push_back(c->name);
        // The order follows the path, so hello comes last because of its zh folder. The broken WAV
        // and the text file add no entry.
        EXPECT_EQ(names, (std::vector<std::string>{"bell", "song", "hello"}));
        ASSERT_EQ(clips.size(), 3u);
        EXPECT_FLOAT_EQ(clips[0]->length(), 1.0f);
        EXPECT_EQ(clips[2]->path, "Sounds/zh/hello");
        EXPECT_TRUE(LoggedErrorAbout("broken.wav"));
        // A single load must give the very clip that LoadAll returned, not a second one.
        EXPECT_EQ(Resources::Get().Load<AudioClip>("Sounds/song"), clips[1]);
    }
    Resources::SetAssetsRoot(savedRoot);
}

TEST_F(AudioClipTest, LoadStateFollowsLoadAndUnload) {
    // A clip made in memory counts as loaded from the start.
    auto clip = AudioClip::Create("Tap", 0.2);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    // A negative length becomes 0 here, whereas a JSON file with one is refused.
    EXPECT_FLOAT_EQ(AudioClip::Create("Bad", -3)->length(), 0);
}

}  // namespace
