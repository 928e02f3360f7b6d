#pragma once

#include <string>

namespace varmo {

class ContentNode;

// A chapter card of a book page. chapterId is the chapter's index in the book; a chapter whose id is not
// below the book's numberOfChapter is shown as coming soon. Pictures are content keys.
struct Chapter {
    std::string chapterNumber; // label as shown, e.g. the chapter's number
    std::string chapterName;
    int chapterId = 0;
    std::string chapterImage; // texture key
};

// JSON form: an object with "chapterNumber", "chapterName", "chapterId", "chapterImage".
void ReadContent(const ContentNode& node, Chapter& target);

} // namespace varmo
