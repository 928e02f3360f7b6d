#pragma once

#include "game/model/BookInventoryTypeEnum.h"
#include "game/model/BookStatsTypeEnum.h"
#include "game/model/BookTypeEnum.h"
#include "game/model/Character.h"
#include "game/model/CharacterStatEntry.h"
#include "game/model/McNameMacross.h"
#include "game/model/McStat.h"
#include "game/model/Season.h"

#include <optional>
#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// One book of the catalogue. `name` is the book id: the prefix of every per-book user-record key, stored
// setting and content key. Shown texts are translation keys. The last five fields are not content: the book
// catalogue service fills them from the hosted rules, so a book fresh from its asset has no chapters
// released.
struct Book {
    std::string name;
    std::string visualName;
    std::string description;
    std::vector<std::string> genres;
    std::vector<Season> seasons; // in reading order
    std::vector<Character> characters;
    std::vector<std::string> doYouKnow; // short facts about the book
    std::string heroName;               // the main character's default name
    BookStatsTypeEnum bookStatsType = BookStatsTypeEnum::None;
    BookInventoryTypeEnum bookInventoryType = BookInventoryTypeEnum::None;
    std::vector<McNameMacross> nameMacrosses;       // macros standing for the main character's name
    std::vector<McNameMacross> macrosses;           // other text macros, applied by dialog nodes
    std::vector<McStat> mcStats;                    // indexed by stat id
    std::vector<CharacterStatEntry> characterStats; // carried by content, not read at run time

    std::optional<std::string> rating;
    int numberOfChapter = 0;
    bool plus18 = false;
    BookTypeEnum bookType = BookTypeEnum::Normal;
    bool isFinished = false;
};

// JSON form: an object with "name", "visualName", "description", "genres", "seasons", "characters",
// "doYouKnow", "heroName", "bookStatsType", "bookInventoryType", "nameMacrosses", "mcStats"; optional
// "macrosses" and "characterStats". The fields filled from the hosted rules are not read from content.
void ReadContent(const ContentNode& node, Book& target);

} // namespace varmo
