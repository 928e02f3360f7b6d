/*
 * Checks what the back key does as panels open and close. Each test panel carries an
 * ApplicationCloseHandler that gives the router its close button while shown and a follow-up
 * button, or none, when hidden. Back presses the key for one frame and names the result, so a test
 * reads as a series of panel changes and key presses. With no button registered, the key sends the
 * application to the background.
 */
#include "game/shell/ApplicationClose.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/ApplicationCloseHandler.h"
#include "game/shell/ShellTestScene.h"

#include <string>
#include <vector>

namespace varmo {
namespace {

class ApplicationCloseTest : public test::ShellTestScene {
protected:
    // The router is made before a panel can be shown, so that handlers have one to register with.
    // The last test turns this order round.
    ApplicationCloseTest() : router(ApplicationClose::Create(canvas.gameObject())) {}

    engine::GameObject& AddButton(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = AddObject(name.c_str(), {200.0f, 100.0f}, parent);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>().onClick().Subscribe([this, name] { pressed.push_back(name); });
        return object;
    }

    // A hidden panel that registers its own close button while shown and hands the back key to after when
    // it closes.
    engine::GameObject& AddPanel(const std::string& name, engine::GameObject* after, bool isDisable = false) {
        engine::GameObject& panel = AddObject(name.c_str(), {800.0f, 800.0f});
        engine::GameObject& close = AddButton(name + "Close", &panel);
        // Hidden before the handler is added, so the close button is registered when a test shows
        // the panel and not while it is being built.
        panel.SetActive(false);
        panel.AddComponent<ApplicationCloseHandler>(&close, after, isDisable);
        return panel;
    }

    // Presses the back key for one frame; what it did: the button pressed, "background" or "nothing".
    std::string Back() {
        pressed.clear();
        const int before = shell.MoveToBackgroundCount();
        app.GetInput().QueueKey(engine::Key::Back);
        app.RunFrames(1);
        // Compares counts, so only this press matters. "both" matches no expected result and
        // exposes a key press that did two things.
        if (shell.MoveToBackgroundCount() > before) {
            return pressed.empty() ? "background" : "both";
        }
        return pressed.empty() ? "nothing" : pressed.front();
    }

    ApplicationClose& router;
    std::vector<std::string> pressed;
};

TEST_F(ApplicationCloseTest, TheBackKeyFollowsThePanelsAsTheyOpenAndClose) {
    engine::GameObject& menuButton = AddButton("Menu");
    engine::GameObject& settings = AddPanel("Settings", &menuButton);
    engine::GameObject& book = AddPanel("Book", nullptr);

    EXPECT_EQ(Back(), "background");
    settings.SetActive(true);
    EXPECT_EQ(Back(), "SettingsClose");
    // The test buttons only record their name, so the panel stays open and a second press must
    // find the same button.
    EXPECT_EQ(Back(), "SettingsClose");
    settings.SetActive(false);
    EXPECT_EQ(Back(), "Menu");
    book.SetActive(true);
    EXPECT_EQ(Back(), "BookClose");
    book.SetActive(false);
    EXPECT_EQ(Back(), "background");
    EXPECT_EQ(shell.MoveToBackgroundCount(), 2);
    EXPECT_FALSE(app.QuitRequested());
}

TEST_F(ApplicationCloseTest, ADisablingPopUpSilencesTheBackKeyUntilAnotherPanelChanges) {
    engine::GameObject& book = AddPanel("Book", nullptr);
    engine::GameObject& reward = AddPanel("Reward", nullptr, true);
    engine::GameObject& settings = AddPanel("Settings", nullptr);
    book.SetActive(true);
    reward.SetActive(true);
    // Book is still open underneath, yet neither its close button nor the background gets the key.
    EXPECT_EQ(Back(), "nothing");
    EXPECT_EQ(Back(), "nothing");
    EXPECT_TRUE(router.isDisable());
    settings.SetActive(true);
    EXPECT_EQ(Back(), "SettingsClose");
    reward.SetActive(false);
    // Settings is still open, but the panel that changed last decides.
    reward.SetActive(true);
    EXPECT_EQ(Back(), "nothing");
    // Closing the pop-up hands the key on again.
    reward.SetActive(false);
    // Reward names no follow-up, so the key goes to the background although Book and Settings are
    // open: earlier buttons are not restored.
    EXPECT_EQ(Back(), "background");
}

TEST_F(ApplicationCloseTest, AButtonThatWasDestroyedLeavesTheBackKeyToTheBackground) {
    engine::GameObject& book = AddPanel("Book", nullptr);
    book.SetActive(true);
    ASSERT_NE(router.button(), nullptr);
    engine::GameObject::Destroy(*router.button());
    // The frame lets the destruction finish. The panel remains shown, so the router alone has to
    // notice that its button is gone.
    app.RunFrames(1);
    EXPECT_EQ(Back(), "background");
}

TEST_F(ApplicationCloseTest, ARouterMadeAfterAPanelOpenedStartsWithNoButton) {
    engine::GameObject& book = AddPanel("Book", nullptr);
    book.SetActive(true);
    engine::GameObject::Destroy(router.gameObject());
    // From here on the fixture's router reference is dead, and only next may be used.
    app.RunFrames(1);
    ApplicationClose& next = ApplicationClose::Create(canvas.gameObject());
    // Panels register at the moment they are shown, so the new router knows nothing of Book.
    EXPECT_EQ(next.button(), nullptr);
    EXPECT_EQ(Back(), "background");
}

} // namespace
} // namespace varmo
