/*
 * Builds the dialog box and reveals its lines word by word. StartSpeech either shows a line whole
 * or sets the full text with nothing visible and starts a routine that raises the label's visible
 * character count after each wait. While that runs, the tap zone and
 * NodeParser::customizationAllowedText are switched off. FinishTyping is the one place that
 * switches them back on, whether the line ran out, was replaced or lost its box. The five boxes
 * share a name plate, which each moves to its own side when it is shown.
 */
#include "game/story/ui/SpeechTextController.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/NodeParser.h"
#include "game/story/ParseEntry.h"
#include "game/story/ui/DialogShapes.h"

#include <utility>

namespace varmo {
namespace {

// The dialog box on the portrait canvas: a band near the bottom, under the characters' faces.
constexpr engine::Vector2 boxSize{1000.0f, 400.0f};
constexpr float boxBottom = 140.0f;
constexpr engine::Vector2 namePlateSize{440.0f, 80.0f};
constexpr float namePlateInset = 30.0f;

const engine::Color narratorColor(0.96f, 0.92f, 0.82f, 0.97f);
const engine::Color speechColor(1.0f, 1.0f, 1.0f, 0.97f);
const engine::Color mindColor(0.87f, 0.90f, 1.0f, 0.97f);
const engine::Color namePlateColor(0.27f, 0.16f, 0.42f, 1.0f);
const engine::Color lineColor(0.13f, 0.11f, 0.18f, 1.0f);

enum class Side { Left, Right };

// A text-box anchor: when shown it puts the shared name plate on its speaker's side.
class DialogBoxAnchor : public engine::Behaviour {
public:
    DialogBoxAnchor(engine::GameObject& owner, engine::Ref<engine::RectTransform> namePlate, Side side)
        : Behaviour(owner), _namePlate(std::move(namePlate)), _side(side) {}

    // The plate hangs from the top edge of the dialog area with its middle on that edge, so of its
    // 80 units of height 40 stick out above and 40 reach into the box. Anchor and pivot share x,
    // so the inset of 30 runs from the left edge to the plate's left side, or from the right edge
    // to its right side.
    void OnEnable() override {
        engine::RectTransform* plate = _namePlate.Get();
        if (!plate) {
            return;
        }
        const float x = _side == Side::Left ? 0.0f : 1.0f;
        plate->SetAnchors({x, 1.0f}, {x, 1.0f});
        plate->SetPivot({x, 0.5f});
        plate->SetAnchoredPosition({_side == Side::Left ? namePlateInset : -namePlateInset, 0.0f});
    }

private:
    engine::Ref<engine::RectTransform> _namePlate;
    Side _side;
};

// Each box fills the same parent, so the boxes lie exactly on top of each other and the one that
// is active decides the look.
engine::Image& AddBox(engine::GameObject& parent, const char* name, engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.FillParent();
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(DialogShapes::RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Three discs leading from the box's top edge up towards the thinking character, smallest nearest to it.
void AddThoughtDots(engine::GameObject& box, Side side) {
    struct Dot {
        float x;
        float y;
        float size;
    };
    constexpr Dot dots[] = {{606.0f, 22.0f, 48.0f}, {556.0f, 62.0f, 34.0f}, {514.0f, 96.0f, 24.0f}};
    const float anchorX = side == Side::Left ? 0.0f : 1.0f;
    // Offsets are counted from the speaker's edge, so the right side needs them negated: 606 from
    // the left edge becomes -606 from the right edge, which is 394 from the left in a box 1000
    // wide.
    const float mirror = side == Side::Left ? 1.0f : -1.0f;
    for (const Dot& dot : dots) {
        engine::RectTransform& rect = engine::RectTransform::Create("ThoughtDot", box);
        rect.SetAnchors({anchorX, 1.0f}, {anchorX, 1.0f});
        rect.SetSizeDelta({dot.size, dot.size});
        rect.SetAnchoredPosition({mirror * dot.x, dot.y});
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        image.SetSprite(DialogShapes::Disc());
        image.SetColor(mindColor);
        image.SetRaycastTarget(false);
    }
}

engine::GameObject& AddAnchor(engine::GameObject& visual, const char* name, engine::Color color, Side side,
                              bool thought, engine::RectTransform& namePlate) {
    engine::Image& box = AddBox(visual, name, color);
    if (thought) {
        AddThoughtDots(box.gameObject(), side);
    }
    // Hidden before DialogBoxAnchor is added, so that building the boxes does not move the plate;
    // it moves when a box is shown later.
    box.gameObject().SetActive(false);
    box.gameObject().AddComponent<DialogBoxAnchor>(engine::Ref<engine::RectTransform>(namePlate), side);
    return box.gameObject();
}

// Characters of the prefix as the label counts them for its visible count: tags left out, an inline sprite
// as one.
int VisibleCharacters(std::string_view prefix, engine::Text& label) {
    // With rich text off the label shows tags as ordinary characters, so they count too.
    if (!label.richText()) {
        return engine::Utf8Text::CharacterCount(prefix);
    }
    // Parses with the label's own style, size and atlas, falling back to the default atlas. The
    // count has to match what the label lays out, or words would be revealed too early or too
    // late.
    std::shared_ptr<const engine::SpriteAtlas> atlas =
        label.spriteAtlas() ? label.spriteAtlas() : engine::SpriteAtlas::Default();
    // A text run "Hi " followed by one inline sprite counts 3 + 1 = 4.
    int count = 0;
    for (const engine::TextRun& run :
         engine::RichTextParser::Parse(prefix, label.fontStyle(), label.fontSize(), atlas.get())) {
        count += run.sprite ? 1 : engine::Utf8Text::CharacterCount(run.text);
    }
    return count;
}

} // namespace

SpeechTextController::SpeechTextController(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

SpeechTextController& SpeechTextController::Create(engine::GameObject& parent, engine::Ref<engine::Image> inputZone,
                                                   ParseEntry& references) {
    engine::RectTransform& visualRect = engine::RectTransform::Create("VisualUI", parent);
    visualRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    visualRect.SetSizeDelta(boxSize);
    // The bottom gap plus half the height gives the centre: 140 + 400 / 2 = 340 above the bottom
    // of the parent.
    visualRect.SetAnchoredPosition({0.0f, boxBottom + boxSize.y / 2.0f});
    engine::GameObject& visual = visualRect.gameObject();
    visual.AddComponent<engine::CanvasGroup>();

    // Made first so the anchors can point at it; drawn above them.
    engine::RectTransform& namePlate = engine::RectTransform::Create("NamePlate", visual);
    namePlate.SetSizeDelta(namePlateSize);

    references.storytellerPoint = AddAnchor(visual, "StorytellerPoint", narratorColor, Side::Left, false, namePlate);
    references.characterSpeakPoint =
        AddAnchor(visual, "CharacterSpeakPoint", speechColor, Side::Left, false, namePlate);
    references.characterMindPoint = AddAnchor(visual, "CharacterMindPoint", mindColor, Side::Left, true, namePlate);
    references.npcPoint = AddAnchor(visual, "NpcPoint", speechColor, Side::Right, false, namePlate);
    references.npcMindPoint = AddAnchor(visual, "NpcMindPoint", mindColor, Side::Right, true, namePlate);
    // Moves the plate behind its siblings in order, which puts it in front of the boxes when
    // drawing.
    namePlate.gameObject().SetAsLastSibling();

    engine::Image& plate = namePlate.gameObject().AddComponent<engine::Image>();
    plate.SetSprite(DialogShapes::RoundedBox());
    plate.SetType(engine::Image::Type::Sliced);
    plate.SetColor(namePlateColor);
    plate.SetRaycastTarget(false);
    engine::RectTransform& nameRect = engine::RectTransform::Create("NameText", namePlate.gameObject());
    nameRect.FillParent();
    nameRect.SetOffsetMin({24.0f, 6.0f});
    nameRect.SetOffsetMax({-24.0f, -6.0f});
    engine::Text& name = nameRect.gameObject().AddComponent<engine::Text>();
    name.SetFontStyle(engine::FontStyle::Bold);
    name.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // A long name shrinks, then wraps onto a second line, and is cut rather than run out of the plate.
    name.SetWrapping(true);
    name.SetOverflow(engine::TextOverflow::Truncate);
    name.SetAutoSize(true, 24.0f, 40.0f);
    name.SetRaycastTarget(false);

    engine::RectTransform& lineRect = engine::RectTransform::Create("DialogText", visual);
    lineRect.FillParent();
    // These insets leave 1000 - 112 = 888 by 400 - 100 = 300 for the text. The top inset of 64 is
    // larger than the 40 units by which the name plate reaches into the box.
    lineRect.SetOffsetMin({56.0f, 36.0f});
    lineRect.SetOffsetMax({-56.0f, -64.0f});
    engine::Text& line = lineRect.gameObject().AddComponent<engine::Text>();
    line.SetColor(lineColor);
    line.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    line.SetWrapping(true);
    line.SetAutoSize(true, 26.0f, 44.0f);
    line.SetRaycastTarget(false);

    // The controller sits on the text's own object, so hiding that object or the dialog visuals
    // around it is what triggers OnDisable.
    SpeechTextController& controller =
        lineRect.gameObject().AddComponent<SpeechTextController>(Fields{line, std::move(inputZone)});
    references.visualUI = visual;
    references.nameText = name;
    references.speechTextController = controller;
    return controller;
}

// Always returns at least one piece: an empty line gives one empty piece, "a  b" gives "a", "" and
// "b", and a trailing space adds an empty piece at the end.
std::vector<std::string> SpeechTextController::SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t space = line.find(' '); space != std::string_view::npos; space = line.find(' ', start)) {
        words.emplace_back(line.substr(start, space - start));
        start = space + 1;
    }
    words.emplace_back(line.substr(start));
    return words;
}

void SpeechTextController::SetText(const std::string& text, engine::Text& label) { label.SetText(text); }

// Ends any typing in progress first, then takes one of two paths: whole at once, or typed with the
// taps blocked until FinishTyping. The early returns below come before anything is blocked, so
// they have nothing to undo.
void SpeechTextController::StartSpeech(std::string text, bool isShort) {
    // A line started while another types (the back control) replaces it; the old routine must not go on
    // revealing into the new text, and what it blocked comes back before the new line decides.
    if (_typing) {
        StopAllCoroutines();
        FinishTyping();
    }
    engine::Text* label = _fields.textField.Get();
    if (!label) {
        engine::Log::Error("varmo - the dialog text box has no label; the line is not shown");
        return;
    }
    // Done before splitting and counting, so the counts and the label work on the same text.
    text = engine::Utf8Text::Valid(text);
    // A box that is not on screen cannot type; the line waits there whole.
    if (isShort || !isActiveAndEnabled()) {
        // -1 lifts the limit on visible characters, which a typed line may have left in force.
        label->SetMaxVisibleCharacters(-1);
        SetText(text, *label);
        return;
    }

    // The whole typed text is set once and revealed piece by piece, so it is shaped once and wraps where
    // it will end up.
    std::string shown;
    // Running totals, not lengths of single words. "Hi you" becomes the text "Hi you " with the
    // counts 3 and 7. The whole prefix is counted each time because a tag opened in an earlier
    // word still applies in later ones.
    std::vector<int> visible;
    for (const std::string& word : SplitWords(text)) {
        shown += word;
        shown += ' ';
        visible.push_back(VisibleCharacters(shown, *label));
    }
    NodeParser::customizationAllowedText = false;
    SetTapsAllowed(false);
    // Set before the text, so the full line is not visible before its first word is due.
    label->SetMaxVisibleCharacters(0);
    SetText(shown, *label);
    // Set before the routine starts, so that a replacement or a disable from here on knows there
    // is something to end.
    _typing = true;
    // The routine owns the counts, since the local vector is gone once StartSpeech returns. It
    // asks for the label again at each step because time passes between them.
    StartCoroutine([this, visible = std::move(visible)]() -> engine::Task<> {
        for (int count : visible) {
            if (engine::Text* typed = _fields.textField.Get()) {
                typed->SetMaxVisibleCharacters(count);
            }
            // Also waits after the last word, so taps return one wait after the line is complete.
            // A line of 50 pieces takes about 50 * 0.02 = 1 second.
            co_await engine::Delay(wordSeconds);
        }
        FinishTyping();
    });
}

void SpeechTextController::OnDisable() {
    // An idle box changes nothing here, so hiding it does not turn on a tap zone that something
    // else has switched off.
    if (_typing) {
        FinishTyping();
    }
}

// Reveals the whole line as well as giving the controls back. It does not stop the routine itself,
// which is why StartSpeech stops the coroutines before calling it.
void SpeechTextController::FinishTyping() {
    _typing = false;
    if (engine::Text* label = _fields.textField.Get()) {
        label->SetMaxVisibleCharacters(-1);
    }
    SetTapsAllowed(true);
    NodeParser::customizationAllowedText = true;
}

void SpeechTextController::SetTapsAllowed(bool allowed) const {
    if (engine::Image* zone = _fields.inputZone.Get()) {
        zone->SetRaycastTarget(allowed);
    }
}

} // namespace varmo
