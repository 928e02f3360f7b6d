/*
 * Builds the stats page for the current book. Build reads the reader's values, look and chapter
 * from the records, and ShownStats turns them into an ordered list of positions in the book's
 * stats. Each position gives an info card and, where the small card's place and prefab are set, a
 * small card as well. Working with positions keeps every stat paired with its value after sorting.
 */
#include "game/story/inventory/StatPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/backend/NetworkManager.h"
#include "game/home/RecordEntries.h"
#include "game/home/StatCard.h"
#include "game/story/inventory/StatInfoCard.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace varmo {
namespace {

// A record shorter than the book's stat list is accepted: stats beyond its end count as 0, both
// for sorting and on the card.
int ValueAt(const std::vector<int>& values, std::size_t position) {
    return position < values.size() ? values[position] : 0;
}

} // namespace

StatPanelView::StatPanelView(engine::GameObject& owner, Fields fields)
    : CardPageView(owner, fields._emptyPanel), _fields(std::move(fields)) {}

// Sorts positions by value, highest first, then drops the stats not yet visible. Values {2, 5, 2}
// give 1, 0, 2.
std::vector<std::size_t> StatPanelView::ShownStats(const std::vector<McStat>& stats,
                                                   const std::vector<int>& values, int chapter) {
    std::vector<std::size_t> order(stats.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps equal values in the book's order, so ties do not change places between
    // builds.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ValueAt(values, a) > ValueAt(values, b); });
    std::erase_if(order, [&](std::size_t p) { return stats[p].chapterVisible > chapter; });
    return order;
}

void StatPanelView::Build() {
    _cards.clear();
    NetworkManager* network = NetworkManager::NM();
    const Book* book = network ? network->GetCurrentBook() : nullptr;
    engine::GameObject* infoPlace = _fields._statInfoPlace.Get();
    // The info place and prefab are required, whereas the small cards are optional and checked
    // inside the loop.
    if (!book || !infoPlace || !_fields._statInfoCardPrefab ||
        (book->bookStatsType != BookStatsTypeEnum::OnlyMC &&
         book->bookStatsType != BookStatsTypeEnum::Both)) {
        return;
    }
    const std::vector<int> values = RecordEntries::List(book->name + "mcStats");
    const std::vector<int> look = RecordEntries::List(book->name + "items");
    // The first element of the "items" record serves as the skin index; an empty record means skin
    // 0.
    const int skin = look.empty() ? 0 : look.front();
    const int chapter = RecordEntries::Integer(book->name + "chapter");
    for (std::size_t p : ShownStats(book->mcStats, values, chapter)) {
        const McStat& stat = book->mcStats[p];
        if (engine::GameObject* cardsPlace = _fields._statCardsPlace.Get();
            cardsPlace && _fields._statCardPrefab) {
            // This prefab returns a pointer that may be null; the info card is still made in that
            // case.
            if (StatCard* small = _fields._statCardPrefab(*cardsPlace)) {
                small->SetData(stat.id, stat.icon, false);
                Keep(small->gameObject());
            }
        }
        StatInfoCard& card = _fields._statInfoCardPrefab(*infoPlace);
        card.SetData(stat, skin, ValueAt(values, p));
        // Only info cards are listed in _cards, though both kinds go through Keep, so the size
        // checked below equals the number of stats shown.
        _cards.emplace_back(card);
        Keep(card.gameObject());
    }
    if (engine::ScrollRect* scroll = _fields._statScrollRect.Get()) {
        // A single card does not bounce when dragged past its edge; any other number of cards
        // scrolls elastically.
        scroll->SetMovementType(_cards.size() == 1 ? engine::ScrollRect::MovementType::Clamped
                                                   : engine::ScrollRect::MovementType::Elastic);
        scroll->SetNormalizedPosition(engine::Axis::Vertical, 1.0f);
    }
}

} // namespace varmo
