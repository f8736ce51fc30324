/*
 * Makes audio clips from files by reading only what is needed to know their length.
 * LoadAudioClipFile picks a reader by suffix: the WAV reader walks chunk headers and works the
 * length out from the format and data size, while the sidecar reader takes it straight from JSON.
 * Both fill an AudioClipInfo or give a reason in `why`, which the loader logs once before
 * returning none. Good results go through AudioClip::Create, which is also the way to make a clip
 * in code.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kWavSuffix = ".wav";
constexpr const char* kSidecarSuffix = ".clip.json";

// Header walking never reads sample data, so the cap only guards against
// nonsense sizes; RIFF itself cannot describe more than 4 GiB.
constexpr std::uintmax_t kMaxWavBytes = std::uintmax_t(1) << 32;
constexpr std::uintmax_t kMaxSidecarBytes = 64 * 1024;
constexpr std::uint32_t kMaxFmtBytes = 1024;
constexpr int kMaxChunks = 64;
constexpr int kMaxChannels = 32;
constexpr std::uint32_t kMaxSampleRate = 768000;
constexpr double kMaxLengthSeconds = 24 * 3600;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Ignores ASCII case in `s` only, so `suffix` must be given in lower case: "HIT.WAV" ends with
// ".wav".
bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

// RIFF numbers are little-endian: the bytes 44 AC 00 00 read as 0xAC44, or 44100. Each byte is
// widened to unsigned before the shift, because shifting a high byte by 24 as a signed int could
// overflow.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Chunk ids come from the file; keep the log line printable.
std::string PrintableId(const unsigned char* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
    return s;
}

// Reads exactly `n` bytes at `pos`; a short read counts as failure. The stream state is cleared
// first because an earlier short read leaves flags set that would make the read fail.
bool ReadAt(std::ifstream& in, std::uintmax_t pos, unsigned char* out, std::size_t n) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(pos));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

// Walks the RIFF chunks for "fmt " and "data"; on failure `why` says what is wrong.
bool ReadWavInfo(const std::string& file, AudioClipInfo& info, std::string& why) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        why = "cannot read the file";
        return false;
    }
    if (size < 12) {
        why = "too short for a RIFF header";
        return false;
    }
    if (size > kMaxWavBytes) {
        why = "file too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in || !ReadAt(in, 0, head, sizeof head)) {
        why = "cannot read the file";
        return false;
    }
    // The size field in bytes 4 to 7 is not consulted; chunk bounds are checked against the real
    // file size instead.
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head + 8), 4) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return false;
    }

    bool haveFmt = false, haveData = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0, dataBytes = 0;
    std::uintmax_t pos = 12;
    // Stops as soon as both chunks are seen, in whichever order they come, or after kMaxChunks
    // headers. Running out of file or chunks is not an error here; the checks after the loop name
    // the chunk that was not found.
    for (int n = 0; n < kMaxChunks && !(haveFmt && haveData); ++n) {
        if (pos + 8 > size) break;
        unsigned char ch[8];
        if (!ReadAt(in, pos, ch, sizeof ch)) break;
        std::string id(reinterpret_cast<char*>(ch), 4);
        std::uint32_t len = U32(ch + 4);
        std::uintmax_t body = pos + 8;
        // The sum is done in the wider type, so a huge declared length cannot wrap around. In a
        // 100-byte file, a chunk with its body at 44 that declares 60 bytes would end at 104 and
        // is refused, with 56 reported as remaining.
        if (body + len > size) {
            why = "chunk '" + PrintableId(ch) + "' declares " + std::to_string(len) + " bytes but only " +
                  std::to_string(size - body) + " remain";
            return false;
        }
        if (id == "fmt ") {
            if (len < 16 || len > kMaxFmtBytes) {
                why = "fmt chunk has a bad size (" + std::to_string(len) + ")";
                return false;
            }
            // The first 16 bytes are common to the accepted formats; a longer chunk's extra bytes
            // are stepped over. The byte rate at offset 8 is not read, as the length is worked out
            // from the block size.
            unsigned char f[16];
            if (!ReadAt(in, body, f, sizeof f)) {
                why = "fmt chunk is truncated";
                return false;
            }
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            haveFmt = true;
        } else if (id == "data") {
            dataBytes = len;
            haveData = true;
        }
        // RIFF pads odd-sized chunks to an even length without counting the pad byte. A 5-byte
        // body at 20 puts the next header at 26; without the pad, every later header would be read
        // one byte off.
        pos = body + len + (len & 1u);
    }
    if (!haveFmt) {
        why = "no fmt chunk";
        return false;
    }
    if (!haveData) {
        why = "no data chunk";
        return false;
    }
    // An extensible file passes on its tag alone. Its sub-format is not looked at, and no samples
    // are decoded here.
    if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible) {
        why = "unsupported sample format " + std::to_string(format);
        return false;
    }
    // Besides rejecting nonsense, this keeps the two divisions below from dividing by zero.
    if (channels == 0 || channels > kMaxChannels || rate == 0 || rate > kMaxSampleRate || blockAlign == 0 ||
        bits == 0 || bits > 64) {
        why = "fmt chunk has impossible values (channels " + std::to_string(channels) + ", rate " +
              std::to_string(rate) + ", block " + std::to_string(blockAlign) + ", bits " +
              std::to_string(bits) + ")";
        return false;
    }
    info.channels = channels;
    info.frequency = static_cast<int>(rate);
    // A block holds one sample for every channel, so this counts samples per channel, and a
    // partial block at the end is dropped. For 16-bit stereo at 44100 Hz, 176400 data bytes over a
    // block of 4 give 44100 samples, or 1.0 second.
    info.samples = dataBytes / blockAlign;
    info.length = static_cast<double>(info.samples) / rate;
    return true;
}

// Fills in the length alone, which may be zero and at most 24 hours (86400 seconds).
bool ReadSidecar(const std::string& file, AudioClipInfo& info, std::string& why) {
    nlohmann::json doc;
    JsonParseResult r = ReadUntrustedJsonFile(file, doc, {.maxDepth = kMaxJsonDepth, .maxBytes = kMaxSidecarBytes});
    if (!r) {
        why = r.message;
        return false;
    }
    if (!doc.is_object() || !doc.contains("length") || !doc["length"].is_number()) {
        why = "expected { \"length\": seconds }";
        return false;
    }
    double length = doc["length"].get<double>();
    if (!std::isfinite(length) || length < 0 || length > kMaxLengthSeconds) {
        why = "length out of range";
        return false;
    }
    info.length = length;
    return true;
}

// The resource path's last part; a file loaded directly is named after its file.
std::string ClipName(const std::string& file, const std::string& resourcePath) {
    if (!resourcePath.empty()) {
        auto slash = resourcePath.rfind('/');
        return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    }
    std::string base = fs::path(file).filename().string();
    for (const std::string suffix : {kSidecarSuffix, kWavSuffix})
        if (EndsWith(base, suffix)) return base.substr(0, base.size() - suffix.size());
    return base;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double length) {
    AudioClipInfo info;
    info.length = length;
    return Create(std::move(name), info);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const AudioClipInfo& info) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->info_ = info;
    if (!std::isfinite(info.length) || info.length < 0) {
        // Uses `clip->name` because the `name` parameter has already been moved from.
        LogWarning("AudioClip " + clip->name + ": length must be a non-negative number; using 0");
        clip->info_.length = 0;
    }
    return clip;
}

// Only the state changes, as there is no sample data to fetch. Failed is final: neither loading
// nor unloading leaves it.
bool AudioClip::LoadAudioData() {
    if (loadState_ == AudioDataLoadState::Failed) return false;
    loadState_ = AudioDataLoadState::Loaded;
    return true;
}

// The clip's length and format stay readable after unloading.
bool AudioClip::UnloadAudioData() {
    if (loadState_ == AudioDataLoadState::Failed) return false;
    loadState_ = AudioDataLoadState::Unloaded;
    return true;
}

std::shared_ptr<Asset> LoadAudioClipFile(const std::string& file, const std::string& resourcePath) {
    AudioClipInfo info;
    std::string why;
    bool ok = false;
    if (EndsWith(file, kSidecarSuffix)) {
        ok = ReadSidecar(file, info, why);
    } else if (EndsWith(file, kWavSuffix)) {
        ok = ReadWavInfo(file, info, why);
    } else {
        why = "not a .wav or .clip.json file";
    }
    // Both readers set `why` on every path that returns false, so the log line has a reason.
    if (!ok) {
        LogError("Audio clip " + file + ": " + why);
        return nullptr;
    }
    auto clip = AudioClip::Create(ClipName(file, resourcePath), info);
    clip->path = resourcePath;
    return clip;
}

void RegisterAudioAssetKinds() {
    RegisterAssetKind({"clip", {kWavSuffix, kSidecarSuffix}, LoadAudioClipFile});
}

}  // namespace engine
