#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varmo {

class BaseNode;

// What the content validator collects from the nodes' Validate: one message per authored value out of
// range, each starting with the graph and node it is about. Every message is also written to the error log.
class ValidationReport {
public:
    void Error(const BaseNode& node, std::string_view problem);
    // A problem of a graph as a whole (a port a node can leave by that leads nowhere, a missing seam).
    void Error(std::string_view graphName, std::string_view problem);
    // A message that already names what it is about.
    void Add(std::string message);

    const std::vector<std::string>& Messages() const { return _messages; }
    bool Empty() const { return _messages.empty(); }

private:
    std::vector<std::string> _messages;
};

} // namespace varmo
