#pragma once
// Text functions that behave the same whatever the C locale. Strings are UTF-8; lengths and positions
// count code points, and a malformed byte counts as one character of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::text {

/// The shortest text that reads back to the same float: "7", "2.2", "0.1", "-0", "1e+20", "1e-05".
/// Infinities and not-a-number read "Infinity", "-Infinity" and "NaN".
std::string formatFloat(float value);
std::string formatDouble(double value);
/// "True" or "False".
std::string formatBool(bool value);

size_t utf8Length(std::string_view s);
/// Up to `count` code points from code point `start`; empty when start is past the end.
std::string utf8Substring(std::string_view s, size_t start, size_t count = std::string_view::npos);
/// Case mapping for ASCII, the accented Latin letters, Greek and Cyrillic, one letter for one letter:
/// "ß" has no single capital and stays as it is. Malformed bytes pass through unchanged.
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);

/// Whole text or nothing: an optional leading '+', no spaces, no trailing characters, in range.
/// `out` is left alone on failure. Floats also read "Infinity" and "NaN".
bool parseFloat(std::string_view s, float& out);
bool parseInt(std::string_view s, int& out);
bool parseInt64(std::string_view s, int64_t& out);

/// Pieces between separators, empty ones included: "a,,b" gives three and "" gives one.
std::vector<std::string_view> split(std::string_view s, char separator);
/// Without leading and trailing ASCII white space.
std::string_view trim(std::string_view s);

}  // namespace zel::text
