#pragma once

#include <string>

namespace varmo {

class ContentNode;

// The base of every content entry: a name for authors and an index that equals the entry's position in its
// list. A content id is a position in the chapter-ordered concatenation of the lists loaded so far.
struct NamedEntry {
    std::string name;
    int index = 0;
};

// JSON form: an object with "name", "index".
void ReadContent(const ContentNode& node, NamedEntry& target);

} // namespace varmo
