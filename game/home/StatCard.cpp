/*
 * Shows one stat of the current book, picked by its index in the book's stat list. The label's
 * text is the only place the number is kept, so GetStatValue parses it back from there. SetData
 * also decides whether the card destroys itself when disabled.
 */
#include "game/home/StatCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/home/ContentImage.h"
#include "game/home/RecordEntries.h"

#include <charconv>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace varmo {

StatCard::StatCard(engine::GameObject& owner, Fields fields) : Behaviour(owner), _fields(std::move(fields)) {}

void StatCard::SetData(int statId, std::string icon, bool renewable) {
    _isRenewable = renewable;
    int value = 0;
    if (NetworkManager* manager = NetworkManager::NM()) {
        const std::string key = manager->GetBookName() + "mcStats";
        const std::vector<int> stats = RecordEntries::List(key);
        // The sign is checked before the cast, as a negative id would become a huge index. With 3
        // stats, ids 0 to 2 are read, while id 3 logs a warning and shows 0.
        if (statId >= 0 && static_cast<std::size_t>(statId) < stats.size()) {
            value = stats[static_cast<std::size_t>(statId)];
        } else {
            engine::Log::Warning(fmt::format("varmo - stat {0} is outside {1} of {2} stats", statId, key, stats.size()));
        }
    }
    if (_fields.statValue) {
        _fields.statValue->SetText(std::to_string(value));
    }
    if (_fields.statIcon) {
        _fields.statIcon->SetSpriteKey(std::move(icon));
    }
    // Asked for after the new number is set, since its width can change the layout.
    if (_fields.groopUpdater) {
        engine::LayoutRebuilder::MarkForRebuild(*_fields.groopUpdater);
    }
}

int StatCard::GetStatValue() const {
    if (!_fields.statValue) {
        return 0;
    }
    const std::string& text = _fields.statValue->text();
    int value = 0;
    // The whole text has to be a number: "12" gives 12, while "12+" stops early and gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void StatCard::OnDisable() {
    // A card that is not renewable survives being disabled and keeps its value.
    if (_isRenewable && !gameObject().IsPendingDestroy()) {
        engine::GameObject::Destroy(gameObject());
    }
}

} // namespace varmo
