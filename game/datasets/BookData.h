#pragma once

#include "game/model/Book.h"

namespace varmo {

class ContentNode;

// The catalogue asset of one book, loaded by the book id followed by "BookData".
struct BookData {
    Book book;
};

// JSON form: an object with "book".
void ReadContent(const ContentNode& node, BookData& target);

} // namespace varmo
