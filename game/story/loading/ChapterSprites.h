#pragma once

#include "game/story/NodeParser.h"
#include "game/story/nodes/StagePictureIds.h"

#include <string>
#include <vector>

namespace varmo {

struct Book;

// The pictures an open chapter draws, so the loader can decode them all before the chapter opens and the
// stage and rigs never wait for a picture while the reader plays.
class ChapterSprites {
public:
    // The backgrounds and arts the chapter's nodes can show.
    static StagePictureIds NamedByNodes(const NodeParser::ChapterContent& content);
    // Every sprite key of the look lists (skins and faces, dresses, hairs, accessories of the shop and of
    // every chapter so far: the look editor shows them all), the characters and their relation cards, items
    // and knowledge, the pictures of the stage's backgrounds and arts (only those named), and the chapter
    // scene's own interface pictures (StoryArt), each once, in the order first met. Empty keys mean "no
    // picture" and are left out.
    // With a book, also the book's own pictures that the chapter shows: its main-character stats' icons, on
    // the answers that check a stat.
    static std::vector<std::string> Keys(const NodeParser::ChapterContent& content,
                                         const StagePictureIds& stage, const Book* book = nullptr);
};

} // namespace varmo
