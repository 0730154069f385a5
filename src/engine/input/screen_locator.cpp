/*
 * Asks a static list of locator functions in turn and returns the first answer, or nothing when
 * none of them has one.
 */
#include "engine/input/screen_locator.hpp"

#include <vector>

namespace zel {
namespace {
std::vector<ScreenLocators::Locator>& locators() {
    static std::vector<ScreenLocators::Locator> list;
    return list;
}
}  // namespace

void ScreenLocators::add(Locator locator) { locators().push_back(std::move(locator)); }

std::optional<Vec2> ScreenLocators::locate(const Object& object) {
    for (auto& l : locators())
        if (auto p = l(object)) return p;
    return std::nullopt;
}

}  // namespace zel
