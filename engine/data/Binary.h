// Little-endian binary records: 32-bit integers, one-byte booleans, 32-bit
// floats, and strings as a 7-bit varint byte count followed by UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/Files.h"

namespace engine {

// Reads over its own copy of the bytes and trusts no length in them. A read
// that would pass the end (or a varint longer than 5 bytes, or a negative
// length) fails: it returns the empty value, leaves the position where it was,
// logs one line and sets `failed`; every later read then fails too, so a broken
// record never yields half-parsed values after it.
class BinaryReader {
public:
    BinaryReader() = default;
    explicit BinaryReader(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::size_t position() const { return pos_; }
    std::size_t length() const { return bytes_.size(); }
    bool end() const { return pos_ >= bytes_.size(); }
    bool failed() const { return failed_; }

    std::int32_t ReadInt32();
    bool ReadBoolean();
    float ReadSingle();
    std::string ReadString();

private:
    bool Take(std::size_t n, const char* what);
    bool ReadVarint(std::int32_t& out);
    void Fail(const std::string& why);

    Bytes bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

class BinaryWriter {
public:
    std::size_t position() const { return bytes_.size(); }
    std::size_t length() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }

    void WriteInt32(std::int32_t v);
    void WriteBoolean(bool v);
    void WriteSingle(float v);
    // Strings longer than the largest 32-bit length are refused with a log line.
    void WriteString(std::string_view s);

private:
    void WriteVarint(std::uint32_t v);
    Bytes bytes_;
};

}  // namespace engine
