/*
 * Story nodes that choose the way on without asking the reader, and one that sets the value the
 * others test. The trigger nodes share one integer list per book: D_ATriggerSetNode writes an
 * element, and D_BTriggerGetNode and D_CComplexTriggerGet compare elements with authored values.
 * The remaining two decide by what the main character wears and by the stored language. A
 * list-based node leaves through "Values N", N being the position of the first match, or through
 * the default exit when nothing matches.
 */
#include "game/story/nodes/BranchNodes.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace varmo {
namespace {

constexpr std::string_view ValuesPortPrefix = "Values ";
constexpr std::string_view DefaultExit = "defaultExit";
// Used when no language has been stored yet.
constexpr std::string_view DefaultLanguage = "Eng";

std::string ValuesPort(std::size_t position) {
    // Positions count from 0, so the third value leaves through "Values 2".
    return std::string(ValuesPortPrefix) + std::to_string(position);
}

std::vector<std::string> ValuesPorts(std::size_t count) {
    std::vector<std::string> ports;
    ports.reserve(count);
    for (std::size_t position = 0; position < count; ++position) {
        ports.push_back(ValuesPort(position));
    }
    return ports;
}

std::string TriggerKey() {
    return NetworkManager::NM()->GetBookName() + "trigger";
}

// Returns a copy of the list; a change to it reaches the record only when the whole list is
// written back.
std::vector<int> ReadTriggers() {
    std::vector<int> triggers;
    NetworkManager::NM()->GetDatabaseEntry(TriggerKey(), triggers);
    return triggers;
}

// Must succeed before a trigger id is used as an index, as the callers below do not test the range
// again.
bool HasTrigger(const BaseNode& node, const std::vector<int>& triggers, int triggerId) {
    if (triggerId >= 0 && static_cast<std::size_t>(triggerId) < triggers.size()) {
        return true;
    }
    engine::Log::Error(node.Describe() + ": trigger " + std::to_string(triggerId) +
                       " lies beyond the book's trigger list of " + std::to_string(triggers.size()));
    return false;
}

// Takes the number instead of the node, so it can be called after the story has moved on.
void SendNodePath(int node, std::string value) {
    NetworkManager::NM()->SendAnalyticEvent(AnalyticEventType::NodePath,
                                            {std::to_string(node), std::move(value)});
}

template <class Entry> Currency CurrencyOf(const std::optional<Entry>& worn) {
    // An empty slot counts as free.
    return worn ? worn->currency : Currency::Free;
}

} // namespace

D_ATriggerSetNode::D_ATriggerSetNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    triggerId = fields.Get<int>("triggerId");
    // Read so that the chapter accepts the field; Parse goes by the id alone.
    triggerName = fields.Get<std::string>("triggerName");
    triggerValue = fields.Get<int>("triggerValue");
}

void D_ATriggerSetNode::Parse() {
    BaseNode::Parse();
    SetTrigger();
}

engine::Task<> D_ATriggerSetNode::SetTrigger() {
    std::vector<int> triggers = ReadTriggers();
    if (HasTrigger(*this, triggers, triggerId)) {
        triggers[static_cast<std::size_t>(triggerId)] = triggerValue;
        // The whole list is written, not just the changed element.
        auto write = NetworkManager::NM()->SetDatabaseEntryAsync(TriggerKey(), std::move(triggers));
        try {
            co_await write;
        } catch (const std::exception& error) {
            // Reported by the user data service; the story goes on with the value in memory.
            engine::Log::Error(Describe() + ": " + error.what());
        }
    }
    // Reached after the write has landed or failed, and also when the trigger does not exist, so
    // the story does not stop here.
    NextNode("exit");
}

D_BTriggerGetNode::D_BTriggerGetNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    Values = fields.Get<std::vector<int>>("Values");
    triggerId = fields.Get<int>("triggerId");
    triggerName = fields.Get<std::string>("triggerName");
}

void D_BTriggerGetNode::Parse() {
    BaseNode::Parse();
    const std::vector<int> triggers = ReadTriggers();
    if (!HasTrigger(*this, triggers, triggerId)) {
        NextNode(DefaultExit);
        return;
    }
    // The first equal value wins: with values 1, 5, 5 and a trigger of 5 the port is "Values 1".
    const auto match = std::find(Values.begin(), Values.end(), triggers[static_cast<std::size_t>(triggerId)]);
    if (match == Values.end()) {
        NextNode(DefaultExit);
        return;
    }
    const std::string port = ValuesPort(static_cast<std::size_t>(match - Values.begin()));
    // Reported once the story has moved on; only the copied index is used after NextNode.
    const int node = index;
    NextNode(port);
    SendNodePath(node, port);
}

std::optional<std::vector<std::string>> D_BTriggerGetNode::GetOutputs() const {
    // Lists only the ports that depend on the authored values; the default exit is not among them.
    return ValuesPorts(Values.size());
}

D_CComplexTriggerGet::D_CComplexTriggerGet(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    Values = Fields().Get<std::vector<ForkOption>>("Values");
}

void D_CComplexTriggerGet::Parse() {
    BaseNode::Parse();
    const std::vector<int> triggers = ReadTriggers();
    // A condition on a trigger the book lacks can hold for no reader: the graph is at fault, not the story.
    for (const ForkOption& fork : Values) {
        for (const TriggerOption& condition : fork.fork) {
            if (!HasTrigger(*this, triggers, condition.idTrigger)) {
                NextNode(DefaultExit);
                return;
            }
        }
    }
    const auto holds = [&triggers](const ForkOption& fork) {
        // All conditions of a fork must hold together; a fork without conditions holds for
        // everyone, so the forks after it are never reached.
        return std::all_of(fork.fork.begin(), fork.fork.end(), [&triggers](const TriggerOption& condition) {
            return triggers[static_cast<std::size_t>(condition.idTrigger)] == condition.valueTrigger;
        });
    };
    // Order decides between forks that both hold: if forks 1 and 2 do, the node leaves through
    // "Values 1".
    const auto taken = std::find_if(Values.begin(), Values.end(), holds);
    NextNode(taken == Values.end() ? std::string(DefaultExit)
                                   : ValuesPort(static_cast<std::size_t>(taken - Values.begin())));
}

D_DOutfitCheckNode::D_DOutfitCheckNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    itemType = Fields().Get<AppearanceItemType>("itemType");
}

void D_DOutfitCheckNode::Parse() {
    BaseNode::Parse();
    const std::string port = Port();
    // Sent before NextNode, while the node's index can still be read.
    SendNodePath(index, port);
    NextNode(port);
}

std::string D_DOutfitCheckNode::Port() const {
    const PlayerController* player = NodeParser::sceneData.player.Get();
    // Without a character the story goes on as if nothing paid were worn.
    if (!player) {
        engine::Log::Error(Describe() + ": the scene has no main character; taking \"free\"");
        return "free";
    }
    // Stays in force if the item type matches none of the cases.
    Currency currency = Currency::Free;
    switch (itemType) {
    case AppearanceItemType::Hair:
        currency = CurrencyOf(player->HairData());
        break;
    case AppearanceItemType::Dress:
        currency = CurrencyOf(player->DressData());
        break;
    case AppearanceItemType::EventDress:
        currency = CurrencyOf(player->EventDressData());
        break;
    case AppearanceItemType::Accessory:
        currency = CurrencyOf(player->AccessoryData());
        break;
    }
    switch (currency) {
    case Currency::Money:
        return "money";
    case Currency::Crystal:
        return "crystal";
    case Currency::Free:
        break;
    }
    // These names must match the ones GetOutputs lists, since NextNode finds the connection by
    // name.
    return "free";
}

std::optional<std::vector<std::string>> D_DOutfitCheckNode::GetOutputs() const {
    return std::vector<std::string>{"free", "crystal", "money"};
}

H_JLanguageShowNode::H_JLanguageShowNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    Values = Fields().Get<std::vector<std::string>>("Values");
}

void H_JLanguageShowNode::Parse() {
    BaseNode::Parse();
    const std::string language =
        PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::LANGUAGE_STR, DefaultLanguage);
    // The comparison is exact, so an authored language must be spelt just as the setting stores
    // it.
    const auto match = std::find(Values.begin(), Values.end(), language);
    if (match == Values.end()) {
        NextNode(DefaultExit);
        return;
    }
    const std::size_t position = static_cast<std::size_t>(match - Values.begin());
    // Reports the bare position, "2" for the port "Values 2", whereas D_BTriggerGetNode reports
    // the full port name. The default exit is not reported.
    SendNodePath(index, std::to_string(position));
    NextNode(ValuesPort(position));
}

std::optional<std::vector<std::string>> H_JLanguageShowNode::GetOutputs() const {
    return ValuesPorts(Values.size());
}

} // namespace varmo
