#pragma once

namespace varmo {

class BaseNode;
struct ParseEntry;

// Hides the chapter interface and both character rigs, for a node that takes the whole screen.
void HideStageCast(ParseEntry& scene);
// The whole stage units of an authored position, cut toward zero; a value no int holds is logged and taken
// as the stage centre.
int StagePosition(const BaseNode& node, float value);

} // namespace varmo
