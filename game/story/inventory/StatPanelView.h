#pragma once

#include "engine/core/Ref.h"
#include "game/model/McStat.h"
#include "game/story/inventory/CardPageView.h"

#include <functional>
#include <vector>

namespace engine {
class ScrollRect;
}

namespace varmo {

class StatCard;
class StatInfoCard;

// The stats tab: the main character's stats visible by this chapter, highest value first, each as a small
// card in the top row and an info card in the list.
class StatPanelView : public CardPageView {
public:
    struct Fields {
        engine::Ref<engine::GameObject> _statCardsPlace;
        engine::Ref<engine::GameObject> _statInfoPlace;
        engine::Ref<engine::ScrollRect> _statScrollRect;
        // Null when the scene has no small stat card template.
        std::function<StatCard*(engine::GameObject& place)> _statCardPrefab;
        std::function<StatInfoCard&(engine::GameObject& place)> _statInfoCardPrefab;
        engine::Ref<engine::GameObject> _emptyPanel;
    };

    StatPanelView(engine::GameObject& owner, Fields fields);

    // The stat positions to show: ordered by value, highest first (equal values keep their order), without
    // the stats visible only from a later chapter. A stat the record has no value for reads 0.
    static std::vector<std::size_t> ShownStats(const std::vector<McStat>& stats,
                                               const std::vector<int>& values, int chapter);

    // The info cards in screen order.
    const std::vector<engine::Ref<StatInfoCard>>& Cards() const { return _cards; }

private:
    void Build() override;

    Fields _fields;
    std::vector<engine::Ref<StatInfoCard>> _cards;
};

} // namespace varmo
