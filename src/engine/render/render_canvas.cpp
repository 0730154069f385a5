/*
 * Draws canvas lists with OpenGL, either over the screen or inside the scene of one camera. Lists
 * are filtered and sorted, then their batches are gathered into shared vertex and index arrays and
 * drawn together for as long as texture and mask state stay the same. Masks are drawn into the
 * stencil buffer one bit at a time, and later draws test against those bits. Whatever has been
 * gathered must be flushed before any state it relies on changes.
 */
#include "engine/render/render_native.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"

#include <algorithm>

namespace zel::render_detail {

namespace {

/// Masks take one stencil bit each, innermost highest; a draw needs every normal mask's bit set and every
/// inverted mask's bit clear. A draw marked to show outside its mask needs the innermost bit clear.
struct MaskStack {
    // Number of open masks, and so also the bit the next one takes.
    int depth = 0;
    unsigned required = 0;
    // Bits of the open masks of both kinds. A bit in here but not in `required` belongs to an
    // inverted mask and must be clear.
    unsigned used = 0;
    bool outside = false;
    void apply() const {
        if (depth == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        // With two normal masks open, `required` and `used` are both binary 11. An outside draw
        // then wants 01: within the outer mask but not the inner one.
        unsigned want = outside ? required & ~(1u << (depth - 1)) : required;
        glEnable(GL_STENCIL_TEST);
        // Ordinary draws only test the stencil and must not write to it.
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, GLint(want), used);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
};

}  // namespace

// Without a camera this draws the lists that are not in the world; with one, only the world lists
// that belong to it. It changes depth, blend, cull and stencil state and does not put back what
// was set before.
void drawUi(Gpu& gpu, const std::vector<UiDrawList>& lists, size_t count, IntVec2 size, RenderStats& stats,
            const Camera* worldCamera) {
    gpu.uiOrder.clear();
    for (size_t i = 0; i < count && i < lists.size(); ++i) {
        const UiDrawList& list = lists[i];
        bool mine = worldCamera ? list.inWorld && list.camera.entity() == worldCamera : !list.inWorld;
        if (mine) gpu.uiOrder.push_back(i);
    }
    if (gpu.uiOrder.empty()) return;
    // Stable, so lists of equal sortOrder keep the order they were handed over in.
    std::stable_sort(gpu.uiOrder.begin(), gpu.uiOrder.end(),
                     [&](size_t a, size_t b) { return lists[a].sortOrder < lists[b].sortOrder; });

    glUseProgram(gpu.uiProgram);
    glUniform2f(gpu.uiScreen, float(size.x), float(size.y));
    glUniform1f(gpu.uiWorld, worldCamera ? 1.0f : 0.0f);
    if (worldCamera) {
        // In the scene: hidden by what stands in front, never hiding anything drawn later by depth.
        Mat4 viewProjection = worldCamera->viewProjectionMatrix();
        glUniformMatrix4fv(gpu.uiViewProjection, 1, GL_FALSE, viewProjection.m);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so that the target gathers coverage: alpha 0.5 over an
    // empty target leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Clearing obeys the write mask, so all bits are opened first.
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glBindVertexArray(gpu.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.uiIbo);
    glActiveTexture(GL_TEXTURE0);

    const Texture* pending = nullptr;
    // Draws what has been gathered with the pending texture, then empties the arrays. Does nothing
    // when no indices are waiting, so callers needn't check.
    auto flush = [&](float cutoff) {
        if (gpu.uiIndices.empty()) return;
        bool flipped = false;
        glBindTexture(GL_TEXTURE_2D, textureId(gpu, pending, stats, flipped));
        glUniform1f(gpu.uiFlip, flipped ? 1.0f : 0.0f);
        glUniform1f(gpu.uiCutoff, cutoff);
        upload(GL_ARRAY_BUFFER, gpu.uiVertexBytes, gpu.uiVertices.data(),
               GLsizeiptr(gpu.uiVertices.size() * sizeof(UiVertex)), GL_STREAM_DRAW);
        upload(GL_ELEMENT_ARRAY_BUFFER, gpu.uiIndexBytes, gpu.uiIndices.data(),
               GLsizeiptr(gpu.uiIndices.size() * sizeof(std::uint32_t)), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(gpu.uiIndices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += int(gpu.uiIndices.size() / 3);
        gpu.uiVertices.clear();
        gpu.uiIndices.clear();
    };
    auto append = [&](const UiBatch& b) {
        // A batch numbers its vertices from 0, so its indices are shifted past those already
        // gathered.
        auto base = std::uint32_t(gpu.uiVertices.size());
        gpu.uiVertices.insert(gpu.uiVertices.end(), b.vertices.begin(), b.vertices.end());
        for (std::uint32_t i : b.indices)
            if (i < b.vertices.size()) gpu.uiIndices.push_back(base + i);
        // Cut back to whole triangles, 8 indices to 6 for instance, so that the next batch starts
        // on a triangle of its own.
        gpu.uiIndices.resize(gpu.uiIndices.size() / 3 * 3);
    };

    // A batch's picture may have been destroyed since its list was handed over: a screenshot between frames draws
    // the last frame's lists, after a level change took its screens away.
    auto gone = [](const UiBatch& b) { return b.texture && !b.textureRef.empty() && !b.textureRef.entity(); };
    MaskStack masks;
    masks.apply();
    for (size_t index : gpu.uiOrder) {
        for (const UiBatch& b : lists[index].batches) {
            if (b.step == UiBatch::Step::Draw) {
                if (gone(b)) continue;
                if (b.invertedMask != masks.outside) {
                    // The waiting triangles were gathered under the other setting and have to be
                    // drawn before the test changes.
                    flush(-1);
                    masks.outside = b.invertedMask;
                    masks.apply();
                }
                if (b.texture != pending) flush(-1);
                pending = b.texture;
                append(b);
                continue;
            }
            // Draws from before a mask opens or closes belong to the old mask state.
            flush(-1);
            if (b.step == UiBatch::Step::PushMask) {
                if (masks.depth >= 8) {
                    logWarning("canvas masks nest deeper than 8; the innermost are ignored");
                    continue;
                }
                unsigned bit = 1u << masks.depth;
                glEnable(GL_STENCIL_TEST);
                // Only this mask's bit can be written, so the reference value 0xff sets that bit
                // and leaves the outer masks alone.
                glStencilMask(bit);
                glStencilFunc(GL_ALWAYS, 0xff, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                // The mask's shape goes to the stencil only; its colour must not show.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                pending = gone(b) ? nullptr : b.texture;  // its shape still masks, as plain colour
                append(b);
                flush(0.01f);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                ++masks.depth;
                masks.used |= bit;
                if (!b.invertedMask) masks.required |= bit;
            } else if (masks.depth > 0) {
                --masks.depth;
                unsigned bit = 1u << masks.depth;
                // Clears just the closing mask's bit. The next mask at this depth uses it again
                // and would otherwise inherit the old shape.
                glStencilMask(bit);
                glClear(GL_STENCIL_BUFFER_BIT);
                masks.used &= ~bit;
                masks.required &= ~bit;
            }
            pending = nullptr;
            masks.apply();
        }
        // The list's last triangles still need its masks, so they are drawn before the reset
        // below.
        flush(-1);
        // A canvas's masks end with it.
        if (masks.depth > 0) {
            glStencilMask(0xff);
            glClear(GL_STENCIL_BUFFER_BIT);
            masks = MaskStack{};
            masks.apply();
        }
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Opened again because apply() may have left it at 0, and a later stencil clear would then do
    // nothing.
    glStencilMask(0xff);
}

}  // namespace zel::render_detail
