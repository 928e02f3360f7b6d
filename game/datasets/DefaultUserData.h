#pragma once

#include "game/model/DefaultDataItem.h"

#include <vector>

namespace varmo {

class ContentNode;

// The defaults of the user record's global entries: "data" entries live under the user's data node, "timers"
// under the timers node. They name every global key the game ever writes.
struct DefaultUserData {
    std::vector<DefaultDataItem> data;
    std::vector<DefaultDataItem> timers;
};

// JSON form: an object with "data", "timers".
void ReadContent(const ContentNode& node, DefaultUserData& target);

} // namespace varmo
