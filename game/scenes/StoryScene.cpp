/*
 * Builds the chapter scene from the stage up to the interface and ends with the NodeParser that
 * drives it. Each built piece is noted in one ParseEntry, which goes to several builders on the
 * way and is finally handed to the driver. Taps on the input zone go to the driver's InputHandler
 * and the back arrow to GoBackClick, while the cross goes to LoadSceneController. The order of
 * creation matters twice: later siblings draw over earlier ones, and a builder can use only the
 * references set before its turn.
 */
#include "game/scenes/StoryScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SpriteLibrary.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InventoryTemplates.h"
#include "game/scenes/LookEditorTemplates.h"
#include "game/scenes/PlayerSetUpTemplates.h"
#include "game/shell/ApplicationClose.h"
#include "game/shell/ApplicationCloseHandler.h"
#include "game/shell/LoadSceneController.h"
#include "game/stage/AudioSorceManager.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/StoryArt.h"
#include "game/story/answers/AnswerWidgets.h"
#include "game/story/answers/ChoicesWithTimer.h"
#include "game/story/customization/CustomizationController.h"
#include "game/story/ending/ChapterEndWidgets.h"
#include "game/story/inventory/InventoryViewUI.h"
#include "game/story/playersetup/PlayerSetUpStart.h"
#include "game/story/popup/AchievementPopUp.h"
#include "game/story/popup/ItemGivingPopUp.h"
#include "game/story/popup/ItemShowPopUp.h"
#include "game/story/popup/KnowledgeShowPopUp.h"
#include "game/story/ui/AdPopUps.h"
#include "game/story/ui/BannerAdUI.h"
#include "game/story/ui/LoadingTransparentPanel.h"
#include "game/story/ui/NpcEmotionReaction.h"
#include "game/story/ui/Screenshot.h"
#include "game/story/ui/SpeechTextController.h"
#include "game/story/ui/TextOnBackground.h"
#include "game/story/ui/TopPanelClicableZone.h"

#include <string>
#include <utility>

namespace varmo {
namespace {

// The chapter interface draws over the stage and under the fade layer and the application's pop-ups.
constexpr int InterfaceSortingOrder = 10;
// The least play time between two accepted taps, so one long press does not skip two lines.
constexpr float ClickPauseSeconds = 0.3f;
constexpr float TopPanelButtonsSeconds = 5.0f;
constexpr float BackButtonSize = 120.0f;
constexpr float ScreenshotButtonWidth = 170.0f;
constexpr float TopButtonMargin = 32.0f;
constexpr float TopButtonGap = 24.0f;
// The top right corner holds the inventory button; the cross and the screenshot button follow to its left.
constexpr float ExitButtonInset = TopButtonMargin + BackButtonSize + TopButtonGap;
// ExitButtonInset is 32 + 120 + 24 = 176, so the cross covers 176 to 296 from the right edge.
// Another gap of 24 gives 176 + 120 + 24 = 320 here.
constexpr float ScreenshotButtonInset = ExitButtonInset + BackButtonSize + TopButtonGap;
constexpr float DebugLabelHeight = 48.0f;
// The look button stands right of the back arrow.
constexpr float LookButtonInset = TopButtonMargin + BackButtonSize + TopButtonGap;

// The zone covers its parent with a fully transparent image, so the stage stays visible behind it.
// It is created as the first child of GameUI, which leaves the controls added later above it to
// take their own taps.
engine::Image& AddTapZone(engine::GameObject& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create("InputZone", parent);
    rect.FillParent();
    engine::Image& zone = rect.gameObject().AddComponent<engine::Image>();
    zone.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    rect.gameObject().AddComponent<engine::Button>();
    return zone;
}

// Makes a strip along the upper edge of the parent. The anchors span the full width, so a width of
// 0 in SetSize adds nothing to it, and top is negated because it is given as a distance downwards.
engine::Text& AddDebugLabel(engine::GameObject& parent, const char* name, float top) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -top});
    rect.SetSize({0.0f, DebugLabelHeight});
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetFontSize(28.0f);
    label.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.8f));
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
#ifndef VARMO_DEVELOPMENT_BUILD
    // The node numbers are for authors; readers of a release build do not see them.
    rect.gameObject().SetActive(false);
#endif
    return label;
}

// A button of the top panel in one of its upper corners (x 0 left, 1 right).
engine::GameObject& AddTopButton(engine::GameObject& parent, const char* name, float corner,
                                 const char* icon, float inset = TopButtonMargin) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetAnchors({corner, 1.0f}, {corner, 1.0f});
    rect.SetPivot({corner, 1.0f});
    // The corner is also the pivot, so the inset runs from the screen edge to the button's nearest
    // edge. It points inwards on both sides: corner 0 with 176 gives x = 176, corner 1 with 176
    // gives x = -176.
    rect.SetAnchoredPosition({corner == 0.0f ? inset : -inset, -TopButtonMargin});
    rect.SetSize({BackButtonSize, BackButtonSize});
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    // The static lookup is used because the NodeParser object itself is made only at the end of
    // Build.
    image.SetSprite(NodeParser::FindSprite(icon));
    image.SetPreserveAspect(true);
    rect.gameObject().AddComponent<engine::Button>();
    return rect.gameObject();
}

// The screenshot mode hides the chapter interface; its button sits left of the cross. While the mode is on,
// the back key leaves the mode; afterwards the cross takes the back key again.
void AddScreenshotMode(engine::GameObject& root, engine::GameObject& gameUI, engine::GameObject& topButtons,
                       engine::GameObject& exitButton) {
    Screenshot& mode = Screenshot::Create(root, &gameUI, {});
    // The panel is found by its exact name and used without a check, so Screenshot::Create has to
    // make a child called "ScreenshotPanel".
    engine::GameObject& panel = *mode.gameObject().Find("ScreenshotPanel");
    // Enabling the panel registers its own back button for the back key, and disabling it
    // registers the cross.
    panel.AddComponent<ApplicationCloseHandler>(panel.Find("BackButton"), &exitButton);
    engine::Button& button = Screenshot::AddButton(topButtons, "ScreenshotButton", "Photo", {1.0f, 1.0f},
                                                   {-ScreenshotButtonInset, -TopButtonMargin},
                                                   {ScreenshotButtonWidth, BackButtonSize});
    // The button outlasts this function, so the closure takes a Ref to the mode and tests it on
    // each tap.
    button.onClick().Subscribe([screenshot = engine::Ref<Screenshot>(mode)] {
        if (screenshot) {
            screenshot->ScreenshotGameUI();
        }
    });
}

// The sprites are matched to the fields of Art by position, so a change in the order of those
// fields has to be repeated here.
AnswerWidgets::Art InterfaceArt() {
    return AnswerWidgets::Art{NodeParser::FindSprite(StoryArt::Crystal), NodeParser::FindSprite(StoryArt::AdBadge),
                              NodeParser::FindSprite(StoryArt::Friendship), NodeParser::FindSprite(StoryArt::Love)};
}

void Build(platform::ContentBundles* contentBundles, platform::AdMediation* ads) {
    // Filled step by step and passed on while still incomplete. Moving a builder call up or down
    // changes which entries it finds set.
    ParseEntry references;

    engine::GameObject& stage = engine::GameObject::Create("Stage");
    CameraController::Setup setup;
    setup.backgroundEffects = {NodeParser::FindSprite(StoryArt::EffectBlack),
                               NodeParser::FindSprite(StoryArt::EffectWhite)};
    references.camera = &CameraController::Create(stage, std::move(setup));
    references.player = &PlayerController::Create(stage);
    references.npc = &NpcController::Create(stage);
    references.audioSorceManager = &AudioSorceManager::Create(stage);

    engine::Canvas& canvas = engine::Canvas::Create("StoryInterface", InterfaceSortingOrder);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<engine::EventSystem>();
    // Made before the ApplicationCloseHandler components below, because it subscribes in its
    // constructor and would miss a button registered earlier.
    ApplicationClose::Create(root);

    engine::RectTransform& gameUI = engine::RectTransform::Create("GameUI", root);
    gameUI.FillParent();
    references.gameUI = &gameUI.gameObject();
    engine::Image& tapZone = AddTapZone(gameUI.gameObject());
    references.inputZone = &tapZone;
    SpeechTextController::Create(gameUI.gameObject(), &tapZone, references);

    TopPanelClicableZone& topPanel = TopPanelClicableZone::Create(gameUI.gameObject(), TopPanelButtonsSeconds);
    // The arrow at the top left replays the previous line; the cross at the top right leaves the chapter (the
    // resume point and play time stay), and the device's back key presses the cross.
    engine::GameObject& backButton =
        AddTopButton(*topPanel.ButtonsParent(), "BackButton", 0.0f, StoryArt::BackArrow);
    engine::GameObject& exitButton =
        AddTopButton(*topPanel.ButtonsParent(), "ExitButton", 1.0f, StoryArt::Close, ExitButtonInset);
    // The same button is given for enabling and disabling, so the cross stays the back key's
    // target even after it has been deactivated along with its parent.
    exitButton.AddComponent<ApplicationCloseHandler>(&exitButton, &exitButton);
    // The mode is created under the canvas root and not under GameUI. It can therefore hide GameUI
    // without hiding its own panel and the way back.
    AddScreenshotMode(root, gameUI.gameObject(), *topPanel.ButtonsParent(), exitButton);
    LoadSceneController& scenes = LoadSceneController::Create(root);
    // The button component is used without a check, which relies on AddTopButton having added one.
    exitButton.GetComponent<engine::Button>()->onClick().Subscribe(
        [controller = engine::Ref<LoadSceneController>(scenes)] {
            if (controller) {
                controller->ExitStory();
            }
        });

    references.debugIndex = &AddDebugLabel(gameUI.gameObject(), "DebugIndex", 170.0f);
    // Placed one label height lower, at 170 + 48 = 218, so the two index lines do not overlap.
    engine::Text& oldIndex = AddDebugLabel(gameUI.gameObject(), "DebugPreviousIndex", 170.0f + DebugLabelHeight);

    references.textOnBG = &TextOnBackground::Create(root);
    NpcEmotionReaction::Sprites reactionIcons;
    for (const std::string& emoji : StoryArt::Emoji()) {
        // A sprite is added for each name whatever the lookup returns, so positions in emotions
        // stay in step with StoryArt::Emoji.
        reactionIcons.emotions.push_back(NodeParser::FindSprite(emoji));
    }
    reactionIcons.loveSprite = NodeParser::FindSprite(StoryArt::Love);
    reactionIcons.friendSprite = NodeParser::FindSprite(StoryArt::Friendship);
    references.reactionSnackBar = &NpcEmotionReaction::Create(root, std::move(reactionIcons)).gameObject();
    AnswerWidgets::Build(root, references, InterfaceArt());
    ChoicesWithTimer::Create(root, references);
    // Needed before the chapter end widgets, which take the banner as an argument.
    BannerAdUI& banner = engine::GameObject::Create("BannerAd", &root).AddComponent<BannerAdUI>(ads);
    ChapterEndWidgets::Build(root, references,
                             {NodeParser::FindSprite(StoryArt::Crystal), NodeParser::FindSprite(StoryArt::Lamp),
                              NodeParser::FindSprite(StoryArt::Star)},
                             banner);
    ItemGivingPopUp& itemGiving = ItemGivingPopUp::Create(root, NodeParser::FindSprite(StoryArt::Crystal));
    references.itemGivingPopUp = itemGiving;
    // The error pop-up is obtained from the item pop-up just built, so the two entries belong
    // together.
    references.itemGivingErrorPopUp = itemGiving.ErrorPopUp();
    references.itemShowPopUp = ItemShowPopUp::Create(root);
    references.knowledgeShowPopUp = KnowledgeShowPopUp::Create(root);
    references.achievementPopUp =
        AchievementPopUp::Create(root, NodeParser::FindSprite(StoryArt::Crystal),
                                 NodeParser::FindSprite(StoryArt::Lamp), SpriteLibrary::Current());
    // Uses the left corner with an inset of 176, so it covers 176 to 296 from the left edge and
    // leaves a gap of 24 after the back arrow.
    engine::GameObject& lookButton = AddTopButton(*topPanel.ButtonsParent(), "CustomizationButton", 0.0f,
                                                  StoryArt::Hanger, LookButtonInset);
    // The look editor is built further down, so the callback looks up the customization controller
    // when it runs instead of capturing it here. If none is set by then, the callback does
    // nothing.
    references.characterSettingPanel = PlayerSetUpTemplates::Build(root, contentBundles, [] {
        if (CustomizationController* editor = NodeParser::sceneData.customizationController.Get()) {
            editor->OnboardingCustomization();
        }
    });
    InventoryViewUI& inventory = InventoryTemplates::Build(
        root, *topPanel.ButtonsParent(),
        {NodeParser::FindSprite(StoryArt::Friendship), NodeParser::FindSprite(StoryArt::Love),
         NodeParser::FindSprite(StoryArt::InventoryButton)});
    AdPopUps::Build(root, references, NodeParser::FindSprite(StoryArt::Crystal));
    references.loadingTransparent = &LoadingTransparentPanel::Create(root).gameObject();
    // Over the banner: the editor's play button sits at the bottom of the screen.
    LookEditorTemplates::Build(root, references, &lookButton, NodeParser::FindSprite(StoryArt::Crystal));

    NodeParser::Fields fields;
    fields.clickPause = ClickPauseSeconds;
    fields.newIndex = references.debugIndex;
    fields.oldIndex = &oldIndex;
    // Assigned after the last builder that receives the references, so the driver gets the
    // complete set. An entry added to the scene has to be set above this line.
    fields.parseEntry = references;
    fields.inventoryViewUI = inventory;
    NodeParser& driver = engine::GameObject::Create("NodeParser").AddComponent<NodeParser>(std::move(fields));
    // Both click handlers below copy this Ref and test it, so a tap that comes when the driver is
    // gone is ignored.
    const engine::Ref<NodeParser> chapter(driver);
    tapZone.gameObject().GetComponent<engine::Button>()->onClick().Subscribe([chapter] {
        if (chapter) {
            chapter->InputHandler();
        }
    });
    backButton.GetComponent<engine::Button>()->onClick().Subscribe([chapter] {
        if (chapter) {
            chapter->GoBackClick();
        }
    });
}

} // namespace

void StoryScene::Register(engine::SceneManager& scenes, const SceneServices& services) {
    // Only the two pointers are captured, not the services object. The content bundles and the ad
    // service have to outlive every later load of the scene, since the builder uses them each
    // time.
    scenes.Register(std::string(Name), [contentBundles = &services.contentBundles, ads = services.ads](engine::Scene&) {
        Build(contentBundles, ads);
    });
}

} // namespace varmo
