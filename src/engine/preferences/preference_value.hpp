#pragma once
// What the preference store keeps under one key, shared by the store and its file.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace zel {

/// A key holds exactly one of these; setting another type replaces it.
using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace zel
