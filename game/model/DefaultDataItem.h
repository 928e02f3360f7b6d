#pragma once

#include <string>
#include <utility>

namespace varmo {

class ContentNode;

// One default entry of the user record: the entry's key and its value as text.
struct DefaultDataItem {
    DefaultDataItem() = default;
    DefaultDataItem(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    std::string key;
    std::string value;
};

// JSON form: an object with "key", "value".
void ReadContent(const ContentNode& node, DefaultDataItem& target);

} // namespace varmo
