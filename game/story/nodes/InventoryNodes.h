#pragma once

#include "engine/async/Task.h"
#include "game/model/ItemOptions.h"
#include "game/story/nodes/BaseNode.h"

#include <string>
#include <vector>

namespace varmo {

// Offers the reader a choice of items in the item-giving pop-up and leaves by the port of the item taken
// ("itemsGot " followed by its position). The stage cast is hidden meanwhile; the next node brings the
// interface back.
class D_HItemGiveNode : public BaseNode {
public:
    D_HItemGiveNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    // "Wrong quantity in " followed by the asset name, once for every item offered 0 times.
    void Validate(ValidationReport& report) const override;
    std::optional<std::vector<std::string>> GetRegularText() const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }
    std::optional<std::vector<std::string>> GetOutputs() const override;
    bool HasMonologueMultiple() const override { return true; }

    std::vector<ItemOptions> itemsGot;

private:
    void WaitForItem();
    void ItemGot(const std::string& port);
};

// Takes itemValue of an item from the inventory (never below 0) and moves on once the write is in.
class D_IItemTakeNode : public BaseNode {
public:
    D_IItemTakeNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override { return std::vector{itemName}; }

    int itemId = 0;
    std::string itemName;
    int itemValue = 0;

private:
    engine::Task<> TakeItem();
};

// Leaves by "positive" when the reader carries at least quantity of the item, else by "negative".
class D_JItemCheckNode : public BaseNode {
public:
    D_JItemCheckNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override { return std::vector{itemName}; }
    std::optional<std::vector<std::string>> GetOutputs() const override;
    bool HasMonologueMultiple() const override { return true; }

    int itemId = 0;
    std::string itemName;
    int quantity = 0;
};

// Shows an item of the chapter in the item pop-up and moves on when the reader closes it.
class D_KItemShowNode : public BaseNode {
public:
    D_KItemShowNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override { return std::vector{itemName}; }
    std::string GetMonologueNodeType() const override { return "STORY"; }

    int itemId = 0;
    std::string itemName;
};

// Opens parts of a knowledge entry (its main text and some additional entries; flags are only ever set),
// writes them to the record and, when showPopUp, shows the entry until the reader closes it.
class D_LKnowledgeGiveNode : public BaseNode {
public:
    D_LKnowledgeGiveNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override {
        return std::vector{knowledgeName};
    }
    std::string GetMonologueNodeType() const override { return showPopUp ? "STORY" : ""; }

    // The stored flags with the given parts opened: main text when openEntry, additional entry k for each k
    // of entryIds. Ids outside the entry's additional entries are skipped (logged against the node).
    static int OpenParts(int stored, int additionalEntries, bool openEntry, const std::vector<int>& entryIds,
                         const BaseNode& node);

    int knowledgeId = 0;
    std::string knowledgeName;
    bool showPopUp = false;
    bool openEntry = false;
    std::vector<int> entryIds;

private:
    engine::Task<> GiveKnowledge();
};

} // namespace varmo
