// Synthesises the world's sounds: for every "<name>.clip.json" under the
// resources folder, a WAV of the same length under OUT_DIR at the same
// relative path. Music ("_Bg") is a soft looping tune, everything else a
// short friendly chime whose pitch follows the name. Run at build time.
// Usage: make_tones RESOURCES_DIR OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Walks a folder tree for clip descriptions, reads each one's length, and renders that many
// seconds of mono audio from sine waves. The clip name is hashed into a seed that picks the notes,
// so a name gives the same sound on every run. One generator makes looping music and the other a
// single decaying tone; both return floats that the WAV writer turns into 16-bit samples.
constexpr int kRate = 22050;
// Longer clips are cut to this, so a length of 90 gives a 60 second WAV of 1,323,000 samples.
constexpr double kMaxSeconds = 60;
constexpr double kPi = 3.14159265358979323846;

// Low byte first, as WAV requires, whatever the byte order of the host.
void Put16(std::ofstream& o, std::uint16_t v) { o.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& o, std::uint32_t v) {
    Put16(o, static_cast<std::uint16_t>(v & 0xffff));
    Put16(o, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const fs::path& file, const std::vector<float>& samples) {
    fs::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes remain before the samples,
    // so one second gives 36 + 44100 = 44136.
    Put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, kRate);
    // Bytes per second, then bytes per frame and bits per sample; all three must change together
    // if the sample format does.
    Put32(o, kRate * 2);
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, bytes);
    // Clamping comes before scaling so that loud samples flatten at 32000 instead of wrapping
    // around in 16 bits.
    for (float s : samples) Put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000))));
    return static_cast<bool>(o);
}

// 32-bit FNV-1a; changing it changes the notes of existing clips.
std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft bell: a sine and its octave, decaying.
float Bell(double t, double f) { return static_cast<float>((std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)) * std::exp(-6 * t)); }

std::vector<float> Tune(double seconds, std::uint32_t seed) {
    static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    const double beat = 0.375;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        long n = static_cast<long>(t / beat);
        // Each beat takes its own three seed bits, mixed with n * 5. Both repeat after 8 beats, so
        // the melody cycles every 3 seconds.
        int degree = kScale[(seed >> (n % 8 * 3) ^ static_cast<std::uint32_t>(n * 5)) % 8];
        // Time since the beat began, so each bell is struck afresh while the bass runs on t.
        double local = t - n * beat;
        float bass = static_cast<float>(0.25 * std::sin(2 * kPi * Note(-24 + kScale[(n / 4) % 4]) * t));
        out[i] = 0.22f * (Bell(local, Note(-9 + degree)) + bass);
    }
    // The loop point is silent at both ends, so the tune wraps without a click.
    std::size_t fade = std::min<std::size_t>(out.size() / 2, kRate / 20);
    for (std::size_t i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / fade;
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
    return out;
}

std::vector<float> Chime(double seconds, std::uint32_t seed) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    double f = Note(3 + static_cast<int>(seed % 12));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // A 5 ms attack avoids a click, and the decay scales with the clip, reaching exp(-8) at
        // its end when it lasts 0.1 seconds or more.
        double env = std::min(1.0, t * 200) * std::exp(-t * 8 / std::max(0.1, seconds));
        out[i] = static_cast<float>(0.5 * env * (std::sin(2 * kPi * f * t) + 0.4 * std::sin(2 * kPi * f * 1.5 * t)));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tones RESOURCES_DIR OUT_DIR\n");
        return 2;
    }
    fs::path in = argv[1], outDir = argv[2];
    int made = 0, failed = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(in, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string file = it->path().filename().string();
        const std::string suffix = ".clip.json";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string name = file.substr(0, file.size() - suffix.size());
        std::ifstream f(it->path());
        // With exceptions off, bad JSON yields a non-object, so its length becomes 0 and the clip
        // is skipped without counting as failed.
        nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
        double length = j.is_object() && j.contains("length") && j["length"].is_number() ? j["length"].get<double>() : 0;
        if (!(length > 0)) continue;
        length = std::min(length, kMaxSeconds);
        bool music = name.size() > 3 && name.compare(name.size() - 3, 3, "_Bg") == 0;
        std::vector<float> s = music ? Tune(length, Hash(name)) : Chime(length, Hash(name));
        // Keeps the subfolder: a/Door.clip.json becomes a/Door.wav under the output folder.
        fs::path rel = fs::relative(it->path().parent_path(), in) / (name + ".wav");
        if (WriteWav(outDir / rel, s)) ++made;
        else ++failed;
    }
    if (ec) {
        std::fprintf(stderr, "make_tones: cannot list %s (%s)\n", in.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("make_tones: %d sounds\n", made);
    return failed == 0 ? 0 : 1;
}
