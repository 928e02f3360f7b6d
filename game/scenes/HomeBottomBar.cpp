/*
 * Builds the tab bar together with the placeholder panels behind its later tabs. Build puts the
 * given library first in a tab list, appends one panel per entry of ComingSections and creates the
 * bar from that list. It then walks the list again to tie each panel's swipe handler to the bar
 * and to link placeholders with their toggles. The position in the list matches a panel to its
 * toggle.
 */
#include "game/scenes/HomeBottomBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/HomeWidgets.h"
#include "game/shell/BotPanelToggle.h"
#include "game/shell/NotDoneSection.h"
#include "game/ui/SwipeHandler.h"

#include <vector>

namespace varmo {
namespace {

using W = HomeWidgets;
using engine::FontStyle;
using engine::HorizontalAlignment;

constexpr float TitleHeight = 150.0f;
constexpr float SidePadding = 40.0f;

// The sections after the library, in the bar's order.
struct Section {
    const char* name;
    const char* title;
    const char* icon;
};

// Order matters: with the library at index 0, these entries become tabs 1, 2 and 3.
constexpr Section ComingSections[] = {
    {"ProfilePanel", "Профиль", "IconProfile"},
    {"AchievementsPanel", "Достижения", "IconAchievement"},
    {"SettingsPanel", "Настройки", "IconSettings"},
};

// The panel of a section that is not built yet: its title at the top, the coming-soon message in the middle.
engine::RectTransform& ComingSoonPanel(engine::GameObject& root, const Section& section) {
    engine::RectTransform& panel = W::Fill(root, section.name);
    engine::GameObject& object = panel.gameObject();
    // A clear graphic, so that a swipe anywhere on the panel reaches its swipe handler.
    W::Box(object, engine::Color::Clear(), false).SetRaycastTarget(true);
    // The anchors span the panel's width, so the size's x is a difference: -2 * 40 leaves a margin
    // of 40 on either side, or 1000 units on a 1080-wide panel.
    engine::GameObject& title = W::Place(object, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {},
                                         {-2.0f * SidePadding, TitleHeight})
                                    .gameObject();
    W::Label(title, W::Tr(section.title), 60.0f, W::Title, FontStyle::Bold);
    engine::GameObject& header = W::Place(object, "Header", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.0f},
                                          {0.0f, 10.0f}, {-2.0f * SidePadding, 70.0f})
                                     .gameObject();
    W::Label(header, W::Tr("Скоро будет доступно"), 48.0f, W::Title, FontStyle::Bold,
             HorizontalAlignment::Center);
    // This label hangs from its top edge at -10 while the header stands on its bottom edge at +10,
    // so a gap of 20 stays around the middle whatever their heights.
    engine::GameObject& label = W::Place(object, "Label", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f},
                                         {0.0f, -10.0f}, {-2.0f * SidePadding, 120.0f})
                                    .gameObject();
    W::Label(label, W::Tr("Этот раздел ещё в работе"), 36.0f, W::Secondary, FontStyle::Regular,
             HorizontalAlignment::Center, engine::VerticalAlignment::Top)
        .SetWrapping(true);
    object.AddComponent<NotDoneSection>();
    return panel;
}

} // namespace

BotPanelToggle& HomeBottomBar::Build(engine::GameObject& root, engine::RectTransform& library,
                                     engine::ScrollRect* libraryScroll) {
    std::vector<BotPanelToggle::Tab> tabs{{&library, libraryScroll, "IconBook"}};
    for (const Section& section : ComingSections) {
        tabs.push_back({&ComingSoonPanel(root, section), nullptr, section.icon});
    }
    BotPanelToggle& bar = BotPanelToggle::Create(root, tabs, Achievements);
    // This needs a second pass because the swipe handlers and the toggle lookup use the bar, which
    // is itself created from the full list.
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        engine::GameObject& panel = tabs[index].panel->gameObject();
        panel.AddComponent<SwipeHandler>(
            SwipeHandler::Fields{SwipeHandler::SwipeActionType::ChangeToggle, {}, &bar, {}});
        NotDoneSection* section = panel.GetComponent<NotDoneSection>();
        engine::Toggle* toggle = bar.toggle(static_cast<int>(index));
        // Build adds no NotDoneSection to the library panel, so a missing section just skips the
        // subscription.
        if (section && toggle) {
            toggle->onValueChanged().Subscribe(*section, [section](bool on) {
                // The event also carries false, when the toggle goes off; that case shows nothing.
                if (on) {
                    section->ShowNotification();
                }
            });
        }
    }
    return bar;
}

} // namespace varmo
