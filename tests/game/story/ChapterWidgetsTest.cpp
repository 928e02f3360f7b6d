/*
 * Creates chapter widgets on a bare canvas, moves game time by hand and compares visibility,
 * position and colour just before and just after a timed change. The fixture owns the application
 * and the event system that simulated taps need. Characters and permission flags live in the
 * static NodeParser, so the fixture's destructor puts them back for the next test. The loader test
 * stands outside the fixture because it boots a whole game through StartupHarness to reach the
 * manager's loader overlay.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/NpcEntry.h"
#include "game/shell/LoaderCircleAnimation.h"
#include "game/story/NodeParser.h"
#include "game/story/ui/LoadingCircleAnimation.h"
#include "game/story/ui/LoadingTransparentPanel.h"
#include "game/story/ui/NpcEmotionReaction.h"
#include "game/story/ui/Screenshot.h"
#include "game/story/ui/TopPanelClicableZone.h"
#include "game/support/DrawnBounds.h"
#include "game/support/StartupHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace varmo {
namespace {

// The textures look alike, and the name is the one thing the tests compare. Its case matters:
// "Love" is the emotion and "love" the relation picture.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Sprite::FromTexture(engine::Texture::Solid(8, 8, engine::Color::White(), name));
}

// A portrait canvas with an event system.
class ChapterWidgetsTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the application already exists when the event
    // system is created in it.
    ChapterWidgetsTest() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    // The statics outlive the fixture. A test that stops at a failed assertion while a flag is
    // false would otherwise leave the screenshot mode refusing in later tests.
    ~ChapterWidgetsTest() override {
        NodeParser::ClearContent();
        NodeParser::customizationAllowedText = true;
        NodeParser::customizationAllowedAnimation = true;
    }

    // Must stay the first member: the initialiser of canvas below already creates a game object,
    // which needs a running application.
    engine::Application app;
    engine::LogCapture log;
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
};

// Only the stat type is set, because it is what decides between the friend and the love picture.
NpcEntry Character(NpcStatType type) {
    NpcEntry character;
    character.npcStat.statType = type;
    return character;
}

TEST_F(ChapterWidgetsTest, TheReactionIconFollowsTheReactionTypeAndAnIdOutsideItsListShowsOnlyTheText) {
    NpcEmotionReaction::Sprites sprites;
    // The order counts, since a ReactionIcon value picks its picture by position. Six pictures
    // leave the value 9 in the cases below without one.
    for (const char* name : {"Sad", "Angry", "Doubt", "Happy", "Love", "Gratitude"}) {
        sprites.emotions.push_back(Picture(name));
    }
    sprites.loveSprite = Picture("love");
    sprites.friendSprite = Picture("friend");
    NpcEmotionReaction& strip = NpcEmotionReaction::Create(canvas.gameObject(), sprites);
    NodeParser::content.npcData = {Character(NpcStatType::Friend), Character(NpcStatType::Lover),
                                   Character(NpcStatType::None)};
    // The same ids hold opposite types here and in npcData: id 0 is a friend there and a lover
    // here. A lookup in the wrong list would therefore show the wrong picture.
    NodeParser::content.npcCustomizedData = {Character(NpcStatType::Lover), Character(NpcStatType::Friend)};
    engine::GameObject& stripObject = strip.gameObject();
    engine::Image& icon = *stripObject.Find("EmotionImage")->GetComponent<engine::Image>();
    engine::Text& text = *stripObject.Find("EmotionText")->GetComponent<engine::Text>();

    struct Case {
        ReactionTypeEnum type;
        ReactionIcon emotion;
        int statId;
        // The icon's picture; empty for no icon.
        std::string sprite;
    };
    // An emoji ignores the stat id, so 7 does no harm with three characters. A character of type
    // None gets the love picture, as id 2 shows. The last three rows point outside their lists: id
    // 3 of three characters, id -1, and icon 9 of six.
    const std::vector<Case> cases = {
        {ReactionTypeEnum::None, ReactionIcon::Happy, 0, ""},
        {ReactionTypeEnum::Emoji, ReactionIcon::Love, 0, "Love"},
        {ReactionTypeEnum::Emoji, ReactionIcon::Sad, 7, "Sad"},
        {ReactionTypeEnum::NpcStat, ReactionIcon::Sad, 0, "friend"},
        {ReactionTypeEnum::NpcStat, ReactionIcon::Sad, 1, "love"},
        {ReactionTypeEnum::NpcStat, ReactionIcon::Sad, 2, "love"},
        {ReactionTypeEnum::CnpcStat, ReactionIcon::Sad, 0, "love"},
        {ReactionTypeEnum::CnpcStat, ReactionIcon::Sad, 1, "friend"},
        {ReactionTypeEnum::NpcStat, ReactionIcon::Sad, 3, ""},
        {ReactionTypeEnum::CnpcStat, ReactionIcon::Sad, -1, ""},
        {ReactionTypeEnum::Emoji, static_cast<ReactionIcon>(9), 0, ""},
    };
    for (const Case& test : cases) {
        // Different for every row, so the text check proves that this call wrote the text, even
        // where no icon is shown. It also names the row in a failure.
        const std::string line = "reaction " + std::to_string(static_cast<int>(test.type)) + "/" +
                                 std::to_string(test.statId) + "/" + std::to_string(static_cast<int>(test.emotion));
        strip.SetEmotion(test.type, test.emotion, test.statId, line);
        EXPECT_EQ(text.text(), line);
        // One strip serves all the rows, so the icon hidden by the first row has to come back in
        // the second and go away again near the end.
        EXPECT_EQ(icon.gameObject().activeSelf(), !test.sprite.empty()) << line;
        if (!test.sprite.empty()) {
            ASSERT_NE(icon.sprite(), nullptr) << line;
            EXPECT_EQ(icon.sprite()->GetTexture().Name(), test.sprite) << line;
        }
    }
    // One error for each of the three rows outside their lists. The row of type None shows no icon
    // either, but that is a normal case and logs nothing.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);
}

// Shown, the strip fits its line when it is short and stays within the screen, its text inside it, when the
// line is long.
TEST_F(ChapterWidgetsTest, TheReactionStripStaysWithinTheScreenWhateverItsLine) {
    // The emotion list stays empty because this test asks only for a relation picture.
    NpcEmotionReaction& strip =
        NpcEmotionReaction::Create(canvas.gameObject(), {{}, Picture("love"), Picture("friend")});
    NodeParser::content.npcData = {Character(NpcStatType::Lover)};
    engine::GameObject& object = strip.gameObject();
    const engine::Rect screen = engine::RectTransform::Of(canvas.gameObject()).CanvasBounds();
    // Zero marks the first pass. The short line has to come first in the list, since the width
    // limit is checked on that pass only.
    float shortWidth = 0.0f;
    for (const std::string& line :
         {std::string("Мира запомнит это"),
          std::string("Мира запомнит это надолго, и в следующий раз, когда вы встретитесь у старых ворот за "
                      "лесом, она обязательно припомнит тебе каждое слово этого разговора")}) {
        SCOPED_TRACE(line);
        strip.SetEmotion(ReactionTypeEnum::NpcStat, ReactionIcon::Sad, 0, line);
        object.SetActive(true);
        // By now the strip has slid in and is at rest, so its bounds are the ones a reader sees
        // and not a moment of the movement.
        app.Advance(1.2);
        const engine::Rect bounds = engine::RectTransform::Of(object).CanvasBounds();
        EXPECT_GE(bounds.x, screen.x);
        EXPECT_LE(bounds.XMax(), screen.XMax());
        engine::GameObject* text = object.Find("EmotionText");
        // Measures the drawn letters and not the text's rectangle, because letters can run past a
        // rectangle that itself fits. The width is checked first, as an empty drawing would pass
        // the two edge checks.
        const engine::Rect drawn = test::DrawnBounds(*text->GetComponent<engine::Text>());
        EXPECT_GT(drawn.width, 0.0f);
        EXPECT_GE(drawn.x, bounds.x - 0.5f);
        EXPECT_LE(drawn.XMax(), bounds.XMax() + 0.5f);
        EXPECT_TRUE(object.Find("EmotionImage")->activeSelf()) << "the relation picture is shown";
        if (shortWidth == 0.0f) {
            shortWidth = bounds.width;
            EXPECT_LT(shortWidth, 900.0f) << "a short line keeps a short strip";
        }
        // Hiding it lets the next pass start a fresh showing, with the strip entering from the
        // edge again.
        object.SetActive(false);
    }
}


TEST_F(ChapterWidgetsTest, TheReactionStripSlidesInStaysAndSlidesOutOnTheOtherSide) {
    NpcEmotionReaction& strip = NpcEmotionReaction::Create(canvas.gameObject(), {});
    engine::GameObject& object = strip.gameObject();
    const float startX = object.transform().LocalPosition().x;
    // Positions count from the middle of the canvas, so 540 is the right edge of a canvas 1080
    // wide.
    ASSERT_GT(startX, 540.0f) << "it waits off the right edge";
    strip.SetEmotion(ReactionTypeEnum::None, ReactionIcon::Sad, 0, "Мира запомнит это");

    object.SetActive(true);
    // Counted from the showing, the checks fall at 1.05 s (arrived), 2.95 s (still resting), 3.55
    // s (on its way out) and 4.15 s (hidden and back at the start). Changing a duration in the
    // strip means moving these moments too.
    app.Advance(1.05);
    EXPECT_NEAR(object.transform().LocalPosition().x, 0.0f, 1e-3);
    app.Advance(1.9);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_NEAR(object.transform().LocalPosition().x, 0.0f, 1e-3);
    app.Advance(0.6);
    EXPECT_LT(object.transform().LocalPosition().x, 0.0f) << "sliding out to the left";
    app.Advance(0.6);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_NEAR(object.transform().LocalPosition().x, startX, 1e-3);

    // Shown again, and hidden in the middle: a new showing starts over from the edge.
    object.SetActive(true);
    app.Advance(0.5);
    object.SetActive(false);
    object.SetActive(true);
    // No time passes between the showing and this check, so activation itself has to put the strip
    // back at the edge.
    EXPECT_NEAR(object.transform().LocalPosition().x, startX, 1e-3);
    app.Advance(2.9);
    EXPECT_TRUE(object.activeSelf()) << "the slide-out of the cut showing was cancelled";
}

TEST_F(ChapterWidgetsTest, TheTopPanelFadesWhenUntouchedAndATapAnywhereOnItBringsItBack) {
    // The five seconds are the untouched time before the fade. The checks at 4.9 s and 6.1 s
    // enclose both that wait and the fade itself.
    TopPanelClicableZone& panel = TopPanelClicableZone::Create(canvas.gameObject(), 5.0f);
    // The button is a child of the group that fades, so it loses its taps together with its
    // opacity. The click counter tells whether a tap reached it or stopped at the panel.
    engine::RectTransform& buttonRect = engine::RectTransform::Create("Inventory", *panel.ButtonsParent());
    buttonRect.SetSizeDelta({150.0f, 150.0f});
    buttonRect.gameObject().AddComponent<engine::Image>();
    int clicks = 0;
    buttonRect.gameObject().AddComponent<engine::Button>().onClick().Subscribe([&clicks] { ++clicks; });
    engine::CanvasGroup& group = *panel.ButtonsParent()->GetComponent<engine::CanvasGroup>();

    app.Advance(4.9);
    EXPECT_EQ(group.alpha(), 1.0f);
    app.Advance(1.2);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.interactable());

    // A tap where the faded button is reaches the panel, not the button.
    engine::ui::Tap(buttonRect.gameObject());
    EXPECT_EQ(clicks, 0);
    // Read before any time passes, because the next fade is counted from this tap.
    const double firstTap = app.GameTime();
    app.Advance(0.5);
    // Half a second in, the buttons are still coming back. They take taps again only once that has
    // ended, which the checks 1.6 s after the first tap confirm.
    engine::ui::Tap(buttonRect.gameObject());
    EXPECT_EQ(clicks, 0);
    app.Advance(1.1);
    EXPECT_EQ(group.alpha(), 1.0f);
    ASSERT_TRUE(group.interactable());
    engine::ui::Tap(buttonRect.gameObject());
    EXPECT_EQ(clicks, 1);

    // The fade-out of the first tap is not cancelled by the later ones.
    app.Advance(firstTap + 4.9 - app.GameTime());
    EXPECT_EQ(group.alpha(), 1.0f);
    app.Advance(0.5);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
}

// Hiding the chapter interface (the screenshot mode, a pop-up) stops the pending fade; shown again, the panel
// starts over and still fades.
TEST_F(ChapterWidgetsTest, TheTopPanelStillFadesAfterTheInterfaceWasHidden) {
    engine::GameObject& interface = engine::RectTransform::Create("GameUI", canvas.gameObject()).gameObject();
    TopPanelClicableZone& panel = TopPanelClicableZone::Create(interface, 5.0f);
    engine::CanvasGroup& group = *panel.ButtonsParent()->GetComponent<engine::CanvasGroup>();
    app.Advance(2.0);
    interface.SetActive(false);
    app.Advance(1.0);
    interface.SetActive(true);
    // The panel was hidden after 2 s and shown after 3 s. A fade left over from the first showing
    // would start at 5 s, only 2 s into this one, and would be over before this check.
    app.Advance(4.9);
    EXPECT_EQ(group.alpha(), 1.0f);
    app.Advance(1.2);
    EXPECT_EQ(group.alpha(), 0.0f);
    // Hidden while faded: it comes back with its buttons.
    interface.SetActive(false);
    interface.SetActive(true);
    // Checked without advancing time, so the reset happens on activation and not through a
    // fade-in.
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.interactable());
}

TEST_F(ChapterWidgetsTest, TheScreenshotModeWaitsForTheLineAndBringsBackWhatItHid) {
    engine::GameObject& gameUI = engine::RectTransform::Create("GameUI", canvas.gameObject()).gameObject();
    engine::GameObject& editor = engine::RectTransform::Create("Customization", canvas.gameObject()).gameObject();
    Screenshot& mode = Screenshot::Create(canvas.gameObject(), gameUI, editor);
    engine::GameObject& panel = *mode.gameObject().Find("ScreenshotPanel");
    ASSERT_FALSE(panel.activeSelf());

    // Each flag is false in turn while the other is true, which shows that either one alone is
    // enough to refuse.
    NodeParser::customizationAllowedText = false;
    mode.ScreenshotGameUI();
    NodeParser::customizationAllowedText = true;
    NodeParser::customizationAllowedAnimation = false;
    mode.ScreenshotGameUI();
    EXPECT_TRUE(gameUI.activeSelf()) << "not while a line types or the dialog animates";
    EXPECT_FALSE(panel.activeSelf());

    NodeParser::customizationAllowedAnimation = true;
    mode.ScreenshotGameUI();
    EXPECT_FALSE(gameUI.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    engine::ui::Tap(*panel.Find("BackButton"));
    EXPECT_TRUE(gameUI.activeSelf());
    EXPECT_FALSE(panel.activeSelf());

    // The test hides the game interface itself, before the mode starts. Going back must then show
    // the editor alone, so the mode has to remember which of the two it hid.
    gameUI.SetActive(false);
    mode.ScreenshotCustomization();
    EXPECT_FALSE(editor.activeSelf());
    mode.BackButton();
    EXPECT_TRUE(editor.activeSelf());
    EXPECT_FALSE(gameUI.activeSelf()) << "back shows only the panel the mode hid";
}

TEST_F(ChapterWidgetsTest, TheLoadingCirclePulsesAfterItsDelaysWithoutEnd) {
    const engine::Color low(1.0f, 1.0f, 1.0f, 0.2f);
    const engine::Color high(1.0f, 0.8f, 0.2f, 1.0f);
    LoadingCircleAnimation& circle = LoadingCircleAnimation::Create(canvas.gameObject(), 120.0f, {low, high, 0.5f});
    engine::Image& image = *circle.gameObject().GetComponent<engine::Image>();
    // From creation, the pulse counts as running between 0.4 s and 0.6 s, and the colour is still
    // exactly low at 1.5 s. It then peaks at 2.0 s and is low again at 2.5 s.
    app.Advance(0.4);
    EXPECT_FALSE(circle.IsPulsing());
    app.Advance(0.2);
    EXPECT_TRUE(circle.IsPulsing());
    // The pulse's own start delay of a second, then half a second up and half a second down, over and over.
    app.Advance(0.9);
    EXPECT_EQ(image.color(), low);
    app.Advance(0.5);
    // Green moves only from 1.0 to 0.8, so the tolerance of 0.02 is a tenth of the whole swing and
    // still tells the two ends apart.
    EXPECT_NEAR(image.color().g, high.g, 0.02);
    app.Advance(0.5);
    EXPECT_NEAR(image.color().g, low.g, 0.02);
    // Ten whole pulses of a second and one half pulse, so the colour ends at the high side after
    // starting from the low one.
    app.Advance(10.5);
    EXPECT_NEAR(image.color().g, high.g, 0.02);
    engine::GameObject::Destroy(circle.gameObject());
    // The frames let the destruction go through. An endless tween that outlived its circle would
    // keep writing to a destroyed image, so none may be left playing.
    app.RunFrames(2);
    EXPECT_EQ(app.Tweens().PlayingCount(), 0u);
}

// The blocker on a started game, whose facade shows the singleton's loader overlay.
TEST(LoadingTransparentPanelTest, TheDarkenedLoaderShowsOnlyWhenTheBlockLastsThreeSeconds) {
    test::StartupHarness harness;
    ASSERT_TRUE(harness.BootToFirstScene());
    LoaderCircleAnimation* loader =
        harness.Manager().gameObject().GetComponentInChildren<LoaderCircleAnimation>(true);
    ASSERT_NE(loader, nullptr);
    engine::Canvas& canvas = engine::Canvas::Create("StoryCanvas");
    LoadingTransparentPanel& blocker = LoadingTransparentPanel::Create(canvas.gameObject());
    engine::GameObject& object = blocker.gameObject();

    // The test works the blocker through SetActive alone: showing it sets isNeeded and schedules
    // the check, hiding it clears the flag.
    object.SetActive(true);
    EXPECT_TRUE(blocker.isNeeded);
    harness.app.Advance(2.0);
    object.SetActive(false);
    EXPECT_FALSE(blocker.isNeeded);
    // The block lasted 2 s, so the scheduled call comes 1 s after its end. Waiting 2 s more, to 4
    // s in all, makes sure that the call has run.
    harness.app.Advance(2.0);
    EXPECT_FALSE(loader->IsShown()) << "the call scheduled before the block ended hides instead";

    object.SetActive(true);
    harness.app.Advance(3.1);
    EXPECT_TRUE(loader->IsShown());
    EXPECT_EQ(loader->background()->color(), LoaderCircleAnimation::DarkenedColor);
    harness.app.Advance(5.0);
    EXPECT_TRUE(loader->IsShown());
    object.SetActive(false);
    // No time is advanced after hiding, so the overlay has to go in the same call and not at some
    // later check.
    EXPECT_FALSE(loader->IsShown());
}

} // namespace
} // namespace varmo
