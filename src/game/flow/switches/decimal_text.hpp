#pragma once
// Numbers as the game writes them into reports and log lines.

#include <string>

namespace zel::game {

/// At most 7 significant digits, no exponent and no trailing zeros, whatever the locale: 2.2f gives "2.2",
/// 7 gives "7", 1e20f gives "100000000000000000000". Infinities and not-a-number give "Infinity", "-Infinity", "NaN".
std::string decimalText(double value);

}  // namespace zel::game
