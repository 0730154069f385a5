#pragma once
// What a level says on its result screens, and the short messages it shows on
// the gameplay screen. The customisations sit on the level's root; the screens
// hand themselves to them as they open.

#include "game/services/localization/localized_texts.hpp"

#include <cstdint>
#include <string>

namespace zel {
class StringBinding;
class Text;
}  // namespace zel

namespace zel::game {

class BlendShapeCompleteUI;
class BlendShapeGameOverUI;

/// Rewrites the level-complete screen; called only while enabled.
class CompletionUICustomization : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<CompletionUICustomization>&) {}
    virtual void customize(BlendShapeCompleteUI& ui) { (void)ui; }
};

/// Rewrites the level-failed screen; called enabled or not.
class FailUICustomization : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<FailUICustomization>&) {}
    virtual void customize(BlendShapeGameOverUI& ui) { (void)ui; }
};

/// Replaces the level-complete title.
class TitleCompletionUICustomization : public CompletionUICustomization {
public:
    static void describe(TypeBuilder<TitleCompletionUICustomization>& type);
    std::string title;  ///< Shown until, or instead of, the localized entry.
    std::string getLocalizationFallbackString() override { return title; }
    void customize(BlendShapeCompleteUI& ui) override;
};

/// Replaces the level-failed subtitle.
class SetTitleFailUICutomization : public FailUICustomization {
public:
    static void describe(TypeBuilder<SetTitleFailUICutomization>& type);
    std::string title;
    std::string getLocalizationFallbackString() override { return title; }
    void customize(BlendShapeGameOverUI& ui) override;
};

/// Turns try-again into a "Continue" that counts the level as completed and moves on.
class SetButtonTextFailUICustomization : public FailUICustomization {
public:
    static void describe(TypeBuilder<SetButtonTextFailUICustomization>& type);
    std::string getLocalizationFallbackString() override { return "Continue"; }
    void customize(BlendShapeGameOverUI& ui) override;
    /// Once per screen: a second tap while the screen fades must not advance again.
    void skip();

private:
    Ref<BlendShapeGameOverUI> screen;
};

/// A message that level scripting shows and hides; its text is an entry of "Levels".
class MessageFeedback : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<MessageFeedback>& type);
    std::string message;  ///< Shown when there is no entry.
    bool visible = false;
    bool hideOnDisable = false;

    std::string getLocalizationFallbackString() override { return message; }
    void setVisible(bool b) { visible = b; }
    void makeInvisibleIfTrue(bool b) {
        if (b) visible = false;
    }

private:
    void onDisable() override {
        if (hideOnDisable) visible = false;
    }
};

/// The gameplay screen's text of one message; it follows the message's flag from its first change on.
class MessageFeedbackText : public Script {
public:
    static void describe(TypeBuilder<MessageFeedbackText>& type);
    Ref<MessageFeedback> messageFeedback;  ///< May die before the screen, which fades out after the level.
    Ref<Text> text;
    Ref<StringBinding> stringEvent;

    /// Key id 0 shows the fallback as it is; any other binds that entry of "Levels".
    void setText(std::int64_t keyId, const std::string& fallback);
    void setVisible(bool b);

private:
    void onFirstFrame() override;
    void onUpdate() override;
    bool visible = false;
};

}  // namespace zel::game
