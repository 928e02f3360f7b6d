/*
 * Story steps that change one stat, branch on one stat against a threshold, or branch on the
 * highest of several stats. The three read through BookRecordList::Stats, whose At gives an empty
 * optional for an id it cannot read, and they differ in the fallback: the change is skipped, the
 * check counts 0, the comparison leaves the option out. Parse runs the base step first and the
 * node then leaves through NextNode with a port name. The names the branching nodes pass there
 * must match the ones their GetOutputs lists.
 */
#include "game/story/nodes/StatNodes.h"

#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/nodes/BookRecordList.h"

#include <utility>

namespace varmo {

D_EStatChangeNode::D_EStatChangeNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    statId = fields.Get<int>("statId");
    statName = fields.Get<std::string>("statName");
    statValue = fields.Get<int>("statValue");
    statType = fields.Get<StatTypeEnum>("statType");
}

void D_EStatChangeNode::Parse() {
    BaseNode::Parse();
    ChangeStat();
}

std::string D_EStatChangeNode::AddToTally(const std::string& tally, int statId, int change) {
    IntDictionary pairs = DataConvertExtentions::BarredStringToIntDict(tally);
    // Null for a stat without a pair yet, which then starts from 0: with "2:5" stored, a change of
    // -3 to stat 2 gives "2:2", and a change of 1 to stat 4 gives "2:5|4:1".
    const int* sum = pairs.Find(statId);
    pairs.Set(statId, (sum ? *sum : 0) + change);
    return DataConvertExtentions::IntDictToBarredString(pairs);
}

engine::Task<> D_EStatChangeNode::ChangeStat() {
    BookRecordList stats = BookRecordList::Stats(statType);
    if (const std::optional<int> value = stats.At(statId, *this)) {
        stats.Values()[static_cast<std::size_t>(statId)] = *value + statValue;
        // The whole list goes into the request, not just the changed element, and it is moved, so
        // stats.Values() must not be read after this.
        auto write = BookRecordList::AwaitWrite(
            NetworkManager::NM()->SetDatabaseEntryAsync(stats.Key(), std::move(stats.Values())), Describe());
        co_await write;
        platform::SettingsStore& store = PlayerPrefsHandler::Store();
        const std::string tallyKey = BookRecordList::TallyKey(statType);
        // The tally is read after the await, so a change stored while the write was pending is
        // added to and not overwritten.
        store.SetString(tallyKey, AddToTally(store.GetString(tallyKey), statId, statValue));
    }
    NextNode("exit");
}

D_FStatCheckNode::D_FStatCheckNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    statId = fields.Get<int>("statId");
    statName = fields.Get<std::string>("statName");
    statValue = fields.Get<int>("statValue");
    statType = fields.Get<StatTypeEnum>("statType");
}

void D_FStatCheckNode::Parse() {
    BaseNode::Parse();
    const int value = BookRecordList::Stats(statType).At(statId, *this).value_or(0);
    // The stat stands on the left: a stat of 7 against a statValue of 5 leaves by "more".
    const std::string port = value > statValue ? "more" : value < statValue ? "less" : "equal";
    ReportBranch(port);
    NextNode(port);
}

std::optional<std::vector<std::string>> D_FStatCheckNode::GetOutputs() const {
    return std::vector<std::string>{"more", "less", "equal"};
}

D_GCompareStatsNode::D_GCompareStatsNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    Values = Fields().Get<std::vector<StatOption>>("Values");
}

std::optional<std::size_t> D_GCompareStatsNode::Winner(const std::vector<std::optional<int>>& values) {
    std::optional<int> best;
    std::optional<std::size_t> winner;
    // A tie clears winner but keeps best, so a further equal value is still a tie and only a
    // strictly higher one brings a winner back: 4, 4, 2 gives none, while 4, 4, 6 gives index 2.
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!values[k]) {
            continue;
        }
        if (!best || *values[k] > *best) {
            best = values[k];
            winner = k;
        } else if (*values[k] == *best) {
            winner.reset();
        }
    }
    return winner;
}

void D_GCompareStatsNode::Parse() {
    BaseNode::Parse();
    std::vector<std::optional<int>> values;
    values.reserve(Values.size());
    for (const StatOption& option : Values) {
        // An option that cannot be read keeps its empty place, so the index from Winner is still
        // the position in Values that the port name is built from.
        values.push_back(BookRecordList::Stats(option.statType).At(option.statId, *this));
    }
    const std::optional<std::size_t> winner = Winner(values);
    if (!winner) {
        ReportBranch("balanced");
        NextNode("balanced");
        return;
    }
    ReportBranch(std::to_string(*winner));
    NextNode(std::string(ValuesPortPrefix) + std::to_string(*winner));
}

std::optional<std::vector<std::string>> D_GCompareStatsNode::GetOutputs() const {
    std::vector<std::string> ports;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        ports.push_back(std::string(ValuesPortPrefix) + std::to_string(i));
    }
    ports.push_back("balanced");
    return ports;
}

} // namespace varmo
