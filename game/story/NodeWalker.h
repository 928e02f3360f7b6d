#pragma once

namespace varmo {

class BaseNode;

// Enters the nodes of the open chapter one after another. A node that moves on at once asks for the next
// node from inside its own Parse; the walker runs that Parse after the current one returns instead of
// nesting it, so a long run of nodes that move on at once never grows the stack. A node that fails while it
// is entered abandons the chapter (logged, resume point kept) instead of taking the game down, and so does a
// walk that never comes to a node that waits.
class NodeWalker {
public:
    static void Enter(BaseNode& node);
    // Forgets a node asked for but not entered yet; the chapter is closing.
    static void Reset();
};

} // namespace varmo
