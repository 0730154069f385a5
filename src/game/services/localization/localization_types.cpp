/*
 * Requests the type description of the localization components, assets and titles, one call per
 * type, and discards the results.
 */
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "game/game_types.hpp"
#include "game/services/localization/language_picker.hpp"
#include "game/services/localization/localized_texts.hpp"
#include "game/services/localization/text_adapters.hpp"

namespace zel::game {

// Nothing here discovers types, so a new one needs its own line. Bases are listed beside their
// derived types: TextLayoutAdapter, for one, describes the margin that its derived types leave out
// of their own descriptions.
void registerLocalizationTypes() {
    Types::get<LocalizedStringComponent>();
    Types::get<LocalizedTitle>();
    Types::get<UILocalizedTitle>();
    Types::get<LocalizationManager>();
    Types::get<CapitalizeLocalizedText>();
    Types::get<RemoveExclamationMarksFromLocalizedText>();
    Types::get<VoiceOverLocalizedText>();
    Types::get<OverrideTextFontForLocale>();
    Types::get<EnableForLocale>();
    Types::get<LanguageModel>();
    Types::get<LanguageUI>();
    Types::get<LanguageButton>();
    Types::get<LanguageIconButton>();
    Types::get<TextLayoutAdapter>();
    Types::get<ResizeTextRectTransformToFitText>();
    Types::get<PositionImageNextToText>();
    Types::get<DevelopmentNote>();
}

}  // namespace zel::game
