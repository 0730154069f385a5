/*
 * Registers the canvas, render and preview types on the first call; later calls do nothing.
 */
#include "engine/engine_types.hpp"
#include "engine/preview/scene_preview.hpp"

namespace zel {

void registerPreviewTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerCanvasTypes();
    registerRenderTypes();
    Types::get<RawImage>();
    Types::get<ScenePreview>();
}

}  // namespace zel
