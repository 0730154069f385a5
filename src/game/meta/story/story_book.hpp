#pragma once
// The story book: the story so far a page at a time before a chapter starts.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/canvas/event_system.hpp"
#include "engine/canvas/sprite.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <string>
#include <vector>

namespace zel::game {

/// The story book: its pages turn by themselves, then the level starts.
class StoryBookUI : public UIManager {
public:
    static void describe(TypeBuilder<StoryBookUI>& type);
    bool started = false;
    void handlePagesFinished();

protected:
    void onFirstFrame() override;
};

/// The page pictures and titles of a story book.
class BookDefinition : public Script {
public:
    static void describe(TypeBuilder<BookDefinition>& type);
    std::vector<Ref<Sprite>> bookPages;
    std::vector<std::string> bookPageTitles;
};

/// One page of the book.
class BookPage : public Script {
public:
    static void describe(TypeBuilder<BookPage>& type);
    Ref<Image> image;
    Ref<Image> backgroundImage;
    Ref<Image> shadow;
    Ref<Text> title;

    void setSprite(Sprite* sprite, Color background);
    void setTitle(const std::string& text);
};

class BookPageHolder;

/// Turns the pages of a book: by itself every few seconds, at a tap, or by a drag to either side;
/// `pagesFinished` runs once when the last page has been turned to.
class StoryBook : public Script, public PointerClickHandler, public EndDragHandler {
public:
    static void describe(TypeBuilder<StoryBook>& type);
    Ref<BookDefinition> definition;
    Ref<BookPageHolder> page;   ///< The page on show.
    float autoFlipSeconds = 2;  ///< 0 turns only by hand.
    float flipSeconds = 0.4f;   ///< The page folds away and opens again in this time.
    Color pageColor = Color::white();
    Event<> pagesFinished;
    int currentPage = 0;
    bool finished = false;

    /// Turns to the next page (or back by one); false at either end or while a page is turning.
    bool flip(bool forward = true);
    int pageCount() const;

protected:
    void onFirstFrame() override;
    void onPointerClick(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

private:
    void show(int index);
    Routine doAutoFlip();
    bool turning = false;
};

/// A page slot of the book.
class BookPageHolder : public Script {
public:
    static void describe(TypeBuilder<BookPageHolder>& type);
    Ref<RectTransform> rectTransform;
    Ref<BookPage> bookPage;

protected:
    void onCreate() override;
};

}  // namespace zel::game
