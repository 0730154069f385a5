/*
 * Registers the scroll component types once, after the canvas types; later calls return at once.
 */
#include "engine/engine_types.hpp"
#include "engine/scroll/scroll_view.hpp"

namespace zel {

void registerScrollTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerCanvasTypes();
    Types::get<ScrollView>();
    Types::get<FittingHorizontalLayout>();
}

}  // namespace zel
