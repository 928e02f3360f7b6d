/*
 * Puts a question on the stage with one button per answer, waits for an accepted answer and leaves
 * by its port. A kind's Parse calls EnterQuestion first, which starts the wait and places the
 * buttons, and then shows its text and speaker. A raise on Choice::OnAnswered goes through
 * OnAnswered, which checks it, to TakeAnswer, ClearQuestion and LeaveBy. The answer's index in
 * `Answers` ties button, port and purchase record together, so it must stay the same through all
 * of these. H_IEmptyAnswerNode stands apart: it holds an answer id but asks nothing.
 */
#include "game/story/nodes/AnswerNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/extensions/SpawnPrefabExtensions.h"
#include "game/model/ContentFormatError.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/answers/Choice.h"
#include "game/story/nodes/ValidationReport.h"

#include <algorithm>
#include <charconv>

namespace varmo {
namespace {

// The slide-in and the slide-out of the main character share the shift and the direction; the
// height is used for the slide-in only.
constexpr float McShift = -1.37f;
constexpr float McDirection = 1.0f;
constexpr float McHeight = -0.86f;
constexpr float NpcHeight = -0.41f;

// Taps on the stage advance the story; they are off while answers are shown.
void SetStageTaps(bool on) {
    if (engine::Image* zone = NodeParser::sceneData.inputZone.Get()) {
        zone->SetRaycastTarget(on);
    }
}

// Cuts blanks at both ends and keeps those inside. For " Yes \n" the first kept position is 1 and
// the last is 3, so 3 - 1 + 1 = 3 characters remain. Text of blanks only has to return early,
// because substr throws when it starts at npos.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

} // namespace

AnswerNode::AnswerNode(const DialogGraphNode& data, const ChapterGraph& graph) : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    dialogLine = fields.Get<std::string>("dialogLine");
    // -1 means that no id has been given yet; SetAnswerId fills it in and Validate reports it when
    // it is still there.
    answerId = fields.Get<int>("answerId", -1);
    Answers = fields.Get<std::vector<AnswerOption>>("Answers");
    emotion = fields.Get<EmotionEnum>("emotion");
    monologueState = fields.Get<MonologueState>("monologueState");
    if (Answers.size() > MaximumAnswers) {
        throw ContentFormatError(Describe() + ": Answers: " + std::to_string(Answers.size()) +
                                 " answers, at most " + std::to_string(MaximumAnswers) + " can be recorded");
    }
}

std::string AnswerNode::AnswerPort(std::size_t answer) {
    return std::string(AnswerPortPrefix) + std::to_string(answer);
}

// "Answers 12" has its blank at 7 and gives 12. "Answers 1a" gives none because parsing stops
// before the end, and "Answers " gives none because there are no digits. "Answers -1" does parse,
// to -1, so callers must check the range themselves.
std::optional<int> AnswerNode::AnswerIndex(std::string_view port) {
    const std::size_t blank = port.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = port.substr(blank + 1);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return index;
}

std::optional<std::vector<std::string>> AnswerNode::GetRegularText() const {
    std::vector<std::string> texts;
    texts.reserve(Answers.size());
    for (const AnswerOption& answer : Answers) {
        texts.push_back(answer.Text);
    }
    return texts;
}

void AnswerNode::Validate(ValidationReport& report) const {
    // The rule depends on the kind of answer: free and ad answers must cost exactly 0, crystal
    // answers more than 0, stat checks may be negative but not 0, and inventory checks accept any
    // value. One wrong answer is enough, and several still give a single report.
    const bool wrongPrice = std::any_of(Answers.begin(), Answers.end(), [](const AnswerOption& answer) {
        switch (answer.answerOptionType) {
        case AnswerOptionType::Free:
        case AnswerOptionType::Ads:
            return answer.Price != 0;
        case AnswerOptionType::Crystal:
            return answer.Price <= 0;
        case AnswerOptionType::McStatCheck:
        case AnswerOptionType::NpcStatCheck:
        case AnswerOptionType::CnpcStatCheck:
            return answer.Price == 0;
        case AnswerOptionType::InventoryCheck:
            return false;
        }
        return false;
    });
    if (wrongPrice) {
        report.Error(*this, "wrong answer price in " + Data().name);
    }
    if (answerId == -1) {
        report.Error(*this, "wrong answer id in " + Data().name);
    }
}

void AnswerNode::TrimText() {
    dialogLine = Trimmed(dialogLine);
    for (AnswerOption& answer : Answers) {
        answer.Text = Trimmed(answer.Text);
    }
}

std::optional<std::vector<std::string>> AnswerNode::GetOutputs() const {
    std::vector<std::string> ports;
    ports.reserve(Answers.size());
    for (std::size_t answer = 0; answer < Answers.size(); ++answer) {
        ports.push_back(AnswerPort(answer));
    }
    return ports;
}

// The first id wins: an id from the content or from an earlier call is never overwritten, so
// purchases recorded under it keep their meaning.
void AnswerNode::SetAnswerId(int id) {
    if (answerId == -1) {
        answerId = id;
    }
}

// On false the chapter has already been abandoned, so the caller must return without touching the
// scene.
bool AnswerNode::EnterQuestion() {
    BaseNode::Parse();
    if (!NodeParser::sceneData.choicePrefab || !NodeParser::sceneData.choicePlace) {
        NodeParser::AbandonChapter(Describe() + ": the scene has no answer buttons to show");
        return false;
    }
    // Listening starts before any button exists, so that no press can come too early. `_buttons`
    // is emptied before the new ones are placed, because OnAnswered accepts only buttons found in
    // it.
    WaitForAnswer();
    SetStageTaps(false);
    _buttons.clear();
    SpawnAnswers();
    return true;
}

void AnswerNode::SpawnAnswers() {
    const int count = static_cast<int>(Answers.size());
    const std::vector<bool> bought = GetAnswersBuyStatus(answerId, count);
    for (std::size_t answer = 0; answer < Answers.size(); ++answer) {
        // A hidden answer is skipped but the others are not renumbered: with the middle one of
        // three hidden, the ports are "Answers 0" and "Answers 2", which still match the graph's
        // links.
        if (!Shows(answer)) {
            continue;
        }
        // Works on a copy, so the price of 0 applies to this visit's button and `Answers` keeps
        // the price from the content.
        AnswerOption offered = Answers[answer];
        if (answer < bought.size() && bought[answer]) {
            offered.Price = 0;
        }
        SpawnAnswer(std::move(offered), answer);
    }
}

void AnswerNode::SpawnAnswer(AnswerOption offered, std::size_t answer) {
    engine::GameObject& place = NodeParser::sceneData.choicePlace->gameObject();
    Choice& button =
        SpawnPrefabExtensions::SpawnUIPrefab<Choice>(NodeParser::sceneData.choicePrefab->name(), place);
    std::optional<MoneyChange::Marker> bought;
    // Only a crystal answer of a question with an id gets a marker. It is built from the same id,
    // answer count and index that TakeAnswer records, so both refer to the same flag.
    if (offered.answerOptionType == AnswerOptionType::Crystal && answerId != -1) {
        bought = AnswerBoughtMarker(answerId, static_cast<int>(Answers.size()), static_cast<int>(answer));
    }
    button.SetData(std::move(offered), AnswerPort(answer), answerId, std::move(bought));
    _buttons.emplace_back(button);
}

void AnswerNode::WaitForAnswer() {
    // The lambda takes the port by value, so the text stays valid while the answer is handled and
    // the buttons are destroyed.
    WaitFor(Choice::OnAnswered,
            std::function<void(std::string)>([this](std::string port) { OnAnswered(port); }));
}

void AnswerNode::OnAnswered(const std::string& port) {
    // The port alone proves nothing, since every question has an "Answers 0". The raising button
    // must also carry this port and be one of this visit's own, and the index must lie within
    // `Answers`.
    Choice* from = Choice::Answering();
    const bool ours = from && from->PortName() == port &&
                      std::any_of(_buttons.begin(), _buttons.end(),
                                  [from](const engine::Ref<Choice>& button) { return button.Get() == from; });
    const std::optional<int> answer = ours ? AnswerIndex(port) : std::nullopt;
    if (!answer || *answer < 0 || static_cast<std::size_t>(*answer) >= Answers.size()) {
        engine::Log::Warning(Describe() + ": ignored the answer \"" + port +
                             "\", which no button of this question offered");
        // The wait ends with the raise it received, so it has to be started again or the question
        // could no longer be answered.
        WaitForAnswer();
        return;
    }
    TakeAnswer(*answer, port);
}

void AnswerNode::TakeAnswer(int answer, const std::string& port) {
    // Recorded first, while the question is still up, so the flag is set before anything of the
    // next node can run.
    SetAnswerBuyStatus(answerId, static_cast<int>(Answers.size()), answer);
    ClearQuestion();
    LeaveBy(answer, port);
}

void AnswerNode::ClearQuestion() {
    RemoveAnswerButtons();
    GameObjectExtensions::SetActive(NodeParser::sceneData.balance, false);
    SetStageTaps(true);
}

void AnswerNode::LeaveBy(int answer, const std::string& port) {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->SendAnalyticEvent(AnalyticEventType::NodePath, {std::to_string(answer), port});
    }
    // The speaker starts to leave before the outro, because the outro is the step that takes the
    // port and moves the story on.
    LeaveSpeaker();
    UiAnimationOutro(NodeParser::sceneData, port);
}

void AnswerNode::RemoveAnswerButtons() {
    // Forgetting the buttons first means that a late raise by one of them no longer matches. The
    // loop then destroys whatever Choice objects it finds under the place, including any that this
    // node did not put there.
    _buttons.clear();
    engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get();
    if (!place) {
        return;
    }
    for (Choice* button : place->gameObject().GetComponentsInChildren<Choice>(true)) {
        engine::GameObject::Destroy(button->gameObject());
    }
}

C_AMcAnswerNode::C_AMcAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : AnswerNode(data, graph) {}

void C_AMcAnswerNode::Parse() {
    if (!EnterQuestion()) {
        return;
    }
    ParseEntry& scene = NodeParser::sceneData;
    StartSpeech(scene, dialogLine, PlayerNameLabel());
    // The player may be missing from the scene; the question is then shown without a figure and
    // can still be answered.
    PlayerController* player = scene.player.Get();
    if (player) {
        player->gameObject().SetActive(true);
    }
    GameObjectExtensions::SetActive(scene.characterMindPoint, true);
    GameObjectExtensions::SetActive(scene.balance, true);
    if (player) {
        // The figure is switched on above, before its emotion is set and its slide-in starts.
        player->SetEmotion(monologueState, emotion);
    }
    UiAnimationIntro(scene, {});
    if (player) {
        AnimationCharacterStart(player->transform(), monologueState, McShift, McDirection, McHeight);
    }
}

void C_AMcAnswerNode::LeaveSpeaker() {
    if (PlayerController* player = NodeParser::sceneData.player.Get()) {
        AnimationCharacterEnd(player->transform(), monologueState, McShift, McDirection);
    }
}

C_INpcAnswerNode::C_INpcAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : AnswerNode(data, graph) {
    const NodeFields fields = Fields();
    npcName = fields.Get<std::string>("npcName");
    npcId = fields.Get<int>("npcId");
    left = fields.Get<bool>("left");
    outline = fields.Get<bool>("outline");
    npcMind = fields.Get<bool>("npcMind");
    customized = fields.Get<bool>("customized");
    altName = fields.Get<std::string>("altName");
    dressName = fields.Get<std::string>("dressName", "everyday");
    dressId = fields.Get<int>("dressId");
    hairName = fields.Get<std::string>("hairName", "everyday");
    hairId = fields.Get<int>("hairId");
    accessoryName = fields.Get<std::string>("accessoryName", "everyday");
    accessoryId = fields.Get<int>("accessoryId");
}

void C_INpcAnswerNode::Parse() {
    if (!EnterQuestion()) {
        return;
    }
    ParseEntry& scene = NodeParser::sceneData;
    NpcController* npc = scene.npc.Get();
    std::string storyName;
    // Without a character on the stage the name stays empty and the question is still asked.
    if (npc) {
        storyName = ChangeNameVariables(customized ? npc->GetCustomizedNpcStoryName(npcId, altName)
                                                   : npc->GetNpcStoryName(npcId, altName));
    }
    StartSpeech(scene, dialogLine, storyName);
    GameObjectExtensions::SetActive(scene.balance, true);
    if (npc) {
        npc->gameObject().SetActive(true);
    }
    // Exactly one of the four points is on. With `left` set and `npcMind` clear, for example, it
    // is characterSpeakPoint; a thought on the right turns on npcMindPoint.
    GameObjectExtensions::SetActive(scene.characterSpeakPoint, left && !npcMind);
    GameObjectExtensions::SetActive(scene.characterMindPoint, left && npcMind);
    GameObjectExtensions::SetActive(scene.npcPoint, !left && !npcMind);
    GameObjectExtensions::SetActive(scene.npcMindPoint, !left && npcMind);

    // Direction and shift are kept in fields because LeaveSpeaker needs the same values later. A
    // character with shift 1.2 gets -1.2 and direction 1 on the left, and 1.2 and direction -1 on
    // the right.
    _direction = left ? 1.0f : -1.0f;
    const std::vector<NpcEntry>& npcs =
        customized ? NodeParser::content.npcCustomizedData : NodeParser::content.npcData;
    // `npcId` is used here as a position in the chosen list, not compared with an entry's `index`.
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (npcId >= 0 && static_cast<std::size_t>(npcId) < npcs.size()) {
        const float shift = npcs[static_cast<std::size_t>(npcId)].shift;
        _characterShift = left ? -shift : shift;
    } else {
        engine::Log::Error(Describe() + ": no character " + std::to_string(npcId) + " among the chapter's " +
                           std::to_string(npcs.size()) + "; it stands at the centre");
        _characterShift = 0.0f;
    }
    if (npc) {
        if (customized) {
            npc->SetCustomizedSprite(npcId, dressId, hairId, accessoryId, emotion, left, outline,
                                     monologueState);
        } else {
            npc->SetSprite(npcId, dressId, hairId, accessoryId, emotion, left, outline, monologueState);
        }
    }
    UiAnimationIntro(scene, {});
    if (npc) {
        AnimationCharacterStart(npc->transform(), monologueState, _characterShift, _direction, NpcHeight);
    }
}

std::optional<std::vector<std::string>> C_INpcAnswerNode::GetRegularText() const {
    std::vector<std::string> texts = AnswerNode::GetRegularText().value_or(std::vector<std::string>());
    texts.push_back(npcName);
    texts.push_back(altName);
    return texts;
}

// The suffix keeps the two lists apart, as both are numbered from 0: character 4 is "NPC4" among
// the plain ones and "NPC4c" among the customised ones.
std::string C_INpcAnswerNode::GetMonologueNodeType() const {
    return "NPC" + std::to_string(npcId) + (customized ? "c" : "");
}

// Relies on the values the last Parse stored; before that both are 0.
void C_INpcAnswerNode::LeaveSpeaker() {
    if (NpcController* npc = NodeParser::sceneData.npc.Get()) {
        AnimationCharacterEnd(npc->transform(), monologueState, _characterShift, _direction);
    }
}

H_IEmptyAnswerNode::H_IEmptyAnswerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : BaseNode(data, graph) {
    const NodeFields fields = Fields();
    answerId = fields.Get<int>("answerId", -1);
    answersCount = fields.Get<int>("answersCount");
}

void H_IEmptyAnswerNode::Parse() {
    // Comes before NextNode, so that the resume point of the node reached there is not overwritten
    // by this one.
    BaseNode::Parse();
    NextNode("exit");
}

void H_IEmptyAnswerNode::Validate(ValidationReport& /*report*/) const {
    if (answerId == -1) {
        // Only logged, not added to the report, so a missing id here does not count as a
        // validation error as it does for a real question.
        engine::Log::Info("Wrong index in " + Data().name);
    }
}

void H_IEmptyAnswerNode::SetAnswerId(int id) {
    if (answerId == -1) {
        answerId = id;
    }
}

} // namespace varmo
