#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/story/nodes/BaseNode.h"

namespace varmo {

class NetworkManager;

// The chapter's first node (index 0): counts the start in the statistics and sends the start event.
class I_AStartNode : public BaseNode {
public:
    using BaseNode::BaseNode;
    void Parse() override;
    void Validate(ValidationReport& report) const override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

private:
    // Counts the start and moves on; neither a failed achievement nor a damaged figure keeps the chapter
    // on its start node.
    engine::Task<> StartChapter();
    void CountChapterStart(NetworkManager& network);
};

// The first node of every later sub-chapter graph.
class I_CStartSubChapterNode : public BaseNode {
public:
    using BaseNode::BaseNode;
    void Parse() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }
};

// The last node of a sub-chapter graph that has a next one; never a resume point.
class I_DEndSubChapterNode : public BaseNode {
public:
    // The chapter driver moves on to the next graph.
    static engine::Event<> OnSubchapterEnd;

    using BaseNode::BaseNode;
    void Parse() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }
};

// The chapter's last node: clears the chapter's per-book settings, raises the chapter counter and goes home.
class I_BEndNode : public BaseNode {
public:
    using BaseNode::BaseNode;
    void Parse() override;
    std::string GetMonologueNodeType() const override { return "STORY"; }

private:
    engine::Task<> EndChapter();
};

// A resume point without a visible step.
class H_ASafeNode : public BaseNode {
public:
    using BaseNode::BaseNode;
    void Parse() override;
};

// A resume point without a visible step.
class H_HEmptyNode : public BaseNode {
public:
    using BaseNode::BaseNode;
    void Parse() override;
};

} // namespace varmo
