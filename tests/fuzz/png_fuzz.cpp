// PNG decoding under the default limits.
#include <span>

#include "engine/render/Png.h"
#include "tests/fuzz/FuzzSupport.h"

// Neither image nor why is checked: a crash or a sanitizer report is what marks an input as
// failing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PngImage image;
    std::string why;
    engine::DecodePng(std::span<const std::uint8_t>(data, size), image, why);
    fuzz::DropLogs();
    return 0;
}
