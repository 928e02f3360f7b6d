#pragma once

#include <string>
#include <utility>

namespace varmo {

class ContentNode;

// The default bought-answer flags of one chapter: key is the chapter index.
struct DefaultDataAnswerItem {
    DefaultDataAnswerItem() = default;
    DefaultDataAnswerItem(int key, std::string value) : key(key), value(std::move(value)) {}

    int key = 0;
    std::string value;
};

// JSON form: an object with "key", "value".
void ReadContent(const ContentNode& node, DefaultDataAnswerItem& target);

} // namespace varmo
