#pragma once

#include "game/model/QuizQuestion.h"

#include <vector>

namespace varmo {

class ContentNode;

// The daily quiz questions (the JSON text "QuizData").
struct QuizData {
    std::vector<QuizQuestion> quizQuestions;
};

// JSON form: an object with "quizQuestions".
void ReadContent(const ContentNode& node, QuizData& target);

} // namespace varmo
