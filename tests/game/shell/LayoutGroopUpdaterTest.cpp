/*
 * Checks a component that switches a content size fitter off and on again so that a panel takes
 * the height of changed text. The fixture puts one wrapping text in a panel and lets the layout
 * settle for three frames. A request only starts the cycle: the fitter is off after one frame and
 * on again after the second. The later tests break into that cycle by hiding the panel or by
 * asking again.
 */
#include "game/shell/LayoutGroopUpdater.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/shell/ShellTestScene.h"

namespace varmo {
namespace {

class LayoutGroopUpdaterTest : public test::ShellTestScene {
protected:
    LayoutGroopUpdaterTest() {
        panel.AddComponent<engine::VerticalLayoutGroup>();
        fitter.SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);
        engine::GameObject& line = AddObject("Line", {600.0f, 60.0f}, &panel);
        text = &line.AddComponent<engine::Text>();
        text->SetFontSize(40.0f);
        text->SetWrapping(true);
        text->SetText("One line");
        app.RunFrames(3);
    }

    // Members are initialised in declaration order, before the constructor body: the fitter needs
    // the panel, and the updater needs both.
    engine::GameObject& panel = AddObject("Panel", {600.0f, 100.0f});
    engine::ContentSizeFitter& fitter = panel.AddComponent<engine::ContentSizeFitter>();
    LayoutGroopUpdater& updater = panel.AddComponent<LayoutGroopUpdater>(&fitter);
    engine::Text* text = nullptr;
};

TEST_F(LayoutGroopUpdaterTest, TheFitterIsOffForOneFrameAndTheRectFitsTheNewText) {
    const float oneLine = engine::RectTransform::Of(panel).Size().y;
    text->SetText("A much longer text that wraps over several lines of the narrow panel it sits in");
    updater.UpdateLayoutGroup();
    EXPECT_TRUE(updater.IsUpdating());
    EXPECT_TRUE(fitter.enabled());
    app.RunFrames(1);
    EXPECT_FALSE(fitter.enabled());
    // The new text wraps at the panel's 600 width, so the height must grow to more than twice that
    // of one line.
    EXPECT_GT(engine::RectTransform::Of(panel).Size().y, oneLine * 2.0f);
    app.RunFrames(1);
    EXPECT_TRUE(fitter.enabled());
    EXPECT_FALSE(updater.IsUpdating());
}

TEST_F(LayoutGroopUpdaterTest, HidingThePanelHalfWayLeavesTheFitterOn) {
    updater.UpdateLayoutGroup();
    app.RunFrames(1);
    ASSERT_FALSE(fitter.enabled());
    panel.SetActive(false);
    // The fitter must be back on as soon as the panel is hidden, with no frame in between, since
    // an inactive panel might never finish the cycle.
    EXPECT_TRUE(fitter.enabled());
    app.RunFrames(3);
    EXPECT_TRUE(fitter.enabled());
    EXPECT_FALSE(updater.IsUpdating());
}

TEST_F(LayoutGroopUpdaterTest, ACallOnAnInactiveObjectDoesNothingAndALaterCallStartsOver) {
    panel.SetActive(false);
    updater.UpdateLayoutGroup();
    EXPECT_FALSE(updater.IsUpdating());
    panel.SetActive(true);
    // Enabling updates once by itself.
    EXPECT_TRUE(updater.IsUpdating());
    app.RunFrames(1);
    ASSERT_FALSE(fitter.enabled());
    updater.UpdateLayoutGroup();
    // A request in the middle of a cycle turns the fitter on at once and starts over, so the off
    // and on steps take two more frames from here.
    EXPECT_TRUE(fitter.enabled());
    app.RunFrames(1);
    EXPECT_FALSE(fitter.enabled());
    app.RunFrames(1);
    EXPECT_TRUE(fitter.enabled());
}

} // namespace
} // namespace varmo
