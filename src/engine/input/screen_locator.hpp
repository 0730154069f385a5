#pragma once
// Where an object is on the screen, for play scripts that tap and drag "Level/Pose/RightHand":
// the canvas answers for layout rectangles, the main camera for objects in the world.

#include "engine/math/vector.hpp"

#include <functional>
#include <optional>

namespace zel {

class Object;

class ScreenLocators {
public:
    /// A locator answers with a pixel position (origin bottom left), or nothing when the object is not its kind.
    using Locator = std::function<std::optional<Vec2>(const Object&)>;
    /// Earlier locators are asked first.
    static void add(Locator locator);
    static std::optional<Vec2> locate(const Object& object);
};

}  // namespace zel
