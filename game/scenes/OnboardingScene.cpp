/*
 * Builds the onboarding flow: a greeting with rewards, teaser slides, character choices and a
 * final pick. The registered builder creates the canvas and starts LoadAndBuild, which waits for
 * the pictures and then calls BuildInterface. The panel functions create widgets and return plain
 * pointers to them, for some panels with a Fields struct still missing its links. BuildInterface
 * completes these structs, moves them into components and subscribes the buttons. Components are
 * added in dependency order: FirstTimePopUp, then the slides and the final panel that point to it,
 * then the favourites panel that points to the final one.
 */
#include "game/scenes/OnboardingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SpriteLibrary.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/onboarding/ChooseFavoritePanel.h"
#include "game/onboarding/ConfettiBurst.h"
#include "game/onboarding/FinalChoosingPanel.h"
#include "game/onboarding/FirstPanelsProfiling.h"
#include "game/onboarding/FirstTimePopUp.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Palette.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varmo {

namespace {

using engine::Color;
using engine::Vector2;

// Pictures, by content key.
constexpr const char* PanelKey = "UiRoundedPanel";
constexpr const char* CrystalKey = "IconCrystal";
constexpr const char* LampKey = "IconLamp";
constexpr const char* BackArrowKey = "IconBackArrow";
constexpr const char* ForwardArrowKey = "IconForwardArrow";
constexpr const char* TeaserBackgroundKey = "CoverAmberGate";
// The index is the stage number: entry 0 fills sprites[0] and also serves as the background when
// the panel is built.
constexpr std::array<const char*, 3> StageKeys{"OnboardingChoice0", "OnboardingChoice1", "OnboardingChoice2"};
// Read in pairs by BuildFinalChoice: 0 and 1 for the first card, 2 and 3 for the second, 4 and 5
// for the third. Reordering the keys changes which pictures share a card.
constexpr std::array<const char*, 6> CharacterKeys{"OnboardingCharacter0", "OnboardingCharacter1",
                                                   "OnboardingCharacter2", "OnboardingCharacter3",
                                                   "OnboardingCharacter4", "OnboardingCharacter5"};
// The rounded panel's corners, kept unscaled when it is stretched.
constexpr float PanelBorder = 48.0f;

// Texts: translation keys, translated when the scene is built or when a step shows them.
constexpr const char* WelcomeTitle = "Добро пожаловать!";
constexpr const char* WelcomeLine = "Истории, в которых каждый выбор за тобой";
constexpr const char* GiftLine = "Твой приветственный подарок";
constexpr const char* ClaimLabel = "Забрать";
constexpr const char* TapHint = "Нажми, чтобы продолжить";
constexpr const char* FirstAnswer = "Открыть письмо";
constexpr const char* SecondAnswer = "Пойти в Старый лес";
constexpr const char* FinalTitle = "Кого ты выберешь?";
constexpr const char* FinalLine = "Твой выбор откроет первую историю";
constexpr const char* StartLabel = "Начать читать";
// Passed on as keys, without a Translate call here, unlike the labels built through Translated.
// The array length comes from SlideCount, so a larger count would leave empty strings at the end
// and a smaller one would not compile.
const std::array<std::string, FirstPanelsProfiling::SlideCount> TeaserTexts{
    "Каждая история начинается с выбора.", "Здесь ты решаешь, кем быть, кого любить и кому доверять.",
    "Бабушка оставила тебе письмо, ключ и тайну Старого леса.",
    "Раз в сто лет открываются Янтарные врата. До заката три дня."};
// The headers, descriptions and ChooseTexts names follow one character order, so an entry moved in
// one array has to move in the others too.
const std::array<std::string, 6> HeaderTexts{"Верная подруга", "Дерзкий соперник", "Мудрый наставник",
                                             "Тёплый спутник", "Мечтательница",    "Незнакомец с моря"};
const std::array<std::string, 6> DescriptionTexts{
    "Мира всегда рядом: выслушает, рассмешит и никому не выдаст твой секрет.",
    "Кай спорит со всеми, но в трудную минуту первым протянет руку.",
    "Аркадий Петрович знает о лесе больше, чем говорит, и учит не бояться.",
    "Ян появился из ниоткуда, но с ним любая дорога кажется короче.",
    "Вера приехала к маяку за тишиной, а нашла загадку.",
    "Лео не помнит, откуда он. Море вернуло его вместе с тайной."};
const std::array<std::string, 3> ButtonTexts{"С кем ты поделишься тайной?", "Кто пойдёт с тобой в путь?",
                                             "Чью историю ты хочешь узнать?"};
const std::array<std::string, 6> ChooseTexts{"Мира", "Кай", "Аркадий Петрович", "Ян", "Вера", "Лео"};

const Color White(1.0f, 1.0f, 1.0f, 1.0f);
const Color Clear(0.0f, 0.0f, 0.0f, 0.0f);
const Color Shade(0.02f, 0.01f, 0.06f, 0.72f);
const Color CardColor(0.16f, 0.12f, 0.30f, 0.98f);
const Color TileColor(0.25f, 0.20f, 0.44f, 1.0f);
const Color StoryCardColor(0.09f, 0.07f, 0.17f, 0.9f);
const Color SheetColor(0.09f, 0.07f, 0.17f, 1.0f);
const Color BackdropColor(0.09f, 0.07f, 0.16f, 1.0f);
const Color AccentColor = Palette::Accent;
const Color SecondAccentColor(0.45f, 0.33f, 0.88f, 1.0f);
const Color GoldColor(1.0f, 0.8f, 0.32f, 1.0f);
const Color SoftTextColor(0.84f, 0.8f, 0.95f, 1.0f);
const Color HintColor(1.0f, 1.0f, 1.0f, 0.95f);
// The shade under the bottom texts: clear at its top, this colour at its bottom edge.
const Color BottomShadeColor(0.03f, 0.02f, 0.08f, 0.9f);

// The canvas's reference size: positions below are offsets from a parent's centre, in these units.
constexpr Vector2 Screen{1080.0f, 1920.0f};

// White, clear at the top and opaque at the bottom along a smooth curve, so a tinted image of it darkens the
// picture under the bottom texts without a visible edge. Rows enough that no step shows at screen height.
std::shared_ptr<engine::Sprite> MakeBottomShade() {
    constexpr int Rows = 256;
    // One pixel per row with four bytes each, all 255: opaque white, so the tint colour comes
    // through unchanged and only alpha is left to write.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Rows) * 4u, 255u);
    for (int row = 0; row < Rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(Rows - 1);
        // The curve is flat at both ends, which hides where the shade begins. Row 0 gives alpha 0
        // and row 255 gives 255; row 51 has t = 0.2 and smooth = 0.04 × 2.6 = 0.104, so its alpha
        // is 27.
        const float smooth = t * t * (3.0f - 2.0f * t);
        pixels[static_cast<std::size_t>(row) * 4u + 3u] =
            static_cast<std::uint8_t>(std::lround(smooth * 255.0f));
    }
    return engine::Sprite::FromTexture(
        std::make_shared<engine::Texture>(1, Rows, std::move(pixels), "OnboardingBottomShade"));
}

// The scene's pictures once loaded; a key that failed to load gives none.
class Art {
public:
    std::map<std::string, std::shared_ptr<engine::Sprite>> loaded;
    // The rounded panel with its slicing border, kept apart from the loaded original; null if that
    // picture did not load, in which case panels get no sprite.
    std::shared_ptr<engine::Sprite> panel;
    std::shared_ptr<engine::Sprite> bottomShade = MakeBottomShade();

    std::shared_ptr<engine::Sprite> Get(const std::string& key) const {
        const auto found = loaded.find(key);
        return found != loaded.end() ? found->second : nullptr;
    }
};

// Gathers 6 + 3 + 6 = 15 keys. A picture used by a builder has to be listed here, or Get returns
// null for it.
std::vector<std::string> ArtKeys() {
    std::vector<std::string> keys{PanelKey,     CrystalKey,      LampKey,
                                  BackArrowKey, ForwardArrowKey, TeaserBackgroundKey};
    keys.insert(keys.end(), StageKeys.begin(), StageKeys.end());
    keys.insert(keys.end(), CharacterKeys.begin(), CharacterKeys.end());
    return keys;
}

engine::RectTransform& FullScreen(engine::GameObject& parent, const char* name) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.FillParent();
    return rect;
}

engine::RectTransform& At(engine::GameObject& parent, const char* name, Vector2 offset, Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetSize(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

// A picture or a plain fill; only tap areas and buttons take pointer hits.
engine::Image& Fill(engine::RectTransform& rect, Color color,
                    std::shared_ptr<engine::Sprite> sprite = nullptr, bool sliced = false) {
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    image.SetType(sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
    // Off by default, since images drawn over a button would otherwise take its taps; code that
    // wants hits turns this on again afterwards.
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Panel(engine::GameObject& parent, const char* name, Vector2 offset, Vector2 size, Color color,
                     const Art& art) {
    return Fill(At(parent, name, offset, size), color, art.panel, true);
}

engine::Text& Label(engine::GameObject& parent, const char* name, Vector2 offset, Vector2 size,
                    std::string text, float fontSize, Color color,
                    engine::FontStyle style = engine::FontStyle::Regular,
                    engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Center) {
    engine::Text& label = At(parent, name, offset, size).gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetWrapping(true);
    label.SetAlignment(alignment, engine::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    return label;
}

std::string Translated(const char* key) {
    return DataConvertExtentions::Translate(key);
}

// A full-screen tap area with no pressed look, so the picture under the finger does not flash.
engine::Button& TapArea(engine::Image& image) {
    // Fill switched pointer hits off, so without this the button would get none.
    image.SetRaycastTarget(true);
    engine::Button& button = image.gameObject().AddComponent<engine::Button>();
    // These colours tint the button's own image. On the stages panel that image is the background
    // picture, so a darker pressed or disabled colour would change the whole screen.
    engine::Selectable::ColorBlock colors;
    colors.pressed = White;
    colors.disabled = White;
    button.SetColors(colors);
    return button;
}

// A rounded button with a bold label; the label is the button's first child.
engine::Button& PillButton(engine::GameObject& parent, const char* name, Vector2 offset, Vector2 size,
                           Color color, std::string label, float fontSize, const Art& art) {
    engine::Image& image = Panel(parent, name, offset, size, color, art);
    image.SetRaycastTarget(true);
    Label(image.gameObject(), "Label", {0.0f, 0.0f}, {size.x - 60.0f, size.y}, std::move(label), fontSize,
          White, engine::FontStyle::Bold);
    return image.gameObject().AddComponent<engine::Button>();
}

engine::Text& ButtonLabel(engine::Button& button) {
    // Works only for buttons made by PillButton, and only while the label stays child 0; neither
    // the child nor the component is checked for null.
    return *button.gameObject().Child(0).GetComponent<engine::Text>();
}

struct Greeting {
    engine::GameObject* panel;
    engine::Text* crystalCount;
    engine::Text* lampCount;
    engine::Button* claim;
};

// The welcome card over everything, with the two rewards and the claim button.
Greeting BuildGreeting(engine::GameObject& root, const Art& art) {
    engine::GameObject& panel = FullScreen(root, "GreetingsPanel").gameObject();
    // The shade takes the taps meant for the steps below.
    Fill(FullScreen(panel, "Shade"), Shade).SetRaycastTarget(true);
    engine::GameObject& card =
        Panel(panel, "Card", {0.0f, 20.0f}, {940.0f, 1180.0f}, CardColor, art).gameObject();
    Label(card, "Title", {0.0f, 450.0f}, {860.0f, 130.0f}, Translated(WelcomeTitle), 92.0f, White,
          engine::FontStyle::Bold);
    Label(card, "Line", {0.0f, 330.0f}, {800.0f, 120.0f}, Translated(WelcomeLine), 44.0f, SoftTextColor);
    Label(card, "Gift", {0.0f, 200.0f}, {860.0f, 70.0f}, Translated(GiftLine), 46.0f, GoldColor,
          engine::FontStyle::Bold);
    engine::Text* counts[2] = {nullptr, nullptr};
    const char* icons[2] = {CrystalKey, LampKey};
    for (int index = 0; index < 2; ++index) {
        // Tiles 340 wide centred at -200 and 200 span -370 to -30 and 30 to 370, leaving 60 units
        // between them.
        const float x = index == 0 ? -200.0f : 200.0f;
        engine::GameObject& tile = Panel(card, index == 0 ? "CrystalTile" : "LampTile", {x, -40.0f},
                                         {340.0f, 330.0f}, TileColor, art)
                                       .gameObject();
        Fill(At(tile, "Icon", {0.0f, 55.0f}, {170.0f, 170.0f}), White, art.Get(icons[index]))
            .SetPreserveAspect(true);
        counts[index] = &Label(tile, "Count", {0.0f, -100.0f}, {300.0f, 100.0f}, "0", 80.0f, White,
                               engine::FontStyle::Bold);
    }
    engine::Button& claim = PillButton(card, "ClaimButton", {0.0f, -420.0f}, {680.0f, 170.0f}, AccentColor,
                                       Translated(ClaimLabel), 60.0f, art);
    return {&panel, counts[0], counts[1], &claim};
}

// Carries the panel's Fields without firstTime, which BuildInterface fills in once that component
// exists.
struct Teaser {
    engine::GameObject* panel;
    FirstPanelsProfiling::Fields fields;
    engine::Button* tap;
    engine::Button* firstAnswer;
    engine::Button* secondAnswer;
};

// The teaser slides: the book's picture, a text card filled one line per tap, and the two answers that
// appear after the last line and cover the tap hint.
Teaser BuildTeaser(engine::GameObject& root, const Art& art) {
    engine::GameObject& panel = FullScreen(root, "NakedPanel").gameObject();
    Fill(FullScreen(panel, "Backdrop"), BackdropColor);
    // Covers the screen's height; the sides of the picture fall outside the screen.
    Fill(At(panel, "Picture", {0.0f, 0.0f}, {1280.0f, Screen.y}), White, art.Get(TeaserBackgroundKey));
    Fill(At(panel, "BottomShade", {0.0f, -560.0f}, {Screen.x, 800.0f}), BottomShadeColor, art.bottomShade);
    Label(panel, "TapHint", {0.0f, -720.0f}, {900.0f, 80.0f}, Translated(TapHint), 44.0f, HintColor,
          engine::FontStyle::Bold);
    engine::GameObject& textFrame =
        Panel(panel, "TextFrame", {0.0f, -140.0f}, {960.0f, 520.0f}, StoryCardColor, art).gameObject();
    engine::Text& description =
        Label(textFrame, "Description", {0.0f, 0.0f}, {840.0f, 440.0f}, "", 54.0f, White);
    textFrame.SetActive(false);
    // Sits above the picture and the text card but below the answers, which are created next, so
    // they can take their own taps once shown. The Clear fill makes it invisible while it still
    // receives hits.
    engine::Button& tap = TapArea(Fill(FullScreen(panel, "TapArea"), Clear));
    engine::Button& firstAnswer = PillButton(panel, "Answer1Frame", {0.0f, -540.0f}, {900.0f, 150.0f},
                                             AccentColor, Translated(FirstAnswer), 50.0f, art);
    engine::Button& secondAnswer = PillButton(panel, "Answer2Frame", {0.0f, -720.0f}, {900.0f, 150.0f},
                                              SecondAccentColor, Translated(SecondAnswer), 50.0f, art);
    firstAnswer.gameObject().SetActive(false);
    secondAnswer.gameObject().SetActive(false);
    panel.SetActive(false);

    FirstPanelsProfiling::Fields fields;
    fields.description = &description;
    fields.textFrame = &textFrame;
    fields.answer1Frame = &firstAnswer.gameObject();
    fields.answer2Frame = &secondAnswer.gameObject();
    fields.backgroundButton = &tap;
    fields.texts = TeaserTexts;
    fields.bookIndex = OnboardingScene::TeaserBookIndex;
    return {&panel, std::move(fields), &tap, &firstAnswer, &secondAnswer};
}

// A card that tells about one character: the name's header and a description, with an accent bar on the
// character's side.
engine::GameObject& StoryCard(engine::GameObject& parent, const char* name, bool left, engine::Text*& header,
                              engine::Text*& description, const Art& art) {
    engine::GameObject& card =
        Panel(parent, name, {0.0f, -560.0f}, {1000.0f, 500.0f}, StoryCardColor, art).gameObject();
    // On the left card the bar covers -452 to -428 and the texts, 800 wide and shifted by 20, run
    // from -380 to 420, a gap of 48. The right card mirrors these numbers.
    Panel(card, "Accent", {left ? -440.0f : 440.0f, 0.0f}, {24.0f, 380.0f}, AccentColor, art);
    const engine::HorizontalAlignment alignment =
        left ? engine::HorizontalAlignment::Left : engine::HorizontalAlignment::Right;
    // The texts keep clear of the accent bar.
    const float inset = left ? 20.0f : -20.0f;
    // Both labels start empty and are handed back through the reference parameters, overwriting
    // whatever the caller's pointers held.
    header = &Label(card, "Header", {inset, 135.0f}, {800.0f, 100.0f}, "", 62.0f, GoldColor,
                    engine::FontStyle::Bold, alignment);
    description = &Label(card, "Description", {inset, -65.0f}, {800.0f, 280.0f}, "", 46.0f, White,
                         engine::FontStyle::Regular, alignment);
    card.SetActive(false);
    return card;
}

struct Stages {
    engine::GameObject* panel;
    ChooseFavoritePanel::Fields fields;
    engine::Button* tap;
    engine::Button* leftPick;
    engine::Button* rightPick;
};

Stages BuildStages(engine::GameObject& root, const Art& art) {
    engine::GameObject& panel = FullScreen(root, "StagesPanel").gameObject();
    // One image serves as both picture and tap area; it is created first, so taps reach it only
    // where nothing above takes hits.
    engine::Image& background = Fill(FullScreen(panel, "Background"), White, art.Get(StageKeys[0]));
    engine::Button& tap = TapArea(background);
    Fill(At(panel, "BottomShade", {0.0f, -760.0f}, {Screen.x, 400.0f}), BottomShadeColor, art.bottomShade);
    Label(panel, "TapHint", {0.0f, -870.0f}, {900.0f, 80.0f}, Translated(TapHint), 44.0f, HintColor,
          engine::FontStyle::Bold);

    ChooseFavoritePanel::Fields fields;
    fields.background = &background;
    for (std::size_t stage = 0; stage < StageKeys.size(); ++stage) {
        fields.sprites[stage] = art.Get(StageKeys[stage]);
    }
    // StoryCard writes into these two locals, which are reused for both cards, so the left results
    // must be copied out before the right card is built.
    engine::Text* header = nullptr;
    engine::Text* description = nullptr;
    fields.leftFrame = &StoryCard(panel, "LeftFrame", true, header, description, art);
    fields.leftHeader = header;
    fields.leftDescription = description;
    fields.rightFrame = &StoryCard(panel, "RightFrame", false, header, description, art);
    fields.rightHeader = header;
    fields.rightDescription = description;

    // The question and the two picks on a sheet rising from the bottom edge, over the tap hint.
    engine::GameObject& buttonsFrame =
        Panel(panel, "ButtonsFrame", {0.0f, -680.0f}, {Screen.x, 700.0f}, SheetColor, art).gameObject();
    // This field holds the question's text; the labels of the picks go into leftButton and
    // rightButton. The sheet around it spans -1030 to -330, so its lowest 70 units, with the
    // rounded bottom corners of 48, lie below the screen's edge at -960.
    fields.button = &Label(buttonsFrame, "Question", {0.0f, 170.0f}, {960.0f, 180.0f}, "", 62.0f, White,
                           engine::FontStyle::Bold);
    engine::Button& leftPick = PillButton(buttonsFrame, "LeftButton", {-260.0f, -60.0f}, {490.0f, 170.0f},
                                          AccentColor, "", 48.0f, art);
    engine::Button& rightPick = PillButton(buttonsFrame, "RightButton", {260.0f, -60.0f}, {490.0f, 170.0f},
                                           AccentColor, "", 48.0f, art);
    // The arrows of the pick labels: <sprite=0> points right, <sprite=1> left.
    auto arrows = std::make_shared<engine::SpriteAtlas>();
    // The index in the tags is the order of adding, so the forward arrow has to be added first.
    if (auto forward = art.Get(ForwardArrowKey)) {
        arrows->Add(forward);
    }
    if (auto back = art.Get(BackArrowKey)) {
        arrows->Add(back);
    }
    fields.leftButton = &ButtonLabel(leftPick);
    fields.rightButton = &ButtonLabel(rightPick);
    fields.leftButton->SetSpriteAtlas(arrows);
    fields.rightButton->SetSpriteAtlas(arrows);
    fields.buttonsFrame = &buttonsFrame;
    buttonsFrame.SetActive(false);

    fields.headerTexts = HeaderTexts;
    fields.descriptionTexts = DescriptionTexts;
    fields.buttonTexts = ButtonTexts;
    fields.chooseTexts = ChooseTexts;
    return {&panel, std::move(fields), &tap, &leftPick, &rightPick};
}

// The position in pictures is the number passed to ChooseFavorite, so it must match the order of
// the images, marks and pairs.
struct FinalChoice {
    engine::GameObject* panel;
    FinalChoosingPanel::Fields fields;
    std::array<engine::Button*, 3> pictures;
    engine::Button* start;
};

// The final choice over the stages: the three picked characters as cards, the mark of the chosen one and the
// start button.
FinalChoice BuildFinalChoice(engine::GameObject& stages, const Art& art) {
    engine::GameObject& panel = FullScreen(stages, "FinalPanel").gameObject();
    // Takes hits, so taps beside the cards do not reach the stages' tap area behind it.
    Fill(FullScreen(panel, "Backdrop"), BackdropColor).SetRaycastTarget(true);
    Label(panel, "Title", {0.0f, 560.0f}, {960.0f, 120.0f}, Translated(FinalTitle), 80.0f, White,
          engine::FontStyle::Bold);
    Label(panel, "Line", {0.0f, 440.0f}, {900.0f, 90.0f}, Translated(FinalLine), 44.0f, SoftTextColor);

    FinalChoice choice{&panel, {}, {}, nullptr};
    std::array<engine::Image*, 3> images{};
    std::array<engine::GameObject*, 3> marks{};
    const char* names[3] = {"First", "Second", "Third"};
    for (int picture = 0; picture < 3; ++picture) {
        // Columns stand at -345, 0 and 345: with slots 320 wide that leaves 25 units between cards
        // and 35 at the screen's sides.
        engine::GameObject& slot =
            At(panel, names[picture], {-345.0f + 345.0f * static_cast<float>(picture), 20.0f},
               {320.0f, 600.0f})
                .gameObject();
        // The mark is created before the frame and image so that its glow draws behind them. Being
        // 322 × 446 against the frame's 302 × 422, the glow shows as a rim of 10 units at the
        // sides and 12 above and below.
        engine::GameObject& mark = engine::RectTransform::Create("Active", slot).gameObject();
        engine::RectTransform::Of(mark).FillParent();
        Panel(mark, "Glow", {0.0f, 52.0f}, {322.0f, 446.0f}, AccentColor, art);
        engine::GameObject& badge =
            Panel(mark, "Badge", {0.0f, -235.0f}, {150.0f, 90.0f}, AccentColor, art).gameObject();
        Label(badge, "Check", {0.0f, 0.0f}, {150.0f, 90.0f}, "\u2713", 60.0f, White, engine::FontStyle::Bold);
        mark.SetActive(false);
        Panel(slot, "Frame", {0.0f, 52.0f}, {302.0f, 422.0f}, TileColor, art);
        // No sprite is given here; the candidate pictures go to the final panel as pairs. Keeping
        // the aspect lets any of them fit the 286 × 400 box undistorted.
        engine::Image& image = Fill(At(slot, "Image", {0.0f, 52.0f}, {286.0f, 400.0f}), White);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(true);
        choice.pictures[static_cast<std::size_t>(picture)] =
            &image.gameObject().AddComponent<engine::Button>();
        images[static_cast<std::size_t>(picture)] = &image;
        marks[static_cast<std::size_t>(picture)] = &mark;
    }
    choice.start = &PillButton(panel, "StartButton", {0.0f, -520.0f}, {760.0f, 170.0f}, AccentColor,
                               Translated(StartLabel), 60.0f, art);
    panel.SetActive(false);

    // A reference, so the assignments fill the struct that is returned; firstTime is still missing
    // and comes from BuildInterface.
    FinalChoosingPanel::Fields& fields = choice.fields;
    fields.firstImage = images[0];
    fields.secondImage = images[1];
    fields.thirdImage = images[2];
    fields.firstActive = marks[0];
    fields.secondActive = marks[1];
    fields.thirdActive = marks[2];
    fields.firstPair = {art.Get(CharacterKeys[0]), art.Get(CharacterKeys[1])};
    fields.secondPair = {art.Get(CharacterKeys[2]), art.Get(CharacterKeys[3])};
    fields.thirdPair = {art.Get(CharacterKeys[4]), art.Get(CharacterKeys[5])};
    fields.startButton = choice.start;
    fields.bookIndexes = OnboardingScene::FinalBookIndexes;
    return choice;
}

void BuildInterface(engine::GameObject& root, const Art& art) {
    // Bottom to top: the stages (with the final choice), the teaser, the greeting, the celebration.
    Stages stages = BuildStages(root, art);
    // Parented to the stages panel rather than the root, so it is drawn over the stages and hidden
    // along with them.
    FinalChoice finalChoice = BuildFinalChoice(*stages.panel, art);
    Teaser teaser = BuildTeaser(root, art);
    const Greeting greeting = BuildGreeting(root, art);
    engine::GameObject& confetti = FullScreen(root, "ParticleSystem").gameObject();
    confetti.SetActive(false);
    confetti.AddComponent<ConfettiBurst>(90, 20240601);

    // Created first because the slides and the final panel both store its address. It sits on the
    // root, not on one of the panels it is given.
    FirstTimePopUp& firstTime = root.AddComponent<FirstTimePopUp>(FirstTimePopUp::Fields{
        greeting.panel, teaser.panel, &confetti, greeting.crystalCount, greeting.lampCount});
    greeting.claim->onClick().Subscribe(firstTime, [&firstTime] { firstTime.GetAchievement(); });

    teaser.fields.firstTime = &firstTime;
    // The move hands teaser.fields over, so it has to be complete before this call and unused
    // after it; the struct's other pointers remain valid.
    FirstPanelsProfiling& slides = teaser.panel->AddComponent<FirstPanelsProfiling>(std::move(teaser.fields));
    teaser.firstAnswer->onClick().Subscribe(slides, [&slides] { slides.StartBookReading(); });
    teaser.secondAnswer->onClick().Subscribe(slides, [&slides] { slides.StartBookReading(); });
    teaser.tap->onClick().Subscribe(slides, [&slides] { slides.NextSlide(); });

    finalChoice.fields.firstTime = &firstTime;
    FinalChoosingPanel& finalPanel =
        finalChoice.panel->AddComponent<FinalChoosingPanel>(std::move(finalChoice.fields));
    for (int picture = 0; picture < 3; ++picture) {
        // The index is captured by value because the loop variable is gone when a tap arrives,
        // while the panel is a component and can be held by reference.
        finalChoice.pictures[static_cast<std::size_t>(picture)]->onClick().Subscribe(
            finalPanel, [&finalPanel, picture] { finalPanel.ChooseFavorite(picture); });
    }
    finalChoice.start->onClick().Subscribe(finalPanel, [&finalPanel] { finalPanel.StartBook(); });

    // Has to precede the move below, and finalPanel has to exist already, which is why the final
    // choice is wired before the stages.
    stages.fields.finalPanel = &finalPanel;
    ChooseFavoritePanel& favorites =
        stages.panel->AddComponent<ChooseFavoritePanel>(std::move(stages.fields));
    stages.tap->onClick().Subscribe(favorites, [&favorites] { favorites.NextSlide(); });
    stages.leftPick->onClick().Subscribe(favorites, [&favorites] { favorites.NextFavorite(true); });
    stages.rightPick->onClick().Subscribe(favorites, [&favorites] { favorites.NextFavorite(false); });
}

// Loads every picture at once, then builds the interface; owned by the scene's root, so it ends with it.
engine::Task<> LoadAndBuild(engine::GameObject& root, SpriteLibrary& library) {
    const std::vector<std::string> keys = ArtKeys();
    std::vector<engine::Task<std::shared_ptr<engine::Sprite>>> loads;
    loads.reserve(keys.size());
    for (const std::string& key : keys) {
        // Started before the first await, so the loads overlap and the total wait is near that of
        // the slowest one instead of the sum.
        loads.push_back(library.Load(key));
    }
    Art art;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        try {
            // Awaited in key order. A load that throws leaves no picture under its key, and the
            // loop goes on with the next, so one failure does not keep the interface from being
            // built.
            art.loaded[keys[index]] = co_await loads[index];
        } catch (const std::exception& error) {
            engine::Log::Error("varmo - onboarding: picture " + keys[index] +
                               " did not load: " + error.what());
        }
    }
    if (const std::shared_ptr<engine::Sprite> panel = art.Get(PanelKey)) {
        // Equal borders of 48 on all four sides let the centre stretch while the corners stay.
        // This must be done before BuildInterface, because Fill takes the sprite when each panel
        // is created.
        art.panel =
            panel->WithBorder(engine::SpriteBorder{PanelBorder, PanelBorder, PanelBorder, PanelBorder});
    }
    // Runs after the last await, so the widgets are created together and none appears before each
    // load has finished or failed.
    BuildInterface(root, art);
}

} // namespace

void OnboardingScene::Register(engine::SceneManager& scenes, const SceneServices& services) {
    // Only the library is captured, and by reference, so it must outlive the registration;
    // services itself may be gone by the time the scene is built.
    SpriteLibrary& sprites = services.sprites;
    scenes.Register(std::string(Name), [&sprites](engine::Scene&) {
        engine::Canvas& canvas = engine::Canvas::Create("Onboarding");
        // Adds an event system only where none is current, so one already set up elsewhere is not
        // doubled.
        if (!engine::EventSystem::Current()) {
            canvas.gameObject().AddComponent<engine::EventSystem>();
        }
        // The call can return at its first await, which leaves the canvas empty until the pictures
        // arrive; the interface then appears without another call.
        LoadAndBuild(canvas.gameObject(), sprites);
    });
}

} // namespace varmo
