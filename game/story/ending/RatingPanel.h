#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
} // namespace engine

namespace varmo {

// The reader's star rating of a finished chapter, the page before the reward. Continue takes taps once a star
// is chosen; it stores the rating at the chapter's place in the book's "rating" entry, reports it and turns
// to the reward page.
class RatingPanel : public engine::Behaviour {
public:
    // How a star button looks lit or unlit.
    struct StarLook {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color;
    };

    struct Fields {
        // The stars in order, the first is one star.
        std::vector<engine::Ref<engine::Button>> rateButtons;
        StarLook enabledButton;
        StarLook disabledButton;
        engine::Ref<engine::GameObject> ratingPanel;
        engine::Ref<engine::GameObject> finishPanel;
        engine::Ref<engine::Button> continueButton;
    };

    RatingPanel(engine::GameObject& owner, Fields fields);

    void Awake() override;
    void SetRating(int number);
    // Acts once: a second tap while the rating is stored does nothing.
    void Continue();

    int Rating() const { return _rating; }

private:
    engine::Task<> StoreRating();

    Fields _fields;
    int _rating = 0;
    bool _continued = false;
};

} // namespace varmo
