/*
 * Drives the look editor's screen from a model and a view object that it borrows between
 * StartCustomization and EndCustomization. Tab taps and swipes both end in ChangeCategory, which
 * moves the mark, refills the grid and frames the worn item. Arrow and dot taps both end in
 * ShowHairColor, which records the colour and repaints the hair. Outside a customization the
 * borrowed pointers are null, and the tab and colour handlers change nothing.
 */
#include "game/story/customization/CustomizationViewUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/model/AnalyticEventType.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/customization/CustomizationOptimizedScrollView.h"
#include "game/story/customization/CustomizationPlayButton.h"
#include "game/story/customization/CustomizationViewObject.h"
#include "game/story/customization/HairColorViewIndicator.h"
#include "game/ui/RoundedRect.h"

#include <algorithm>
#include <fmt/format.h>

namespace varmo {
namespace {

constexpr int None = -1;

// Builds a table indexed by a tab's slot that holds the neighbour's number. Tabs not named as a
// source keep None, which ends a chain.
constexpr CustomizationViewUI::SwipeTable
MakeTable(std::initializer_list<std::pair<CategoryType, CategoryType>> links) {
    CustomizationViewUI::SwipeTable table{};
    table.fill(None);
    for (const auto& [from, to] : links) {
        table[Slot(from)] = static_cast<int>(to);
    }
    return table;
}

// Without a network manager the event is dropped.
void SendAnalytic(AnalyticEventType type, std::string value) {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->SendAnalyticEvent(type, {std::move(value)});
    }
}

} // namespace

// Each entry is one step of a chain: Skin, Hair, Dress, Accessory for the character, and Npc,
// NpcHair for the other. Categories left out, such as the event ones, have no swipe neighbour.
const CustomizationViewUI::SwipeTable CustomizationViewUI::swipeRights = MakeTable({
    {CategoryType::Skin, CategoryType::Hair},
    {CategoryType::Dress, CategoryType::Accessory},
    {CategoryType::Hair, CategoryType::Dress},
    {CategoryType::Npc, CategoryType::NpcHair},
});

// The same chains walked backwards; a link changed in one table needs its mirror in the other, or
// a swipe back will not return to the same tab.
const CustomizationViewUI::SwipeTable CustomizationViewUI::swipeLefts = MakeTable({
    {CategoryType::Dress, CategoryType::Hair},
    {CategoryType::Accessory, CategoryType::Dress},
    {CategoryType::Hair, CategoryType::Skin},
    {CategoryType::NpcHair, CategoryType::Npc},
});

CustomizationViewUI::CustomizationViewUI(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void CustomizationViewUI::StartCustomization(CustomizationModel& customizationModel,
                                             CustomizationViewObject& viewObject) {
    gameObject().SetActive(true);
    _customizationModel = &customizationModel;
    _viewObject = &viewObject;
    // All tabs are hidden first, because the previous customization may have shown a different
    // set.
    for (const engine::Ref<engine::GameObject>& tab : _fields.categoryButtons) {
        if (engine::GameObject* object = tab.Get()) {
            object->SetActive(false);
        }
    }
    for (const CustomizationCategory& category : customizationModel.GetCategoryItems()) {
        if (engine::GameObject* object = _fields.categoryButtons[Slot(category.categoryId)].Get()) {
            object->SetActive(true);
        }
    }
    const auto& categories = customizationModel.GetCategoryItems();
    // This only notes the first tab as current. Marking it and filling the grid is left to
    // ChangeCategory.
    _currentCategoryIndex = categories.empty() ? CategoryType::NoHairBack : categories.front().categoryId;
    if (LayoutGroopUpdater* layout = _fields.toggleUpdater.Get()) {
        layout->UpdateLayoutGroup();
    }
}

void CustomizationViewUI::EndCustomization() {
    // The mark is cleared while the current tab is still known, so it does not show up again at
    // the next opening.
    SetMark(_currentCategoryIndex, false);
    gameObject().SetActive(false);
    _customizationModel = nullptr;
    _viewObject = nullptr;
}

bool CustomizationViewUI::IsShown(CategoryType categoryType) const {
    if (!_customizationModel) {
        return false;
    }
    const auto& categories = _customizationModel->GetCategoryItems();
    return std::any_of(categories.begin(), categories.end(),
                       [categoryType](const CustomizationCategory& category) {
                           return category.categoryId == categoryType;
                       });
}

void CustomizationViewUI::SetMark(CategoryType categoryType, bool selected) {
    // Slot is used as an index unchecked here, so callers pass only categories that have a slot.
    if (RoundedRect* mark = _fields.categoryCheckmarks[Slot(categoryType)].Get()) {
        mark->SetColor(selected ? RoundedRect::SelectedMarkColor : RoundedRect::UnselectedMarkColor);
    }
}

void CustomizationViewUI::ChangeCategory(CategoryType categoryType) {
    // The order matters: the slot is checked before anything else, and IsShown is false without a
    // model, so the code below can use both pointers and be sure of finding the category.
    if (Slot(categoryType) >= categoryCount || !IsShown(categoryType) || !_viewObject) {
        engine::Log::Warning(
            fmt::format("varmo - the look editor shows no tab '{0}'", CategoryName(categoryType)));
        return;
    }
    // Clearing comes before setting, so reopening the current tab leaves it marked.
    SetMark(_currentCategoryIndex, false);
    SetMark(categoryType, true);
    _currentCategoryIndex = categoryType;
    const CustomizationCategory& category = *std::find_if(
        _customizationModel->GetCategoryItems().begin(), _customizationModel->GetCategoryItems().end(),
        [categoryType](const CustomizationCategory& shown) { return shown.categoryId == categoryType; });
    if (CustomizationOptimizedScrollView* grid = _fields.cardPlace.Get()) {
        // The grid is filled before any framing, since frames are set on the cards it shows.
        grid->OnDataRetrieved(category.cards, _viewObject->GetCurrentSpritesFromView(), false);
    }
    const int worn = _viewObject->GetCurrentSpriteIndex(categoryType);
    if (const ItemToCustomizationCardDto* card = _customizationModel->GetItemCard(categoryType, worn)) {
        // Framing goes through SetActiveFrame, so opening a tab also sets NodeParser::kall and
        // sends the item-selected event for the worn item.
        SetActiveFrame(*card);
    } else {
        // The worn item is not offered here (another section's look, say): nothing to frame.
        if (CustomizationOptimizedScrollView* grid = _fields.cardPlace.Get()) {
            grid->ForEachShownCard([](CustomizationCard& shown) { shown.SetFrame(false); });
        }
    }
    if (HairColorViewIndicator* picker = _fields.hairColorIndicator.Get()) {
        // Only the Hair tab counts here; NpcHair and EventHair are reported to the picker as other
        // tabs.
        picker->OnCategoryChanged(categoryType == CategoryType::Hair, static_cast<int>(_hairColors.size()));
    }
    if (CustomizationPlayButton* play = _fields.playButton.Get()) {
        play->ChangeCategory(categoryType);
    }
    SendAnalytic(AnalyticEventType::CustomCategoryOpen, std::string(CategoryName(categoryType)));
}

void CustomizationViewUI::SetActiveFrame(const ItemToCustomizationCardDto& cardIndex) {
    if (CustomizationOptimizedScrollView* grid = _fields.cardPlace.Get()) {
        // Every shown card is visited, so the same pass frames the chosen card and clears the old
        // frame.
        grid->ForEachShownCard(
            [&cardIndex](CustomizationCard& card) { card.SetFrame(card.GetId() == cardIndex.itemId); });
    }
    NodeParser::kall = cardIndex.itemId;
    SendAnalytic(AnalyticEventType::CustomItemSelected, std::to_string(cardIndex.itemId));
}

int CustomizationViewUI::SwipeTarget(bool isRight) const {
    const SwipeTable& table = isRight ? swipeRights : swipeLefts;
    if (Slot(_currentCategoryIndex) >= categoryCount) {
        return None;
    }
    // Tabs the open customization leaves out are stepped over, in the swipe's direction.
    int next = table[Slot(_currentCategoryIndex)];
    // With Hair open, a right swipe first tries Dress; if that tab is not shown, the table leads
    // on to Accessory. The step limit ends the walk even if the links were ever to form a loop.
    for (std::size_t steps = 0; next != None && steps < categoryCount; ++steps) {
        if (IsShown(static_cast<CategoryType>(next))) {
            return next;
        }
        next = table[static_cast<std::size_t>(next)];
    }
    return None;
}

void CustomizationViewUI::SwipeCostumization(bool isRight) {
    const int target = SwipeTarget(isRight);
    if (target != None) {
        ChangeCategory(static_cast<CategoryType>(target));
    }
}

void CustomizationViewUI::SetHairColorViewUI(const std::vector<HairColorVariant>& hairColors,
                                             int hairColorIndex) {
    // Keeps a copy, as the arrows and dots index this list later. The given index is recorded and
    // shown in the picker, but the rig is not repainted.
    _hairColors = hairColors;
    if (_viewObject) {
        _viewObject->SetHairColorIndex(hairColorIndex);
    }
    if (HairColorViewIndicator* picker = _fields.hairColorIndicator.Get()) {
        picker->InitHairColorIndicator(_hairColors);
        picker->ChangeHairColorSelector(hairColorIndex);
    }
}

void CustomizationViewUI::ChangeHairColor(int shift) {
    if (_hairColors.empty() || !_viewObject) {
        return;
    }
    const int count = static_cast<int>(_hairColors.size());
    int index = _viewObject->GetHairColorIndex() + shift;
    // With five colours, 4 + 1 gives 5 and becomes 0, while 0 - 1 gives -1 and becomes 4. A larger
    // overshoot also lands on the first or last colour, not on the remainder.
    if (index >= count) {
        index = 0;
    } else if (index < 0) {
        index = count - 1;
    }
    ShowHairColor(index);
}

void CustomizationViewUI::SetHairColor(int index) {
    // An index outside the list is ignored here, whereas the arrows wrap.
    if (!_viewObject || index < 0 || index >= static_cast<int>(_hairColors.size())) {
        return;
    }
    ShowHairColor(index);
}

// Expects a valid index and a view object; both callers check this first.
void CustomizationViewUI::ShowHairColor(int index) {
    const HairColorVariant& variant = _hairColors[static_cast<std::size_t>(index)];
    _viewObject->SetHairColorIndex(index);
    // Front and back are painted together so that the two hair layers keep the same colour.
    _viewObject->SetSelectedSprite(NodeParser::FindSprite(variant.sprite),
                                   NodeParser::FindSprite(variant.backSprite));
    if (HairColorViewIndicator* picker = _fields.hairColorIndicator.Get()) {
        picker->ChangeHairColorSelector(index);
    }
}

} // namespace varmo
