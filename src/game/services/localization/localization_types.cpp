#include "game/game_types.hpp"
#include "game/services/localization/localized_texts.hpp"

namespace zel::game {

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
}

}  // namespace zel::game
