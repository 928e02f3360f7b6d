/*
 * Scans the raw text once, tracking only bracket depth and whether it is inside a string, and
 * throws at the first limit passed. It does not judge whether the JSON is well formed: bracket
 * kinds are not matched.
 */
#include "game/story/graph/GraphLimits.h"

#include "game/model/ContentFormatError.h"

#include <string>

namespace varmo {

void GraphLimits::CheckText(std::string_view text, std::string_view graphName) {
    const std::string where(graphName);
    if (text.size() > MaximumFileBytes) {
        throw ContentFormatError(where + ": the file has " + std::to_string(text.size()) +
                                 " bytes, at most " + std::to_string(MaximumFileBytes) + " are read");
    }
    int depth = 0;
    bool inString = false;
    std::size_t stringStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++at;
            } else if (c == '"') {
                inString = false;
            }
            if (at - stringStart > MaximumStringBytes) {
                throw ContentFormatError(where + ": the string at byte " + std::to_string(stringStart) +
                                         " is longer than " + std::to_string(MaximumStringBytes) + " bytes");
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            stringStart = at;
        } else if (c == '[' || c == '{') {
            // Depth 32 still passes; the 33rd open bracket is refused.
            if (++depth > MaximumDepth) {
                throw ContentFormatError(where + ": values nest deeper than " + std::to_string(MaximumDepth) +
                                         " levels at byte " + std::to_string(at));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

} // namespace varmo
