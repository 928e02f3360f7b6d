#pragma once

#include <stdexcept>

namespace varmo {

// Raised when a stored text is not in the encoding it is read as: a barred int list holding a piece that is
// not a 32-bit decimal integer, or a binary string holding a digit other than 0 or 1. Readers give no partial
// result, so the caller decides what a damaged entry means.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace varmo
