#pragma once

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

struct ParseEntry;

// Builds the "Story" scene's chapter-end panel: the rating page, then the summary and reward page, with the
// templates of its stat rows. The panel starts hidden; the chapter-end node shows it.
class ChapterEndWidgets {
public:
    // Pictures from the chapter's decoded set; a missing one leaves its place empty.
    struct Art {
        std::shared_ptr<engine::Sprite> crystal;
        std::shared_ptr<engine::Sprite> lamp;
        std::shared_ptr<engine::Sprite> star;
    };

    // Sets chapterFinishedPanel and rewardText of the references.
    static void Build(engine::GameObject& canvas, ParseEntry& references, Art art);
};

} // namespace varmo
