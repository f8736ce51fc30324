// JSON text: the compact writer used for saved records, and parsing with a logged failure.
//
// Writer rules (the stored form of every record):
// - no whitespace; object members in the order they are written;
// - strings escape '"', '\\' and control characters (\b \f \n \r \t, others as \u00xx in lower-case hex);
//   every other character is written as raw UTF-8; malformed UTF-8 is replaced by U+FFFD (with a warning)
//   so that the text always parses again;
// - float32 values in the shortest text that reads back as the same float32, double values likewise
//   as double; "." as the decimal point whatever the C locale;
// - plain decimals when the shortest form's decimal exponent e satisfies -5 <= e < 15
//   (0.1f -> "0.1", 1.0f -> "1", -0.0f -> "-0", 1e-5f -> "0.00001", 1e14f -> "100000000000000");
//   otherwise mantissa, 'E', a sign and at least two exponent digits ("1E+20", "1.5E-07", "1E+15");
// - NaN and infinities have no JSON form: they are written as null and a warning is logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonRead.h"

namespace engine {

std::string FormatJsonFloat(float value);
std::string FormatJsonDouble(double value);

bool IsValidUtf8(std::string_view text);
// Replaces each malformed UTF-8 sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// Appends `text` as a quoted, escaped JSON string.
void AppendJsonString(std::string& out, std::string_view text);
std::string QuoteJsonString(std::string_view text);

// Streams compact JSON. Misuse (a value where a key is due, an unbalanced end) logs an error and is
// ignored, so the text stays well-formed as far as it goes.
class JsonWriter {
public:
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Uint(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

    const std::string& Text() const { return out_; }
    std::string Take();

private:
    enum class Frame : std::uint8_t { Object, Array };
    bool BeforeValue();
    void Raw(std::string_view text);

    std::string out_;
    std::vector<Frame> frames_;
    std::vector<bool> first_;
    bool keyPending_ = false;
};

// Writes a DOM by the rules above. A number held as double that is exactly a float32 value is written
// as float32 (that is how float members reach a DOM); any other double in its double shortest form.
// Members of nlohmann::json come out in its sorted order, of ordered_json in insertion order.
std::string WriteJsonCompact(const nlohmann::ordered_json& value);
std::string WriteJsonCompact(const nlohmann::json& value);

// Parses `text` by the untrusted-input policy of JsonRead.h; on failure logs one error naming `what`
// and leaves `out` untouched.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string_view what = "JSON text");

}  // namespace engine
