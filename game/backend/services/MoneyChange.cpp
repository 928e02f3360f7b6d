/*
 * Builds a marker that keeps its record in one element of a barred int list: the recorder gives
 * nothing when that element already holds the value, and otherwise the whole list with it set.
 */
#include "game/backend/services/MoneyChange.h"

#include "game/extensions/DataConvertExtentions.h"

#include <vector>

namespace varmo {

MoneyChange::Marker MoneyChange::Marker::ListElement(std::string key, std::size_t index, int value) {
    return EntryRecordedBy(
        std::move(key),
        [index, value](const std::optional<std::string>& stored) -> std::optional<std::string> {
            std::vector<int> list;
            if (stored) {
                list = DataConvertExtentions::BarredStringToIntArray(*stored);
            }
            if (index < list.size() && list[index] == value) {
                return std::nullopt;
            }
            // Only grows, since resizing a longer list would cut it: index 3 with value 1 turns
            // "1|0" into "1|0|0|1".
            if (list.size() <= index) {
                list.resize(index + 1, 0);
            }
            list[index] = value;
            return DataConvertExtentions::IntArrayToBarredString(list);
        });
}

} // namespace varmo
