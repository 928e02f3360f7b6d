/*
 * Drives a strip that slides across the screen with a picture and a line of text. SetEmotion picks
 * the picture through IconFor, writes the text and sizes the strip, but does not show it.
 * Activating the object runs OnEnable, which slides the strip in from its waiting position and
 * starts a timed wait. MoveBack then slides it out, puts it back at the waiting position and
 * deactivates it. The slides depend on the position that Awake stored and share one tween handle,
 * so a new movement can cancel the one before.
 */
#include "game/story/ui/NpcEmotionReaction.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/story/NodeParser.h"
#include "game/story/ui/DialogShapes.h"

#include <algorithm>

#include <utility>

namespace varmo {
namespace {

constexpr float stripHeight = 120.0f;
constexpr float iconSide = 88.0f;
constexpr float paddingLeft = 28.0f;
constexpr float paddingRight = 40.0f;
constexpr float spacing = 20.0f;
// The widest the strip gets: the portrait canvas less a margin on each side. A longer line wraps and shrinks.
constexpr float maximumStripWidth = 1000.0f;
// Off the right edge of the portrait canvas, under the top panel.
constexpr engine::Vector2 waitingPosition{1080.0f, -300.0f};
const engine::Color stripColor(0.07f, 0.06f, 0.11f, 0.88f);

// The relation picture of character statId of a list: the friend picture for a friend, love otherwise.
std::shared_ptr<engine::Sprite> RelationSprite(const std::vector<NpcEntry>& characters, int statId,
                                               const NpcEmotionReaction::Sprites& sprites, const char* listName) {
    // Valid ids run from 0 to size - 1, so an empty list rejects every id. The null returned here
    // makes SetEmotion hide the icon, and the text is still shown.
    if (statId < 0 || static_cast<std::size_t>(statId) >= characters.size()) {
        engine::Log::Error("varmo - reaction: character " + std::to_string(statId) + " is not in " + listName +
                           " of " + std::to_string(characters.size()));
        return nullptr;
    }
    // Only Friend gets the friend picture; every other stat type falls to the love picture.
    return characters[static_cast<std::size_t>(statId)].npcStat.statType == NpcStatType::Friend ? sprites.friendSprite
                                                                                               : sprites.loveSprite;
}

} // namespace

NpcEmotionReaction::NpcEmotionReaction(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// Anchors the strip to the top centre of the parent and builds its row of icon and text. The order
// of the row's children is the order on screen: icon left, text right.
NpcEmotionReaction& NpcEmotionReaction::Create(engine::GameObject& parent, Sprites sprites) {
    engine::RectTransform& rect = engine::RectTransform::Create("ReactionSnackBar", parent);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The width stays zero until SetEmotion measures the first line; the height never changes.
    rect.SetSizeDelta({0.0f, stripHeight});
    rect.SetAnchoredPosition(waitingPosition);
    engine::GameObject& strip = rect.gameObject();
    engine::Image& background = strip.AddComponent<engine::Image>();
    background.SetSprite(DialogShapes::RoundedBox());
    background.SetType(engine::Image::Type::Sliced);
    background.SetColor(stripColor);
    background.SetRaycastTarget(false);
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({paddingLeft, paddingRight, 16.0f, 16.0f});
    row.SetSpacing(spacing);
    row.SetChildAlignment(engine::Alignment::MiddleLeft);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);

    engine::RectTransform& iconRect = engine::RectTransform::Create("EmotionImage", strip);
    engine::Image& icon = iconRect.gameObject().AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    // The row controls its children's sizes, so the icon's side has to be given as a preferred
    // size; SetEmotion counts on the same iconSide in its width sum.
    iconRect.gameObject().AddComponent<engine::LayoutElement>().SetPreferredSize(iconSide, iconSide);

    engine::RectTransform& textRect = engine::RectTransform::Create("EmotionText", strip);
    engine::Text& text = textRect.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(40.0f);
    text.SetWrapping(true);
    text.SetAutoSize(true, 26.0f, 40.0f);
    text.SetOverflow(engine::TextOverflow::Truncate);
    // The text takes the width the icon leaves over, which is what makes a long line wrap once the
    // strip is at its maximum.
    textRect.gameObject().AddComponent<engine::LayoutElement>().SetFlexibleSize(1.0f, 1.0f);
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    text.SetRaycastTarget(false);

    // Hidden before the behaviour is added, so that building the strip does not start the slide in
    // OnEnable.
    strip.SetActive(false);
    return strip.AddComponent<NpcEmotionReaction>(Fields{icon, text, std::move(sprites), rect});
}

void NpcEmotionReaction::SetEmotion(ReactionTypeEnum reactionType, ReactionIcon emotion, int statId,
                                    const std::string& text) {
    if (engine::Image* icon = _fields.emotionImage.Get()) {
        std::shared_ptr<engine::Sprite> sprite = IconFor(reactionType, emotion, statId);
        // An image without a picture would draw a plain block.
        icon->gameObject().SetActive(sprite != nullptr);
        // Moving the pointer empties it, so this has to come after the null test above.
        icon->SetSprite(std::move(sprite));
    }
    engine::Text* label = _fields.emotionText.Get();
    if (label) {
        label->SetText(text);
    }
    if (engine::RectTransform* row = _fields.groupUpdater.Get()) {
        // As wide as its line on one row, up to the width of the screen.
        const engine::Image* icon = _fields.emotionImage.Get();
        // Asks for the icon's own active flag, because the strip around it may still be hidden
        // while it is being filled.
        const bool iconShown = icon && icon->gameObject().activeSelf();
        const float needed = paddingLeft + (iconShown ? iconSide + spacing : 0.0f) +
                             (label ? label->PreferredWidth() : 0.0f) + paddingRight;
        row->SetSizeDelta({std::min(needed, maximumStripWidth), stripHeight});
        engine::LayoutRebuilder::MarkForRebuild(*row);
    }
}

// Uses statId for the stat reactions and emotion only for an emoji. Null means no icon, either by
// choice (None) or after a failed lookup that has been logged.
std::shared_ptr<engine::Sprite> NpcEmotionReaction::IconFor(ReactionTypeEnum reactionType, ReactionIcon emotion,
                                                           int statId) const {
    switch (reactionType) {
    case ReactionTypeEnum::None:
        return nullptr;
    case ReactionTypeEnum::HeroStat: {
        NetworkManager* network = NetworkManager::NM();
        const Book* book = network ? network->GetCurrentBook() : nullptr;
        // The network manager and its current book can both be absent, so the book is tested
        // before its stats are indexed.
        if (!book || statId < 0 || static_cast<std::size_t>(statId) >= book->mcStats.size()) {
            engine::Log::Error("varmo - reaction: the current book has no main-character stat " +
                               std::to_string(statId));
            return nullptr;
        }
        return NodeParser::FindSprite(book->mcStats[static_cast<std::size_t>(statId)].icon);
    }
    case ReactionTypeEnum::NpcStat:
        return RelationSprite(NodeParser::content.npcData, statId, _fields.sprites, "npcData");
    case ReactionTypeEnum::CnpcStat:
        return RelationSprite(NodeParser::content.npcCustomizedData, statId, _fields.sprites, "npcCustomizedData");
    case ReactionTypeEnum::Emoji:
        break;
    }
    // A negative value becomes a huge unsigned number in this cast, so the single comparison below
    // rejects it along with positions past the end.
    const auto position = static_cast<std::size_t>(emotion);
    if (position >= _fields.sprites.emotions.size()) {
        engine::Log::Error("varmo - reaction: no emoji " + std::to_string(static_cast<int>(emotion)) + " among " +
                           std::to_string(_fields.sprites.emotions.size()));
        return nullptr;
    }
    return _fields.sprites.emotions[position];
}

// Must run before the first slide, since both slides and both resets use this position.
void NpcEmotionReaction::Awake() { _startPosition = transform().LocalPosition(); }

// Cancels any slide still running, since two tweens would pull on the same x. The wait starts
// together with the slide in, not after it: one second of sliding, about two seconds at rest, then
// one second of sliding out.
void NpcEmotionReaction::OnEnable() {
    _slide.Kill();
    transform().SetLocalPosition(_startPosition);
    _slide = engine::Tweens::LocalMoveX(transform(), 0.0f, slideSeconds);
    StartCoroutine([this]() -> engine::Task<> {
        co_await engine::Delay(shownSeconds);
        MoveBack();
    });
}

void NpcEmotionReaction::MoveBack() {
    _slide.Kill();
    auto sequence = engine::Tweens::MakeSequence();
    // The exit mirrors the entrance: a strip that waited at x = 1080 came to 0 and now goes on to
    // -1080. Only x is tweened, so the height on screen stays the same.
    sequence.Append(engine::Tweens::LocalMoveX(transform(), -_startPosition.x, slideSeconds));
    // Runs once the slide out has ended. Deactivating the object is also what lets the next
    // activation call OnEnable again.
    sequence.AppendCallback([this] {
        transform().SetLocalPosition(_startPosition);
        gameObject().SetActive(false);
    });
    // Bound to the strip, so the callback never runs into a strip that is gone.
    _slide = sequence.Handle().SetTarget(*this);
}

} // namespace varmo
