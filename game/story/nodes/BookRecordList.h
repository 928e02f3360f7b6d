#pragma once

#include "engine/async/Task.h"
#include "game/model/StatTypeEnum.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

class BaseNode;

// One per-book integer list of the user record ("mcStats", "inventory", "knowledge"...) as the stat and
// inventory nodes read it: the whole list from the record in memory, and checked reads of one element. An
// id outside the list is broken content: it is logged against the node and read as absent.
class BookRecordList {
public:
    // The list of the current book's entry with that suffix.
    explicit BookRecordList(std::string_view suffix);

    // The stat list of a stat kind: "mcStats", "npcStats" or "cnpcStats".
    static BookRecordList Stats(StatTypeEnum type);
    // The stored setting that keeps this chapter's changes of a stat kind ("mc_stat"... with the book).
    static std::string TallyKey(StatTypeEnum type);

    // Awaits a write of the user record. A failure has been reported by the user data service; it is logged
    // against who and the story goes on with the change in memory.
    static engine::Task<> AwaitWrite(engine::Task<> write, std::string who);

    const std::string& Key() const { return _key; }
    std::vector<int>& Values() { return _values; }
    // The element at id; none (logged against the node) when the list has no such element.
    std::optional<int> At(int id, const BaseNode& node) const;

private:
    std::string _key;
    std::vector<int> _values;
};

} // namespace varmo
