/*
 * Scans a level image pixel by pixel and groups pixels of one colour into shapes. The constructor
 * sizes the per-pixel arrays and reads the legend; after that, `next` moves the cursor and sets
 * the current colour, and `fill` or `fillLine` collects pixels from that cursor. Both mark what
 * they collect, and that is how later calls of `next` pass over pixels already taken. `next` has
 * to return true before either is called, because the current colour starts out clear.
 */
#include "game/variants/generation/texture_color_scanner.hpp"

#include <stdexcept>
#include <unordered_set>

namespace zel::game {

float IntVec2s::getRotation(IntVec2 v) {
    // x is tested before y, so a diagonal such as (1, 1) gives 90, not 0.
    if (v.x == -1) return -90;
    if (v.x == 1) return 90;
    if (v.y == 1) return 0;
    if (v.y == -1) return 180;
    return 0;
}

std::int32_t IntVec2s::hash(IntVec2 v) {
    // The sum is done unsigned because overflow of signed integers is undefined in C++. For (1, 0)
    // it is 2773833001 + 1809320515, which wraps to 288186220.
    std::uint32_t h = std::uint32_t(v.x) * std::uint32_t(-1521134295) + std::uint32_t(v.y) + 1809320515u;
    return std::int32_t(h);
}

std::string IntVec2s::toText(IntVec2 v) { return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "]"; }

TextureColorScanner::TextureColorScanner(ReadableImage image) : texture(std::move(image)) {
    size_t count = size_t(texture.width) * size_t(texture.height);
    marked.assign(count, 0);
    tags.assign(count, nullptr);
    for (int y = 0; y < texture.height; ++y) {
        Color c = texture.pixel(0, y);
        // A transparent pixel at (0, 0) leaves the legend empty, and every later index lookup then
        // throws.
        if (c.a == 0) break;
        indexedColor.push_back(c);
    }
}

bool TextureColorScanner::next() {
    // The first call looks at (1, 0) itself; later ones continue above the pixel returned last.
    if (started_) ++yOffset;
    started_ = true;
    // The loops resume from the stored cursor, and y returns to 0 only when the column changes.
    // Once x reaches the width, further calls keep returning false and the current colour stays
    // that of the last pixel found.
    for (; xOffset < texture.width; ++xOffset, yOffset = 0)
        for (; yOffset < texture.height; ++yOffset) {
            Color c = texture.pixel(xOffset, yOffset);
            if (c.a != 0 && !isMarked(xOffset, yOffset)) {
                currentColor = c;
                return true;
            }
        }
    return false;
}

void TextureColorScanner::fill(std::vector<IntVec2>& outList) {
    // An explicit stack in place of recursion, so that a large area cannot run out of stack. Neighbours are
    // pushed in reverse, so pixels are taken in the same depth-first order: left, right, down, then up.
    std::unordered_set<IntVec2, IntVec2s::Hash> visited;
    std::vector<IntVec2> pending{coord()};
    Color colour = currentColor;
    while (!pending.empty()) {
        IntVec2 p = pending.back();
        pending.pop_back();
        // Rejected pixels are remembered too, so each coordinate is tested once. Marks are not
        // consulted here, unlike in `fillLine`.
        if (!visited.insert(p).second) continue;
        if (!withinBounds(p.x, p.y) || !isColorSameAsCurrentColor(p.x, p.y, colour)) continue;
        mark(p.x, p.y);
        outList.push_back(p);
        pending.push_back({p.x, p.y + 1});
        pending.push_back({p.x, p.y - 1});
        pending.push_back({p.x + 1, p.y});
        pending.push_back({p.x - 1, p.y});
    }
}

void TextureColorScanner::fillLine(std::vector<IntVec2>& outList) {
    Color colour = currentColor;
    auto takes = [&](int x, int y) {
        return withinBounds(x, y) && !isMarked(x, y) && isColorSameAsCurrentColor(x, y, colour);
    };
    auto walk = [&](IntVec2 from, IntVec2 step) {
        for (IntVec2 p = from + step; takes(p.x, p.y); p = p + step) {
            mark(p.x, p.y);
            outList.push_back(p);
        }
    };
    IntVec2 start = coord();
    // A start that is already marked, or no longer matches the colour, adds nothing to the list.
    if (!takes(start.x, start.y)) return;
    mark(start.x, start.y);
    outList.push_back(start);
    // Taken after the start is added, so earlier contents of the list don't count. With 4 entries
    // before, `first` is 5, and one neighbour at the side makes 6 and rules out the vertical walk.
    size_t first = outList.size();
    // The second pixel found decides the direction: a neighbour at the left or right makes the run horizontal.
    walk(start, IntVec2s::left);
    walk(start, IntVec2s::right);
    if (outList.size() > first) return;
    walk(start, IntVec2s::down);
    walk(start, IntVec2s::up);
}

void TextureColorScanner::mark(int x, int y) {
    if (withinBounds(x, y)) marked[at(x, y)] = 1;
}

void TextureColorScanner::tag(int x, int y, std::shared_ptr<ScannerTag> object) {
    if (withinBounds(x, y)) tags[at(x, y)] = std::move(object);
}

std::shared_ptr<ScannerTag> TextureColorScanner::getTag(int x, int y) const {
    return withinBounds(x, y) ? tags[at(x, y)] : nullptr;
}

int TextureColorScanner::getColorIndex(Color colour) const {
    // When the legend repeats a colour, the lower index wins.
    for (size_t i = 0; i < indexedColor.size(); ++i)
        if (compareColor(indexedColor[i], colour)) return int(i);
    throw std::logic_error("Index not defined for color");
}

const Color* TextureColorScanner::recognizeColor(int x, int y) const {
    if (!withinBounds(x, y)) return nullptr;
    const Color& c = texture.pixels[at(x, y)];
    // The pointer refers into the scanner's own image and is valid only as long as that pixel
    // storage.
    return c.a == 0 ? nullptr : &c;
}

bool TextureColorScanner::isColorSameAsCurrentColor(int x, int y, Color colour) const {
    const Color* c = recognizeColor(x, y);
    return c && compareColor(*c, colour);
}

}  // namespace zel::game
