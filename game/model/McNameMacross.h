#pragma once

#include <string>

namespace varmo {

class ContentNode;

// A text macro of a book: the placeholder that content texts contain and its value in each language.
// Hero-name macros stand for the main character's default name.
struct McNameMacross {
    std::string macros; // the placeholder
    std::string rusValue;
    std::string engValue;
    std::string espValue;
};

// JSON form: an object with "macros", "rusValue", "engValue", "espValue".
void ReadContent(const ContentNode& node, McNameMacross& target);

} // namespace varmo
