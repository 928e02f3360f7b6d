#pragma once

#include "engine/core/Ref.h"
#include "game/model/NpcEntry.h"
#include "game/story/inventory/CardPageView.h"
#include "game/story/inventory/RelationInfoCard.h"

#include <functional>
#include <vector>

namespace varmo {

class RelationFullPanel;

// The relations tab: the non-player characters with a relation stat visible by this chapter, friends and
// loves in their two places, plain characters before customisable ones, each in content order.
class RelationPanelView : public CardPageView {
public:
    struct Fields {
        engine::Ref<engine::GameObject> _lovePlace;
        engine::Ref<engine::GameObject> _friendPlace;
        std::function<RelationInfoCard&(engine::GameObject& place)> _relationCardPrefab;
        engine::Ref<RelationFullPanel> _relationsFullPanel;
        engine::Ref<engine::GameObject> _emptyPanel;
    };

    RelationPanelView(engine::GameObject& owner, Fields fields);

    // The characters to list, in order: each of npcs, then each of customized (pictures at its chosen
    // variant, element p of variants), whose relation stat has a type and is visible by the chapter.
    static std::vector<RelationInfoCard::Character> Listed(const std::vector<NpcEntry>& npcs,
                                                           const std::vector<NpcEntry>& customized,
                                                           const std::vector<int>& variants, int chapter);

    const std::vector<engine::Ref<RelationInfoCard>>& Cards() const { return _cards; }

private:
    void Build() override;

    Fields _fields;
    std::vector<engine::Ref<RelationInfoCard>> _cards;
};

} // namespace varmo
