// Text helpers for addresses and data fields. Numbers are always written and
// read in the C locale, whatever locale the process runs in, so an address
// never carries "0,25" and a data file reads the same on every machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RFC 3986: unreserved characters (A-Z a-z 0-9 - . _ ~) are kept, every other
// byte (each byte of a UTF-8 sequence) becomes %XX in upper-case hex.
std::string EscapeUri(std::string_view text);

// Every field between separators, empty ones included: "a##b" gives
// {"a", "", "b"}, "" gives {""}. An empty separator gives the whole text.
std::vector<std::string> SplitKeepEmpty(std::string_view text, std::string_view separator);

// Shortest text that reads back as the same double ("0.25", "1e-07").
// Non-finite values write as "nan", "inf", "-inf".
std::string FormatFloat(double value);
// Fixed notation with `decimals` digits after the point (0..17).
std::string FormatFloat(double value, int decimals);

// A whole decimal number in C-locale form: optional sign, digits, optional
// point and exponent, surrounding spaces allowed. None for anything else,
// including "1,5", trailing text and non-finite results.
std::optional<double> ParseFloat(std::string_view text);

}  // namespace engine
