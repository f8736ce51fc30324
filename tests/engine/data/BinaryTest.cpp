/*
 * Pins the byte layout that the writer produces and how the reader behaves on good and damaged
 * input. Values are written to a buffer, compared byte by byte where the layout matters, and read
 * back in the same order, since the bytes carry no type tags. Failure cases also use the shared
 * log sink, which must be cleared before the read whose message is being checked.
 */
#include "engine/data/Binary.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/LogLines.h"

namespace {

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::Bytes;
using engine::LogLevel;
using engine::LogSink;

TEST(DataBinary, RoundTripsEveryKindLittleEndian) {
    BinaryWriter w;
    w.WriteInt32(-2);
    w.WriteInt32(0x01020304);
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteSingle(1.5f);
    w.WriteString("promo");
    w.WriteString("");
    w.WriteString(std::string(200, 'q'));
    w.WriteString("\xE4\xB8\xAD");

    const Bytes& b = w.bytes();
    EXPECT_EQ((Bytes(b.begin(), b.begin() + 8)), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
    // Two Int32 take bytes 0 to 7 and two Booleans bytes 8 and 9, so the float starts at 10. 1.5f
    // is 0x3FC00000, stored low byte first.
    EXPECT_EQ((Bytes(b.begin() + 10, b.begin() + 14)), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(b[14], 5) << "string length is a one-byte varint";
    // Skips the length byte and five letters of "promo", then the lone length byte of the empty
    // string, which gives index 21.
    std::size_t longAt = 14 + 1 + 5 + 1;
    // The low seven bits of 200 are 0x48, and the continuation bit makes that 0xC8; the remaining
    // 200 >> 7 is 1.
    EXPECT_EQ(b[longAt], 0xC8);
    EXPECT_EQ(b[longAt + 1], 0x01) << "200 takes two varint bytes";

    BinaryReader r(b);
    EXPECT_EQ(r.length(), b.size());
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadInt32(), 0x01020304);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadSingle(), 1.5f);
    EXPECT_EQ(r.ReadString(), "promo");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadString(), std::string(200, 'q'));
    EXPECT_FALSE(r.end());
    EXPECT_EQ(r.ReadString(), "\xE4\xB8\xAD");
    EXPECT_TRUE(r.end());
    EXPECT_EQ(r.position(), r.length());
    EXPECT_FALSE(r.failed());
}

TEST(DataBinary, UntrustedInputFailsCleanlyKeepingEarlierRecords) {
    enum class Read { Int32, Boolean, Single, String };
    // Five varint bytes hold 35 bits, so the fifth may use only its low four: 0x10 there would be
    // bit 32. With 0x0F the value is 0xFFFFFFFF, which reads as -1 and is refused as a negative
    // length.
    struct Case {
        const char* name;
        Bytes tail;  // after one good record (Int32 7, String "ok")
        Read read;
        const char* log;
    } cases[] = {
        {"truncated Int32", {0x01, 0x02, 0x03}, Read::Int32, "Int32 needs 4 bytes, 3 left"},
        {"truncated Single", {0x00}, Read::Single, "Int32 needs 4 bytes, 1 left"},
        {"Boolean at the end", {}, Read::Boolean, "Boolean needs 1 bytes, 0 left"},
        {"huge varint", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'a'}, Read::String, "not a valid 7-bit number"},
        {"fifth varint byte too big", {0x80, 0x80, 0x80, 0x80, 0x10}, Read::String, "not a valid 7-bit number"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, Read::String, "negative string length"},
        {"length past the end", {0x05, 'a', 'b'}, Read::String, "String needs 5 bytes, 2 left"},
        {"varint cut short", {0x80, 0x80}, Read::String, "runs past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        BinaryWriter w;
        w.WriteInt32(7);
        w.WriteString("ok");
        Bytes bytes = w.bytes();
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());

        BinaryReader r(bytes);
        EXPECT_EQ(r.ReadInt32(), 7);
        EXPECT_EQ(r.ReadString(), "ok");
        // Taken after the good record, so the check below shows that a String failing after its
        // length was decoded also goes back to the start of that length.
        std::size_t before = r.position();
        switch (c.read) {
        case Read::Int32: EXPECT_EQ(r.ReadInt32(), 0); break;
        case Read::Boolean: EXPECT_FALSE(r.ReadBoolean()); break;
        case Read::Single: EXPECT_EQ(r.ReadSingle(), 0.0f); break;
        case Read::String: EXPECT_EQ(r.ReadString(), ""); break;
        }
        EXPECT_TRUE(r.failed());
        EXPECT_EQ(r.position(), before) << "a failed read consumes nothing";
        EXPECT_LE(r.position(), r.length());
        // Sticky: a later read fails too and logs no more.
        EXPECT_EQ(r.ReadString(), "");
        ASSERT_EQ(LogSink::Get().Lines().size(), 1u);
        EXPECT_TRUE(HasLogLine(LogLevel::Error, c.log)) << LogSink::Get().Lines()[0].text;
    }
}

TEST(DataBinary, LongestValidVarintIsAccepted) {
    // 0x7FFFFFFF in five bytes: a valid length that still cannot fit.
    BinaryReader r(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'x'});
    LogSink::Get().Clear();
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "String needs 2147483647 bytes, 1 left"));
}

TEST(DataBinary, SpecialFloatsKeepTheirBits) {
    BinaryWriter w;
    w.WriteSingle(-0.0f);
    w.WriteSingle(std::numeric_limits<float>::infinity());
    w.WriteSingle(std::numeric_limits<float>::quiet_NaN());
    BinaryReader r(w.bytes());
    float z = r.ReadSingle();
    // -0.0f compares equal to 0.0f, so only signbit shows that the sign survived; NaN likewise
    // needs isnan, as it equals nothing, itself included.
    EXPECT_TRUE(z == 0.0f && std::signbit(z));
    EXPECT_TRUE(std::isinf(r.ReadSingle()));
    EXPECT_TRUE(std::isnan(r.ReadSingle()));
}

}  // namespace
