/*
 * Turns the stored lists of book indexes into orders whose entries can index the catalogue without
 * another range check. Read parses and filters a list, CatalogueOrder completes one, and
 * MoveToFront edits its own copy. Nothing here writes to the settings, so storing a changed order
 * is left to the caller.
 */
#include "game/home/BookOrder.h"

#include "engine/core/Log.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace varmo {

std::vector<int> BookOrder::Read(std::string_view settingKey, std::size_t catalogueSize) {
    const std::string text = PlayerPrefsHandler::Store().GetString(settingKey);
    std::vector<int> order;
    try {
        order = DataConvertExtentions::BarredStringToIntArray(text);
    } catch (const FormatError& error) {
        engine::Log::Warning(fmt::format("varmo - {0} is not a list of book indexes: {1}", settingKey, error.what()));
        return {};
    }
    // With 3 books a stored 2, 5, 0 becomes 2, 0: the remaining indexes keep their order.
    std::erase_if(order, [&](int bookIndex) {
        const bool outside = bookIndex < 0 || static_cast<std::size_t>(bookIndex) >= catalogueSize;
        if (outside) {
            engine::Log::Warning(fmt::format("varmo - {0} names book {1}, outside the catalogue of {2} books",
                                             settingKey, bookIndex, catalogueSize));
        }
        return outside;
    });
    return order;
}

std::vector<int> BookOrder::CatalogueOrder(std::size_t catalogueSize) {
    std::vector<int> order = Read(PlayerPrefsHandler::BOOK_SORT_ORDER_STR, catalogueSize);
    // With 4 books and a stored order of 2, 0 the result is 2, 0, 1, 3.
    for (std::size_t bookIndex = 0; bookIndex < catalogueSize; ++bookIndex) {
        const int index = static_cast<int>(bookIndex);
        if (std::find(order.begin(), order.end(), index) == order.end()) {
            order.push_back(index);
        }
    }
    return order;
}

std::vector<int> BookOrder::MoveToFront(std::vector<int> order, int bookIndex) {
    const auto found = std::find(order.begin(), order.end(), bookIndex);
    // An index the list does not hold yet is simply added, so the list grows by one.
    if (found != order.end()) {
        order.erase(found);
    }
    order.insert(order.begin(), bookIndex);
    return order;
}

} // namespace varmo
