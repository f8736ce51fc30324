/*
 * Turns values into little-endian bytes and back, with the writer's and reader's methods mirroring
 * each other. Nothing in the bytes marks a value's type, so reads must come in the same order and
 * with the same types as the writes. In the reader, Take checks the bounds, the read itself
 * advances the position, and the first failure blocks all later reads.
 */
#include "engine/data/Binary.h"

#include <bit>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kMaxVarintBytes = 5;

}  // namespace

void BinaryReader::Fail(const std::string& why) {
    if (!failed_)
        LogError("BinaryReader: " + why + " at byte " + std::to_string(pos_) + " of " + std::to_string(bytes_.size()));
    failed_ = true;
}

bool BinaryReader::Take(std::size_t n, const char* what) {
    if (failed_) return false;
    // Compares with the bytes left instead of adding n to the position, which could wrap for a
    // huge n. The position never passes the size, so the subtraction cannot go below zero. With 10
    // bytes at position 8, a request for 4 fails because 4 > 2.
    if (n > bytes_.size() - pos_) {
        Fail(std::string(what) + " needs " + std::to_string(n) + " bytes, " + std::to_string(bytes_.size() - pos_) +
             " left");
        return false;
    }
    return true;
}

std::int32_t BinaryReader::ReadInt32() {
    if (!Take(4, "Int32")) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(v);
}

bool BinaryReader::ReadBoolean() {
    if (!Take(1, "Boolean")) return false;
    return bytes_[pos_++] != 0;
}

float BinaryReader::ReadSingle() {
    std::int32_t bits = ReadInt32();
    return failed_ ? 0.0f : std::bit_cast<float>(bits);
}

// Each byte gives seven bits, lowest group first, and its high bit says that another follows: AC
// 02 is 0x2C + (2 << 7) = 44 + 256 = 300. The position moves only on success. Five bytes can fill
// all 32 bits, so the result may be negative and the caller has to check for that.
bool BinaryReader::ReadVarint(std::int32_t& out) {
    if (failed_) return false;
    std::uint32_t v = 0;
    std::size_t p = pos_;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        if (p >= bytes_.size()) {
            Fail("string length runs past the end");
            return false;
        }
        std::uint8_t b = bytes_[p++];
        // The fifth byte may only carry the top four bits.
        if (i == kMaxVarintBytes - 1 && b > 0x0F) break;
        v |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            pos_ = p;
            out = static_cast<std::int32_t>(v);
            return true;
        }
    }
    Fail("string length is not a valid 7-bit number");
    return false;
}

std::string BinaryReader::ReadString() {
    std::size_t start = pos_;
    std::int32_t n = 0;
    if (!ReadVarint(n)) return {};
    if (n < 0) {
        // ReadVarint has already moved past the length; going back first makes the logged position
        // the start of the string.
        pos_ = start;
        Fail("negative string length");
        return {};
    }
    auto len = static_cast<std::size_t>(n);
    if (!Take(len, "String")) {
        pos_ = start;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
    pos_ += len;
    return s;
}

void BinaryWriter::WriteInt32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void BinaryWriter::WriteBoolean(bool v) { bytes_.push_back(v ? 1 : 0); }

void BinaryWriter::WriteSingle(float v) { WriteInt32(std::bit_cast<std::int32_t>(v)); }

// Sends the low seven bits first, with the high bit set while more follow: 300 becomes AC 02. Zero
// still takes one byte, which the reader needs as a length.
void BinaryWriter::WriteVarint(std::uint32_t v) {
    while (v >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void BinaryWriter::WriteString(std::string_view s) {
    // Checked before the length goes out, so a refused string adds no bytes at all.
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        LogError("BinaryWriter.WriteString: string of " + std::to_string(s.size()) + " bytes is too long");
        return;
    }
    WriteVarint(static_cast<std::uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

}  // namespace engine
