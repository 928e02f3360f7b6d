#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/backend/services/MoneyChange.h"
#include "game/stage/CategoryType.h"
#include "game/story/customization/CustomizationViewObject.h"
#include "game/story/customization/ItemToCustomizationCardDto.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class CustomizationCard;
class LayoutGroopUpdater;

// One line of the look editor's shop: the item's portrait, its category, its crystal price and a buy button.
// Buying takes the crystals and records the item as owned in one change of the user record, so crystals are
// never taken for an item that is then not recorded.
class CustomizationShopCard : public engine::Behaviour {
public:
    // Translation key of each category's shown name.
    static const std::array<const char*, categoryCount> _categoryNames;
    // User-record key suffix of the bought list of chapter items, and of shop items, by category.
    static const std::array<const char*, categoryCount> _categoryNodeParserNames;
    static const std::array<const char*, categoryCount> _categoryNodeParserShopNames;

    // Raised with the line's position, the card's category and its item id once the line is bought.
    static engine::Event<int, CategoryType, int> OnBought;
    // Raised when the reader has too few crystals for the line.
    static engine::Event<> CrystalBuyError;

    struct Fields {
        engine::Ref<CustomizationCard> customizationCard;
        engine::Ref<engine::Text> categoryText;
        engine::Ref<engine::GameObject> boughtText;
        engine::Ref<engine::GameObject> buyButton;
        engine::Ref<LayoutGroopUpdater> groupUpdater;
        engine::Ref<LayoutGroopUpdater> boughtTextUpdater;
        engine::Ref<engine::Text> crystalText;
        engine::Ref<engine::GameObject> crystalImage;
    };

    CustomizationShopCard(engine::GameObject& owner, Fields fields);

    void SetCardData(const ItemToCustomizationCardDto& cardDto,
                     const CustomizationViewObject::ViewSprites& viewObjectSprites, int paidItemId,
                     engine::Ref<engine::GameObject> loadingPanel, int eventId);
    // Bound to the buy button.
    void BuyShopItem();

private:
    // Where a bought item is recorded: the user-record entry and how its stored value changes.
    struct BoughtRecord {
        std::string key;
        // The bought list's element: the chapter position, the shop index or the event id.
        int element = 0;
        // For an event item: its position in the event set and the set's item count (the flag's width).
        int eventPosition = -1;
        int eventItemCount = 0;
    };

    // Where the card's purchase is recorded for the open book and event; none when it cannot be recorded.
    static std::optional<BoughtRecord> RecordFor(const ItemToCustomizationCardDto& card, int eventId);
    // The marker that records the purchase: the item's flag in its bought list or in its event's taken flags.
    static MoneyChange::Marker Marker(const BoughtRecord& record);
    // The taken flags with the item's flag set; none when it is set already.
    static std::optional<std::string> RecordEventTaken(const BoughtRecord& record,
                                                       const std::optional<std::string>& stored);
    engine::Task<> BuyShopItemAsync();
    engine::Task<bool> BuyCrystalItem();
    // Marks the content list's entry as owned after the purchase is recorded.
    void SetItemBoughtInContent() const;

    Fields _fields;
    int _paidItemId = 0;
    int _eventId = 0;
    ItemToCustomizationCardDto _cardDto;
    engine::Ref<engine::GameObject> _loadingPanel;
    bool _buying = false;
};

} // namespace varmo
