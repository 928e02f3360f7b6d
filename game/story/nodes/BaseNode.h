#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "game/backend/services/MoneyChange.h"
#include "game/model/MonologueState.h"
#include "game/story/graph/DialogGraphNode.h"
#include "game/story/nodes/NodeFields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace varmo {

class ChapterGraph;
struct ParseEntry;
class ValidationReport;

// One step of a sub-chapter graph. A node does its work in Parse and leaves in exactly one way: NextNode
// at once, UiAnimationOutro (which ends in NextNode), or a wait on one node wait event whose handler does
// one of these. Exactly one node of a chapter is active at a time.
//
// A node kind reads its authored fields in its constructor (through NodeFields, which names the graph,
// node and field of a bad value) and registers itself in NodeRegistry under its class name.
//
// Lifetime: node objects live in their ChapterGraph until the chapter closes. Member coroutines are owned
// by the node (it is an AsyncOwner), tween and event callbacks are bound to it, so nothing of a closed
// chapter runs into a node that is gone.
class BaseNode : public engine::AsyncOwner {
public:
    BaseNode(const DialogGraphNode& data, const ChapterGraph& graph);
    ~BaseNode() override;
    BaseNode(const BaseNode&) = delete;
    BaseNode& operator=(const BaseNode&) = delete;

    // The node's number in its chapter; the resume point names it.
    const int index;

    // Enters the node. The base records the resume point.
    virtual void Parse();

    // Authoring-tool accessors: the main line (its translation key), the other translatable texts, the
    // speaker for monologue grouping, the monologue state, the variable output ports, several outcomes.
    virtual std::optional<std::string> GetText() const { return std::nullopt; }
    virtual std::optional<std::vector<std::string>> GetRegularText() const { return std::nullopt; }
    // Reports every authored value out of range for the loaded chapter.
    virtual void Validate(ValidationReport& /*report*/) const {}
    virtual void TrimText() {}
    virtual std::string GetMonologueNodeType() const { return {}; }
    virtual MonologueState GetMonologueState() const { return MonologueState::NoMonologue; }
    virtual std::optional<std::vector<std::string>> GetOutputs() const { return std::nullopt; }
    virtual bool HasMonologueMultiple() const { return false; }
    // True for kinds that the back control leaves through "entry" (speech and tip nodes): the validator
    // then asks for a connection leading to the node.
    virtual bool LeavesByEntry() const { return false; }

    // Lets go of whatever the node waits for; called on the chapter's nodes when the chapter closes. The
    // base drops the node's wait subscription, so an override only undoes its own extra work.
    virtual void DisableActions();

    const DialogGraphNode& Data() const { return _data; }
    const ChapterGraph& Graph() const { return _graph; }
    // "graph, node N (Type)": the start of every message about this node.
    std::string Describe() const;
    bool IsWaiting() const { return _wait != nullptr; }

    // The line with the macros of the hero's name replaced: by the name's form in the stored language while
    // the reader keeps the book's hero name, else by the reader's own name (escaped for rich text).
    static std::string ReplaceHeroNameMacros(std::string line);
    // The reader's chosen name as a name plate shows it: the reader's own text, never markup.
    static std::string PlayerNameLabel();

    // Answer nodes: the answer id that the node's buttons offer.
    virtual void SetAnswerId(int /*answerId*/) {}
    // The element of the chapter's bought-answer list this node's flags live in; -1 for none.
    virtual int AnswerId() const { return -1; }

    // The marker of answer choiceId's bought flag, of a node with `length` answers whose flags live in
    // element answerId of the bought-answer list `key`: the flag set in the element as stored. Paying for the
    // answer with it records the flag in the same change.
    static MoneyChange::Marker AnswerBoughtMarker(std::string key, int answerId, int length, int choiceId);

    // The names read through Fields() since the node was made; the chapter graph takes them once to check.
    std::vector<std::string> TakeFieldsRead() const { return std::exchange(_fieldsRead, {}); }

protected:
    // Moves on by a port: the first connection of the output of that name, or for "entry" the first
    // connection leading here. A missing or unconnected port abandons the chapter (logged, resume point
    // kept).
    void NextNode(std::string_view port);

    void StartSpeech(ParseEntry& data, std::string_view dialogLine, std::string_view nameText);
    std::string ChangeNameVariables(std::string line) const;

    // The bought flags of an answer node's answers in this chapter, answer i at position i.
    std::vector<bool> GetAnswersBuyStatus(int answerId, int length) const;
    // Marks answer choiceId as bought unless it is; the write runs on by itself and survives the node.
    void SetAnswerBuyStatus(int answerId, int length, int choiceId);
    // AnswerBoughtMarker for this chapter's bought-answer list.
    MoneyChange::Marker AnswerBoughtMarker(int answerId, int length, int choiceId) const;
    // The element of the chapter's bought-answer list at answerId as stored; none (logged) beyond the list.
    std::optional<int> GetAnswersElement(int answerId) const;
    // Writes that element; the task fails when the write does.
    engine::Task<> ChangeAnswersElementAsync(int answerId, int value);

    void AnimationCharacterStart(engine::Transform& character, MonologueState monologueState,
                                 float characterShift, float direction, float yPosition);
    void AnimationCharacterEnd(engine::Transform& character, MonologueState monologueState,
                               float characterShift, float direction);
    void UiAnimationIntro(ParseEntry& data, engine::Vector2 positionSide);
    void UiAnimationOutro(ParseEntry& data, std::string port);

    // Waits on one node wait event. The handler runs at most once: the subscription is dropped before the
    // handler is called. A second wait replaces the first.
    template <class... Args>
    void WaitFor(engine::Event<Args...>& event, std::function<void(Args...)> handler) {
        using Subscription = typename engine::Event<Args...>::ScopedSubscription;
        auto subscription = std::make_shared<Subscription>();
        *subscription = event.SubscribeScoped([this, handler = std::move(handler)](Args... args) {
            StopWaiting();
            handler(args...);
        });
        _wait = std::move(subscription);
    }
    void StopWaiting() { _wait.reset(); }

    // Wraps a callback (tween completion, delayed step) so that it does nothing once this node is gone.
    std::function<void()> Bound(std::function<void()> callback) const;

    // The authored fields; a node class reads all of them in its constructor, so that the chapter refuses at
    // load a field no class reads (a misspelt name would otherwise silently take its default).
    NodeFields Fields() const { return NodeFields(*this); }

    // Reports a branch decision: the analytics event NodePath with this node's number and the port taken.
    void ReportBranch(const std::string& port) const;

private:
    friend class NodeFields;
    mutable std::vector<std::string> _fieldsRead;

    const DialogGraphNode& _data;
    const ChapterGraph& _graph;
    std::shared_ptr<void> _wait;
};

} // namespace varmo
