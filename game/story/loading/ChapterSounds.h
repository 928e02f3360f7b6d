#pragma once

#include "game/story/NodeParser.h"

#include <string>
#include <vector>

namespace varmo {

// The sound clips a chapter's sound lists name (melodies, background sounds, effects), so the loader can
// load them all before the chapter opens and a sound node never waits for a file.
class ChapterSounds {
public:
    // Every clip key, each once, in the order first met; empty keys are left out.
    static std::vector<std::string> Keys(const NodeParser::ChapterContent& content);
};

} // namespace varmo
