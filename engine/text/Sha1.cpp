/*
 * Hashes a byte range with OpenSSL's EVP interface and spells the digest in hex; the text overload
 * views its characters as bytes and forwards.
 */
#include "engine/text/Sha1.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/log/Log.h"

namespace engine {

std::string Sha1Hex(std::span<const std::uint8_t> bytes) {
    // Freed on every return, the failure path included.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        LogError("Sha1Hex: digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3f becomes "3f", and a small byte such as 0x05 keeps its leading
        // zero.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

std::string Sha1Hex(std::string_view text) {
    return Sha1Hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
