#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A content failure: a catalogue that cannot be used, a key that no bundle has, a file that cannot be read.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string key, const std::string& message);

    // The bundle key concerned; empty for a failure of the catalogue as a whole.
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

} // namespace platform
