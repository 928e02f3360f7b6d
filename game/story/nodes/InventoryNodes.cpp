/*
 * Gives, takes, checks and shows inventory items, and opens parts of knowledge entries. Nodes with
 * a pop-up register for its event, hide the cast and then fill it; when the pop-up or its content
 * is missing they log and leave at once, since no click would come. Taking an item and giving
 * knowledge run as coroutines that await their write to the book's record before moving on. Counts
 * and knowledge flags are read through BookRecordList, while the rows to show come from the
 * chapter's content.
 */
#include "game/story/nodes/InventoryNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/BookRecordList.h"
#include "game/story/nodes/StageCast.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/popup/ItemGivingPopUp.h"
#include "game/story/popup/ItemShowPopUp.h"
#include "game/story/popup/KnowledgeShowPopUp.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace varmo {
namespace {

void SetGameUI(bool active) {
    if (engine::GameObject* gameUI = NodeParser::sceneData.gameUI.Get()) {
        gameUI->SetActive(active);
    }
}

// The row at a content id of one of the chapter's lists; null (logged against the node) when there is none.
template <class Row> const Row* ChapterRow(const std::vector<Row>& rows, int id, const BaseNode& node) {
    if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) {
        engine::Log::Error(node.Describe() + ": the chapter has no row " + std::to_string(id) + " (" +
                           std::to_string(rows.size()) + " rows); skipped");
        return nullptr;
    }
    // Points into the chapter's own list, so it must not be kept across a wait during which that
    // list may change.
    return &rows[static_cast<std::size_t>(id)];
}

} // namespace

D_HItemGiveNode::D_HItemGiveNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    itemsGot = Fields().Get<std::vector<ItemOptions>>("itemsGot");
}

void D_HItemGiveNode::Parse() {
    BaseNode::Parse();
    ItemGivingPopUp* popUp = NodeParser::sceneData.itemGivingPopUp.Get();
    // An empty offer has nothing to click, so it is treated like a missing pop-up and leaves by
    // port number 0.
    if (!popUp || itemsGot.empty()) {
        engine::Log::Error(Describe() +
                           (popUp ? ": no item is offered" : ": the scene has no item-giving pop-up"));
        NextNode(std::string(ItemGivingPopUp::PortPrefix) + "0");
        return;
    }
    WaitForItem();
    HideStageCast(NodeParser::sceneData);
    popUp->SetData(itemsGot);
}

// Separate from Parse because ItemGot has to register again after a port it rejects.
void D_HItemGiveNode::WaitForItem() {
    WaitFor(ItemGivingPopUp::OnItemGot,
            std::function<void(std::string)>([this](std::string port) { ItemGot(port); }));
}

void D_HItemGiveNode::ItemGot(const std::string& port) {
    const std::optional<std::vector<std::string>> ports = GetOutputs();
    // Two items offer ports numbered 0 and 1. A report of number 2 is logged and the node goes on
    // waiting, as leaving by it would follow a port the node does not have.
    if (std::find(ports->begin(), ports->end(), port) == ports->end()) {
        engine::Log::Error(Describe() + ": the pop-up reported \"" + port +
                           "\", which this node does not offer");
        WaitForItem();
        return;
    }
    NextNode(port);
}

void D_HItemGiveNode::Validate(ValidationReport& report) const {
    for (const ItemOptions& item : itemsGot) {
        if (item.quantity == 0) {
            report.Error(*this, "Wrong quantity in " + Data().name);
        }
    }
}

std::optional<std::vector<std::string>> D_HItemGiveNode::GetRegularText() const {
    std::vector<std::string> names;
    for (const ItemOptions& item : itemsGot) {
        names.push_back(item.itemName);
    }
    return names;
}

// A port's number is the item's position in itemsGot, so inserting or reordering items changes
// which port each one uses.
std::optional<std::vector<std::string>> D_HItemGiveNode::GetOutputs() const {
    std::vector<std::string> ports;
    for (std::size_t i = 0; i < itemsGot.size(); ++i) {
        ports.push_back(std::string(ItemGivingPopUp::PortPrefix) + std::to_string(i));
    }
    return ports;
}

D_IItemTakeNode::D_IItemTakeNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    itemId = fields.Get<int>("itemId");
    itemName = fields.Get<std::string>("itemName");
    itemValue = fields.Get<int>("itemValue");
}

void D_IItemTakeNode::Parse() {
    BaseNode::Parse();
    TakeItem();
}

engine::Task<> D_IItemTakeNode::TakeItem() {
    BookRecordList inventory("inventory");
    // Without a count for this item nothing is written and the node simply leaves.
    if (const std::optional<int> count = inventory.At(itemId, *this)) {
        // The count stops at zero: taking 2 from 5 leaves 3, taking 5 from 2 leaves 0. The change
        // is made in the local list, which is then written back whole.
        inventory.Values()[static_cast<std::size_t>(itemId)] = std::max(0, *count - itemValue);
        auto write = BookRecordList::AwaitWrite(
            NetworkManager::NM()->SetDatabaseEntryAsync(inventory.Key(), inventory.Values()), Describe());
        // Awaited before leaving, so a following item check does not run ahead of the write.
        co_await write;
    }
    NextNode("exit");
}

D_JItemCheckNode::D_JItemCheckNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    itemId = fields.Get<int>("itemId");
    itemName = fields.Get<std::string>("itemName");
    quantity = fields.Get<int>("quantity");
}

void D_JItemCheckNode::Parse() {
    BaseNode::Parse();
    // An item without a count is treated as 0. Having exactly the asked quantity is enough: 3
    // against 3 gives "positive", 2 against 3 gives "negative".
    const int count = BookRecordList("inventory").At(itemId, *this).value_or(0);
    const std::string port = count < quantity ? "negative" : "positive";
    ReportBranch(port);
    NextNode(port);
}

std::optional<std::vector<std::string>> D_JItemCheckNode::GetOutputs() const {
    return std::vector<std::string>{"positive", "negative"};
}

D_KItemShowNode::D_KItemShowNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    itemId = fields.Get<int>("itemId");
    itemName = fields.Get<std::string>("itemName");
}

void D_KItemShowNode::Parse() {
    BaseNode::Parse();
    ItemShowPopUp* popUp = NodeParser::sceneData.itemShowPopUp.Get();
    // Looked up even when the pop-up is missing, so that both problems are logged in one run.
    const ItemShowItem* item = ChapterRow(NodeParser::content.itemShowData, itemId, *this);
    if (!popUp || !item) {
        if (!popUp) {
            engine::Log::Error(Describe() + ": the scene has no item pop-up");
        }
        NextNode("exit");
        return;
    }
    // The game UI comes back on in the click handler, before the next node is entered.
    WaitFor(ItemShowPopUp::OnItemShownClicked, std::function<void()>([this] {
                SetGameUI(true);
                NextNode("exit");
            }));
    HideStageCast(NodeParser::sceneData);
    popUp->SetData(*item);
}

D_LKnowledgeGiveNode::D_LKnowledgeGiveNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    knowledgeId = fields.Get<int>("knowledgeId");
    knowledgeName = fields.Get<std::string>("knowledgeName");
    showPopUp = fields.Get<bool>("showPopUp");
    openEntry = fields.Get<bool>("openEntry");
    entryIds = fields.Get<std::vector<int>>("entryIds");
}

void D_LKnowledgeGiveNode::Parse() {
    BaseNode::Parse();
    GiveKnowledge();
}

// Works on the entry's flags as a string of binary digits: the leftmost of the additionalEntries +
// 1 digits is the entry itself, followed by its additional entries from id 0. With two additional
// entries, a stored 4 is "100"; opening id 1 sets the last digit, "101", and returns 5. Digits are
// only ever set to 1, so parts opened earlier stay open and giving the same knowledge twice
// changes nothing.
int D_LKnowledgeGiveNode::OpenParts(int stored, int additionalEntries, bool openEntry,
                                    const std::vector<int>& entryIds, const BaseNode& node) {
    std::string flags = DataConvertExtentions::IntToBinaryString(stored, additionalEntries + 1);
    // A stored value wider than the entry keeps its extra high bits; the parts count from the right.
    const std::size_t first = flags.size() - static_cast<std::size_t>(additionalEntries + 1);
    if (openEntry) {
        // For a stored 9, "1001", and two additional entries, first is 1; setting that digit gives
        // "1101", or 13, and the extra high bit survives.
        flags[first] = '1';
    }
    for (int id : entryIds) {
        // The entry's own digit is not addressed by an id: with two additional entries only 0 and
        // 1 are valid. A wrong id is skipped and the rest are still opened.
        if (id < 0 || id >= additionalEntries) {
            engine::Log::Error(node.Describe() + ": the entry has no additional entry " + std::to_string(id) +
                               "; skipped");
            continue;
        }
        flags[first + static_cast<std::size_t>(id) + 1] = '1';
    }
    return DataConvertExtentions::BinaryStringToInt(flags);
}

engine::Task<> D_LKnowledgeGiveNode::GiveKnowledge() {
    const KnowledgeEntryItem* entry = ChapterRow(NodeParser::content.knowledgeData, knowledgeId, *this);
    BookRecordList knowledge("knowledge");
    // Both lookups are made before the test below, so a missing row and a missing stored value can
    // each be logged.
    const std::optional<int> stored = knowledge.At(knowledgeId, *this);
    if (!entry || !stored) {
        NextNode("exit");
        co_return;
    }
    int flags = 0;
    try {
        flags =
            OpenParts(*stored, static_cast<int>(entry->additionalEntries.size()), openEntry, entryIds, *this);
    } catch (const FormatError& error) {
        // More parts than one stored integer holds: broken content, and the story goes on without them.
        engine::Log::Error(Describe() + ": " + error.what());
        NextNode("exit");
        co_return;
    }
    // Writes only this entry's element, unlike the inventory, which is written back as a whole
    // list.
    auto write = BookRecordList::AwaitWrite(
        NetworkManager::NM()->ChangeDatabaseEntryByIndexAsync(knowledge.Key(), flags, knowledgeId),
        Describe());
    co_await write;

    // Fetched only after the write, so that no pop-up pointer is held across the wait.
    KnowledgeShowPopUp* popUp = NodeParser::sceneData.knowledgeShowPopUp.Get();
    if (!showPopUp || !popUp) {
        // A step that asks for no pop-up leaves quietly; only a wanted but missing one is logged.
        // The knowledge has been handed to the write in both cases.
        if (showPopUp) {
            engine::Log::Error(Describe() + ": the scene has no knowledge pop-up");
        }
        NextNode("exit");
        co_return;
    }
    // The entry is looked up again: the write gave the chapter time to change.
    const KnowledgeEntryItem* shown = ChapterRow(NodeParser::content.knowledgeData, knowledgeId, *this);
    if (!shown) {
        NextNode("exit");
        co_return;
    }
    // Registered before SetData fills the pop-up, so a click cannot come before its listener.
    WaitFor(KnowledgeShowPopUp::OnKnowledgeClicked, std::function<void()>([this] {
                SetGameUI(true);
                NextNode("exit");
            }));
    HideStageCast(NodeParser::sceneData);
    popUp->SetData(*shown);
}

} // namespace varmo
