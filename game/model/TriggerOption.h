#pragma once

#include <string>

namespace varmo {

class ContentNode;

// One trigger condition: the position in the per-book "trigger" list and the value it must have.
struct TriggerOption {
    int idTrigger = 0;
    std::string nameTrigger; // the author's label
    int valueTrigger = 0;
};

// JSON form: an object with "idTrigger", "nameTrigger", "valueTrigger".
void ReadContent(const ContentNode& node, TriggerOption& target);

} // namespace varmo
