#pragma once
// The language picker: a flag per offered language with a check mark on the
// one in use, and the settings panel's button that shows that flag and opens it.

#include "engine/assets/data_asset.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <string>
#include <vector>

namespace zel {
class Image;
struct Locale;
class Object;
class Sprite;
}  // namespace zel

namespace zel::game {

/// One offered language.
class LanguageModel : public DataAsset {
public:
    static void describe(TypeBuilder<LanguageModel>& type);
    std::string locale;       ///< Culture code, compared exactly with the offered languages' codes.
    std::string displayName;  ///< For people reading the file; the game does not show it.
    Ref<Sprite> image;        ///< The flag.

    /// Whether this is the language in use; an unknown code logs an error and answers false.
    bool isLocaleSelected() const;
    /// The offered language with this code, or nullptr after logging that it is unknown.
    const Locale* findLocale() const;
};

class LanguageButton;

class LanguageUI : public UIManager {
public:
    static void describe(TypeBuilder<LanguageUI>& type);
    std::vector<Ref<LanguageModel>> languageModels;  ///< In the order the flags show.
    Ref<LanguageButton> languageButtonTemplate;
    Ref<Object> buttonContainer;

    /// Moves the check mark to the language in use.
    void refresh();
    const std::vector<Ref<LanguageButton>>& languageButtons() const { return buttons; }

protected:
    void onFirstFrame() override;

private:
    std::vector<Ref<LanguageButton>> buttons;
};

class LanguageButton : public Script {
public:
    static void describe(TypeBuilder<LanguageButton>& type);
    Ref<Image> flagImage;
    Ref<LanguageModel> model;
    Ref<Image> checkmarkImage;  ///< Its object shows on the selected language.

    void refresh();
    void setSelected(bool selected);
    void handleClick();

private:
    void onFirstFrame() override { refresh(); }
};

/// The settings panel's flag of the language in use, taken once; a click opens the picker.
class LanguageIconButton : public Script {
public:
    static void describe(TypeBuilder<LanguageIconButton>& type);
    Ref<LanguageUI> languageUiTemplate;
    Ref<Image> flagImage;

    void handleClick();

private:
    void onFirstFrame() override;
    void showSelectedFlag();
};

}  // namespace zel::game
