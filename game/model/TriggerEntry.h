#pragma once

#include "game/model/NamedEntry.h"

namespace varmo {

class ContentNode;

// A named story flag; its position is the flag's position in the per-book "trigger" list.
struct TriggerEntry : NamedEntry {};

// JSON form: an object with the members of NamedEntry.
void ReadContent(const ContentNode& node, TriggerEntry& target);

} // namespace varmo
