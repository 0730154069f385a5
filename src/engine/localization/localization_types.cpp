/*
 * Asks for each localization type once to register it, and hooks Localization::reset() to world
 * resets.
 */
#include "engine/engine_types.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/world.hpp"

namespace zel {

void registerLocalizationTypes() {
    Types::get<StringTable>();
    Types::get<LocaleList>();
    Types::get<StringBinding>();
    World::onReset([] { Localization::reset(); });
}

}  // namespace zel
