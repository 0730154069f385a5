/*
 * Calls Types::get once for each script type of the home decoration: its levels, items, canvas,
 * buy buttons, camera touch and helpers. The function takes nothing, returns nothing and keeps no
 * state of its own; registerMetaTypes calls it after the store types and before the story types.
 */
#include "engine/animation/animator.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/game_types.hpp"
#include "game/meta/homedeco/home_camera_touch.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/homedeco/home_deco_canvas.hpp"
#include "game/scripting/camera/framing_camera.hpp"

namespace zel::game {

void registerHomeDecoTypes() {
    Types::get<HomeDecoLevelManager>();
    Types::get<HomeDecoLevel>();
    Types::get<HomeDecoItem>();
    Types::get<HomeDecoCanvas>();
    Types::get<HomeDecoItemUI>();
    Types::get<HomeDecoCameraTouchController>();
    Types::get<HomeDecoButton>();
    Types::get<HomeDecoCharacterTransformProvider>();
}

}  // namespace zel::game
