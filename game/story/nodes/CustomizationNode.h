#pragma once

#include "game/model/CustomizationNodeType.h"
#include "game/stage/CategoryType.h"
#include "game/story/nodes/BaseNode.h"

#include <string>
#include <vector>

namespace varmo {

// Opens the look editor on the heroine's section look, a story event's costume pieces or the customisable
// non-player character, and waits until the reader has confirmed. Without an editor in the scene the
// step is logged and the story goes on.
class G_ACustomisationMCNode : public BaseNode {
public:
    G_ACustomisationMCNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

    // The editor's tabs for a Player or Event step, in the order the editor shows them.
    std::vector<CategoryType> Categories() const;

    CustomizationNodeType type = CustomizationNodeType::Player;
    bool hair = false;
    bool dress = false;
    bool accessories = false;
    // The section (Player), the story event (Event) or the customisable character (Npc).
    int sectionId = 0;
    std::string sectionName; // the author's label
    // The variant the character shows first (Npc).
    int additionalId = 0;
    std::string additionalName = "everyday"; // the author's label
};

} // namespace varmo
