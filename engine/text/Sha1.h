// SHA-1 digests through OpenSSL, for names derived from content (cached icon
// files are named after their address).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// 40 lower-case hex digits; empty (with a log line) if the digest fails.
std::string Sha1Hex(std::span<const std::uint8_t> bytes);
// Over the text's bytes as they are (UTF-8 for addresses).
std::string Sha1Hex(std::string_view text);

}  // namespace engine
