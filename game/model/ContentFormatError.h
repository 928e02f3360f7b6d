#pragma once

#include <stdexcept>

namespace varmo {

// Raised when a content file does not have the shape its record expects. The message names the file and the
// field, e.g. "BookData.json: book.seasons[0].chapters: expected an array", so an author can fix the data.
class ContentFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace varmo
