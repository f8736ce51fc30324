/*
 * Checks the conversion of a parsed JSON value to a C++ number, which either succeeds or names the
 * reason as a NumberError. Tables cover int and float targets, and single checks cover wider and
 * unsigned targets, limits given by the caller and the wording of the messages. The int cases also
 * require that a failed conversion leaves the output as it was.
 */
#include "engine/data/JsonNumber.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::JsonToNumber;
using engine::NumberError;
using nlohmann::json;

// Lets the parser choose the stored type: 18446744073709551615 becomes an unsigned 64-bit integer,
// which no signed type can hold.
json Parsed(const char* text) { return json::parse(text); }

TEST(DataJsonNumber, IntegersAreRangeCheckedBeforeConversion) {
    struct Case {
        json value;
        NumberError error;
        int result;
    };
    // Each int limit is tried on both sides, as an integer and as a double: 2147483648.0 is one
    // too many, -2147483648.0 is exactly the minimum. Casting a double outside the range of int is
    // undefined in C++, so the range must be settled before the cast.
    const Case cases[] = {
        {7, NumberError::None, 7},
        {-2147483648LL, NumberError::None, std::numeric_limits<int>::min()},
        {2147483647, NumberError::None, std::numeric_limits<int>::max()},
        {2147483648LL, NumberError::OutOfRange, -1},
        {-2147483649LL, NumberError::OutOfRange, -1},
        {Parsed("18446744073709551615"), NumberError::OutOfRange, -1},
        {3.0, NumberError::None, 3},
        {2.5, NumberError::Fractional, -1},
        {-0.5, NumberError::Fractional, -1},
        {1e20, NumberError::OutOfRange, -1},
        {-1e20, NumberError::OutOfRange, -1},
        {2147483648.0, NumberError::OutOfRange, -1},
        {-2147483648.0, NumberError::None, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), NumberError::NotFinite, -1},
        {std::numeric_limits<double>::quiet_NaN(), NumberError::NotFinite, -1},
        {"1", NumberError::NotANumber, -1},
        {true, NumberError::NotANumber, -1},
        {nullptr, NumberError::NotANumber, -1},
    };
    for (const auto& c : cases) {
        // Set to -1, the result listed for the failing rows, so a write on failure would show.
        int out = -1;
        EXPECT_EQ(JsonToNumber(c.value, out), c.error) << c.value.dump();
        EXPECT_EQ(out, c.result) << c.value.dump();
    }
}

TEST(DataJsonNumber, WideAndUnsignedTargetsAndOwnBounds) {
    std::int64_t i64 = 0;
    // The int64 maximum, 2^63 - 1, has no exact double and rounds up to 2^63, so a plain
    // comparison with it as a double would let this value through.
    EXPECT_EQ(JsonToNumber(json(9.2233720368547758e18), i64), NumberError::OutOfRange);  // 2^63
    EXPECT_EQ(JsonToNumber(json(-9.2233720368547758e18), i64), NumberError::None);
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    std::uint32_t u = 5;
    // A cast would wrap -1 to 4294967295, which is a valid value two lines below.
    EXPECT_EQ(JsonToNumber(json(-1), u), NumberError::OutOfRange);
    EXPECT_EQ(JsonToNumber(json(4294967295.0), u), NumberError::None);
    EXPECT_EQ(u, 4294967295u);
    std::uint8_t b = 0;
    // Wrapping would turn 256 into 0.
    EXPECT_EQ(JsonToNumber(json(256), b), NumberError::OutOfRange);
    long long frames = 0;
    // The caller's limits are far narrower than long long and inclusive: 10000000 passes, 10000001
    // doesn't.
    EXPECT_EQ(JsonToNumber(json(10000001), frames, 0LL, 10000000LL), NumberError::OutOfRange);
    EXPECT_EQ(JsonToNumber(json(10000000), frames, 0LL, 10000000LL), NumberError::None);
    // This value is both fractional and above the limit, and the fraction is what gets reported.
    EXPECT_EQ(JsonToNumber(json(10000000.5), frames, 0LL, 10000000LL), NumberError::Fractional);
}

TEST(DataJsonNumber, FloatsMustBeFiniteAndFit) {
    struct Case {
        json value;
        NumberError error;
    };
    // Only range matters for floats, not precision: 18446744073709551615 is rounded but accepted,
    // while 3.5e38 is above the maximum of about 3.4e38.
    const Case cases[] = {
        {0.25, NumberError::None},
        {-7, NumberError::None},
        {Parsed("18446744073709551615"), NumberError::None},
        {3.5e38, NumberError::OutOfRange},
        {-3.5e38, NumberError::OutOfRange},
        {-std::numeric_limits<double>::infinity(), NumberError::NotFinite},
        {json::array(), NumberError::NotANumber},
    };
    for (const auto& c : cases) {
        float f = 0;
        EXPECT_EQ(JsonToNumber(c.value, f), c.error) << c.value.dump();
    }
    float f = 0;
    // The value fits a float but lies below the caller's minimum of 1.
    EXPECT_EQ(JsonToNumber(json(0.5), f, 1.0f, 2.0f), NumberError::OutOfRange);
    double d = 0;
    EXPECT_EQ(JsonToNumber(json(1e300), d), NumberError::None);
    EXPECT_EQ(engine::DescribeNumberError(NumberError::OutOfRange, json(1e20)), "1e+20 is out of range");
    EXPECT_EQ(engine::DescribeNumberError(NumberError::Fractional, json(2.5)), "2.5 is not a whole number");
}

}  // namespace
