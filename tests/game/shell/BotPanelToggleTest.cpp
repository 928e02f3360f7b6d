/*
 * Exercises a tab bar that shows one of several panels at a time, and the swipe component that can
 * drive it. The fixture builds three scrollable panels with a bar over them and runs one frame
 * before a test body starts. Tests then tap, drag or call the bar directly, and read the outcome
 * from the current index, the panels' active flags and the toggles. The swipe tests give a
 * SwipeHandler one action each and watch whether the bar, a button or a callback responds.
 */
#include "game/shell/BotPanelToggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/shell/ShellTestScene.h"
#include "game/ui/SwipeHandler.h"

#include <fmt/format.h>
#include <vector>

namespace varmo {
namespace {

using Direction = SwipeHandler::DraggedDirection;

class BotPanelToggleTest : public test::ShellTestScene {
protected:
    BotPanelToggleTest() {
        std::vector<BotPanelToggle::Tab> tabs;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& panel = AddObject(fmt::format("Panel{0}", i).c_str(), {1080.0f, 1500.0f});
            panel.AddComponent<engine::Image>();
            engine::ScrollRect& scroll = panel.AddComponent<engine::ScrollRect>();
            scroll.SetHorizontal(false);
            engine::RectTransform& content = engine::RectTransform::Create("Content", panel);
            // The content is 5000 high in a panel of 1500, so 3500 is left to scroll and the top
            // and bottom are different positions. The first test depends on that difference.
            content.SetSize({1080.0f, 5000.0f});
            scroll.SetContent(&content);
            // Tabs, scrolls and panels are filled in the same pass, so one index means the same
            // panel in each of them.
            tabs.push_back({&engine::RectTransform::Of(panel), &scroll, ""});
            scrolls.push_back(&scroll);
            panels.push_back(&panel);
        }
        // The last argument is the index of the tab that carries the notification icon, which is
        // why the dot's parent is expected to be Tab2 below.
        bar = &BotPanelToggle::Create(canvas.gameObject(), tabs, 2);
        app.RunFrames(1);
    }

    // Finds the toggle through the object name the bar gives it. The result is dereferenced
    // unchecked, so the index must be 0 to 2 with this fixture.
    engine::Toggle& Tab(int index) const {
        return *bar->gameObject().Find(fmt::format("Tab{0}", index))->GetComponent<engine::Toggle>();
    }

    // Collects each panel's own active flag in tab order. Comparing the whole vector also catches
    // a second panel that was left on.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const engine::GameObject* panel : panels) {
            shown.push_back(panel->activeSelf());
        }
        return shown;
    }

    BotPanelToggle* bar = nullptr;
    std::vector<engine::GameObject*> panels;
    std::vector<engine::ScrollRect*> scrolls;
};

TEST_F(BotPanelToggleTest, TappingATabShowsOnlyItsPanelScrolledToTheTop) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Moves the hidden panel to its bottom first; otherwise the later check for position 1 could
    // pass without the tap having scrolled anything.
    scrolls[2]->SetNormalizedPosition(engine::Axis::Vertical, 0.0f);
    ASSERT_TRUE(engine::ui::Tap(Tab(2).gameObject()));
    EXPECT_EQ(bar->currentPanel(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_NEAR(scrolls[2]->NormalizedPosition(engine::Axis::Vertical), 1.0f, 1e-4f);
    EXPECT_FALSE(Tab(0).isOn());
    // Tapping the tab that is on changes nothing.
    ASSERT_TRUE(engine::ui::Tap(Tab(2).gameObject()));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(BotPanelToggleTest, NextAndPreviousStopAtTheEnds) {
    // The bar starts at 0, so this call must leave it there. The three forward steps after it go
    // 0, 1, 2 and then stay at 2.
    bar->PreviousPanel();
    EXPECT_EQ(bar->currentPanel(), 0);
    bar->NextPanel();
    bar->NextPanel();
    EXPECT_EQ(bar->currentPanel(), 2);
    bar->NextPanel();
    EXPECT_EQ(bar->currentPanel(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Tab(2).isOn());
    // One step back must land on 1. Had the refused step beyond the end still raised the index to
    // 3, this would show panel 2 instead.
    bar->PreviousPanel();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(BotPanelToggleTest, APanelWhoseToggleIsOffOrThatDoesNotExistIsNotShown) {
    // Toggle 0 is still the one that is on, so asking for panel 1 directly is refused. The
    // stepping methods do change the toggle, as the previous test checks with Tab(2).
    bar->ChangePanel(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // With three panels the valid indices are 0 to 2, so these two calls lie just outside either
    // end. Neither may move the current index.
    bar->ChangePanel(3);
    bar->ChangePanel(-1);
    EXPECT_EQ(bar->currentPanel(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the bottom bar has no panel 3"));
}

TEST_F(BotPanelToggleTest, WithoutTheBackEndTheAchievementsDotStaysHidden) {
    // An assertion that stops the test, because the following lines dereference the icon.
    ASSERT_NE(bar->notificationIcon(), nullptr);
    EXPECT_FALSE(bar->notificationIcon()->activeSelf());
    EXPECT_EQ(bar->notificationIcon()->Parent()->name(), "Tab2");
}

TEST(SwipeHandlerDirection, SidewaysWinsOnlyWhenLargerAndNoMovementIsDown) {
    struct Case {
        engine::Vector2 drag;
        Direction direction;
    };
    // Sideways wins only if |x| is greater than |y|: 120 against 30 is Right, while 50 against 50
    // is a tie and falls to the vertical axis, giving Up. Vertical is Up only for a positive y, so
    // no movement ends as Down. An x of 0.000001 counts as no movement, although it is larger than
    // a y of 0.
    const Case cases[] = {
        {{120.0f, 30.0f}, Direction::Right},  {{-120.0f, 30.0f}, Direction::Left},
        {{10.0f, 80.0f}, Direction::Up},      {{10.0f, -80.0f}, Direction::Down},
        {{50.0f, 50.0f}, Direction::Up},      {{0.0f, 0.0f}, Direction::Down},
        {{0.000001f, 0.0f}, Direction::Down},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeHandler::GetDragDirection(c.drag), c.direction) << c.drag.x << ", " << c.drag.y;
    }
}

TEST_F(BotPanelToggleTest, SwipesChangeThePanelOrPressTheBackButton) {
    engine::GameObject& pager = AddObject("Pager", {1080.0f, 1000.0f});
    // The image is invisible but still gives the drag something to hit.
    pager.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    pager.AddComponent<SwipeHandler>(
        SwipeHandler::Fields{SwipeHandler::SwipeActionType::ChangeToggle, {}, bar, {}});
    // Here |-300| exceeds 20, so the drag is Left and moves on from panel 0 to 1. The mirrored
    // drag below goes back to 0.
    ASSERT_TRUE(engine::ui::Drag(pager, {-300.0f, 20.0f}));
    EXPECT_EQ(bar->currentPanel(), 1);
    ASSERT_TRUE(engine::ui::Drag(pager, {300.0f, -20.0f}));
    EXPECT_EQ(bar->currentPanel(), 0);

    int backs = 0;
    engine::GameObject& backObject = AddObject("Back", {100.0f, 100.0f});
    engine::Button& back = backObject.AddComponent<engine::Button>();
    back.onClick().Subscribe([&backs] { ++backs; });
    engine::GameObject& page = AddObject("Page", {1080.0f, 1000.0f});
    page.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    page.AddComponent<SwipeHandler>(
        SwipeHandler::Fields{SwipeHandler::SwipeActionType::BackButton, &back, {}, {}});
    // The left and down drags come first, so a count of 0 shows that neither pressed the button.
    // Only the drag to the right that follows may press it.
    ASSERT_TRUE(engine::ui::Drag(page, {-300.0f, 0.0f}));
    ASSERT_TRUE(engine::ui::Drag(page, {0.0f, -300.0f}));
    EXPECT_EQ(backs, 0);
    ASSERT_TRUE(engine::ui::Drag(page, {300.0f, 0.0f}));
    EXPECT_EQ(backs, 1);
}

TEST_F(BotPanelToggleTest, WardrobeSwipesTurnThePageAndADownSwipeClosesAPopUp) {
    // Records the argument of each callback: true for a left swipe, false for a right one. The
    // upward drag must add no entry, so exactly two are expected.
    std::vector<bool> turns;
    engine::GameObject& wardrobe = AddObject("Wardrobe", {1080.0f, 1000.0f});
    wardrobe.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    wardrobe.AddComponent<SwipeHandler>(
        SwipeHandler::Fields{SwipeHandler::SwipeActionType::Costumization, {}, {}, [&turns](bool next) {
                                 turns.push_back(next);
                             }});
    ASSERT_TRUE(engine::ui::Drag(wardrobe, {-300.0f, 0.0f}));
    ASSERT_TRUE(engine::ui::Drag(wardrobe, {300.0f, 0.0f}));
    ASSERT_TRUE(engine::ui::Drag(wardrobe, {0.0f, 300.0f}));
    EXPECT_EQ(turns, (std::vector<bool>{true, false}));
    wardrobe.SetActive(false);

    int closes = 0;
    engine::GameObject& closeObject = AddObject("Close", {100.0f, 100.0f});
    engine::Button& close = closeObject.AddComponent<engine::Button>();
    close.onClick().Subscribe([&closes] { ++closes; });
    engine::GameObject& popUp = AddObject("PopUp", {1080.0f, 1000.0f});
    popUp.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    popUp.AddComponent<SwipeHandler>(
        SwipeHandler::Fields{SwipeHandler::SwipeActionType::CloseDown, &close, {}, {}});
    // An upward drag must leave the pop-up alone. The downward one reaches the close button's
    // ordinary click subscribers, so the swipe and a tap share one path.
    ASSERT_TRUE(engine::ui::Drag(popUp, {0.0f, 300.0f}));
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(engine::ui::Drag(popUp, {0.0f, -300.0f}));
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace varmo
