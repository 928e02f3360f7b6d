/*
 * Gives story nodes their shared behaviour: showing a line of speech, leaving through a port,
 * keeping the bought flags of answers, and the slide and fade animations. A node's Parse stores
 * the resume point first, and the way out runs through NextNode, directly or from
 * UiAnimationOutro, to NodeWalker::Enter. The bought flags of one question are the binary digits
 * of one integer in a per-chapter list. Writes of them that are still running sit in a
 * process-wide map, which GetAnswersBuyStatus merges into what it reads. Scene objects come from
 * NodeParser::sceneData and are tested before use, so a scene lacking one skips that step.
 */
#include "game/story/nodes/BaseNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/RichTextParser.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/ChapterGraph.h"
#include "game/story/NodeParser.h"
#include "game/story/NodeWalker.h"
#include "game/story/ui/SpeechTextController.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace varmo {
namespace {

constexpr double characterSlideSeconds = 0.175;
// Distance in x between a character's resting place and the point where its slide starts or ends;
// the direction argument of the animations picks the side.
constexpr float characterSlideDistance = 0.48f;
constexpr double interfaceAnimationSeconds = 0.24;
constexpr float interfaceStartScale = 0.9f;

// The key of the chapter's bought-answer list: the book, "answers", the chapter entry as stored.
std::string AnswersKey(const NetworkManager& network) {
    const std::string book = network.GetBookName();
    std::optional<std::string> chapter;
    network.GetDatabaseEntry(book + "chapter", chapter);
    // With book "b" and stored chapter "3" the key is "banswers3"; without a chapter entry it is
    // "banswers0".
    return book + "answers" + chapter.value_or("0");
}

// Flags written but not yet in the user record, by bought-answer key and answer id. A question shown again
// before its write lands (a slow database) must neither ask again for a taken answer nor drop that flag with
// its own write, which is computed from the record in memory.
struct PendingFlags {
    // The union of the element values being written, each a whole element rather than a single
    // flag.
    int bits = 0;
    // Writes started and not yet finished; the entry stays as long as one is left.
    int writes = 0;
    // The back end the writes went to; the bits mean nothing to a later one (another sign-in).
    std::weak_ptr<void> backEnd;
};

// References into a std::map survive inserts of other keys, but not the erasing of their own
// entry, so none may be kept across an await.
std::map<std::pair<std::string, int>, PendingFlags>& FlagsInFlight() {
    static std::map<std::pair<std::string, int>, PendingFlags> inFlight;
    return inFlight;
}

bool SameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    // Compares the control blocks, which still works after both owners have expired, when lock()
    // would give null for either. An empty pointer matches only another empty one.
    return !a.owner_before(b) && !b.owner_before(a);
}

// Not owned by the node: the write outlives it. The entry goes once its last write has landed or failed.
engine::Task<> WriteFlags(std::string key, int value, int answerId) {
    const std::weak_ptr<void> backEnd = NetworkManager::NM()->LifetimeToken();
    PendingFlags& pending = FlagsInFlight()[{key, answerId}];
    // A newly made entry holds an empty pointer, so it is set up here just like one left over from
    // an earlier back end.
    if (!SameOwner(pending.backEnd, backEnd)) {
        pending = PendingFlags{0, 0, backEnd};
    }
    // Recorded before the await, so a question shown while the write runs already finds the flag.
    pending.bits |= value;
    ++pending.writes;
    try {
        // Started inside the try block, so that a throw at the start also reaches the countdown
        // below.
        auto write = NetworkManager::NM()->ChangeDatabaseEntryByIndexAsync(key, value, answerId);
        co_await write;
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - bought answers " + key + ": " + error.what());
    }
    // Looked up afresh, because during the await the entry may have been erased or taken over by
    // another back end.
    auto found = FlagsInFlight().find({key, answerId});
    // The owner test must come before the decrement: a write to an earlier back end must not count
    // down the writes of the present one. With two writes running, the first to finish leaves the
    // count at 1 and the entry in place.
    if (found != FlagsInFlight().end() && SameOwner(found->second.backEnd, backEnd) &&
        --found->second.writes == 0) {
        FlagsInFlight().erase(found);
    }
}

// The flags of a node with `length` answers are the element's low `length` bits; wider digits in the record
// (an older question had more answers) must not shift them onto other answers.
int LowBits(int element, int length) {
    if (length <= 0) {
        return 0;
    }
    // Shifting 1 by 31 or more does not fit an int, so the element is returned whole.
    if (length >= 31) {
        return element;
    }
    // For length 3 the mask is 7, so 13 (1101) becomes 5 (101).
    return element & ((1 << length) - 1);
}

float CameraX() {
    CameraController* camera = NodeParser::sceneData.camera.Get();
    return camera ? camera->transform().Position().x : 0.0f;
}

} // namespace

// The data and the graph are held by reference, so both must outlive the node.
BaseNode::BaseNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : index(data.index), _data(data), _graph(graph) {}

BaseNode::~BaseNode() = default;

std::string BaseNode::Describe() const {
    return _graph.Name() + ", node " + std::to_string(index) + " (" + std::string(_data.Type()) + ")";
}

// Overrides call this before they move on; called after NextNode, it could store this node's index
// over that of the node just entered.
void BaseNode::Parse() {
    if (engine::Text* debugIndex = NodeParser::sceneData.debugIndex.Get()) {
        debugIndex->SetText("Index: " + std::to_string(index));
    }
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CURRENT_NODE_INT(), index);
}

void BaseNode::DisableActions() {
    StopWaiting();
}

void BaseNode::ReportBranch(const std::string& port) const {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->SendAnalyticEvent(AnalyticEventType::NodePath, {std::to_string(index), port});
    }
}

void BaseNode::NextNode(std::string_view port) {
    // For "entry" the link points backwards, to a node that leads here; for other ports it points
    // to the node that follows.
    const DialogGraphLink* link = _data.Follow(port);
    if (!link) {
        NodeParser::AbandonChapter(Describe() + ": nothing leads on from port \"" + std::string(port) + "\"");
        return;
    }
    BaseNode& next = _graph.NodeAt(link->node);
    // Back from the first line after a start node replays that line: entering the start node again would
    // count the chapter as started twice.
    if (port == "entry" && !next.Data().kind->hasInput) {
        // Entering the same node again runs its line anew and leaves the start node untouched.
        NodeWalker::Enter(*this);
        return;
    }
    NodeWalker::Enter(next);
}

void BaseNode::StartSpeech(ParseEntry& data, std::string_view dialogLine, std::string_view nameText) {
    if (PlayerController* player = data.player.Get()) {
        player->gameObject().SetActive(false);
    }
    if (NpcController* npc = data.npc.Get()) {
        npc->gameObject().SetActive(false);
    }
    if (engine::GameObject* gameUI = data.gameUI.Get()) {
        gameUI->SetActive(true);
    }
    // All five are hidden and none is shown again here, so a point left visible by the previous
    // line does not stay on screen.
    for (const auto* anchor : {&data.storytellerPoint, &data.npcPoint, &data.npcMindPoint,
                               &data.characterSpeakPoint, &data.characterMindPoint}) {
        if (engine::GameObject* point = anchor->Get()) {
            point->SetActive(false);
        }
    }
    if (engine::Text* label = data.nameText.Get()) {
        label->SetText(ChangeNameVariables(DataConvertExtentions::TranslateNodeText(nameText, -1)));
    }
    // Translation comes before the macros, so that macros standing in the translated text are
    // replaced too.
    const std::string line = ChangeNameVariables(DataConvertExtentions::TranslateNodeText(dialogLine, index));
    if (SpeechTextController* speech = data.speechTextController.Get()) {
        // A setting that was never stored counts as 1, which means full mode; any other stored
        // value selects short mode.
        const bool shortMode =
            PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::ANIMATION_TEXT_INT, 1) != 1;
        speech->StartSpeech(DataConvertExtentions::TranslateNodeText(line, -1), shortMode);
    }
}

std::string BaseNode::ReplaceHeroNameMacros(std::string line) {
    NetworkManager* network = NetworkManager::NM();
    const Book* book = network ? network->GetCurrentBook() : nullptr;
    // Without a current book there are no macros to look for, and the line goes back unchanged.
    if (!book) {
        return line;
    }
    const std::string& playerName = NodeParser::sceneData.PlayerName();
    const bool defaultName = playerName == book->heroName;
    // The chosen name is the reader's own text: it must not open markup of its own.
    const std::string chosenName = defaultName ? std::string() : engine::RichTextParser::Escape(playerName);
    for (const McNameMacross& macross : book->nameMacrosses) {
        // With the book's own name each macro gets its own translated form; a chosen name has no
        // such forms, so every macro gets the same text.
        DataConvertExtentions::ReplaceAll(
            line, macross.macros, defaultName ? DataConvertExtentions::TranslateMacros(macross) : chosenName);
    }
    return line;
}

std::string BaseNode::PlayerNameLabel() {
    return engine::RichTextParser::Escape(NodeParser::sceneData.PlayerName());
}

std::string BaseNode::ChangeNameVariables(std::string line) const {
    line = ReplaceHeroNameMacros(std::move(line));
    if (const Book* book = NetworkManager::NM() ? NetworkManager::NM()->GetCurrentBook() : nullptr) {
        // The book's other macros do not depend on the reader's name; they are replaced in the
        // result of the hero pass.
        for (const McNameMacross& macross : book->macrosses) {
            DataConvertExtentions::ReplaceAll(line, macross.macros,
                                              DataConvertExtentions::TranslateMacros(macross));
        }
    }
    return line;
}

std::optional<int> BaseNode::GetAnswersElement(int answerId) const {
    std::vector<int> elements;
    NetworkManager::NM()->GetDatabaseEntry(AnswersKey(*NetworkManager::NM()), elements);
    // An empty list fails this test for every id.
    if (answerId < 0 || static_cast<std::size_t>(answerId) >= elements.size()) {
        engine::Log::Error(Describe() + ": answer id " + std::to_string(answerId) +
                           " lies beyond the chapter's bought-answer list of " +
                           std::to_string(elements.size()));
        return std::nullopt;
    }
    return elements[static_cast<std::size_t>(answerId)];
}

engine::Task<> BaseNode::ChangeAnswersElementAsync(int answerId, int value) {
    // Replaces the whole element and, unlike WriteFlags, makes no entry in FlagsInFlight, so
    // GetAnswersBuyStatus learns of the change only from the record.
    return NetworkManager::NM()->ChangeDatabaseEntryByIndexAsync(AnswersKey(*NetworkManager::NM()), value,
                                                                 answerId);
}

std::vector<bool> BaseNode::GetAnswersBuyStatus(int answerId, int length) const {
    if (answerId == -1) {
        // A negative length is raised to 0 first, since converting it to size_t would ask for an
        // enormous vector.
        return std::vector<bool>(static_cast<std::size_t>(std::max(length, 0)), false);
    }
    const std::optional<int> stored = GetAnswersElement(answerId);
    if (!stored) {
        return std::vector<bool>(static_cast<std::size_t>(std::max(length, 0)), false);
    }
    const std::string key = AnswersKey(*NetworkManager::NM());
    int element = LowBits(*stored, length);
    // Flags written to a back end that is gone say nothing about the present record and are left
    // out.
    if (auto pending = FlagsInFlight().find({key, answerId});
        pending != FlagsInFlight().end() && !pending->second.backEnd.expired()) {
        // Example with length 3: the record holds 4 (100) and a write of 6 (110) is running; the
        // union is 6, so the second answer already counts as bought.
        element |= LowBits(pending->second.bits, length);
    }
    // Answer 0 is the leftmost digit: 6 with length 3 gives true, true, false.
    return DataConvertExtentions::StringToBoolArray(
        DataConvertExtentions::IntToBinaryString(element, length));
}

void BaseNode::SetAnswerBuyStatus(int answerId, int length, int choiceId) {
    if (answerId == -1) {
        return;
    }
    // The write below replaces the whole element, so it must start from flags that include those
    // still being written, or it would drop them.
    std::vector<bool> flags = GetAnswersBuyStatus(answerId, length);
    if (choiceId < 0 || static_cast<std::size_t>(choiceId) >= flags.size()) {
        engine::Log::Error(Describe() + ": answer " + std::to_string(choiceId) + " is not one of its " +
                           std::to_string(flags.size()));
        return;
    }
    if (flags[static_cast<std::size_t>(choiceId)]) {
        // A paid answer's flag was written with its payment.
        return;
    }
    // Flags 100 with choice 2 become 101, and 5 is written.
    flags[static_cast<std::size_t>(choiceId)] = true;
    const int value =
        DataConvertExtentions::BinaryStringToInt(DataConvertExtentions::BoolArrayToString(flags));
    // Not awaited: the story moves on; a failure is reported by the user data service.
    WriteFlags(AnswersKey(*NetworkManager::NM()), value, answerId);
}

MoneyChange::Marker BaseNode::AnswerBoughtMarker(std::string key, int answerId, int length, int choiceId) {
    // Bad arguments throw before any marker exists. A length of at most 31 keeps the highest flag
    // at bit 30, clear of the sign bit.
    if (answerId < 0 || length <= 0 || length > 31 || choiceId < 0 || choiceId >= length) {
        throw std::out_of_range("varmo - no bought flag of answer " + std::to_string(choiceId) + " of " +
                                std::to_string(length) + " in element " + std::to_string(answerId));
    }
    // Answer i is digit i of the element's `length` binary digits, the first the most significant.
    const int flag = 1 << (length - 1 - choiceId);
    // The lambda captures numbers only and no node, so the marker may outlive the node that asked
    // for it. It works on the stored text it is given, not on the flags read earlier.
    return MoneyChange::Marker::EntryRecordedBy(
        std::move(key),
        [answerId, length, flag](const std::optional<std::string>& stored) -> std::optional<std::string> {
            std::vector<int> elements;
            if (stored) {
                elements = DataConvertExtentions::BarredStringToIntArray(*stored);
            }
            const auto at = static_cast<std::size_t>(answerId);
            // A missing or short list grows with zeros: answer id 3 on a list of one element makes
            // four.
            if (elements.size() <= at) {
                elements.resize(at + 1, 0);
            }
            const int flags = LowBits(elements[at], length);
            // An empty result tells that the flag is already set in the stored entry.
            if ((flags & flag) != 0) {
                return std::nullopt;
            }
            // Digits above the length are dropped on the way: with length 3 and choice 0 the flag
            // is 4, and a stored 9 (1001) is cut to 1 and becomes 5 (101).
            elements[at] = flags | flag;
            return DataConvertExtentions::IntArrayToBarredString(elements);
        });
}

MoneyChange::Marker BaseNode::AnswerBoughtMarker(int answerId, int length, int choiceId) const {
    return AnswerBoughtMarker(AnswersKey(*NetworkManager::NM()), answerId, length, choiceId);
}

void BaseNode::AnimationCharacterStart(engine::Transform& character, MonologueState monologueState,
                                       float characterShift, float direction, float yPosition) {
    // Only a single line or the first line of a monologue slides in; on the others the character
    // keeps its place, and yPosition is not applied.
    if (monologueState != MonologueState::NoMonologue && monologueState != MonologueState::StartMonologue) {
        return;
    }
    const float cameraX = CameraX();
    // With the camera at 2, a shift of 1 and direction 1 the slide starts at x 2.52 and ends at 3;
    // direction -1 starts it at 3.48.
    character.SetPosition({cameraX + characterShift - direction * characterSlideDistance, yPosition, 0.0f});
    engine::Tweens::MoveX(character, cameraX + characterShift, characterSlideSeconds);
}

void BaseNode::AnimationCharacterEnd(engine::Transform& character, MonologueState monologueState,
                                     float characterShift, float direction) {
    // The counterpart of the start test: a character leaves after a single line or the last line
    // of a monologue, so it stays put in between.
    if (monologueState != MonologueState::NoMonologue && monologueState != MonologueState::EndMonologue) {
        return;
    }
    // The target is the point where AnimationCharacterStart would begin, measured from where the
    // camera is now.
    engine::Tweens::MoveX(character, CameraX() + characterShift - direction * characterSlideDistance,
                          characterSlideSeconds);
}

void BaseNode::UiAnimationIntro(ParseEntry& data, engine::Vector2 /*positionSide*/) {
    NodeParser::customizationAllowedAnimation = false;
    engine::GameObject* visual = data.visualUI.Get();
    if (!visual) {
        // No tween will run to raise the flag again, so it is raised at once.
        NodeParser::customizationAllowedAnimation = true;
        return;
    }
    visual->transform().SetLocalScale({interfaceStartScale, interfaceStartScale, 1.0f});
    engine::Tweens::Scale(visual->transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, interfaceAnimationSeconds);
    if (engine::CanvasGroup* group = visual->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        // The completion touches a static flag and no member, so it needs no Bound.
        engine::UiTweens::Fade(*group, 1.0f, interfaceAnimationSeconds).OnComplete([] {
            NodeParser::customizationAllowedAnimation = true;
        });
    }
}

void BaseNode::UiAnimationOutro(ParseEntry& data, std::string port) {
    NodeParser::customizationAllowedAnimation = false;
    // The callback uses the node, so it is bound: if the node goes during the animation, neither
    // the flag nor the story is touched.
    auto moveOn = Bound([this, port = std::move(port)] {
        // Raised before NextNode, because the next node may lower it again for its own intro.
        NodeParser::customizationAllowedAnimation = true;
        NextNode(port);
    });
    engine::GameObject* visual = data.visualUI.Get();
    if (!visual) {
        moveOn();
        return;
    }
    engine::TweenHandle scale = engine::Tweens::Scale(
        visual->transform(), engine::Vector3{interfaceStartScale, interfaceStartScale, 1.0f},
        interfaceAnimationSeconds);
    if (engine::CanvasGroup* group = visual->GetComponent<engine::CanvasGroup>()) {
        // Both tweens last equally long, but only one gets the callback; on both it would call
        // NextNode twice.
        engine::UiTweens::Fade(*group, 0.0f, interfaceAnimationSeconds).OnComplete(std::move(moveOn));
    } else {
        scale.OnComplete(std::move(moveOn));
    }
}

std::function<void()> BaseNode::Bound(std::function<void()> callback) const {
    // The token is held without keeping the node alive, and the test is made when the callback
    // runs, not when it is wrapped.
    return [alive = LifetimeToken(), callback = std::move(callback)] {
        if (!alive.expired()) {
            callback();
        }
    };
}

} // namespace varmo
