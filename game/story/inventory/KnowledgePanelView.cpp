/*
 * Fills the knowledge page from the chapter's entries and the reader's recorded values, which
 * correspond by position. Each entry with a non-zero value becomes a card that carries that value
 * to the detail panel.
 */
#include "game/story/inventory/KnowledgePanelView.h"

#include "engine/core/GameObject.h"
#include "game/backend/NetworkManager.h"
#include "game/home/RecordEntries.h"
#include "game/story/NodeParser.h"
#include "game/story/inventory/KnowledgeInfoCard.h"

#include <utility>

namespace varmo {

KnowledgePanelView::KnowledgePanelView(engine::GameObject& owner, Fields fields)
    : CardPageView(owner, fields._emptyPanel), _fields(std::move(fields)) {}

void KnowledgePanelView::Build() {
    // Emptied first, so a build that stops early leaves no cards listed from before.
    knowledgeCards.clear();
    engine::GameObject* place = _fields._verticalPlace.Get();
    NetworkManager* network = NetworkManager::NM();
    if (!place || !_fields._knowledgePrefab || !network) {
        return;
    }
    const std::vector<int> values = RecordEntries::List(network->GetBookName() + "knowledge");
    const auto& entries = NodeParser::content.knowledgeData;
    // Counts down without the unsigned index passing below zero inside the body; with either list
    // empty the body does not run. Values {1, 0, 4} give cards for positions 2 and 0.
    for (std::size_t p = std::min(entries.size(), values.size()); p-- > 0;) {
        if (values[p] == 0) {
            continue;
        }
        KnowledgeInfoCard& card = _fields._knowledgePrefab(*place);
        card.SetData(entries[p], values[p], _fields._fullPanel);
        knowledgeCards.emplace_back(card);
        Keep(card.gameObject());
    }
}

} // namespace varmo
