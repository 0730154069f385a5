#include "game/meta/store/ui_store.hpp"

namespace zel::game {

void UIStore::describe(TypeBuilder<UIStore>& type) {
    type.field("levelPackSelection", &UIStore::levelPackSelection)
        .field("autoClickClaimButtonOnStart", &UIStore::autoClickClaimButtonOnStart);
}

void YogaPanel::describe(TypeBuilder<YogaPanel>&) {}

void CareCenterStorePanel::describe(TypeBuilder<CareCenterStorePanel>&) {}

}  // namespace zel::game
