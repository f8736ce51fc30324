/*
 * Converts between JPEG bytes and RGBA pixels through libjpeg. The public functions check their
 * arguments, own the library state and release it, while RunDecode and RunEncode make the library
 * calls in between. A libjpeg error leaves those calls by longjmp and comes back as false with a
 * message. Objects that need cleanup must therefore live in the public functions, outside the
 * stretch that is jumped over.
 */
#include "engine/render/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace engine {

namespace {

// A progressive file can ask for any number of scans, each a full pass over
// the coefficients; real pictures use about ten.
constexpr int kMaxScans = 100;

// libjpeg only knows pub; it must stay the first member, since the callbacks cast the library's
// pointer to it back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The text is formatted before the jump, so
// the setjmp branch can report it.
[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Level -1 is a warning about corrupt data; that is a failure here.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) OnError(cinfo);
}

// libjpeg calls this as it works through the data, so a file is stopped when scan 101 begins, not
// after all its scans are read.
void OnProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxScans);
        std::longjmp(err->jump, 1);
    }
}

// jpeg_std_error fills in every handler, so the two replacements must follow it. The empty message
// lets the setjmp branches tell whether a text was written.
void InstallErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.message[0] = '\0';
}

constexpr std::uint8_t kSignature[] = {0xFF, 0xD8, 0xFF};

// Everything between setjmp and the end lives in `state`, owned by the caller,
// so a jump out of libjpeg skips no C++ destructor.
struct DecodeState {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    // Set once the create call has returned; the caller destroys cinfo only then, as its contents
    // are not valid before.
    bool created = false;
};

bool RunDecode(DecodeState& s, std::span<const std::uint8_t> bytes, const ImageLimits& limits,
               std::vector<Color32>& pixels, int& width, int& height, std::string& why) {
    s.cinfo.err = &s.err.pub;
    InstallErrors(s.err);
    // Returns 0 when first called and 1 after a jump. It must precede the first libjpeg call that
    // can fail, and this function must still be running when the jump happens.
    if (setjmp(s.err.jump)) {
        why = s.err.message[0] ? s.err.message : "corrupt image data";
        return false;
    }
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    // The create call clears cinfo except for its error pointer, so the progress hook has to be
    // attached after it.
    s.progress.progress_monitor = OnProgress;
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&s.cinfo, TRUE);
    // The header is all that was read so far; its sizes are only claims.
    std::int64_t w = s.cinfo.image_width, h = s.cinfo.image_height;
    // Checked before any pixel memory is reserved. The 64-bit product cannot wrap: 50000x50000
    // gives 2500000000, too large for a 32-bit int.
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight || w * h > limits.maxPixels) {
        std::snprintf(s.err.message, sizeof s.err.message, "declared size %lldx%lld is over the limit",
                      static_cast<long long>(w), static_cast<long long>(h));
        why = s.err.message;
        return false;
    }
    // Reading the header sets a default output format, so this goes after it and before
    // decompression starts.
    s.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&s.cinfo);
    pixels.resize(static_cast<std::size_t>(w * h));
    static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        // Reading a row advances output_scanline, which moves the target: at width 640, row 2
        // starts at pixel 1280.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + std::size_t(s.cinfo.output_scanline) * w);
        jpeg_read_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&s.cinfo);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

struct EncodeState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
};

bool RunEncode(EncodeState& s, int width, int height, const Color32* rows, int quality, std::string& why) {
    s.cinfo.err = &s.err.pub;
    InstallErrors(s.err);
    if (setjmp(s.err.jump)) {
        why = s.err.message[0] ? s.err.message : "cannot encode the image";
        return false;
    }
    jpeg_create_compress(&s.cinfo);
    s.created = true;
    jpeg_mem_dest(&s.cinfo, &s.buffer, &s.size);
    s.cinfo.image_width = static_cast<JDIMENSION>(width);
    s.cinfo.image_height = static_cast<JDIMENSION>(height);
    // The input format must be set before jpeg_set_defaults, which derives the file's colour space
    // from it. Alpha is not stored.
    s.cinfo.input_components = 4;
    s.cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&s.cinfo);
    jpeg_set_quality(&s.cinfo, quality, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);
    while (s.cinfo.next_scanline < s.cinfo.image_height) {
        // libjpeg's row type is not const, but compression only reads it.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(rows + std::size_t(s.cinfo.next_scanline) * width));
        jpeg_write_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_compress(&s.cinfo);
    return true;
}

}  // namespace

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string& why, const ImageLimits& limits) {
    out = DecodedImage{};
    if (bytes.size() > limits.maxBytes) {
        why = "file too large (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (!IsJpeg(bytes)) {
        why = "not a JPEG file";
        return false;
    }
    DecodeState state;
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    bool ok = RunDecode(state, bytes, limits, pixels, w, h, why);
    if (state.created) jpeg_destroy_decompress(&state.cinfo);
    // Rows decoded before an error are dropped with the local vector, so out stays empty.
    if (!ok) return false;
    out.width = w;
    out.height = h;
    out.hasAlpha = false;
    out.pixels = std::move(pixels);
    return true;
}

bool EncodeJpeg(int width, int height, const Color32* rowsTopFirst, int quality, std::vector<std::uint8_t>& out,
                std::string& why) {
    out.clear();
    if (width <= 0 || height <= 0 || !rowsTopFirst) {
        why = "empty image";
        return false;
    }
    quality = std::clamp(quality, 1, 100);
    EncodeState state;
    bool ok = RunEncode(state, width, height, rowsTopFirst, quality, why);
    if (state.created) jpeg_destroy_compress(&state.cinfo);
    // The bytes are copied out before the buffer is freed. libjpeg allocated it with malloc, hence
    // std::free, which accepts null too.
    if (ok && state.buffer) out.assign(state.buffer, state.buffer + state.size);
    std::free(state.buffer);
    return ok;
}

}  // namespace engine
