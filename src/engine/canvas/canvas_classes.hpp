#pragma once
// The canvas classes by name, for headers that only hold pointers or
// references to them.

namespace zel {
class Button;
class Graphic;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace zel
