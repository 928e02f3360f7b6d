#pragma once

#include "engine/async/Task.h"
#include "game/model/StatOption.h"
#include "game/model/StatTypeEnum.h"
#include "game/story/nodes/BaseNode.h"

#include <string>
#include <vector>

namespace varmo {

// Adds statValue (any sign, unbounded) to one stat of the user record, then to this chapter's tally of
// changes, and moves on once the record write is in. A stat id outside the list changes nothing (logged).
class D_EStatChangeNode : public BaseNode {
public:
    D_EStatChangeNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override { return std::vector{statName}; }

    int statId = 0;
    std::string statName;
    int statValue = 0;
    StatTypeEnum statType = StatTypeEnum::Hero;

    // Adds change to the pair of statId in a stored tally text ("id:sum" pairs joined by "|"); a new stat
    // goes last, pairs that do not read as two integers are dropped.
    static std::string AddToTally(const std::string& tally, int statId, int change);

private:
    engine::Task<> ChangeStat();
};

// Leaves by "more", "less" or "equal" as the stat compares with the threshold statValue. A stat id outside
// the list reads as 0 (logged).
class D_FStatCheckNode : public BaseNode {
public:
    D_FStatCheckNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetRegularText() const override { return std::vector{statName}; }
    std::optional<std::vector<std::string>> GetOutputs() const override;
    bool HasMonologueMultiple() const override { return true; }

    int statId = 0;
    std::string statName;
    int statValue = 0;
    StatTypeEnum statType = StatTypeEnum::Hero;
};

// Leaves by "Values " followed by the option holding the only highest stat, or by "balanced" when two or
// more share the highest value (or no option can be read). An option whose id is outside its list takes
// no part (logged).
class D_GCompareStatsNode : public BaseNode {
public:
    static constexpr std::string_view ValuesPortPrefix = "Values ";

    D_GCompareStatsNode(const DialogGraphNode& data, const ChapterGraph& graph);

    void Parse() override;
    std::optional<std::vector<std::string>> GetOutputs() const override;
    bool HasMonologueMultiple() const override { return true; }

    // The option holding the only maximum of the values, none for a tie at the top or no values at all.
    // A missing value takes no part.
    static std::optional<std::size_t> Winner(const std::vector<std::optional<int>>& values);

    std::vector<StatOption> Values;
};

} // namespace varmo
