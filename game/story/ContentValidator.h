#pragma once

#include "game/story/nodes/ValidationReport.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace varmo {

class ChapterGraph;

// Checks the dialog graphs of a content folder the way the running game relies on them: every graph loads
// with node objects for all its nodes, indexes are unique within a chapter, the chapter's seams are where
// the chapter driver looks for them, no two questions share an answer id, every node's own Validate passes,
// and every node that the back control leaves through "entry" has a connection leading to it. The chapter
// loader runs the same checks on every chapter it builds and does not open one that fails them.
class ContentValidator {
public:
    // Every chapter of every book: the "dialog" bundles of the catalogue, grouped by the book and chapter of
    // their keys (B c "Rus" i).
    static ValidationReport ValidateFolder(const std::filesystem::path& contentFolder);
    // One chapter's graphs in sub-chapter order. With answerListLength, an answer id must also lie within the
    // chapter's bought-answer list of that many elements (the book's default record).
    static void ValidateChapter(const std::vector<std::unique_ptr<ChapterGraph>>& graphs, ValidationReport& report,
                                std::optional<std::size_t> answerListLength = std::nullopt);
};

} // namespace varmo
