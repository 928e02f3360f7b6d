/*
 * Builds the home screen's cards object by object, with shapes, colours and sizes from
 * HomeWidgets. A builder creates the card's root under the given parent, adds pictures, labels and
 * bars as children and notes pointers to the changing ones. The card's behaviour goes on the root
 * last and takes those pointers, so they must be set by then. Children made later lie over earlier
 * ones, so the order of creation is also the drawing order.
 */
#include "game/scenes/HomeTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/home/BookButton.h"
#include "game/home/ChapterCard.h"
#include "game/home/CharacterCard.h"
#include "game/home/ContentImage.h"
#include "game/home/DoYouKnowCard.h"
#include "game/home/HomeShapes.h"
#include "game/home/StatCard.h"
#include "game/scenes/HomeWidgets.h"

namespace varmo {
namespace {

using W = HomeWidgets;
using engine::FontStyle;
using engine::HorizontalAlignment;
using engine::VerticalAlignment;

// Anchor points as fractions of the parent, with y growing upwards, so offsets down from the top
// are negative.
const engine::Vector2 Top{0.5f, 1.0f};
const engine::Vector2 TopLeft{0.0f, 1.0f};
const engine::Vector2 BottomLeft{0.0f, 0.0f};
const engine::Vector2 Centre{0.5f, 0.5f};

// A small pill badge with a label, placed at the upper-left corner of its parent.
engine::GameObject& Badge(engine::GameObject& parent, const char* name, std::string label, engine::Color color,
                         engine::Color textColor, float width) {
    // One corner serves as both anchors and the pivot, so the badge's own upper-left corner lies
    // 14 units in and 14 down. The four badges of a book card share this place, so one made later
    // covers an earlier one while both are active.
    engine::GameObject& badge =
        W::Place(parent, name, TopLeft, TopLeft, TopLeft, {14.0f, -14.0f}, {width, 44.0f}).gameObject();
    W::Pill(badge, color);
    W::Label(W::Fill(badge, "Label").gameObject(), std::move(label), 24.0f, textColor, FontStyle::Bold,
             HorizontalAlignment::Center);
    return badge;
}

} // namespace

engine::GameObject& HomeTemplates::BookCard(engine::GameObject& parent, SpriteLibrary& sprites) {
    engine::RectTransform& root = engine::RectTransform::Create("BookCard", parent);
    root.SetSizeDelta(BookCardSize);
    engine::GameObject& card = root.gameObject();
    // Box switches raycasts off, so the root turns them on again to be the part of the card that
    // takes taps.
    W::Box(card, W::Card).SetRaycastTarget(true);

    // 8 units of the card show at either side of the cover: 310 - 16 = 294 wide, and at 2:3
    // proportions 294 × 1.5 = 441 high.
    const float coverWidth = BookCardSize.x - 16.0f;
    const float coverHeight = coverWidth * 1.5f;
    engine::GameObject& coverFrame =
        W::Place(card, "CoverFrame", Top, Top, Top, {0.0f, -8.0f}, {coverWidth, coverHeight}).gameObject();
    W::Box(coverFrame, W::CardRaised);
    BookButton::Fields fields;
    fields.rawImage = &W::Picture(W::Fill(coverFrame, "Cover").gameObject(), sprites);

    // The anchors span the bottom edge, so a width of 0 means the full width of the cover and 120
    // is the height. Made after the cover and before the badges and the progress bar, it darkens
    // the picture but not them.
    engine::GameObject& shade =
        W::Place(coverFrame, "Shade", BottomLeft, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 120.0f}).gameObject();
    engine::Image& shadeImage = shade.AddComponent<engine::Image>();
    shadeImage.SetSprite(HomeShapes::BottomShade());
    shadeImage.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
    shadeImage.SetRaycastTarget(false);

    engine::GameObject& ratingFrame = Badge(coverFrame, "RatingFrame", "", W::Shade, W::Title, 104.0f);
    engine::GameObject& star =
        W::Place(ratingFrame, "Star", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {32.0f, 32.0f})
            .gameObject();
    W::Picture(star, sprites, "IconStar");
    // The text is found by the name that Badge gives its child, so the two must match. Starting at
    // 34 leaves 104 - 34 = 70 units in which the rating is centred beside the star instead of
    // across the whole badge.
    engine::RectTransform& ratingLabel = engine::RectTransform::Of(*ratingFrame.Find("Label"));
    ratingLabel.SetOffsetMin({34.0f, 0.0f});
    fields.ratingFrame = &ratingFrame;
    fields.ratingText = ratingLabel.gameObject().GetComponent<engine::Text>();
    fields.newFrame = &Badge(coverFrame, "NewFrame", W::Tr("Новинки"), W::Accent, W::Title, 124.0f);
    fields.proFrame = &Badge(coverFrame, "ProFrame", "PRO", W::Gold, W::Background, 84.0f);
    fields.soonFrame = &Badge(coverFrame, "SoonFrame", W::Tr("Скоро"), engine::Color(0.35f, 0.33f, 0.45f, 0.95f),
                              W::Title, 124.0f);

    engine::GameObject& progress =
        W::Place(coverFrame, "ProgressFrame", BottomLeft, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {-32.0f, 12.0f})
            .gameObject();
    fields.progressSlider = &W::ProgressBar(progress, engine::Color(1.0f, 1.0f, 1.0f, 0.3f), W::Accent);
    fields.progressFrame = &progress;

    // The cover ends 8 + 441 = 449 below the top, so a title at 461 leaves a gap of 12. Its 84
    // units end at 545, which still fits the catalogue's shorter cell of 560.
    const float textTop = -(coverHeight + 20.0f);
    engine::GameObject& name =
        W::Place(card, "BookName", TopLeft, {1.0f, 1.0f}, Top, {0.0f, textTop}, {-28.0f, 84.0f}).gameObject();
    engine::Text& nameText = W::Label(name, "", 30.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Left,
                                      VerticalAlignment::Top);
    nameText.SetOverflow(engine::TextOverflow::Truncate);
    fields.bookNameText = &nameText;
    // Measured from the bottom edge: on a 600-unit card the label lies between 550 and 586, just
    // under the title. On a 560-unit card it would lie between 510 and 546, across the title.
    engine::GameObject& chapter =
        W::Place(card, "ChapterId", BottomLeft, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f}, {-28.0f, 36.0f})
            .gameObject();
    fields.chapterIdText = &W::Label(chapter, "", 26.0f, W::Accent, FontStyle::Bold);
    card.AddComponent<BookButton>(std::move(fields));
    return card;
}

engine::GameObject& HomeTemplates::ChapterCard(engine::GameObject& parent, SpriteLibrary& sprites) {
    engine::GameObject& card = engine::RectTransform::Create("ChapterCard", parent).gameObject();
    W::Size(card, -1.0f, 220.0f);
    W::Box(card, W::Card).SetRaycastTarget(true);

    // The varmo:: prefix is needed: inside this class the bare name ChapterCard finds the builder
    // method and not the behaviour. The same holds for the cards below.
    varmo::ChapterCard::Fields fields;
    engine::GameObject& picture =
        W::Place(card, "Picture", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {333.0f, 200.0f})
            .gameObject();
    W::Box(picture, W::CardRaised);
    fields.chapterImage = &W::Picture(W::Fill(picture, "Image").gameObject(), sprites);
    engine::GameObject& number =
        W::Place(picture, "Number", TopLeft, TopLeft, TopLeft, {10.0f, -10.0f}, {64.0f, 48.0f}).gameObject();
    W::Pill(number, W::Accent);
    fields.chapterNumber = &W::Label(W::Fill(number, "Label").gameObject(), "", 28.0f, W::Title, FontStyle::Bold,
                                     HorizontalAlignment::Center);

    // The picture ends at 10 + 333 = 343 and the text starts at 368. The width is the card's less
    // 396, so the right edge stays 396 - 368 = 28 units inside.
    engine::GameObject& name =
        W::Place(card, "Name", TopLeft, {1.0f, 1.0f}, TopLeft, {368.0f, -28.0f}, {-396.0f, 110.0f}).gameObject();
    fields.chapterName = &W::Label(name, "", 38.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Left,
                                   VerticalAlignment::Top);
    engine::GameObject& slider =
        W::Place(card, "Progress", BottomLeft, {1.0f, 0.0f}, BottomLeft, {368.0f, 34.0f}, {-400.0f, 14.0f})
            .gameObject();
    fields.chapterSlider = &W::ProgressBar(slider, engine::Color(1.0f, 1.0f, 1.0f, 0.15f), W::Accent);

    // Made last to dim the whole card; Box leaves it without raycasts, so taps still reach the
    // root. The lock and the label are its children and vanish with it, and they share the
    // right-hand side, so with both active they overlap.
    engine::GameObject& overlay = W::Fill(card, "Overlay").gameObject();
    W::Box(overlay, engine::Color(0.03f, 0.02f, 0.07f, 0.62f));
    engine::GameObject& lock =
        W::Place(overlay, "Lock", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-36.0f, 0.0f}, {80.0f, 80.0f})
            .gameObject();
    W::Picture(lock, sprites, "IconLock");
    engine::GameObject& soon =
        W::Place(overlay, "Soon", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-30.0f, 0.0f}, {200.0f, 56.0f})
            .gameObject();
    W::Pill(soon, W::CardRaised);
    W::Label(W::Fill(soon, "Label").gameObject(), W::Tr("Скоро"), 28.0f, W::Secondary, FontStyle::Bold,
             HorizontalAlignment::Center);
    fields.overlay = &overlay;
    fields.lockImage = &lock;
    fields.soonText = &soon;
    card.AddComponent<varmo::ChapterCard>(std::move(fields));
    return card;
}

engine::GameObject& HomeTemplates::CharacterCard(engine::GameObject& parent, SpriteLibrary& sprites) {
    engine::RectTransform& root = engine::RectTransform::Create("CharacterCard", parent);
    root.SetSizeDelta(CharacterCardSize);
    engine::GameObject& card = root.gameObject();
    W::Box(card, W::Card);

    varmo::CharacterCard::Fields fields;
    // 230 - 16 = 214, a square that ends 8 + 214 = 222 below the top. The name takes 70 units from
    // 8 above the bottom, so it starts at 300 - 78 = 222, exactly where the portrait ends.
    const float side = CharacterCardSize.x - 16.0f;
    engine::GameObject& portrait =
        W::Place(card, "Portrait", Top, Top, Top, {0.0f, -8.0f}, {side, side}).gameObject();
    W::Box(portrait, W::CardRaised);
    fields.characterImage = &W::Picture(W::Fill(portrait, "Image").gameObject(), sprites);
    engine::GameObject& overlay = W::Fill(portrait, "Overlay").gameObject();
    W::Box(overlay, engine::Color(0.03f, 0.02f, 0.07f, 0.72f));
    // The lock is a sibling of the overlay, unlike on the chapter card, so the two can be shown
    // and hidden separately.
    engine::GameObject& block =
        W::Place(portrait, "Block", Centre, Centre, Centre, {}, {84.0f, 84.0f}).gameObject();
    W::Picture(block, sprites, "IconLock");
    fields.overlayImage = &overlay;
    fields.blockImage = &block;
    engine::GameObject& name =
        W::Place(card, "Name", BottomLeft, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {-16.0f, 70.0f}).gameObject();
    fields.characterName = &W::Label(name, "", 28.0f, W::Title, FontStyle::Bold, HorizontalAlignment::Center);
    card.AddComponent<varmo::CharacterCard>(std::move(fields));
    return card;
}

engine::GameObject& HomeTemplates::DoYouKnowCard(engine::GameObject& parent) {
    engine::GameObject& card = engine::RectTransform::Create("DoYouKnowCard", parent).gameObject();
    W::Box(card, W::Card);
    // No size is set on this card: the layout group derives it from the text plus 40 units of
    // padding at the sides and 30 above and below, so a longer fact makes a taller card.
    engine::VerticalLayoutGroup& layout = card.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({40.0f, 40.0f, 30.0f, 30.0f});
    layout.SetChildForceExpand(true, false);
    engine::GameObject& text = engine::RectTransform::Create("Text", card).gameObject();
    engine::Text& label = W::Label(text, "", 32.0f, W::Secondary, engine::FontStyle::Italic,
                                   HorizontalAlignment::Left, VerticalAlignment::Top);
    card.AddComponent<varmo::DoYouKnowCard>(&label);
    return card;
}

engine::GameObject& HomeTemplates::StatCard(engine::GameObject& parent, SpriteLibrary& sprites) {
    engine::RectTransform& root = engine::RectTransform::Create("StatCard", parent);
    engine::GameObject& card = root.gameObject();
    W::Size(card, 220.0f, 120.0f);
    W::Box(card, W::Card);
    varmo::StatCard::Fields fields;
    engine::GameObject& icon =
        W::Place(card, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {22.0f, 0.0f}, {76.0f, 76.0f}).gameObject();
    fields.statIcon = &W::Picture(icon, sprites);
    engine::GameObject& value =
        W::Place(card, "Value", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}).gameObject();
    // The offsets replace the zero position and size given to Place. The number runs from 112,
    // past the icon that ends at 22 + 76 = 98, to 16 short of the right edge, or 92 units on a
    // 220-unit card.
    engine::RectTransform::Of(value).SetOffsetMin({112.0f, 0.0f});
    engine::RectTransform::Of(value).SetOffsetMax({-16.0f, 0.0f});
    fields.statValue = &W::Label(value, "0", 48.0f, W::Title, FontStyle::Bold);
    fields.groopUpdater = &root;
    card.AddComponent<varmo::StatCard>(std::move(fields));
    return card;
}

} // namespace varmo
