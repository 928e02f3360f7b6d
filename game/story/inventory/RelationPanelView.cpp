/*
 * Builds the relations page in two stages. Listed filters the chapter's characters and turns them
 * into display data without touching the screen; Build reads the reader's records, calls it and
 * places a card for each result among the friends or the loves. The layout is marked for
 * rebuilding once, after the last card.
 */
#include "game/story/inventory/RelationPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"
#include "game/home/RecordEntries.h"
#include "game/story/NodeParser.h"
#include "game/story/inventory/InventoryTexts.h"

#include <utility>

namespace varmo {
namespace {

// The picture at a position of a list of sprite keys; a position outside the list takes the first one.
std::string PictureAt(const std::vector<std::string>& keys, int position) {
    if (position >= 0 && static_cast<std::size_t>(position) < keys.size()) {
        return keys[static_cast<std::size_t>(position)];
    }
    // An empty list gives an empty key, since front() needs at least one element.
    return keys.empty() ? std::string() : keys.front();
}

} // namespace

RelationPanelView::RelationPanelView(engine::GameObject& owner, Fields fields)
    : CardPageView(owner, fields._emptyPanel), _fields(std::move(fields)) {}

std::vector<RelationInfoCard::Character> RelationPanelView::Listed(const std::vector<NpcEntry>& npcs,
                                                                   const std::vector<NpcEntry>& customized,
                                                                   const std::vector<int>& variants,
                                                                   int chapter) {
    std::vector<RelationInfoCard::Character> listed;
    // Shared by both groups, so they follow the same visibility rule and differ only in the
    // customized flag and the picture variant.
    auto add = [&](const NpcEntry& npc, bool isCustomized, int variant) {
        const NpcStat& stat = npc.npcStat;
        // The limit is inclusive: a stat with chapterVisible 3 is left out in chapter 2 and listed
        // from chapter 3 on.
        if (stat.statType == NpcStatType::None || stat.chapterVisible > chapter) {
            return;
        }
        // Filled by position, so the order must match Character's fields. npc.index is passed on
        // unchanged, because the card finds its value by that index and not by the place in this
        // list.
        listed.push_back({PictureAt(stat.npcIcon, variant), InventoryTexts::Row(npc.name),
                          stat.statType == NpcStatType::Friend, npc.index, isCustomized,
                          InventoryTexts::Row(stat.npcInfo), InventoryTexts::Row(stat.npcDescription),
                          PictureAt(stat.npcInfoSprite, variant)});
    };
    for (const NpcEntry& npc : npcs) {
        add(npc, false, 0);
    }
    for (std::size_t p = 0; p < customized.size(); ++p) {
        // Variants go by position in customized, counted before filtering, so a hidden character
        // still uses up its element. With variants {2}, the first character takes picture 2 and
        // the second falls back to 0.
        add(customized[p], true, p < variants.size() ? variants[p] : 0);
    }
    return listed;
}

void RelationPanelView::Build() {
    _cards.clear();
    NetworkManager* network = NetworkManager::NM();
    const Book* book = network ? network->GetCurrentBook() : nullptr;
    // Only books with relation stats get cards; for others the page's card list stays empty.
    if (!book || !_fields._relationCardPrefab ||
        (book->bookStatsType != BookStatsTypeEnum::OnlyNpc &&
         book->bookStatsType != BookStatsTypeEnum::Both)) {
        return;
    }
    const int chapter = RecordEntries::Integer(book->name + "chapter");
    const std::vector<int> variants = RecordEntries::List(book->name + "npc");
    for (RelationInfoCard::Character& character :
         Listed(NodeParser::content.npcData, NodeParser::content.npcCustomizedData, variants, chapter)) {
        // A character whose place is not set is skipped alone, and the rest are still shown.
        // isFriend is read here, before the character is moved into its card.
        engine::GameObject* place = (character.isFriend ? _fields._friendPlace : _fields._lovePlace).Get();
        if (!place) {
            continue;
        }
        RelationInfoCard& card = _fields._relationCardPrefab(*place);
        card.SetData(std::move(character), _fields._relationsFullPanel);
        _cards.emplace_back(card);
        Keep(card.gameObject());
    }
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

} // namespace varmo
