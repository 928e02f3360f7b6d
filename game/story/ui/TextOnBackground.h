#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

// The text card over a background picture: a header, the line and a sub-line, shown a second after they are
// set, while the stage fades the new picture in behind it.
class TextOnBackground : public engine::Behaviour {
public:
    // Seconds between SetData and the card showing: the middle of the stage's fade.
    static constexpr double showDelaySeconds = 1.0;

    // What the scene builder sets.
    struct Fields {
        engine::Ref<engine::Text> headerText;
        engine::Ref<engine::Text> dialogText;
        engine::Ref<engine::Text> subText;
    };

    TextOnBackground(engine::GameObject& owner, Fields fields);

    // Builds the hidden card under the parent, centred on the portrait canvas.
    static TextOnBackground& Create(engine::GameObject& parent);

    // Sets the three texts (translated by the caller) and shows the card a second later. An empty text
    // takes no room on the card.
    void SetData(const std::string& headerLine, const std::string& dialogLine, const std::string& subLine);
    void SetOn();
    // Hides the card; a show still pending from SetData no longer happens.
    void SetOff();

private:
    engine::Task<> ShowLater(int request);

    Fields _fields;
    // Counts SetData and SetOff calls, so a delayed show knows whether it still stands.
    int _showRequest = 0;
};

} // namespace varmo
