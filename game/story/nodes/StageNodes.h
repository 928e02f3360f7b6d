#pragma once

#include "game/stage/EffectType.h"
#include "game/story/nodes/BaseNode.h"

#include <string>

namespace varmo {

// Changes the stage background under a fade of its colour and moves on when the stage reports the change
// done. The stage cast (interface and both characters) is hidden meanwhile; the interface comes back after.
class B_ABackgroundChangeNode : public BaseNode {
public:
    B_ABackgroundChangeNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    std::string backgroundName;
    // Position in the chapter's background list.
    int backgroundId = 0;
    float time = 4.0f;
    // The background's x on stage; the stage takes it cut to a whole number toward zero.
    float cameraPosition = 0.0f;
    EffectType effectType = EffectType::Blackout;

private:
    void BackgroundChanged();
};

} // namespace varmo
