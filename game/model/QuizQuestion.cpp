/*
 * Reads quiz questions from content and maps a quiz book number to its book id.
 */
#include "game/model/QuizQuestion.h"

#include "game/model/ContentNode.h"

namespace varmo {

std::string QuizQuestion::ConvertBookIndex(int bookIndex) {
    switch (bookIndex) {
    case 1:
        return "Grey Tide";
    case 2:
        return "Silver Owl";
    case 3:
        return "Quiet Heir";
    case 4:
        return "Almanac";
    // Zero, negative and too large numbers land here as well: 3 gives "Quiet Heir", while 0 and 7
    // both give "Amber Gate".
    default:
        return "Amber Gate";
    }
}

void ReadContent(const ContentNode& node, QuizQuestion& target) {
    node.Read("question", target.question);
    node.Read("wrongAnswers", target.wrongAnswers);
    node.Read("rightAnswer", target.rightAnswer);
    node.Read("bookIndex", target.bookIndex);
    node.Read("reward", target.reward);
    node.Read("chapterVisible", target.chapterVisible);
}

} // namespace varmo
