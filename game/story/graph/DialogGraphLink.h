#pragma once

#include <cstddef>
#include <string>

namespace varmo {

// One connection resolved to its other end: which node of the same graph, and which of that node's ports.
// Resolved once at load, so moving on through a graph is a vector access and never a search by index.
struct DialogGraphLink {
    // The other node's position in the graph's node order.
    std::size_t node = 0;
    // The port at the other end: "entry" for an output's connection, the source's output port for an
    // incoming connection.
    std::string port;
};

} // namespace varmo
