#pragma once

#include "engine/async/Task.h"
#include "game/model/AppearanceItemType.h"
#include "game/model/ForkOption.h"
#include "game/story/nodes/BaseNode.h"

#include <string>
#include <vector>

namespace varmo {

// The story's flags and the branches on them, on the main character's look and on the reader's language.
// None of these nodes shows anything: each does its work when entered and leaves at once by one port.
//
// Triggers are the book's user-record entry "trigger": one integer per trigger id. A trigger id beyond that
// list is a content fault: it is logged and the node leaves by its default port without writing.

// Sets one trigger and moves on once the write has landed, so a branch right after it reads the new value.
class D_ATriggerSetNode : public BaseNode {
public:
    D_ATriggerSetNode(const DialogGraphNode& data, const ChapterGraph& graph);
    void Parse() override;

    int triggerId = 0;
    std::string triggerName; // the author's label
    int triggerValue = 0;

private:
    engine::Task<> SetTrigger();
};

// Leaves by "Values i" for the first value equal to the trigger, else by "defaultExit".
class D_BTriggerGetNode : public BaseNode {
public:
    D_BTriggerGetNode(const DialogGraphNode& data, const ChapterGraph& graph);
    void Parse() override;
    std::optional<std::vector<std::string>> GetOutputs() const override;

    std::vector<int> Values;
    int triggerId = 0;
    std::string triggerName; // the author's label
};

// Leaves by "Values i" for the first fork whose every condition holds (a fork without conditions always
// holds), else by "defaultExit".
class D_CComplexTriggerGet : public BaseNode {
public:
    D_CComplexTriggerGet(const DialogGraphNode& data, const ChapterGraph& graph);
    void Parse() override;

    std::vector<ForkOption> Values;
};

// Leaves by the currency of the look the main character wears in the slot: "money", "crystal", or "free"
// for a free item and for an empty slot (no event dress put on yet).
class D_DOutfitCheckNode : public BaseNode {
public:
    D_DOutfitCheckNode(const DialogGraphNode& data, const ChapterGraph& graph);
    void Parse() override;
    std::optional<std::vector<std::string>> GetOutputs() const override;

    AppearanceItemType itemType = AppearanceItemType::Hair;

private:
    std::string Port() const;
};

// Leaves by "Values i" for the first language code equal (case-sensitively) to the stored language, "Eng"
// when none is stored, else by "defaultExit".
class H_JLanguageShowNode : public BaseNode {
public:
    H_JLanguageShowNode(const DialogGraphNode& data, const ChapterGraph& graph);
    void Parse() override;
    std::optional<std::vector<std::string>> GetOutputs() const override;

    std::vector<std::string> Values;
};

} // namespace varmo
