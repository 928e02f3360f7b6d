#pragma once

#include <cstddef>
#include <string_view>

namespace varmo {

// What a sub-chapter graph file may hold at most. The loader checks the text against these before it parses
// or resolves anything, so a damaged or hostile file is refused in time linear in its size, with a message,
// and never nests deep enough to exhaust the stack of the JSON reader or of a copy of a field. The figures
// are far above what an authored chapter needs.
struct GraphLimits {
    static constexpr std::size_t MaximumFileBytes = 4 * 1024 * 1024;
    static constexpr int MaximumDepth = 32;
    static constexpr std::size_t MaximumStringBytes = 64 * 1024;
    static constexpr std::size_t MaximumNodes = 20000;
    // Output ports of one node, list ports included.
    static constexpr std::size_t MaximumPorts = 256;
    static constexpr std::size_t MaximumConnectionsPerPort = 64;
    // The answers of one question: its bought flags are the bits of one stored int.
    static constexpr std::size_t MaximumAnswers = 31;

    // Raises a ContentFormatError naming the graph when the text is too large, nests too deep or holds a
    // string that is too long. One pass over the text.
    static void CheckText(std::string_view text, std::string_view graphName);
};

} // namespace varmo
