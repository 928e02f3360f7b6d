#pragma once

#include <string_view>

namespace platform {

// The order in which a hosted realtime database lists children: keys that are 32-bit integers written
// plainly ("2", "10", "-1") come first in numeric order, every other key follows in byte order.
// So answers/2 comes before answers/10, as the game's chapter lists expect.
class DatabaseKeyOrder {
public:
    bool operator()(std::string_view left, std::string_view right) const;
};

} // namespace platform
