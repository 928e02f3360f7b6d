#pragma once

#include "game/model/NamedEntry.h"

#include <string>

namespace varmo {

class ContentNode;

// A content entry that is one sound clip (a melody), held as a content key that the loader resolves.
struct AudioEntry : NamedEntry {
    std::string audioClip; // sound clip key
};

// JSON form: an object with the members of NamedEntry and "audioClip".
void ReadContent(const ContentNode& node, AudioEntry& target);

} // namespace varmo
