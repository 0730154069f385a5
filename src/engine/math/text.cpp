/*
 * Turns numbers into text and back, and walks UTF-8 text by code point, without consulting the C
 * locale. Number work goes through std::to_chars and std::from_chars, wrapped by the two templates
 * format and parse. Counting, cutting and case mapping share decode, which moves an index forward
 * by at least one byte per call, so their loops end even on malformed text. Case mapping decodes a
 * character, maps it and encodes it again. No state is kept between calls.
 */
#include "engine/math/text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace zel::text {
namespace {

// Lies above 0x10ffff, the last code point, so it cannot be mistaken for a decoded character.
constexpr char32_t kInvalid = 0xffffffff;

// Decodes one code point at s[i] and moves i past it; a malformed byte gives kInvalid and moves by one.
char32_t decode(std::string_view s, size_t& i) {
    // Needs i < s.size(). The cast matters where char is signed, since bytes from 0x80 up would
    // compare as negative.
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Continuation bytes and the leads 0xc0, 0xc1 and 0xf5 upwards cannot start a valid sequence,
    // so they get 0 extra bytes and fail below.
    size_t extra = b >= 0xf5 ? 0 : b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc2 ? 1 : 0;
    if (extra == 0 || s.size() - i <= extra) {
        ++i;
        return kInvalid;
    }
    // Keeps the lead byte's payload: five, four or three bits for one, two or three extra bytes.
    // For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xe9, "é".
    char32_t cp = b & (0x3fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xc0) != 0x80) {
            ++i;
            return kInvalid;
        }
        cp = cp << 6 | (c & 0x3fu);
    }
    // Refuses overlong forms (E0 80 80 would decode to 0), surrogates and values past the last
    // code point.
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++i;
        return kInvalid;
    }
    i += extra + 1;
    return cp;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// Blocks where capitals and small letters alternate, capital first when `upperEven`.
struct Alternating {
    char32_t first, last;
    bool upperEven;
};

// A gap between blocks is deliberate in effect: 0x130 and 0x131 need their own rules in lower and
// upper.
constexpr Alternating kAlternating[] = {
    {0x0100, 0x012f, true},  {0x0132, 0x0137, true}, {0x0139, 0x0148, false}, {0x014a, 0x0177, true},
    {0x0179, 0x017e, false}, {0x0218, 0x021b, true}, {0x1e00, 0x1e95, true},  {0x1ea0, 0x1eff, true},
};

// Pairs that follow no block rule: {capital, small}.
constexpr char32_t kPairs[][2] = {
    {0x0178, 0x00ff},  // Ÿ ÿ
    {0x0386, 0x03ac}, {0x0388, 0x03ad}, {0x0389, 0x03ae}, {0x038a, 0x03af},
    {0x038c, 0x03cc}, {0x038e, 0x03cd}, {0x038f, 0x03ce},
};

// Covers only capitals at a fixed distance from their small letter. False does not mean c is no
// capital, and `lower` is then left unset.
bool isUpper(char32_t c, char32_t& lower) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7) || (c >= 0x391 && c <= 0x3ab && c != 0x3a2) ||
        (c >= 0x410 && c <= 0x42f)) {
        lower = c + 0x20;
        return true;
    }
    if (c >= 0x400 && c <= 0x40f) {
        lower = c + 0x50;
        return true;
    }
    return false;
}

char32_t upper(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xe0 && c <= 0xfe && c != 0xf7) || (c >= 0x3b1 && c <= 0x3cb && c != 0x3c2) ||
        (c >= 0x430 && c <= 0x44f))
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45f) return c - 0x50;
    if (c == 0x3c2) return 0x3a3;  // final sigma
    if (c == 0x131) return 'I';    // dotless i
    if (c == 0x17f) return 'S';    // long s
    // A parity opposite to the capitals' marks a small letter: 0x101 is odd in an even-capital
    // block, so it gives 0x100.
    for (const auto& a : kAlternating)
        if (c >= a.first && c <= a.last && (c % 2 == 0) != a.upperEven) return c - 1;
    for (const auto& p : kPairs)
        if (c == p[1]) return p[0];
    return c;
}

char32_t lower(char32_t c) {
    char32_t l;
    if (isUpper(c, l)) return l;
    if (c == 0x130) return 'i';    // capital I with dot
    if (c == 0x1e9e) return 0xdf;  // capital sharp s
    for (const auto& a : kAlternating)
        if (c >= a.first && c <= a.last && (c % 2 == 0) == a.upperEven) return c + 1;
    for (const auto& p : kPairs)
        if (c == p[0]) return p[1];
    return c;
}

template <typename Map>
std::string mapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t start = i;
        char32_t cp = decode(s, i);
        // A malformed byte is copied raw, because encode expects a real code point.
        if (cp == kInvalid)
            out += s[start];
        else
            encode(map(cp), out);
    }
    return out;
}

template <typename T>
std::string format(T value) {
    // Handled first because to_chars spells these "nan" and "inf". The shortest form of any finite
    // float or double fits easily in 64 bytes.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <typename T>
bool parse(std::string_view s, T& out) {
    // from_chars does not accept a leading '+', so it is removed here; "+-5" must then be refused
    // by hand.
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s[0] == '-') return false;
    }
    if (s.empty()) return false;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    else
        result = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Both tests are needed: "12x" parses but stops early, while "2147483648" overflows an int and
    // sets ec.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string formatFloat(float value) { return format(value); }
std::string formatDouble(double value) { return format(value); }
std::string formatBool(bool value) { return value ? "True" : "False"; }

size_t utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) decode(s, i);
    return count;
}

std::string utf8Substring(std::string_view s, size_t start, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < start && i < s.size(); ++n) decode(s, i);
    // Positions become byte offsets: for "aéb", start 1 and count 1 give bytes 1 to 3.
    size_t begin = i;
    for (size_t n = 0; n < count && i < s.size(); ++n) decode(s, i);
    return std::string(s.substr(begin, i - begin));
}

std::string toUpper(std::string_view s) { return mapCase(s, upper); }
std::string toLower(std::string_view s) { return mapCase(s, lower); }

bool parseFloat(std::string_view s, float& out) { return parse(s, out); }
bool parseInt(std::string_view s, int& out) { return parse(s, out); }
bool parseInt64(std::string_view s, int64_t& out) { return parse(s, out); }

// The pieces are views into the caller's text, which must outlive them. A trailing separator adds
// an empty last piece.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

std::string_view trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

}  // namespace zel::text
