#pragma once

#include "game/model/BookIndexEnum.h"
#include "game/model/QuestionDifficulty.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// A daily quiz question about one of the first five catalogue books; it is offered only once the reader's
// current chapter of that book reaches chapterVisible. Texts are translation keys.
struct QuizQuestion {
    std::string question;
    std::vector<std::string> wrongAnswers;
    std::string rightAnswer;
    BookIndexEnum bookIndex = BookIndexEnum::AmberGate;
    QuestionDifficulty reward = QuestionDifficulty::Easy; // its number is also the reward shown
    int chapterVisible = 0;

    // The book id of a quiz book index; anything outside 1 to 4 is the first book.
    static std::string ConvertBookIndex(int bookIndex);
};

// JSON form: an object with "question", "wrongAnswers", "rightAnswer", "bookIndex", "reward",
// "chapterVisible".
void ReadContent(const ContentNode& node, QuizQuestion& target);

} // namespace varmo
