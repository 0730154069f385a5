/*
 * Keeps a world's canvases in one list and takes them through the frame: fitting, layout, pointer
 * events, then draw lists. Layout runs twice a frame, before the touches are handed on and again
 * before drawing. A draw list is filled by walking the objects below a canvas that draws apart,
 * turning enabled graphics into vertices in the canvas's world space and putting push and pop
 * batches around masked children. Emptied batches go into a spare pool, from which the next lists
 * take theirs.
 */
#include "engine/canvas/canvas_system.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/graphic.hpp"
#include "engine/canvas/layout_group.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>

namespace zel {

// Shared by the systems of all worlds; while one is unset, Input supplies the value.
std::function<IntVec2()> CanvasSystem::screenSource;
std::function<const std::vector<Touch>&()> CanvasSystem::touchSource;

IntVec2 CanvasSystem::screenSize() { return screenSource ? screenSource() : Input::screenSize(); }

CanvasSystem& CanvasSystem::of(World& world) {
    if (auto* s = world.system<CanvasSystem>()) return *s;
    return world.addSystem(std::make_unique<CanvasSystem>());
}

// A canvas already in the list is not added again, as it would then be drawn twice.
void CanvasSystem::addCanvas(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::removeCanvas(Canvas& canvas) {
    // Entries whose canvas is gone are dropped in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (c && c->activeAndEnabled() && c->drawsApart()) out.push_back(c.get());
    // The sort must be stable, or canvases with equal orders could swap places over one another.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<Canvas*> CanvasSystem::canvases(bool inWorld) const {
    std::vector<Canvas*> out = canvases();
    std::erase_if(out, [&](Canvas* c) { return c->inWorld() != inWorld; });
    return out;
}

// Starts at the parent, because drawObject pushes the canvas's own mask itself, and stops at the
// first ancestor with no canvas at or above it. The climb meets the innermost mask first, hence
// the reversal: masks have to be pushed from the outside in.
std::vector<const Graphic*> CanvasSystem::masksAbove(const Canvas& canvas) {
    std::vector<const Graphic*> shapes;
    for (const Object* o = canvas.object().parent(); o && canvasOf(*o); o = o->parent())
        if (const Graphic* g = maskShape(*o)) shapes.push_back(g);
    std::reverse(shapes.begin(), shapes.end());
    return shapes;
}

// Picks the same graphic as drawObject does. An enabled mask without an enabled graphic yields
// nullptr and clips nothing.
const Graphic* CanvasSystem::maskShape(const Object& o) {
    auto* mask = o.getComponent<Mask>();
    if (!mask || !mask->enabled()) return nullptr;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* g = componentCast<const Graphic>(&o.component(i)); g && g->enabled()) return g;
    return nullptr;
}

void CanvasSystem::layout() {
    IntVec2 screen = screenSize();
    for (Canvas* c : canvases()) {
        if (!c->isRoot()) continue;
        c->fitScreen(screen);
        layoutObject(c->object());
    }
    // Nested canvases once the roots have placed them, for the pixels per unit their text is drawn at.
    for (auto& c : canvases_)
        if (c && c->activeAndEnabled() && !c->isRoot()) c->fitScreen(screen);
}

// Works from the top down: an object's own groups arrange before its children are visited, so a
// nested group runs after those above it. An inactive object ends the walk for everything below
// it.
void CanvasSystem::layoutObject(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* g = componentCast<LayoutGroup>(&o.component(i)); g && g->enabled()) g->arrange();
    for (size_t i = 0; i < o.childCount(); ++i) layoutObject(o.child(i));
}

// The reference holds only until the next batch is added to the list, which may move the batches
// in memory.
UiBatch& CanvasSystem::newBatch(UiDrawList& list) {
    if (spareBatches_.empty()) return list.batches.emplace_back();
    UiBatch& b = list.batches.emplace_back(std::move(spareBatches_.back()));
    spareBatches_.pop_back();
    return b;
}

void CanvasSystem::buildDrawLists() {
    // Last frame's batches are emptied and kept, with the room their vertices took, for this frame's.
    for (UiDrawList& list : lists_)
        for (UiBatch& b : list.batches) {
            b.vertices.clear();
            b.indices.clear();
            // Only the two arrays move into a fresh batch, so step, texture and mask flag start
            // from their defaults again when the spare is reused.
            UiBatch& spare = spareBatches_.emplace_back();
            spare.vertices = std::move(b.vertices);
            spare.indices = std::move(b.indices);
        }
    lists_.clear();
    for (Canvas* c : canvases()) {
        UiDrawList& list = lists_.emplace_back();
        list.sortOrder = c->sortOrder;
        list.inWorld = c->inWorld();
        if (list.inWorld) {
            Camera* camera = c->eventCamera();
            if (!camera) {
                lists_.pop_back();  // nothing to draw it
                continue;
            }
            list.camera.assign(camera);
        }
        // Set before any graphic is added, since addGraphic reads it for this list.
        pixelsPerWorldUnit_ = c->pixelsPerWorldUnit();
        auto above = masksAbove(*c);
        // Masks pushed here are popped below, which keeps the list balanced. With two masks above,
        // the list opens with two PushMask batches, the content starts at depth 2, and two PopMask
        // batches close it.
        for (const Graphic* shape : above) addGraphic(*shape, list, UiBatch::Step::PushMask, false);
        drawObject(c->object(), list, int(above.size()), c->object());
        for (size_t i = 0; i < above.size(); ++i) newBatch(list).step = UiBatch::Step::PopMask;
    }
}

void CanvasSystem::drawObject(Object& o, UiDrawList& list, int maskDepth, const Object& listRoot) {
    if (!o.activeInHierarchy()) return;
    // The list's own root also draws apart, so without this exception the walk would stop at once
    // and leave the list without its content.
    if (&o != &listRoot)
        if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->drawsApart()) return;  // in its own list
    auto* mask = o.getComponent<Mask>();
    bool masking = false;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        auto* g = componentCast<Graphic>(&o.component(i));
        if (!g || !g->enabled()) continue;
        // Depth counts the masks above this object, not its own; with none above, outsideMask has
        // no effect.
        bool inverted = maskDepth > 0 && g->outsideMask;
        // The first enabled graphic gives the mask its shape, and is drawn as well only when
        // showMaskGraphic is set.
        if (mask && mask->enabled() && !masking) {
            addGraphic(*g, list, UiBatch::Step::PushMask, false);
            masking = true;
            if (mask->showMaskGraphic) addGraphic(*g, list, UiBatch::Step::Draw, inverted);
            continue;
        }
        addGraphic(*g, list, UiBatch::Step::Draw, inverted);
    }
    // An active mask adds one to the depth its children see: 0 here becomes 1 below. Its pop has
    // to wait until all of them are drawn.
    for (size_t i = 0; i < o.childCount(); ++i) drawObject(o.child(i), list, maskDepth + masking, listRoot);
    if (masking) newBatch(list).step = UiBatch::Step::PopMask;
}

void CanvasSystem::addGraphic(const Graphic& g, UiDrawList& list, UiBatch::Step step, bool inverted) {
    static thread_local UiGeometry geometry;
    geometry.clear();
    const Mat4& m = g.transform().localToWorld();
    if (step == UiBatch::Step::Draw) {
        Vec3 scale = g.transform().lossyScale();
        // Pixels per local unit, from the larger axis; fabs lets mirrored objects count too. At
        // scale 0.001 with 800 pixels to a world unit, this gives 0.8.
        g.prepareDrawing(std::max(std::fabs(scale.x), std::fabs(scale.y)) * pixelsPerWorldUnit_);
    }
    g.buildGeometry(geometry);
    const Texture* texture = g.texture();
    // Only the last batch may be joined, which preserves drawing order: textures A, B, A make
    // three batches. A mask step in between also forces a new one.
    bool join = step == UiBatch::Step::Draw && !list.batches.empty() && list.batches.back().step == step &&
                list.batches.back().texture == texture && list.batches.back().invertedMask == inverted;
    if (!join) {
        UiBatch& b = newBatch(list);
        b.step = step;
        b.invertedMask = inverted;
        b.texture = texture;
    }
    UiBatch& b = list.batches.back();
    // Indices count from the graphic's own first vertex, so they are shifted by what the batch
    // already holds: after 4 vertices, 0, 1, 2 become 4, 5, 6.
    auto base = std::uint32_t(b.vertices.size());
    for (UiVertex v : geometry.vertices) {
        Vec3 p = m.multiplyPoint3x4({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
        // Depth is kept only in the world; on the screen it is flattened to 0.
        v.z = list.inWorld ? p.z : 0;
        b.vertices.push_back(v);
    }
    for (std::uint32_t i : geometry.indices) b.indices.push_back(base + i);
}

void CanvasSystem::beginFrame(World&) {
    // Comes first so that touches are tested against rectangles fitted to the current screen size.
    layout();
    events_.process(*this, touchSource ? touchSource() : Input::touches());
}

void CanvasSystem::layout(World&) {
    // Repeated because event handlers and other code may have changed rectangles since the frame
    // began. The lists are built even when there is no renderer to take them.
    layout();
    buildDrawLists();
    if (RenderSystem* renderer = RenderSystem::current())
        for (const UiDrawList& list : lists_) renderer->submit(list);
}

void CanvasSystem::shutdown(World&) {
    canvases_.clear();
    lists_.clear();
    spareBatches_.clear();
    events_.reset();
}

}  // namespace zel
