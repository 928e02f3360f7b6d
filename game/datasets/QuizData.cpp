/*
 * Fills the quiz question list from the content node's "quizQuestions" field.
 */
#include "game/datasets/QuizData.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, QuizData& target) {
    node.Read("quizQuestions", target.quizQuestions);
}

} // namespace varmo
