/*
 * Runs the look editor as a small state machine held in _state. An entry operation passes CanOpen,
 * finds its rig and hands over to StartCustomization, which builds a view object and a model,
 * keeps the tabs the model could fill and then listens for card taps. Taps go to the view object
 * and the page; the reader's choice reaches the user record in ConfirmCustomization, either per
 * event or as one look. EndCustomization then cleans up, returns the state to Closed and raises
 * OnCustomizationEnd last. Each step checks _state first, so the state must change before a step
 * suspends.
 */
#include "game/story/customization/CustomizationController.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/model/EnumName.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/customization/CustomizationCard.h"
#include "game/story/customization/CustomizationModel.h"
#include "game/story/customization/CustomizationShopView.h"
#include "game/story/customization/CustomizationViewUI.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <utility>

namespace varmo {

// Raised by EndCustomization and also by EndWithoutEditor, so a listener cannot tell from the
// event alone whether an editor was ever shown.
engine::Event<> CustomizationController::OnCustomizationEnd;

namespace {

// The stored look: skin, hair, hair colour, dress, accessory.
constexpr std::size_t storedLookSize = 5;
// Positions in the stored list. SaveChoice writes its values in this same order, so the two must
// change together; position 0, the skin, is left as read by MandatoryCustomization.
constexpr std::size_t storedHair = 1;
constexpr std::size_t storedHairColor = 2;
constexpr std::size_t storedDress = 3;
constexpr std::size_t storedAccessory = 4;

// The order matters: the first tab the model can fill is the one OpenFirstTab shows.
const std::vector<CategoryType> mainCharacterTabs{CategoryType::Skin, CategoryType::Hair, CategoryType::Dress,
                                                  CategoryType::Accessory};

// Splits the two ways of saving: these tabs are recorded per event by RecordEventChoice, and a
// look without any of them goes through SaveChoice.
bool IsEventTab(CategoryType tab) {
    return tab == CategoryType::EventDress || tab == CategoryType::EventAccessory ||
           tab == CategoryType::EventHair;
}

// A per-book list of the user record; a damaged one reads as empty (logged), so the step writes a sound one.
std::vector<int> ReadList(const std::string& key) {
    std::vector<int> values;
    try {
        NetworkManager::NM()->GetDatabaseEntry(key, values);
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - customization: the record " + key + " is unreadable: " + error.what());
        // The read may have filled part of the list before it threw, so the partial values are
        // dropped.
        values.clear();
    }
    return values;
}

// A failed write has been reported by the user data service; the editor goes on as if it had succeeded.
engine::Task<> AwaitWrite(engine::Task<> write, std::string what) {
    // Both parameters are taken by value because the coroutine can outlive the caller's
    // expression; a reference to a temporary text would dangle by the time the error is logged.
    try {
        co_await write;
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - customization: " + what + " was not written: " + error.what());
    }
}

// The look item index of the last entry of the section; none when the section has no entry.
template <class Entry> std::optional<int> LastOfSection(const std::vector<Entry>& entries, int section) {
    // Searches from the back, so the latest entry wins. With entries of sections 1, 2, 2, 3 and
    // section 2, the third entry's index is returned, not the second's.
    const auto found = std::find_if(entries.rbegin(), entries.rend(),
                                    [section](const Entry& entry) { return entry.section == section; });
    if (found == entries.rend()) {
        return std::nullopt;
    }
    return found->index;
}

// The number of items of event set position eventId, and marks the chosen one bought in the loaded list.
template <class Set, class Items>
int EventSetSize(std::vector<Set>& sets, Items Set::*items, int eventId, int chosen) {
    // An unknown event counts as a set of size 0. RecordEventChoice then refuses whatever was
    // chosen, since no index is below 0 items.
    if (eventId < 0 || eventId >= static_cast<int>(sets.size())) {
        return 0;
    }
    auto& list = sets[static_cast<std::size_t>(eventId)].*items;
    if (chosen >= 0 && chosen < static_cast<int>(list.size())) {
        list[static_cast<std::size_t>(chosen)].isBought = true;
    }
    return static_cast<int>(list.size());
}

} // namespace

CustomizationController::CustomizationController(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// Defined here, where CustomizationModel is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CustomizationController::~CustomizationController() = default;

void CustomizationController::OnDestroy() {
    // The card event is static and the handler holds this, so the subscription must be dropped
    // before the controller goes away.
    _cardSubscription = {};
}

PlayerController* CustomizationController::MainCharacter() {
    PlayerController* player = _fields._player.Get();
    if (!player) {
        EndWithoutEditor("the scene has no main character");
    }
    return player;
}

// Does not touch _state. Callers must be in Closed when they get here, otherwise a handler that
// opens the next editor from the event would be refused by CanOpen.
void CustomizationController::EndWithoutEditor(std::string_view reason) {
    engine::Log::Error(std::string("varmo - customization: ") + std::string(reason) + "; it ends at once");
    GameObjectExtensions::SetActive(_fields._gameUI, true);
    OnCustomizationEnd.Raise();
}

bool CustomizationController::CanOpen(CustomizationType type) const {
    if (_state != State::Closed) {
        engine::Log::Warning(
            fmt::format("varmo - customization {0} refused: an editor is already open", EnumValueName(type)));
        return false;
    }
    return true;
}

void CustomizationController::OnboardingCustomization() {
    if (!CanOpen(CustomizationType::Onboarding)) {
        return;
    }
    PlayerController* player = MainCharacter();
    if (!player) {
        return;
    }
    // The section 0 filters nothing: the onboarding order ignores the section, and the casual
    // order uses NodeParser::customizationId instead.
    StartCustomization(mainCharacterTabs, 0, *player, CustomizationType::Onboarding);
}

void CustomizationController::CasualCustomization() {
    if (!CanOpen(CustomizationType::Casual)) {
        return;
    }
    PlayerController* player = MainCharacter();
    if (!player) {
        return;
    }
    HideNpc();
    // Straight on the background, not through the stage's change: that announces a finished background
    // change, and a stage step waiting for one would move on behind the editor.
    if (CameraController* camera = _fields._backgroundCamera.Get()) {
        if (BackgroundHandler* background = camera->Background()) {
            background->SetBackground(0, 0, false, false);
        }
    }
    StartCustomization(mainCharacterTabs, 0, *player, CustomizationType::Casual);
}

engine::Task<> CustomizationController::MandatoryCustomization(std::vector<CategoryType> categories,
                                                               int section) {
    if (!CanOpen(CustomizationType::Mandatory)) {
        co_return;
    }
    PlayerController* player = MainCharacter();
    if (!player) {
        co_return;
    }
    // Taken while the record is written: no second editor opens meanwhile.
    _state = State::Open;
    NetworkManager& network = *NetworkManager::NM();
    const std::string key = network.GetBookName() + "items";
    std::vector<int> look = ReadList(key);
    // Pads a short or empty record with zeros so the positions below exist, and never cuts a
    // longer one. A record of {4, 7} becomes {4, 7, 0, 0, 0}.
    look.resize(std::max(look.size(), storedLookSize), 0);
    const NodeParser::ChapterContent& content = NodeParser::content;
    for (CategoryType tab : categories) {
        std::optional<int> last;
        std::size_t element = 0;
        if (tab == CategoryType::Hair) {
            last = LastOfSection(content.hairData, section);
            element = storedHair;
        } else if (tab == CategoryType::Dress) {
            last = LastOfSection(content.dressData, section);
            element = storedDress;
        } else if (tab == CategoryType::Accessory) {
            last = LastOfSection(content.accessoryData, section);
            element = storedAccessory;
        } else {
            // Other tabs, such as the skin, still open in the editor but keep their stored value.
            continue;
        }
        if (!last) {
            engine::Log::Warning(fmt::format("varmo - customization: section {0} has no {1} in this chapter",
                                             section, CategoryName(tab)));
            continue;
        }
        // With the padded {4, 7, 0, 0, 0} and a last hair of index 12, the look becomes {4, 12, 0,
        // 0, 0}.
        look[element] = *last;
        // The stored colour belonged to the previous hair, so the new one starts at colour 0, as
        // it does after a tap in CardClicked.
        if (tab == CategoryType::Hair) {
            look[storedHairColor] = 0;
        }
    }
    auto write = AwaitWrite(network.SetDatabaseEntryAsync(key, look), "the section look");
    co_await write;
    // Released before the character is looked up again: if it is missing, the end is announced at
    // once and a handler must find the controller closed.
    _state = State::Closed;
    // The earlier pointer is not reused, because the scene may have lost the character while the
    // write was pending.
    player = MainCharacter();
    if (!player) {
        co_return;
    }
    // Runs once the write has settled, whether it succeeded or was only logged as failed.
    player->SetServerSprites();
    // ConfirmCustomization switches this object off, so it may still be inactive from an earlier
    // editor.
    player->gameObject().SetActive(true);
    StartCustomization(std::move(categories), section, *player, CustomizationType::Mandatory);
}

void CustomizationController::EventCustomization(std::vector<CategoryType> categories, int eventId) {
    if (!CanOpen(CustomizationType::Event)) {
        return;
    }
    PlayerController* player = MainCharacter();
    if (!player) {
        return;
    }
    HideNpc();
    // The rig is switched to the event's items before StartCustomization builds the view object on
    // it; the list is moved away afterwards, so the loop has to come first.
    for (CategoryType tab : categories) {
        player->SetToEventItems(tab, eventId);
    }
    StartCustomization(std::move(categories), eventId, *player, CustomizationType::Event);
}

void CustomizationController::NpcCustomization(int npcId) {
    if (!CanOpen(CustomizationType::Npc)) {
        return;
    }
    NpcController* npc = _fields._npc.Get();
    if (!npc) {
        EndWithoutEditor("the scene has no customisable character");
        return;
    }
    std::vector<CategoryType> tabs{CategoryType::Npc};
    const auto& characters = NodeParser::content.npcCustomizedData;
    // The hair tab needs at least two hairs to offer a choice. An id outside the list skips the
    // test and leaves only the look tab.
    if (npcId >= 0 && npcId < static_cast<int>(characters.size()) &&
        characters[static_cast<std::size_t>(npcId)].customHairs.size() > 1) {
        tabs.push_back(CategoryType::NpcHair);
    }
    StartCustomization(std::move(tabs), npcId, *npc, CustomizationType::Npc);
}

void CustomizationController::StartCustomization(std::vector<CategoryType> categories, int section,
                                                 ICustomizable& rig, CustomizationType type) {
    engine::Log::Info("varmo - Customization started");
    _state = State::Open;
    _customizationType = type;
    _customizationId = section;
    // Replaces the view object and model of the previous editor, which EndCustomization leaves in
    // place.
    _customizationView = std::make_unique<CustomizationViewObject>(rig);
    _customizationModel = std::make_unique<CustomizationModel>(categories, section, type);
    // The tabs the model could fill: a tab without content is left out, so it is never opened or recorded.
    _categories.clear();
    for (const CustomizationCategory& category : _customizationModel->GetCategoryItems()) {
        _categories.push_back(category.categoryId);
    }
    CustomizationViewUI* viewUI = _fields._viewUI.Get();
    if (_categories.empty() || !viewUI) {
        engine::Log::Error(fmt::format("varmo - customization {0} {1} has nothing to show; it ends at once",
                                       EnumValueName(type), section));
        // Keeps other entry operations out until EndCustomization has finished and closed the
        // controller.
        _state = State::Confirming;
        EndCustomization();
        return;
    }
    viewUI->StartCustomization(*_customizationModel, *_customizationView);
    // The colour row depends on the worn hair's card. If that hair is not among the cards, the row
    // is not set up here and waits for the first tap on a hair.
    if (std::find(_categories.begin(), _categories.end(), CategoryType::Hair) != _categories.end()) {
        const int worn = _customizationView->GetCurrentSpriteIndex(CategoryType::Hair);
        if (const ItemToCustomizationCardDto* hair =
                _customizationModel->GetItemCard(CategoryType::Hair, worn)) {
            viewUI->SetHairColorViewUI(*hair, _customizationView->GetHairColorIndex());
        }
    }
    OpenFirstTab();
    _cardSubscription = CustomizationCard::OnClicked.SubscribeScoped(
        [this](const ItemToCustomizationCardDto& cardDto) { CardClicked(cardDto); });
}

void CustomizationController::CardClicked(const ItemToCustomizationCardDto& cardDto) {
    // The event is shared by all cards, including the portraits of shop lines, so taps made in the
    // shop or during confirmation are dropped here.
    if (_state != State::Open || !_customizationView) {
        return;
    }
    _customizationView->SetSelectedSprite(cardDto);
    CustomizationViewUI* viewUI = _fields._viewUI.Get();
    if (!viewUI) {
        return;
    }
    viewUI->SetActiveFrame(cardDto);
    if (cardDto.category == CategoryType::Hair) {
        viewUI->SetHairColorViewUI(cardDto, 0);
    }
}

void CustomizationController::CreateShoppingCart() {
    if (_state != State::Open) {
        return;
    }
    // Non-player characters have nothing to pay for, so both the shop and the confirmation page
    // are passed over.
    if (_customizationType == CustomizationType::Npc) {
        ConfirmCustomization();
        return;
    }
    const std::vector<ItemToCustomizationCardDto> paid =
        _customizationModel->GetPaidItems(_customizationView->GetIndexes());
    CustomizationShopView* shop = _fields._shopView.Get();
    if (!shop) {
        engine::Log::Error("varmo - customization: the scene has no shop page");
        return;
    }
    // The state stays Open here, which is what DeclineCustomization requires to come back to the
    // editor.
    if (paid.empty()) {
        shop->ConfirmItems();
        return;
    }
    _state = State::InShop;
    // The shop gets the controller's own model, so a BuyItem call on it is seen by HasUnpaidItems
    // when the reader confirms.
    shop->CreateShoppingCart(paid, _customizationView->GetCurrentSpritesFromView(), *_customizationModel);
}

void CustomizationController::CloseShoppingCart() {
    if (_state != State::InShop) {
        return;
    }
    _state = State::Open;
    GameObjectExtensions::SetActive(_fields._customizationPanel, true);
    GameObjectExtensions::SetActive(_fields._shoppingPanel, false);
    OpenFirstTab();
}

void CustomizationController::DeclineCustomization() {
    if (_state != State::Open) {
        return;
    }
    GameObjectExtensions::SetActive(_fields._confirmationPanel, false);
    GameObjectExtensions::SetActive(_fields._customizationPanel, true);
    OpenFirstTab();
}

void CustomizationController::OpenFirstTab() {
    if (CustomizationViewUI* viewUI = _fields._viewUI.Get(); viewUI && !_categories.empty()) {
        viewUI->ChangeCategory(_categories.front());
    }
}

// Asks the model afresh on each call, so purchases made since the shop was opened count. It needs
// a view object and a model, which StartCustomization creates.
bool CustomizationController::HasUnpaidItems() const {
    if (_customizationType == CustomizationType::Npc) {
        return false;
    }
    return !_customizationModel->GetPaidItems(_customizationView->GetIndexes()).empty();
}

engine::Task<> CustomizationController::ConfirmCustomization() {
    // InShop is accepted as well, so the purchase page can confirm directly without returning to
    // the editor.
    if (_state != State::Open && _state != State::InShop) {
        co_return;
    }
    if (HasUnpaidItems()) {
        engine::Log::Warning(
            "varmo - customization: confirmation refused, some chosen items are not paid for");
        co_return;
    }
    // Set before the first suspension: a second tap while the writes are pending fails the state
    // check above and cannot save twice.
    _state = State::Confirming;
    if (PlayerController* player = _fields._player.Get()) {
        player->gameObject().SetActive(false);
    }
    bool eventHandled = false;
    NodeParser::ChapterContent& content = NodeParser::content;
    const std::string book = NetworkManager::NM()->GetBookName();
    // Each event tab is recorded and awaited in turn. One such tab is enough to skip SaveChoice,
    // so a costume chosen for an event does not overwrite the everyday look.
    for (CategoryType tab : _categories) {
        if (!IsEventTab(tab)) {
            continue;
        }
        eventHandled = true;
        const int chosen = _customizationView->GetCurrentSpriteIndex(tab);
        if (tab == CategoryType::EventDress) {
            const int count =
                EventSetSize(content.eventDressData, &EventDressEntry::dresses, _customizationId, chosen);
            auto record = RecordEventChoice(book + "eDPaid", book + "eventDresses", count, chosen);
            co_await record;
        } else if (tab == CategoryType::EventAccessory) {
            const int count = EventSetSize(content.eventAccessoryData, &EventAccessoryEntry::accessories,
                                           _customizationId, chosen);
            auto record = RecordEventChoice(book + "eAPaid", book + "eventAccessories", count, chosen);
            co_await record;
        } else {
            const int count =
                EventSetSize(content.eventHairData, &EventHairstyleEntry::hairs, _customizationId, chosen);
            auto record = RecordEventChoice(book + "eHPaid", book + "eventHairs", count, chosen);
            co_await record;
        }
        // Looked up again after each write, since the character may have gone while the coroutine
        // was suspended.
        if (PlayerController* player = _fields._player.Get()) {
            player->SetToPlayerItems(tab);
        }
    }
    if (!eventHandled) {
        auto save = SaveChoice();
        co_await save;
    }
    auto end = EndCustomization();
    co_await end;
}

engine::Task<> CustomizationController::RecordEventChoice(std::string paidKey, std::string choiceKey,
                                                          int itemCount, int chosen) {
    // Guards every index used below: chosen must lie inside the flag text and _customizationId
    // inside the list. Nothing is written on refusal, but the editor still ends normally.
    if (chosen < 0 || chosen >= itemCount || _customizationId < 0) {
        engine::Log::Error(
            fmt::format("varmo - customization: item {0} of event {1} is not in its set of {2}; "
                        "nothing recorded",
                        chosen, _customizationId, itemCount));
        co_return;
    }
    std::vector<int> paid = ReadList(paidKey);
    const auto element = static_cast<std::size_t>(_customizationId);
    // Makes room for this event, with zero for events not recorded yet. Event 3 on a list of one
    // entry gives four entries.
    paid.resize(std::max(paid.size(), element + 1), 0);
    // One character per item. If the text reads 0100 for four items and item 2 is chosen, it
    // becomes 0110, so earlier purchases are kept.
    std::string flags = DataConvertExtentions::IntToBinaryString(paid[element], itemCount);
    flags[static_cast<std::size_t>(chosen)] = '1';
    try {
        paid[element] = DataConvertExtentions::BinaryStringToInt(flags);
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - customization: the flags of " + paidKey + " do not fit: " + error.what());
        // Leaves before either write is created, so the choice is never stored without its paid
        // flag.
        co_return;
    }
    NetworkManager& network = *NetworkManager::NM();
    // The paid flags and the choice go out as a pair and are awaited together; a failure is logged
    // once for both.
    auto paidWrite = network.SetDatabaseEntryAsync(paidKey, paid);
    auto choiceWrite = network.ChangeDatabaseEntryByIndexAsync(choiceKey, chosen, _customizationId);
    auto both = AwaitWrite(engine::WhenAll(std::move(paidWrite), std::move(choiceWrite)), "the event choice");
    co_await both;
}

engine::Task<> CustomizationController::SaveChoice() {
    NetworkManager& network = *NetworkManager::NM();
    const std::string book = network.GetBookName();
    const CustomizationViewObject& view = *_customizationView;
    // Needs at least one tab, which StartCustomization ensures by ending an editor without tabs.
    // NpcCustomization lists the look tab first, so the front tab is enough to tell the two kinds
    // apart.
    if (_categories.front() != CategoryType::Npc) {
        // The order must match the stored positions at the top: skin, hair, hair colour, dress,
        // accessory. The whole record is replaced, including slots whose tab was not shown.
        const std::vector<int> look{view.GetCurrentSpriteIndex(CategoryType::Skin),
                                    view.GetCurrentSpriteIndex(CategoryType::Hair), view.GetHairColorIndex(),
                                    view.GetCurrentSpriteIndex(CategoryType::Dress),
                                    view.GetCurrentSpriteIndex(CategoryType::Accessory)};
        auto write = AwaitWrite(network.SetDatabaseEntryAsync(book + "items", look), "the look");
        co_await write;
        co_return;
    }
    auto lookWrite =
        AwaitWrite(network.ChangeDatabaseEntryByIndexAsync(
                       book + "npc", view.GetCurrentSpriteIndex(CategoryType::Npc), _customizationId),
                   "the character's look");
    co_await lookWrite;
    const auto& characters = NodeParser::content.npcCustomizedData;
    const int hair = view.GetCurrentSpriteIndex(CategoryType::NpcHair);
    const bool known = _customizationId >= 0 && _customizationId < static_cast<int>(characters.size());
    const int hairCount =
        known ? static_cast<int>(characters[static_cast<std::size_t>(_customizationId)].customHairs.size())
              : 0;
    // The look is already written at this point; only the hair is skipped. A character with two
    // hairs accepts 0 and 1.
    if (hair < 0 || hair >= hairCount) {
        engine::Log::Warning(
            fmt::format("varmo - customization: character {0} has no custom hair {1}; its hair "
                        "stays as stored",
                        _customizationId, hair));
        co_return;
    }
    auto hairWrite =
        AwaitWrite(network.ChangeDatabaseEntryByIndexAsync(book + "npcHairs", hair, _customizationId),
                   "the character's hair");
    co_await hairWrite;
}

engine::Task<> CustomizationController::EndCustomization() {
    const CustomizationType type = _customizationType;
    if (_customizationView) {
        _customizationView->EndCustomization();
    }
    // With no tabs the page was never started, so there is nothing to end on it.
    if (CustomizationViewUI* viewUI = _fields._viewUI.Get(); viewUI && !_categories.empty()) {
        viewUI->EndCustomization();
    }
    GameObjectExtensions::SetActive(_fields._shoppingPanel, false);
    GameObjectExtensions::SetActive(_fields._confirmationPanel, false);
    if (type == CustomizationType::Casual) {
        if (CameraController* camera = _fields._backgroundCamera.Get()) {
            // A failed restore is only logged. Letting the exception out would leave the state at
            // Confirming, and waiting steps would never see the end.
            try {
                auto restore = camera->LoadBackground(0.0f);
                co_await restore;
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("varmo - customization: the background was not restored: ") +
                                   error.what());
            }
        }
    }
    // The two kinds that called HideNpc on entry; for others _npcActive would be a leftover from
    // an earlier editor.
    if (type == CustomizationType::Casual || type == CustomizationType::Event) {
        GameObjectExtensions::SetActive(_fields._gameUI, true);
        RestoreNpc();
    }
    // Closed before the end is announced: a handler may open the next editor straight away.
    _cardSubscription = {};
    _categories.clear();
    _state = State::Closed;
    OnCustomizationEnd.Raise();
}

void CustomizationController::HideNpc() {
    if (NpcController* npc = _fields._npc.Get()) {
        // Remembers the state instead of assuming it, so a character that was already hidden stays
        // hidden after RestoreNpc.
        _npcActive = npc->gameObject().activeSelf();
        npc->gameObject().SetActive(false);
    }
}

void CustomizationController::RestoreNpc() {
    if (NpcController* npc = _fields._npc.Get()) {
        npc->gameObject().SetActive(_npcActive);
    }
}

} // namespace varmo
