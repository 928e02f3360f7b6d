#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

class ContentImage;
class SpriteLibrary;

// The chapter pop-up that shows an achievement just unlocked, with the crystals and lamps it rewards,
// until its button closes it.
class AchievementPopUp : public engine::Behaviour {
public:
    // Raised when the reader closes the pop-up, or at once for a key the achievement table lacks.
    static engine::Event<> OnItemShownClicked;

    struct Fields {
        engine::Ref<engine::Text> _header;
        // The achievement's picture comes through the program's sprite library, not with the chapter.
        engine::Ref<ContentImage> _illustration;
        engine::Ref<engine::Text> _crystalPrice;
        engine::Ref<engine::Text> _lampPrice;
        engine::Ref<engine::GameObject> _crystalPriceObj;
        engine::Ref<engine::GameObject> _lampPriceObj;
    };

    AchievementPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up under the parent, its button bound to OnClick; without a sprite library it
    // shows no achievement picture.
    static AchievementPopUp& Create(engine::GameObject& parent, std::shared_ptr<engine::Sprite> crystalIcon,
                                    std::shared_ptr<engine::Sprite> lampIcon, SpriteLibrary* sprites);

    // Shows the achievement of the key. A key the table lacks is logged and the pop-up stays hidden, but
    // OnItemShownClicked is raised so that the story goes on.
    void SetData(const std::string& key);
    // Bound to the button: raises OnItemShownClicked and hides the pop-up.
    void OnClick();

private:
    Fields _fields;
};

} // namespace varmo
