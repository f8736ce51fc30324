/*
 * Produces compact JSON text and parses text with a logged failure. Values written directly and
 * values walked from a DOM by WriteDom both go through JsonWriter, so they share one number layout
 * and one string escaping. The writer keeps a stack of open containers, and BeforeValue consults
 * it to place commas and turn away misuse. Utf8SequenceLength decides what counts as well-formed
 * for validation, cleaning and escaping alike.
 */
#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Deeper DOMs are written as null: only parsed hostile input nests this far.
constexpr int kMaxWriteDepth = 512;

// The type of `value` decides the digits: 0.1f gives "0.1", but the same value widened to double
// needs "0.10000000149011612". Zero arrives from to_chars as "0e+00" and leaves as "0".
template <class F>
std::string FormatShortest(F value) {
    if (!std::isfinite(value)) {
        LogWarning("JSON: a non-finite number has no JSON form; written as null");
        return "null";
    }
    // Shortest round-trip digits come from to_chars; only the layout is ours.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    std::size_t ePos = s.find('e');
    std::string digits;
    // Dropping the point leaves only the significant digits: 125 arrives as "1.25e+02" and becomes
    // digits "125" with exponent 2.
    for (char c : s.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = s.substr(ePos + 1);
        bool expNegative = !e.empty() && e.front() == '-';
        // std::from_chars does not accept a leading '+', so the sign is taken off first and
        // applied afterwards.
        if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
        std::from_chars(e.data(), e.data() + e.size(), exponent);
        if (expNegative) exponent = -exponent;
    }

    std::string out;
    if (negative) out += '-';
    const int n = static_cast<int>(digits.size());
    if (exponent >= -5 && exponent < 15) {
        int point = exponent + 1;  // digits before the decimal point
        // The value is below 1 here: 0.0125 has digits "125" and exponent -2, so point is -1 and
        // one zero goes between "0." and the digits.
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        } else if (point >= n) {
            // A whole number is padded with zeros: 1500 has digits "15" and point 4, so two zeros
            // follow.
            out += digits;
            out.append(static_cast<std::size_t>(point - n), '0');
        } else {
            // The point falls inside the digits: "125" with exponent 0 has point 1 and gives
            // "1.25".
            out.append(digits, 0, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point));
        }
    } else {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int mag = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to two digits, so 7 becomes "07", while 100 stays as it is.
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    }
    return out;
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    else return 0;
    // A sequence cut off by the end of the text is malformed. This test must also precede the read
    // of the second byte below.
    if (i + n > s.size()) return 0;
    unsigned char c1 = byte(i + 1);
    // Second-byte limits rule out overlong forms, surrogates and code points above U+10FFFF.
    if (c == 0xE0 && c1 < 0xA0) return 0;
    // For example, ED A0 80 would decode to the surrogate U+D800.
    if (c == 0xED && c1 > 0x9F) return 0;
    if (c == 0xF0 && c1 < 0x90) return 0;
    if (c == 0xF4 && c1 > 0x8F) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Works for both nlohmann::json and ordered_json. The root has depth 0, so values down to depth
// 512 are written and anything below becomes null, which bounds the recursion. `tooDeep` is only a
// flag, so the caller logs one warning however many parts were cut.
template <class J>
void WriteDom(JsonWriter& w, const J& v, int depth, bool& tooDeep) {
    using nlohmann::detail::value_t;
    if (depth > kMaxWriteDepth) {
        tooDeep = true;
        // A null still has to be written, because in an object the key is already out and needs a
        // value.
        w.Null();
        return;
    }
    switch (v.type()) {
        case value_t::null:
        case value_t::discarded: w.Null(); break;
        case value_t::boolean: w.Bool(v.template get<bool>()); break;
        case value_t::number_integer: w.Int(v.template get<std::int64_t>()); break;
        case value_t::number_unsigned: w.Uint(v.template get<std::uint64_t>()); break;
        case value_t::number_float: {
            double d = v.template get<double>();
            // A float32 member sits in the DOM widened to double, and narrowing it back restores
            // its short text. The range test comes before the cast, since converting a double
            // outside float's range is undefined. NaN and infinities fall through to Double, which
            // writes null.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() &&
                static_cast<double>(static_cast<float>(d)) == d)
                w.Float(static_cast<float>(d));
            else
                w.Double(d);
            break;
        }
        case value_t::string: w.String(v.template get_ref<const typename J::string_t&>()); break;
        case value_t::object:
            w.BeginObject();
            for (auto it = v.begin(); it != v.end(); ++it) {
                w.Key(it.key());
                WriteDom(w, it.value(), depth + 1, tooDeep);
            }
            w.EndObject();
            break;
        case value_t::array:
            w.BeginArray();
            for (const auto& e : v) WriteDom(w, e, depth + 1, tooDeep);
            w.EndArray();
            break;
        case value_t::binary:
            LogWarning("JSON: binary value has no JSON form; written as null");
            w.Null();
            break;
    }
}

template <class J>
std::string WriteDomText(const J& value) {
    JsonWriter w;
    bool tooDeep = false;
    WriteDom(w, value, 0, tooDeep);
    if (tooDeep) LogWarning("JSON: value nested too deeply; the deepest parts were written as null");
    return w.Take();
}

}  // namespace

// Float and double need separate instantiations; widening a float first would change its shortest
// digits.
std::string FormatJsonFloat(float value) { return FormatShortest(value); }
std::string FormatJsonDouble(double value) { return FormatShortest(value); }

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += kReplacement;
            // Moves on by one byte only, so a broken sequence can yield several marks: E2 82
            // followed by 'A' gives two replacements and then 'A'.
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    bool replaced = false;
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, and then bytes from 0x80 up would compare as negative without
        // this cast.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8SequenceLength(text, i);
            if (n == 0) {
                out += kReplacement;
                replaced = true;
                ++i;
            } else {
                out.append(text, i, n);
                i += n;
            }
            // The branch above has already advanced `i`; the increment at the loop's end serves
            // single-byte characters only.
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    // Logged once per string, however many bytes were replaced.
    if (replaced) LogWarning("JSON: malformed UTF-8 in a string was replaced with U+FFFD");
}

std::string QuoteJsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

// Returns true when the caller may append its value now. It also changes state, writing a comma or
// using up the pending key, so it must run exactly once per value and just before the text is
// appended.
bool JsonWriter::BeforeValue() {
    if (frames_.empty()) {
        // With no container open, text in out_ means the single top-level value has already been
        // written.
        if (!out_.empty()) {
            LogError("JsonWriter: a second top-level value was ignored");
            return false;
        }
        return true;
    }
    if (frames_.back() == Frame::Object) {
        if (!keyPending_) {
            LogError("JsonWriter: an object member without a key was ignored");
            return false;
        }
        // Key has already written the comma and the colon, so the value only uses up the key.
        keyPending_ = false;
        return true;
    }
    // For [1,2] the first element finds first_ true and writes no comma; the second finds it false
    // and writes one.
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    return true;
}

void JsonWriter::Raw(std::string_view text) {
    if (BeforeValue()) out_ += text;
}

void JsonWriter::Null() { Raw("null"); }
void JsonWriter::Bool(bool value) { Raw(value ? "true" : "false"); }
void JsonWriter::Int(std::int64_t value) { Raw(std::to_string(value)); }
void JsonWriter::Uint(std::uint64_t value) { Raw(std::to_string(value)); }
void JsonWriter::Float(float value) { Raw(FormatJsonFloat(value)); }
void JsonWriter::Double(double value) { Raw(FormatJsonDouble(value)); }

void JsonWriter::String(std::string_view value) {
    if (BeforeValue()) AppendJsonString(out_, value);
}

void JsonWriter::BeginObject() {
    if (!BeforeValue()) return;
    // frames_ and first_ are parallel stacks, pushed and popped together, so that first_.back()
    // always belongs to the innermost container.
    out_ += '{';
    frames_.push_back(Frame::Object);
    first_.push_back(true);
}

void JsonWriter::Key(std::string_view key) {
    // Refusing a second key while one is pending keeps text such as {"a":"b": from being produced.
    if (frames_.empty() || frames_.back() != Frame::Object || keyPending_) {
        LogError("JsonWriter: a key outside an object, or two keys in a row, was ignored");
        return;
    }
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    AppendJsonString(out_, key);
    out_ += ':';
    keyPending_ = true;
}

void JsonWriter::EndObject() {
    // A pending key blocks the end as well, since closing now would leave {"a":} in the text.
    if (frames_.empty() || frames_.back() != Frame::Object || keyPending_) {
        LogError("JsonWriter: an unbalanced object end was ignored");
        return;
    }
    out_ += '}';
    frames_.pop_back();
    first_.pop_back();
}

void JsonWriter::BeginArray() {
    if (!BeforeValue()) return;
    out_ += '[';
    frames_.push_back(Frame::Array);
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    // No pending-key test is needed: keyPending_ is set only while an object is innermost, and
    // BeforeValue clears it before an array opens.
    if (frames_.empty() || frames_.back() != Frame::Array) {
        LogError("JsonWriter: an unbalanced array end was ignored");
        return;
    }
    out_ += ']';
    frames_.pop_back();
    first_.pop_back();
}

std::string JsonWriter::Take() {
    // The incomplete text is still returned after the error; no closing brackets are added.
    if (!frames_.empty()) LogError("JsonWriter: text taken with containers still open");
    std::string text = std::move(out_);
    // A moved-from string has unspecified content, and BeforeValue relies on out_ being empty
    // before a new top-level value. The resets here let the same writer start another text.
    out_.clear();
    frames_.clear();
    first_.clear();
    keyPending_ = false;
    return text;
}

std::string WriteJsonCompact(const nlohmann::ordered_json& value) { return WriteDomText(value); }
std::string WriteJsonCompact(const nlohmann::json& value) { return WriteDomText(value); }

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string_view what) {
    JsonParseResult r = ParseUntrustedJson(text, out);
    // Malformed text and text refused for another reason are worded differently, so the log shows
    // which one occurred.
    if (r.error == JsonError::Malformed) {
        constexpr std::string_view kPrefix = "malformed JSON: ";
        std::string_view detail = r.message;
        // The log line already says the text is not valid JSON, so the same statement is dropped
        // from the front of the detail. `detail` is a view into r.message and must not outlive
        // `r`.
        if (detail.starts_with(kPrefix)) detail.remove_prefix(kPrefix.size());
        LogError(SanitizeUtf8(what) + " is not valid JSON: " + std::string(detail));
    } else if (!r) {
        LogError(SanitizeUtf8(what) + " is refused: " + r.message);
    }
    return static_cast<bool>(r);
}

}  // namespace engine
