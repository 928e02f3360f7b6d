/*
 * Builds a row of toggles and switches the home panels through them. A tap, NextPanel and
 * PreviousPanel all work by changing a toggle, whose change event calls ChangePanel; that is where
 * panels are swapped and _currentPanel moves. The lists in _fields run in parallel, so one index
 * picks a tab's toggle, panel and scroll area. The notification dot is worked out separately, when
 * the bar is enabled.
 */
#include "game/shell/BotPanelToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/backend/NetworkManager.h"
#include "game/model/Achievement.h"
#include "game/shell/SpriteByKey.h"
#include "game/ui/RoundedRect.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace varmo {

namespace {

constexpr float BarHeight = 200.0f;
constexpr float IconSize = 84.0f;
constexpr float DotSize = 32.0f;
const engine::Color BarColor(0.11f, 0.09f, 0.2f, 1.0f);
const engine::Color SelectedColor(0.95f, 0.36f, 0.72f, 0.24f);
const engine::Color DotColor(0.96f, 0.26f, 0.32f, 1.0f);

// Whether the reader has reached an achievement whose reward is not claimed yet.
bool AnyAchievementUnlocked() {
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        return false;
    }
    // A failure to get the achievements is logged and counts as no reward waiting, so the bar can
    // still be enabled.
    try {
        const std::vector<Achievement>& achievements = manager->GetAchievements();
        return std::any_of(achievements.begin(), achievements.end(), [](const Achievement& achievement) {
            return achievement.state == AchievementState::Unlocked;
        });
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("varmo - no achievements for the bottom bar: ") + error.what());
        return false;
    }
}

} // namespace

BotPanelToggle::BotPanelToggle(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

BotPanelToggle& BotPanelToggle::Create(engine::GameObject& parent, const std::vector<Tab>& tabs,
                                       int achievementsTab) {
    // Stretched across the parent's bottom edge: a width delta of 0 keeps the parent's full width,
    // and the pivot at the bottom makes the 200 units of height grow upwards.
    engine::RectTransform& rect = engine::RectTransform::Create("BotPanel", parent);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, BarHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    engine::GameObject& bar = rect.gameObject();
    RoundedRect& background = bar.AddComponent<RoundedRect>();
    background.SetFillColor(BarColor);
    background.SetRoundedValue(0.0f);
    background.SetEnableBorder(false);
    background.SetEnableShadow(true);
    background.SetShadowBlur(36.0f);
    background.SetShadowOffset({0.0f, 4.0f});
    background.SetShadowColor({0.0f, 0.0f, 0.0f, 0.35f});
    auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({24.0f, 24.0f, 20.0f, 36.0f});
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(true, true);
    auto& group = bar.AddComponent<engine::ToggleGroup>();

    Fields fields;
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        engine::GameObject& tab =
            engine::RectTransform::Create(fmt::format("Tab{0}", index), bar).gameObject();
        // The invisible image gives the tab a surface for taps; the mark, icon and dot above it
        // have raycasts off so that they do not catch them.
        tab.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        engine::RectTransform& markRect = engine::RectTransform::Create("Checkmark", tab);
        markRect.SetSize({170.0f, 124.0f});
        RoundedRect& mark = markRect.gameObject().AddComponent<RoundedRect>();
        mark.SetFillColor(SelectedColor);
        // Half of the mark's height of 124, which makes its ends half circles.
        mark.SetRoundedValue(62.0f);
        mark.SetEnableBorder(false);
        mark.SetRaycastTarget(false);
        engine::RectTransform& iconRect = engine::RectTransform::Create("Icon", tab);
        iconRect.SetSize({IconSize, IconSize});
        engine::Image& icon = iconRect.gameObject().AddComponent<engine::Image>();
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        SetSpriteByKey(icon, tabs[index].iconKey);
        engine::Toggle& toggle = tab.AddComponent<engine::Toggle>();
        toggle.SetGraphic(&mark);
        toggle.SetGroup(&group);
        // Set without raising the change event: the first panel is shown directly below, in
        // agreement with _currentPanel starting at 0.
        toggle.SetIsOnWithoutNotify(index == 0);
        if (static_cast<int>(index) == achievementsTab) {
            engine::RectTransform& dotRect = engine::RectTransform::Create("NotificationIcon", tab);
            dotRect.SetSize({DotSize, DotSize});
            // 84 * 0.45 = 37.8 units right and up, close to the icon's half side of 42, so the dot
            // sits over the icon's corner.
            dotRect.SetAnchoredPosition({IconSize * 0.45f, IconSize * 0.45f});
            RoundedRect& dot = dotRect.gameObject().AddComponent<RoundedRect>();
            dot.SetFillColor(DotColor);
            dot.SetRoundedValue(DotSize * 0.5f);
            dot.SetBorderColor(BarColor);
            dot.SetBorderThickness(4.0f);
            dot.SetRaycastTarget(false);
            dotRect.gameObject().SetActive(false);
            fields.notificationIcon = &dotRect.gameObject();
        }
        // A null panel or scroll area is still stored, as an empty entry, because skipping it
        // would shift the indices of the tabs after it.
        fields.toggleList.emplace_back(&toggle);
        fields.panelList.emplace_back(tabs[index].panel);
        fields.scrollList.emplace_back(tabs[index].scroll);
        if (tabs[index].panel) {
            tabs[index].panel->gameObject().SetActive(index == 0);
        }
    }
    // Added once the lists and the dot are complete, because OnEnable reads notificationIcon.
    BotPanelToggle& panels = bar.AddComponent<BotPanelToggle>(std::move(fields));
    // A second pass, since the handlers need the finished component. Each one captures its own
    // index by value and ignores the event's bool, because ChangePanel reads the toggle's state
    // itself.
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        panels._fields.toggleList[index]->onValueChanged().Subscribe(
            panels, [&panels, index](bool) { panels.ChangePanel(static_cast<int>(index)); });
    }
    return panels;
}

void BotPanelToggle::OnEnable() {
    // Within this class the dot is refreshed just here, so it shows the achievements as they stood
    // when the bar was last enabled.
    if (engine::GameObject* icon = _fields.notificationIcon.Get()) {
        icon->SetActive(AnyAchievementUnlocked());
    }
}

// An index counts when it has both a panel entry and a toggle entry. Callers rely on this before
// casting to size_t, where -1 would become a huge index.
bool BotPanelToggle::IsPanel(int index) const {
    return index >= 0 && index < static_cast<int>(_fields.panelList.size()) &&
           index < static_cast<int>(_fields.toggleList.size());
}

engine::Toggle* BotPanelToggle::toggle(int index) const {
    return IsPanel(index) ? _fields.toggleList[static_cast<std::size_t>(index)].Get() : nullptr;
}

void BotPanelToggle::ChangePanel(int panelIndex) {
    if (!IsPanel(panelIndex)) {
        engine::Log::Error(fmt::format("varmo - the bottom bar has no panel {0}", panelIndex));
        return;
    }
    const engine::Toggle* toggle = _fields.toggleList[static_cast<std::size_t>(panelIndex)].Get();
    // Going from tab 0 to tab 2 can raise two events: toggle 0 turning off returns here, and
    // toggle 2 turning on goes on to swap the panels.
    if (!toggle || !toggle->isOn()) {
        return;
    }
    // The old panel is hidden before the new one is shown, so if both indices are the same the
    // panel still ends up visible.
    if (IsPanel(_currentPanel)) {
        if (engine::RectTransform* shown = _fields.panelList[static_cast<std::size_t>(_currentPanel)].Get()) {
            shown->gameObject().SetActive(false);
        }
    }
    if (engine::RectTransform* panel = _fields.panelList[static_cast<std::size_t>(panelIndex)].Get()) {
        panel->gameObject().SetActive(true);
    }
    // Moves even when the panel entry is empty, so that the index follows the toggle that is on.
    _currentPanel = panelIndex;
    if (panelIndex < static_cast<int>(_fields.scrollList.size())) {
        if (engine::ScrollRect* scroll = _fields.scrollList[static_cast<std::size_t>(panelIndex)].Get()) {
            scroll->SetNormalizedPosition(engine::Axis::Vertical, 1.0f);
        }
    }
}

// Turns the toggle on rather than calling ChangePanel, so the mark and the panel change together.
// There is no wrap-around: with three tabs, 2 + 1 = 3 fails IsPanel and nothing happens.
void BotPanelToggle::NextPanel() {
    const int next = _currentPanel + 1;
    if (IsPanel(next)) {
        if (engine::Toggle* toggle = _fields.toggleList[static_cast<std::size_t>(next)].Get()) {
            toggle->SetIsOn(true);
        }
    }
}

// The same path as NextPanel in the other direction; from tab 0 the index -1 fails IsPanel and the
// first tab stays.
void BotPanelToggle::PreviousPanel() {
    const int previous = _currentPanel - 1;
    if (IsPanel(previous)) {
        if (engine::Toggle* toggle = _fields.toggleList[static_cast<std::size_t>(previous)].Get()) {
            toggle->SetIsOn(true);
        }
    }
}

} // namespace varmo
