/*
 * Assembles the chapter-end panel in code: small helpers add labels, rows, icons and buttons, and
 * the page builders stack them into two cards. While building, each page stores references to its
 * parts in the Fields structs of the behaviours that will drive it. Build then hides the panel,
 * moves those structs into the behaviours and connects the buttons to them. Stat rows are not
 * built here but registered as templates, which ChapterFinishedPanel spawns when it fills its
 * summary.
 */
#include "game/story/ending/ChapterEndWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/story/ParseEntry.h"
#include "game/story/ending/ChapterFinishedPanel.h"
#include "game/story/ending/RatingPanel.h"
#include "game/story/ending/RewardText.h"
#include "game/story/ending/StatChapterFinishedInfo.h"
#include "game/story/ui/BannerAdUI.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/Palette.h"
#include "game/ui/RoundedCard.h"

#include <array>
#include <string>
#include <utility>

namespace varmo {
namespace {

constexpr int StarCount = 5;
constexpr float CardWidth = 900.0f;
constexpr float RowHeight = 76.0f;
constexpr float IconSize = 60.0f;

const engine::Color ShadeColor(0.05f, 0.03f, 0.10f, 0.86f);
const engine::Color CardColor = Palette::Panel;
const engine::Color TextColor = Palette::Ink;
const engine::Color MutedColor(0.45f, 0.38f, 0.55f, 1.0f);
const engine::Color RiseColor(0.16f, 0.55f, 0.30f, 1.0f);
const engine::Color FallColor(0.75f, 0.22f, 0.25f, 1.0f);
const engine::Color DividerColor(0.18f, 0.12f, 0.28f, 0.15f);
const engine::Color ButtonColor = Palette::Accent;
const engine::Color StarLitColor(1.0f, 0.80f, 0.25f, 1.0f);
const engine::Color StarUnlitColor(0.18f, 0.12f, 0.28f, 0.2f);
const engine::Color DoubleColor(0.42f, 0.30f, 0.78f, 1.0f);

// An offset from the centre of the reward row and the side of a square star.
struct Sparkle {
    engine::Vector2 position;
    float size;
};
constexpr std::array<Sparkle, 5> SparklePlaces = {{{{-190.0f, 30.0f}, 44.0f},
                                                   {{-130.0f, -40.0f}, 28.0f},
                                                   {{150.0f, 36.0f}, 36.0f},
                                                   {{210.0f, -30.0f}, 26.0f},
                                                   {{40.0f, 52.0f}, 22.0f}}};

engine::RectTransform& AddRect(engine::GameObject& parent, const char* name) {
    return engine::RectTransform::Create(name, parent);
}

engine::Text& AddLabel(engine::GameObject& object, std::string text, float size, engine::FontStyle style,
                       engine::HorizontalAlignment alignment, engine::Color color) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetAlignment(alignment, engine::VerticalAlignment::Middle);
    // Labels stay out of hit testing, so a tap on a button's caption goes to the button beneath
    // it.
    label.SetRaycastTarget(false);
    return label;
}

// A column card centred on the panel that grows with what it holds.
engine::GameObject& AddColumnCard(engine::GameObject& panel, const char* name) {
    engine::RectTransform& rect = AddRect(panel, name);
    // The height starts at 0 and is set by the fitter below. With 56 of padding on each side, the
    // rows inside are 900 - 112 = 788 wide.
    rect.SetSizeDelta({CardWidth, 0.0f});
    RoundedCard::AddSliced(rect.gameObject(), CardColor);
    auto& column = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({56.0f, 56.0f, 56.0f, 56.0f});
    column.SetSpacing(16.0f);
    column.SetChildControlSize(true, true);
    // Children are stretched to the full width but keep their preferred heights, so spare height
    // is not shared out among the rows.
    column.SetChildForceExpand(true, false);
    rect.gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    return rect.gameObject();
}

engine::GameObject& AddFixedRow(engine::GameObject& column, const char* name, float height) {
    engine::RectTransform& rect = AddRect(column, name);
    // Only the height carries a value here; the column that holds the row controls its width.
    rect.gameObject().AddComponent<engine::LayoutElement>().SetPreferredSize(-1.0f, height);
    return rect.gameObject();
}

engine::Text& AddColumnText(engine::GameObject& column, const char* name, std::string text, float size,
                            engine::FontStyle style) {
    engine::RectTransform& rect = AddRect(column, name);
    engine::Text& label = AddLabel(rect.gameObject(), std::move(text), size, style,
                                   engine::HorizontalAlignment::Center, TextColor);
    // Long text continues on further lines and the card grows with it, unlike the row texts, which
    // have a fixed height and shrink instead.
    label.SetWrapping(true);
    return label;
}

// A text placed between two horizontal fractions of its row.
engine::Text& AddRowText(engine::GameObject& row, const char* name, float from, float to, float size,
                         engine::HorizontalAlignment alignment, engine::Color color) {
    engine::RectTransform& rect = AddRect(row, name);
    rect.SetAnchors({from, 0.0f}, {to, 1.0f});
    // A zero size delta makes the text fill exactly the span between its anchors. In a row 788
    // wide, 0.6 to 0.9 runs from 472.8 to 709.2.
    rect.SetSizeDelta({0.0f, 0.0f});
    engine::Text& label = AddLabel(rect.gameObject(), "", size, engine::FontStyle::Regular, alignment, color);
    label.SetWrapping(false);
    // Text too long for its span shrinks from the given size down to 22, since it may not wrap. A
    // caller's size must therefore not be below 22.
    label.SetAutoSize(true, 22.0f, size);
    return label;
}

engine::Image& AddRowIcon(engine::GameObject& row, const char* name, float anchorX, float x,
                          std::shared_ptr<engine::Sprite> sprite) {
    engine::RectTransform& rect = AddRect(row, name);
    // Both anchors meet in one point at mid-height, so the icon keeps its fixed size whatever the
    // row's width, and x is an offset from that point.
    rect.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    rect.SetSizeDelta({IconSize, IconSize});
    rect.SetAnchoredPosition({x, 0.0f});
    engine::Image& icon = rect.gameObject().AddComponent<engine::Image>();
    icon.SetSprite(std::move(sprite));
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    return icon;
}

// "Caption ........ value [icon]"; the value label is returned, and the row through rowOut.
engine::Text& AddSummaryLine(engine::GameObject& column, const char* name, const char* caption,
                             std::shared_ptr<engine::Sprite> icon,
                             engine::Ref<engine::GameObject>* rowOut = nullptr) {
    engine::GameObject& row = AddFixedRow(column, name, RowHeight);
    AddRowText(row, "Caption", 0.0f, 0.6f, 40.0f, engine::HorizontalAlignment::Left, MutedColor)
        .SetText(caption);
    // An icon takes the last tenth of the row: at a width of 788 that is 78.8, enough for the 60
    // wide picture. The test has to come before the icon is moved from below.
    const float valueEnd = icon ? 0.9f : 1.0f;
    engine::Text& value =
        AddRowText(row, "Value", 0.6f, valueEnd, 44.0f, engine::HorizontalAlignment::Right, TextColor);
    value.SetFontStyle(engine::FontStyle::Bold);
    if (icon) {
        AddRowIcon(row, "Icon", 1.0f, -IconSize / 2.0f, std::move(icon));
    }
    if (rowOut) {
        *rowOut = row;
    }
    return value;
}

engine::GameObject& AddDivider(engine::GameObject& column, const char* name) {
    // A divider is an ordinary row, 3 high, so the column spaces it like the others.
    engine::GameObject& divider = AddFixedRow(column, name, 3.0f);
    divider.AddComponent<engine::Image>().SetColor(DividerColor);
    return divider;
}

engine::Button& AddButton(engine::GameObject& column, const char* name, const char* caption,
                          engine::Color color = ButtonColor) {
    engine::GameObject& row = AddFixedRow(column, name, 120.0f);
    RoundedCard::AddSliced(row, color);
    engine::RectTransform& label = AddRect(row, "Label");
    // The caption is a child stretched over the row, because the row object itself already carries
    // the background and the button.
    label.FillParent();
    AddLabel(label.gameObject(), caption, 46.0f, engine::FontStyle::Bold, engine::HorizontalAlignment::Center,
             engine::Color::White());
    return row.AddComponent<engine::Button>();
}

engine::GameObject& BuildStatRow(engine::GameObject& parent) {
    // The row's object bears the same name as the template it is registered under.
    engine::GameObject& row = AddFixedRow(parent, ChapterFinishedPanel::StatRowTemplate, RowHeight);
    StatChapterFinishedInfo::Fields fields;
    fields.icon = AddRowIcon(row, "Icon", 0.0f, IconSize / 2.0f, nullptr);
    engine::RectTransform& name = AddRect(row, "StatName");
    name.SetAnchors({0.0f, 0.0f}, {0.62f, 1.0f});
    // The name is 80 narrower than its span and shifted right by 40, so its left edge starts 80
    // in, past the 60 wide icon and a gap of 20, while its right edge stays at 0.62, where the
    // value begins.
    name.SetSizeDelta({-(IconSize + 20.0f), 0.0f});
    name.SetAnchoredPosition({(IconSize + 20.0f) / 2.0f, 0.0f});
    engine::Text& nameLabel = AddLabel(name.gameObject(), "", 40.0f, engine::FontStyle::Regular,
                                       engine::HorizontalAlignment::Left, TextColor);
    nameLabel.SetWrapping(false);
    nameLabel.SetAutoSize(true, 22.0f, 40.0f);
    fields.statName = nameLabel;
    engine::Text& value =
        AddRowText(row, "Value", 0.62f, 0.8f, 44.0f, engine::HorizontalAlignment::Right, TextColor);
    value.SetFontStyle(engine::FontStyle::Bold);
    fields.value = value;
    fields.addValue =
        AddRowText(row, "AddValue", 0.8f, 1.0f, 36.0f, engine::HorizontalAlignment::Left, RiseColor);
    // The row gets both colours because whether a stat rose or fell is known only when its data is
    // set; the label starts in the rise colour.
    fields.riseColor = RiseColor;
    fields.fallColor = FallColor;
    row.AddComponent<StatChapterFinishedInfo>(std::move(fields));
    return row;
}

// The builders run at each spawn, not here. Without a parent, an empty object of the template's
// name is created first and the row is built inside it; the row, not that holder, is what the
// caller gets.
void RegisterTemplates() {
    engine::Templates& templates = engine::Templates::Current();
    templates.Register(
        ChapterFinishedPanel::StatRowTemplate, [](engine::GameObject* parent) -> engine::GameObject& {
            return BuildStatRow(parent ? *parent
                                       : engine::GameObject::Create(ChapterFinishedPanel::StatRowTemplate));
        });
    templates.Register(
        ChapterFinishedPanel::StatDividerTemplate, [](engine::GameObject* parent) -> engine::GameObject& {
            return AddDivider(parent ? *parent
                                     : engine::GameObject::Create(ChapterFinishedPanel::StatDividerTemplate),
                              ChapterFinishedPanel::StatDividerTemplate);
        });
}

engine::GameObject& BuildRatingPage(engine::GameObject& panel, const ChapterEndWidgets::Art& art,
                                    RatingPanel::Fields& fields) {
    engine::GameObject& card = AddColumnCard(panel, "RatingPage");
    AddColumnText(card, "Title", "How did you like the chapter?", 52.0f, engine::FontStyle::Bold);
    engine::GameObject& stars = AddFixedRow(card, "Stars", 150.0f);
    auto& row = stars.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    // The five stars share the row's width equally; each picture keeps its proportions inside its
    // share.
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(true, true);
    for (int star = 1; star <= StarCount; ++star) {
        const std::string name = "Star" + std::to_string(star);
        engine::RectTransform& rect = AddRect(stars, name.c_str());
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        image.SetSprite(art.star);
        image.SetColor(StarUnlitColor);
        image.SetPreserveAspect(true);
        // The order of this list carries the rating: Build gives the button at index 0 the rating
        // 1 and the one at index 4 the rating 5.
        fields.rateButtons.emplace_back(rect.gameObject().AddComponent<engine::Button>());
    }
    fields.continueButton = AddButton(card, "ContinueButton", "Continue");
    fields.ratingPanel = card;
    return card;
}

// Stars that light up around the reward while it doubles.
engine::GameObject& BuildSparkles(engine::GameObject& row, const std::shared_ptr<engine::Sprite>& star) {
    engine::RectTransform& sparkles = AddRect(row, "Sparkles");
    sparkles.FillParent();
    for (const Sparkle& place : SparklePlaces) {
        engine::RectTransform& rect = AddRect(sparkles.gameObject(), "Sparkle");
        // Anchored to the centre, the stars keep their distances from the middle of the row at any
        // width.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({place.size, place.size});
        rect.SetAnchoredPosition(place.position);
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        image.SetSprite(star);
        image.SetColor(StarLitColor);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    }
    // Hidden until needed; RewardText receives this object as its particleSystemObject.
    sparkles.gameObject().SetActive(false);
    return sparkles.gameObject();
}

engine::GameObject& BuildAdErrorPopUp(engine::GameObject& canvas,
                                      const std::shared_ptr<engine::Sprite>& crystal) {
    engine::GameObject& popUp =
        MessagePopUp::Build(canvas, ChapterEndWidgets::AdErrorPopUpName, 620.0f, "The video is not available",
                            "The video did not play to its end, so the reward stays as it was.", crystal);
    MessagePopUp::AddCloseButton(popUp, "OK");
    return popUp;
}

// Fills the panel's fields and, from the same widgets, those of RewardText. The order of the calls
// is the order on the card from top to bottom, since the column lays out its children as they are
// added.
engine::GameObject& BuildRewardPage(engine::GameObject& panel, const ChapterEndWidgets::Art& art,
                                    const engine::Ref<BannerAdUI>& banner, engine::GameObject& adErrorPopUp,
                                    ChapterFinishedPanel::Fields& fields) {
    engine::GameObject& card = AddColumnCard(panel, "RewardPage");
    // AddColumnCard has already put the fitter on the card, so the lookup finds it.
    fields.layoutGroopUpdater =
        card.AddComponent<LayoutGroopUpdater>(card.GetComponent<engine::ContentSizeFitter>());
    AddColumnText(card, "Title", "Chapter complete", 56.0f, engine::FontStyle::Bold);
    fields.chapterName = AddColumnText(card, "ChapterName", "", 44.0f, engine::FontStyle::Italic);
    AddDivider(card, "NameDivider");
    fields.time = AddSummaryLine(card, "TimeLine", "Time in the chapter", nullptr);
    fields.cashBackGeted = AddSummaryLine(card, "CashbackLine", "Cashback", art.crystal);
    engine::GameObject& lampDivider = AddDivider(card, "LampDivider");
    // The chained call sets the value label that is returned, while the row itself comes back
    // through lampLine, which is dereferenced just below.
    AddSummaryLine(card, "LampLine", "Lamp back", art.lamp, &fields.lampLine).SetText("+1");
    fields.lampDivider = lampDivider;
    // The line and its divider are switched as a pair; ChapterFinishedPanel shows both when it
    // fills the summary.
    fields.lampLine->SetActive(false);
    lampDivider.SetActive(false);

    // Unlike the fixed rows, this inner column has no set height, so it takes the height of the
    // stat rows spawned into it.
    engine::RectTransform& stats = AddRect(card, "Stats");
    auto& statColumn = stats.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    statColumn.SetSpacing(8.0f);
    statColumn.SetChildControlSize(true, true);
    statColumn.SetChildForceExpand(true, false);
    fields.statsParent = stats.gameObject();

    AddDivider(card, "RewardDivider");
    engine::GameObject& rewardRow = AddFixedRow(card, "Reward", 130.0f);
    RewardText::Fields reward;
    reward.particleSystemObject = BuildSparkles(rewardRow, art.star);
    // The 60 wide icon is centred 70 left of the middle and ends 40 before it, where the number
    // starts.
    AddRowIcon(rewardRow, "Icon", 0.5f, -70.0f, art.crystal);
    engine::Text& rewardLabel =
        AddRowText(rewardRow, "Value", 0.5f, 0.8f, 72.0f, engine::HorizontalAlignment::Left, TextColor);
    rewardLabel.SetFontStyle(engine::FontStyle::Bold);
    reward.text = rewardLabel;
    engine::Text& doubled = AddRowText(rewardRow, "DoubledMark", 0.8f, 1.0f, 48.0f,
                                       engine::HorizontalAlignment::Right, RiseColor);
    doubled.SetText("x2");
    doubled.SetFontStyle(engine::FontStyle::Bold);
    doubled.gameObject().SetActive(false);
    // Despite its name, moreButton holds the "x2" mark, a plain label that starts hidden.
    reward.moreButton = doubled.gameObject();
    // Build finds this button again by its path, so the object's name and that path have to change
    // together.
    reward.doubleButton = AddButton(card, "DoubleButton", "Watch a video: x2", DoubleColor).gameObject();
    fields.rewardButton = AddButton(card, "RewardButton", "Collect");
    // One button, two holders: ChapterFinishedPanel locks it while the reward is being credited,
    // and RewardText gets the same reference.
    reward.continueButton = fields.rewardButton;
    reward.adErrorPopUp = adErrorPopUp;
    reward.bannerAd = banner;
    fields.bannerAd = banner;
    // RewardText sits on the reward row rather than on the card. The local struct is moved from
    // here, so its fields have to be complete by this point.
    fields.reward = rewardRow.AddComponent<RewardText>(std::move(reward));
    card.SetActive(false);
    return card;
}

} // namespace

// The order matters throughout: widgets first, then copies of the references still needed, then
// the hidden panel, the behaviours and finally the click handlers.
void ChapterEndWidgets::Build(engine::GameObject& canvas, ParseEntry& references, Art art,
                              engine::Ref<BannerAdUI> banner) {
    RegisterTemplates();
    engine::RectTransform& shade = AddRect(canvas, "ChapterFinishedPanel");
    shade.FillParent();
    engine::GameObject& panel = shade.gameObject();
    // The shade takes every tap behind the pages.
    panel.AddComponent<engine::Image>().SetColor(ShadeColor);
    // Above the panel, which it answers.
    engine::GameObject& adErrorPopUp = BuildAdErrorPopUp(canvas, art.crystal);

    RatingPanel::Fields rating;
    // Lit and unlit stars share one picture and differ only in tint.
    rating.enabledButton = {art.star, StarLitColor};
    rating.disabledButton = {art.star, StarUnlitColor};
    BuildRatingPage(panel, art, rating);
    ChapterFinishedPanel::Fields summary;
    // The rating page needs the reward page as its successor, so the latter is built before the
    // rating fields are handed over.
    rating.finishPanel = BuildRewardPage(panel, art, banner, adErrorPopUp, summary);
    // These copies are taken because both structs are moved into their behaviours below, after
    // which their lists and references can no longer be relied on here.
    const std::vector<engine::Ref<engine::Button>> stars = rating.rateButtons;
    const engine::Ref<engine::Button> continueButton = rating.continueButton;
    const engine::Ref<engine::Button> rewardButton = summary.rewardButton;
    RewardText& reward = *summary.reward;
    references.rewardText = summary.reward;

    // The panel is hidden before the behaviours are added. ChapterFinishedPanel fills itself once,
    // on its first OnEnable; on a visible panel that would happen now, during the build, instead
    // of at the chapter's end.
    panel.SetActive(false);
    RatingPanel& ratingPanel = panel.AddComponent<RatingPanel>(std::move(rating));
    ChapterFinishedPanel& finishedPanel = panel.AddComponent<ChapterFinishedPanel>(std::move(summary));
    for (std::size_t star = 0; star < stars.size(); ++star) {
        // The index is captured by value because the loop variable changes; index 2 becomes rating
        // 3. The behaviour is passed as the subscriber and also captured by reference, so the
        // handler needs it alive.
        stars[star]->onClick().Subscribe(
            ratingPanel, [&ratingPanel, star] { ratingPanel.SetRating(static_cast<int>(star) + 1); });
    }
    continueButton->onClick().Subscribe(ratingPanel, [&ratingPanel] { ratingPanel.Continue(); });
    rewardButton->onClick().Subscribe(finishedPanel, [&finishedPanel] { finishedPanel.GetReward(); });
    // The path is relative to the panel and reaches into the reward page, which is hidden at this
    // time. The result is used without a test, so both names must match those given at creation.
    panel.Find("RewardPage/DoubleButton")
        ->GetComponent<engine::Button>()
        ->onClick()
        .Subscribe(reward, [&reward] { reward.DoubleReward(); });
    references.chapterFinishedPanel = panel;
}

} // namespace varmo
