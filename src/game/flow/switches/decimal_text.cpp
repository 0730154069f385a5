#include "game/flow/switches/decimal_text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace zel::game {

std::string decimalText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // fmt never reads the locale; the scientific form gives the seven rounded digits and where the point goes.
    std::string sci = fmt::format("{:.6e}", value);
    bool negative = sci[0] == '-';
    size_t e = sci.find('e');
    std::string digits = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(1, 1);  // the point after the first digit
    int exponent = std::atoi(sci.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";
    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        out = digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return negative ? "-" + out : out;
}

}  // namespace zel::game
