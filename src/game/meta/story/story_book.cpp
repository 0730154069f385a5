/*
 * Shows a book one page at a time on a single page slot and reports when the last page is open.
 * The timer, taps and drags all go through flip, which folds the slot, has show swap the content,
 * and opens it again. The turning flag keeps two turns from overlapping, and finished keeps
 * pagesFinished from running twice. StoryBookUI::handlePagesFinished is the step that starts the
 * level.
 */
#include "game/meta/story/story_book.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"

#include <string>

namespace zel::game {

void StoryBookUI::describe(TypeBuilder<StoryBookUI>& type) {
    type.runTimeField("started", &StoryBookUI::started)
        .operation("handlePagesFinished", &StoryBookUI::handlePagesFinished);
}

// The book is on show at once: it does not fade in as other screens do.
void StoryBookUI::onFirstFrame() {}

// The flag is set before the level starts, so a repeated or nested call does nothing.
void StoryBookUI::handlePagesFinished() {
    if (started) return;
    started = true;
    handleStartLevel();
}

void BookDefinition::describe(TypeBuilder<BookDefinition>& type) {
    type.field("bookPages", &BookDefinition::bookPages).field("bookPageTitles", &BookDefinition::bookPageTitles);
}

void BookPage::describe(TypeBuilder<BookPage>& type) {
    type.field("image", &BookPage::image)
        .field("backgroundImage", &BookPage::backgroundImage)
        .field("shadow", &BookPage::shadow)
        .field("title", &BookPage::title)
        .operation("setTitle", &BookPage::setTitle);
}

void BookPage::setSprite(Sprite* sprite, Color background) {
    if (image) image->sprite = sprite;
    if (backgroundImage) backgroundImage->color = background;
    // A fully transparent background, alpha 0, also switches the shadow off.
    if (shadow) shadow->object().setActive(background.a > 0);
}

void BookPage::setTitle(const std::string& text) {
    if (title) title->setText(text);
}

void StoryBook::describe(TypeBuilder<StoryBook>& type) {
    type.field("definition", &StoryBook::definition)
        .field("page", &StoryBook::page)
        .field("autoFlipSeconds", &StoryBook::autoFlipSeconds)
        .field("flipSeconds", &StoryBook::flipSeconds)
        .field("pageColor", &StoryBook::pageColor)
        .field("pagesFinished", &StoryBook::pagesFinished)
        .runTimeField("currentPage", &StoryBook::currentPage)
        .runTimeField("finished", &StoryBook::finished)
        .operation("flip", [](StoryBook& book) { book.flip(true); });
}

int StoryBook::pageCount() const { return definition ? int(definition->bookPages.size()) : 0; }

void StoryBook::onFirstFrame() {
    if (!definition || !page) {
        logError("A story book needs its pages and a page to show them on");
        return;
    }
    show(0);
    // With one page or none no flip can succeed, so the end is reported here. finished is set
    // before the timer starts, which leaves its loop nothing to do.
    if (pageCount() <= 1) {
        finished = true;
        pagesFinished.invoke();
    }
    if (autoFlipSeconds > 0) start(doAutoFlip());
}

// With three pages, 2 seconds between flips and 0.4 per turn, flips start at about 2 and 4 seconds
// and the book finishes at 4.4. The loop is then still waiting; at 6 its flip is refused on the
// last page and it ends.
Routine StoryBook::doAutoFlip() {
    while (!finished) {
        co_await seconds(autoFlipSeconds);
        flip(true);
    }
}

// The two lists may differ in length: a missing picture gives a null sprite and a missing title an
// empty text.
void StoryBook::show(int index) {
    currentPage = index;
    BookPage* shown = page ? page->bookPage.get() : nullptr;
    if (!shown || !definition) return;
    const auto& pictures = definition->bookPages;
    const auto& titles = definition->bookPageTitles;
    shown->setSprite(index < int(pictures.size()) ? pictures[size_t(index)].get() : nullptr, pageColor);
    shown->setTitle(index < int(titles.size()) ? titles[size_t(index)] : std::string());
}

bool StoryBook::flip(bool forward) {
    int next = currentPage + (forward ? 1 : -1);
    if (turning || !page || next < 0 || next >= pageCount()) return false;
    turning = true;
    Transform& t = page->transform();
    // Read while the page is at rest, which the turning test ensures. Taken in mid-turn, it would
    // hold a narrowed width and the page would never open fully again.
    Vec3 open = t.localScale();
    Ref<StoryBook> self = this;
    float half = flipSeconds / 2;
    // The page folds to its spine, takes the next picture, and opens again.
    Tweens::scale(t, Vec3(0, open.y, open.z), half).onComplete(*this, [self, next, open, half] {
        if (!self || !self->page) return;
        // Swapped while the page has no width, so the change isn't seen.
        self->show(next);
        Tweens::scale(self->page->transform(), open, half).onComplete(*self, [self] {
            if (!self) return;
            // Cleared before pagesFinished runs, so a listener may turn a page again.
            self->turning = false;
            if (self->currentPage == self->pageCount() - 1 && !self->finished) {
                self->finished = true;
                self->pagesFinished.invoke();
            }
        });
    });
    return true;
}

void StoryBook::onPointerClick(const PointerEvent&) { flip(true); }

// Only sideways movement counts. Pressing at x 200 and letting go at 170 moves -30 and turns
// forward; a movement of 20 or less either way turns nothing.
void StoryBook::onEndDrag(const PointerEvent& e) {
    Vec2 moved = e.position - e.pressPosition;
    if (moved.x < -20) flip(true);
    if (moved.x > 20) flip(false);
}

void BookPageHolder::describe(TypeBuilder<BookPageHolder>& type) {
    type.runTimeField("rectTransform", &BookPageHolder::rectTransform)
        .runTimeField("bookPage", &BookPageHolder::bookPage);
}

void BookPageHolder::onCreate() {
    rectTransform = object().getComponent<RectTransform>();
    bookPage = TransformUtils::find<BookPage>(&transform(), 5, false);
}

}  // namespace zel::game
