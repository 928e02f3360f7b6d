#pragma once

#include <string>

namespace varmo {

class ContentNode;

// A background sound or sound effect, indexed by the sound id a sound node names; the clip is a content key.
struct AudioEnum {
    std::string name;
    int id = 0;
    std::string audioClip; // sound clip key
};

// JSON form: an object with "name", "id", "audioClip".
void ReadContent(const ContentNode& node, AudioEnum& target);

} // namespace varmo
