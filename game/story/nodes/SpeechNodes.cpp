/*
 * Stages the steps that show text or a character and then wait for a tap. SpeechNode::Parse fixes
 * the course for them all: it registers for the tap and calls Enter; the tap brings a port, which
 * NodeFinished hands to Leave, and Leave clears up and passes the port on. The kinds differ in
 * Enter and Leave, which work on the shared NodeParser::sceneData. Where a character slides, Enter
 * keeps what Leave needs to slide the same one out. Scene objects may be absent, so they are
 * looked up and tested at each use, and a step goes on without them.
 */
#include "game/story/nodes/SpeechNodes.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/model/NpcEntry.h"
#include "game/stage/CameraController.h"
#include "game/stage/EffectType.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/StagePictureIds.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/ui/TextOnBackground.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace varmo {
namespace {

constexpr float mcShift = -1.37f;
// The same direction a character on the left gets in NpcSpeechNode::Enter.
constexpr float mcDirection = 1.0f;
constexpr float mcHeight = -0.86f;
constexpr float npcHeight = -0.41f;
// The narrator's name, a translation key.
constexpr const char* storytellerName = "Рассказчик";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

// Switches the game object that carries the component. For a Ref<GameObject> both overloads match
// equally well and the non-template one wins, so gameObject() is asked only of components.
template <class Component> void SetActive(const engine::Ref<Component>& component, bool active) {
    if (Component* target = component.Get()) {
        target->gameObject().SetActive(active);
    }
}

// Entry id of the chapter's plain or customisable characters; null (logged) when the id names none.
const NpcEntry* FindCharacter(const BaseNode& node, int id, bool customized) {
    const std::vector<NpcEntry>& characters =
        customized ? NodeParser::content.npcCustomizedData : NodeParser::content.npcData;
    // With 3 characters, ids 0 to 2 pass, while -1 and 3 are logged and refused.
    if (id < 0 || static_cast<std::size_t>(id) >= characters.size()) {
        engine::Log::Error(node.Describe() + ": no character " + std::to_string(id) + " among the chapter's " +
                           std::to_string(characters.size()) + (customized ? " customisable" : "") +
                           " characters; none is shown");
        return nullptr;
    }
    // Points into the chapter's content, so it must not be kept beyond a change of that list.
    return &characters[static_cast<std::size_t>(id)];
}

// Two upper-case hexadecimal digits of a channel from 0 to 1.
std::string HexChannel(float channel) {
    constexpr char digits[] = "0123456789ABCDEF";
    // The clamp keeps the value within 0 to 255 and so both digit positions within 0 to 15. A
    // channel of 0.5 gives 127.5, rounded to 128, which is 8 times 16 plus 0: "80".
    const int value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    return {digits[value / 16], digits[value % 16]};
}

} // namespace

// --- shared shape -------------------------------------------------------------------------------------------

void SpeechNode::Parse() {
    BaseNode::Parse();
    // Registered before Enter, so the step can already be left when its first animation starts.
    WaitFor(NodeParser::InputClicked,
            std::function<void(std::string)>([this](std::string port) { NodeFinished(port); }));
    Enter();
}

void SpeechNode::NodeFinished(const std::string& port) { Leave(port); }

// --- main character -----------------------------------------------------------------------------------------

McSpeechNode::McSpeechNode(const DialogGraphNode& data, const ChapterGraph& graph) : SpeechNode(data, graph) {
    const NodeFields fields = Fields();
    dialogLine = fields.Get<std::string>("dialogLine");
    emotion = fields.Get<EmotionEnum>("emotion");
    monologueState = fields.Get<MonologueState>("monologueState");
}

void McSpeechNode::TrimText() { dialogLine = DataConvertExtentions::Trimmed(dialogLine); }

// Without a player object the line and its name still appear; only the emotion and the slide are
// left out.
void McSpeechNode::Enter() {
    ParseEntry& scene = NodeParser::sceneData;
    StartSpeech(scene, dialogLine, PlayerNameLabel());
    PlayerController* player = scene.player.Get();
    SetActive(scene.player, true);
    // The anchor is where a spoken line and a thought differ: the subclasses return the speaking
    // point or the thinking point.
    SetActive(Anchor(scene), true);
    if (player) {
        player->SetEmotion(monologueState, emotion);
    }
    UiAnimationIntro(scene, {});
    if (player) {
        AnimationCharacterStart(player->transform(), monologueState, mcShift, mcDirection, mcHeight);
    }
}

void McSpeechNode::Leave(const std::string& port) {
    ParseEntry& scene = NodeParser::sceneData;
    // Looked up again instead of being kept from Enter, since the object may be gone by the time
    // of the tap. Shift and direction are the constants Enter used, so the way out matches the way
    // in.
    if (PlayerController* player = scene.player.Get()) {
        AnimationCharacterEnd(player->transform(), monologueState, mcShift, mcDirection);
    }
    UiAnimationOutro(scene, port);
}

// Returns the scene's own reference, not a copy, so the scene must outlive its use.
engine::Ref<engine::GameObject>& A_AMcDialogNode::Anchor(ParseEntry& scene) const {
    return scene.characterSpeakPoint;
}

engine::Ref<engine::GameObject>& A_CMcMindNode::Anchor(ParseEntry& scene) const { return scene.characterMindPoint; }

// --- non-player characters ----------------------------------------------------------------------------------

NpcSpeechNode::NpcSpeechNode(const DialogGraphNode& data, const ChapterGraph& graph, bool customized)
    : SpeechNode(data, graph), _customized(customized) {
    const NodeFields fields = Fields();
    npcName = fields.Get<std::string>("npcName");
    npcId = fields.Get<int>("npcId");
    dialogLine = fields.Get<std::string>("dialogLine");
    left = fields.Get<bool>("left");
    outline = fields.Get<bool>("outline");
    npcMind = fields.Get<bool>("npcMind");
    altName = fields.Get<std::string>("altName");
    emotion = fields.Get<EmotionEnum>("emotion");
    // The outfit names fall back to "everyday" and the ids to 0. Enter passes only the ids to the
    // sprite calls, so changing a name alone does not change what is drawn.
    dressName = fields.Get<std::string>("dressName", "everyday");
    dressId = fields.Get<int>("dressId");
    hairName = fields.Get<std::string>("hairName", "everyday");
    hairId = fields.Get<int>("hairId");
    accessoryName = fields.Get<std::string>("accessoryName", "everyday");
    accessoryId = fields.Get<int>("accessoryId");
    monologueState = fields.Get<MonologueState>("monologueState");
}

std::optional<std::vector<std::string>> NpcSpeechNode::GetRegularText() const {
    return std::vector<std::string>{npcName, altName};
}

void NpcSpeechNode::TrimText() {
    dialogLine = DataConvertExtentions::Trimmed(dialogLine);
    npcName = DataConvertExtentions::Trimmed(npcName);
    altName = DataConvertExtentions::Trimmed(altName);
}

std::string NpcSpeechNode::GetMonologueNodeType() const {
    // Character 7 gives "NPC7", or "NPC7c" when customisable. The suffix is needed because the two
    // kinds are numbered in separate lists, where the same id names different characters.
    return "NPC" + std::to_string(npcId) + (_customized ? "c" : "");
}

void NpcSpeechNode::Enter() {
    ParseEntry& scene = NodeParser::sceneData;
    const NpcEntry* character = FindCharacter(*this, npcId, _customized);
    NpcController* npc = scene.npc.Get();
    // Needs both a valid id and a controller in the scene. It is kept for Leave, which must not
    // slide out a character that Enter did not show.
    _shown = character && npc;

    // The name comes from the controller when the character is shown. With a valid id but no
    // controller it is altName, or the entry's own name if altName is empty. With an invalid id it
    // is altName even when empty.
    std::string shownName = altName;
    if (_shown) {
        shownName = _customized ? npc->GetCustomizedNpcStoryName(npcId, altName) : npc->GetNpcStoryName(npcId, altName);
    } else if (character && altName.empty()) {
        shownName = character->name;
    }
    if (_customized) {
        shownName = ChangeNameVariables(shownName);
    }
    StartSpeech(scene, dialogLine, shownName);
    // Also switches the controller off for an invalid id, so that the previous speaker does not
    // stand beside this line.
    SetActive(scene.npc, _shown);
    // The four conditions exclude each other, so one anchor is on and the other three are off. For
    // example, left false with npcMind true turns on npcMindPoint alone. The two left anchors are
    // the ones the main character uses.
    SetActive(scene.characterSpeakPoint, left && !npcMind);
    SetActive(scene.characterMindPoint, left && npcMind);
    SetActive(scene.npcPoint, !left && !npcMind);
    SetActive(scene.npcMindPoint, !left && npcMind);
    _direction = left ? 1.0f : -1.0f;
    // The side mirrors the authored shift: 0.8 stays 0.8 with direction -1 on the right and
    // becomes -0.8 with direction 1 on the left. An unknown character gets 0, which is not used,
    // since nothing slides.
    _characterShift = character ? (left ? -character->shift : character->shift) : 0.0f;
    if (_shown) {
        if (_customized) {
            npc->SetCustomizedSprite(npcId, dressId, hairId, accessoryId, emotion, left, outline, monologueState);
        } else {
            npc->SetSprite(npcId, dressId, hairId, accessoryId, emotion, left, outline, monologueState);
        }
    }
    UiAnimationIntro(scene, {});
    if (_shown) {
        AnimationCharacterStart(npc->transform(), monologueState, _characterShift, _direction, npcHeight);
    }
}

void NpcSpeechNode::Leave(const std::string& port) {
    ParseEntry& scene = NodeParser::sceneData;
    // Tests the controller again, since it may have gone since Enter, and uses the shift and
    // direction stored there.
    if (NpcController* npc = scene.npc.Get(); npc && _shown) {
        AnimationCharacterEnd(npc->transform(), monologueState, _characterShift, _direction);
    }
    UiAnimationOutro(scene, port);
}

// --- narrator -----------------------------------------------------------------------------------------------

A_DStorytellerNode::A_DStorytellerNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : SpeechNode(data, graph), dialogLine(Fields().Get<std::string>("dialogLine")) {}

void A_DStorytellerNode::TrimText() { dialogLine = DataConvertExtentions::Trimmed(dialogLine); }

void A_DStorytellerNode::Enter() {
    ParseEntry& scene = NodeParser::sceneData;
    StartSpeech(scene, dialogLine, DataConvertExtentions::Translate(storytellerName));
    // The narrator has no figure, so only the text's anchor is switched on and nothing slides.
    SetActive(scene.storytellerPoint, true);
    UiAnimationIntro(scene, {});
}

void A_DStorytellerNode::Leave(const std::string& port) { UiAnimationOutro(NodeParser::sceneData, port); }

// --- a character without words ------------------------------------------------------------------------------

A_FCharacterNoWordsNode::A_FCharacterNoWordsNode(const DialogGraphNode& data, const ChapterGraph& graph)
    : SpeechNode(data, graph) {
    const NodeFields fields = Fields();
    npcName = fields.Get<std::string>("npcName");
    npcId = fields.Get<int>("npcId");
    isHero = fields.Get<bool>("isHero");
    left = fields.Get<bool>("left");
    outline = fields.Get<bool>("outline");
    customized = fields.Get<bool>("customized");
    emotion = fields.Get<EmotionEnum>("emotion");
    dressName = fields.Get<std::string>("dressName", "everyday");
    dressId = fields.Get<int>("dressId");
    hairName = fields.Get<std::string>("hairName", "everyday");
    hairId = fields.Get<int>("hairId");
    accessoryName = fields.Get<std::string>("accessoryName", "everyday");
    accessoryId = fields.Get<int>("accessoryId");
    monologueState = fields.Get<MonologueState>("monologueState");
}

std::string A_FCharacterNoWordsNode::GetMonologueNodeType() const {
    // For the hero npcId is ignored, whatever the node carries.
    if (isHero) {
        return "MC";
    }
    return "NPC" + std::to_string(npcId) + (customized ? "c" : "");
}

void A_FCharacterNoWordsNode::Enter() {
    ParseEntry& scene = NodeParser::sceneData;
    // Clears the stage first: both figures and the text interface go, and the chosen figure alone
    // is switched on again below.
    SetActive(scene.player, false);
    SetActive(scene.npc, false);
    SetActive(scene.visualUI, false);
    // Dropped so that a node entered again without finding its character does not leave Leave with
    // the figure of the earlier pass.
    _character.Reset();
    if (isHero) {
        _direction = 1.0f;
        _characterShift = mcShift;
        if (PlayerController* player = scene.player.Get()) {
            player->gameObject().SetActive(true);
            _character = player->gameObject();
            player->SetEmotion(monologueState, emotion);
        }
    } else {
        _direction = -1.0f;
        const NpcEntry* character = FindCharacter(*this, npcId, customized);
        _characterShift = character ? character->shift : 0.0f;
        NpcController* npc = scene.npc.Get();
        // If either is missing, _character stays empty: the stage shows no one, and the tap still
        // leads on.
        if (character && npc) {
            npc->gameObject().SetActive(true);
            if (customized) {
                npc->SetCustomizedSprite(npcId, dressId, hairId, accessoryId, emotion, left, outline, monologueState);
            } else {
                npc->SetSprite(npcId, dressId, hairId, accessoryId, emotion, left, outline, monologueState);
            }
            _character = npc->gameObject();
        }
    }
    // The values above are for the unflipped side. For a character with shift 0.8 the pair 0.8 and
    // -1 becomes -0.8 and 1, the same pair NpcSpeechNode::Enter works out for the left.
    if (left) {
        _direction = -_direction;
        _characterShift = -_characterShift;
    }
    if (engine::GameObject* character = _character.Get()) {
        AnimationCharacterStart(character->transform(), monologueState, _characterShift, _direction,
                                isHero ? mcHeight : npcHeight);
    }
}

void A_FCharacterNoWordsNode::Leave(const std::string& port) {
    SetActive(NodeParser::sceneData.visualUI, true);
    if (engine::GameObject* character = _character.Get()) {
        AnimationCharacterEnd(character->transform(), monologueState, _characterShift, _direction);
    }
    // There is no interface outro here to take the port along, so the node waits out the slide
    // itself. The wait is the same when no figure was shown.
    MoveOnAfterSlide(port);
}

// The port is taken by value because the coroutine outlives the call: a reference to Leave's
// argument could dangle once the delay is over.
engine::Task<> A_FCharacterNoWordsNode::MoveOnAfterSlide(std::string port) {
    co_await engine::Delay(slideSeconds);
    NextNode(port);
}

// --- text card over a background ----------------------------------------------------------------------------

A_GTextOnBGNode::A_GTextOnBGNode(const DialogGraphNode& data, const ChapterGraph& graph) : SpeechNode(data, graph) {
    const NodeFields fields = Fields();
    headerLine = fields.Get<std::string>("headerLine");
    dialogLine = fields.Get<std::string>("dialogLine");
    subLine = fields.Get<std::string>("subLine");
    backgroundName = fields.Get<std::string>("backgroundName");
    backgroundId = fields.Get<int>("backgroundId");
}

std::optional<std::vector<std::string>> A_GTextOnBGNode::GetRegularText() const {
    return std::vector<std::string>{dialogLine, headerLine, subLine};
}

void A_GTextOnBGNode::NameStagePictures(StagePictureIds& ids) const {
    // Goes in without a range check; Enter makes that check when the card is shown.
    ids.backgrounds.insert(backgroundId);
}

void A_GTextOnBGNode::Enter() {
    ParseEntry& scene = NodeParser::sceneData;
    SetActive(scene.player, false);
    SetActive(scene.npc, false);
    SetActive(scene.visualUI, false);
    auto shown = [this](const std::string& text) {
        // Translation comes first, so name variables that appear in the translated text are
        // replaced too.
        return ChangeNameVariables(DataConvertExtentions::TranslateNodeText(text, -1));
    };
    if (TextOnBackground* card = scene.textOnBG.Get()) {
        card->SetData(shown(headerLine), shown(dialogLine), shown(subLine));
    }
    const std::size_t backgrounds = NodeParser::content.backgroundData.size();
    // The card's text is already set at this point, so a bad id costs only the change of
    // background, and the step still waits for its tap.
    if (backgroundId < 0 || static_cast<std::size_t>(backgroundId) >= backgrounds) {
        engine::Log::Error(Describe() + ": no background " + std::to_string(backgroundId) + " among the chapter's " +
                           std::to_string(backgrounds) + "; the background stays");
        return;
    }
    if (CameraController* stage = scene.camera.Get()) {
        stage->ChangeBackground(EffectType::Blackout, backgroundId, backgroundSeconds, 0, false, true);
    }
}

// Leaves at once, without an outro. The figures hidden by Enter stay hidden; a later node that
// shows one switches it on itself.
void A_GTextOnBGNode::Leave(const std::string& port) {
    ParseEntry& scene = NodeParser::sceneData;
    SetActive(scene.visualUI, true);
    if (TextOnBackground* card = scene.textOnBG.Get()) {
        card->SetOff();
    }
    NextNode(port);
}

// --- tip ----------------------------------------------------------------------------------------------------

H_ETipsNode::H_ETipsNode(const DialogGraphNode& data, const ChapterGraph& graph) : SpeechNode(data, graph) {
    const NodeFields fields = Fields();
    dialogLine = fields.Get<std::string>("dialogLine");
    // The member's initial colour is passed as the fallback, so a node without the field keeps it.
    color = fields.Get<engine::Color>("color", color);
    headerText = fields.Get<std::string>("headerText", "Подсказка");
}

std::optional<std::vector<std::string>> H_ETipsNode::GetRegularText() const {
    return std::vector<std::string>{headerText};
}

void H_ETipsNode::Validate(ValidationReport& report) const {
    if (dialogLine.empty()) {
        report.Error(*this, "Empty tips " + Data().name);
    }
    // Header writes the alpha into its colour tag, so an alpha of 0 would make the header
    // invisible. The test is for exactly 0; the other channels do not matter.
    if (color.a == 0.0f) {
        report.Error(*this, "Empty color " + Data().name);
    }
}

void H_ETipsNode::TrimText() { headerText = DataConvertExtentions::Trimmed(headerText); }

std::string H_ETipsNode::Header() const {
    // Red 1, green 0.5, blue 0 and alpha 1 open the header with "<color=#FF8000FF>". Only the text
    // between the tags is translated, so the markup never becomes part of the lookup.
    return "<color=#" + HexChannel(color.r) + HexChannel(color.g) + HexChannel(color.b) + HexChannel(color.a) + ">" +
           DataConvertExtentions::TranslateNodeText(headerText, -1) + "</color>";
}

void H_ETipsNode::Enter() {
    ParseEntry& scene = NodeParser::sceneData;
    // The coloured header takes the place of the speaker's name, and name variables are replaced
    // in it after translation.
    StartSpeech(scene, dialogLine, ChangeNameVariables(Header()));
    SetActive(scene.storytellerPoint, true);
    UiAnimationIntro(scene, {});
}

void H_ETipsNode::Leave(const std::string& port) {
    ParseEntry& scene = NodeParser::sceneData;
    UiAnimationOutro(scene, port);
    // The label belongs to the scene and not to the tip, so it is left white for the next node
    // that uses it.
    if (engine::Text* name = scene.nameText.Get()) {
        name->SetColor(engine::Color::White());
    }
}

} // namespace varmo
