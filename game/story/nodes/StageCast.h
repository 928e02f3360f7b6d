#pragma once

namespace varmo {

class BaseNode;
struct ParseEntry;

// How far from the stage centre an authored background position may lie, either way.
constexpr float StagePositionLimit = 12.0f;

// Shows or hides the chapter interface and both character rigs together.
void SetStageCastActive(ParseEntry& scene, bool active);
// For a node that takes the whole screen.
inline void HideStageCast(ParseEntry& scene) {
    SetStageCastActive(scene, false);
}
// The whole stage units of an authored position, cut toward zero; a value no int holds is logged and taken
// as the stage centre.
int StagePosition(const BaseNode& node, float value);

} // namespace varmo
