#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"
#include "game/model/Chapter.h"

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace varmo {

class BookViewUI;
class ContentImage;

// One chapter of the season shown on the book page: its number, name and picture, how far the reader got
// in it, and whether it is still ahead (a lock) or not released yet ("soon"). A tap asks to restart the
// book (or starts a fresh one). The card removes itself when the page closes.
class ChapterCard : public engine::Behaviour, public engine::PointerClickHandler {
public:
    // What the card template sets. The lock and the "soon" label sit on the overlay.
    struct Fields {
        engine::Ref<engine::Text> chapterNumber;
        engine::Ref<engine::Text> chapterName;
        engine::Ref<ContentImage> chapterImage;
        engine::Ref<engine::Slider> chapterSlider;
        engine::Ref<engine::GameObject> overlay;
        engine::Ref<engine::GameObject> lockImage;
        engine::Ref<engine::GameObject> soonText;
    };

    ChapterCard(engine::GameObject& owner, Fields fields);

    // Shows the chapter for a reader whose next chapter is currentChapter, in a book of numberOfChapter
    // released chapters.
    void SetData(const Chapter& chapter, int currentChapter, int numberOfChapter, BookViewUI& bookViewUI);
    const Chapter& GetChapter() const { return _chapter; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    Fields _fields;
    engine::Ref<BookViewUI> _bookViewUI;
    Chapter _chapter;
};

} // namespace varmo
