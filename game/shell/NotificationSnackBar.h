#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/model/NotificationItem.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

class LayoutGroopUpdater;

// The snack bar of short messages (no internet, link copied, coming soon...): a card with an icon, a header
// and a label that slides in from its place off screen, stays three seconds and slides out the other way.
// A message that arrives while the bar is showing replaces the texts at once and leaves with the slide
// already running. It lives on the application singleton's object, so it survives scene loads.
class NotificationSnackBar : public engine::Behaviour {
public:
    static constexpr double SlideSeconds = 1.0;
    // From the start of the slide in to the start of the slide out.
    static constexpr double ShownSeconds = 3.0;

    struct Fields {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> header;
        engine::Ref<engine::Text> label;
        std::vector<engine::Ref<LayoutGroopUpdater>> groupUpdater;
    };

    NotificationSnackBar(engine::GameObject& owner, Fields fields);

    // Builds a hidden bar near the top of the parent (a canvas), waiting off screen on the left.
    static NotificationSnackBar& Create(engine::GameObject& parent);

    // Shows the item's icon and its translated header and label; a missing item (no message of that type) or
    // a failure to show it hides the bar instead.
    void SetNotificationUIData(const NotificationItem* item);
    // Slides the bar out and hides it.
    void MoveBack();

    engine::Vector2 startPosition() const { return _startPosition; }
    engine::Image* icon() const { return _fields.icon.Get(); }
    engine::Text* header() const { return _fields.header.Get(); }
    engine::Text* label() const { return _fields.label.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    void UpdateLayouts();
    void ShowIcon(const std::string& key);
    engine::Task<void> LoadIcon(std::string key);

    Fields _fields;
    engine::Vector2 _startPosition;
    // The icon key of the message shown; a picture that arrives for another key is kept, not shown.
    std::string _iconKey;
    // The icons shown so far, by key: one per message type at most.
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> _icons;
};

} // namespace varmo
