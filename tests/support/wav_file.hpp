#pragma once
// Sound files for tests, written by hand so that tests need no sound library.

#include <cstdint>
#include <string>
#include <vector>

namespace zel::testing {

/// A mono 16-bit WAV file of these samples.
inline std::string wavFile(const std::vector<std::int16_t>& samples, int rate) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += char(v & 0xff);
        s += char(v >> 8);
    };
    std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    std::string s = "RIFF";
    u32(s, 36 + bytes);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);
    u16(s, 1);
    u32(s, std::uint32_t(rate));
    u32(s, std::uint32_t(rate * 2));
    u16(s, 2);
    u16(s, 16);
    s += "data";
    u32(s, bytes);
    for (auto v : samples) u16(s, std::uint16_t(v));
    return s;
}

}  // namespace zel::testing
