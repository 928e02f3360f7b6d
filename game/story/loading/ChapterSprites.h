#pragma once

#include "game/story/NodeParser.h"

#include <string>
#include <vector>

namespace varmo {

struct Book;

// The pictures a chapter's content lists name, so the loader can decode them all before the chapter opens
// and the stage and rigs never wait for a picture while the reader plays.
class ChapterSprites {
public:
    // Every sprite key of the lists (looks, faces, backgrounds, art layers, characters and their relation
    // cards, items and knowledge) and the chapter scene's own interface pictures (StoryArt), each once, in
    // the order first met. Empty keys mean "no picture" and are left out.
    // With a book, also the book's own pictures that the chapter shows: its main-character stats' icons, on
    // the answers that check a stat.
    static std::vector<std::string> Keys(const NodeParser::ChapterContent& content,
                                         const Book* book = nullptr);
};

} // namespace varmo
