// WAV headers and clip sidecars, read from a file as the asset loader does.
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the reader, so one corpus covers both.
    bool sidecar = size > 0 && (data[0] & 1);
    auto file = fuzz::WriteScratch(sidecar ? "clip.clip.json" : "clip.wav", fuzz::Text(data, size));
    engine::LoadAudioClipFile(file.string(), "clip");
    fuzz::DropLogs();
    return 0;
}
