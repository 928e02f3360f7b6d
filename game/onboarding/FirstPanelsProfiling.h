#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class FirstTimePopUp;

// The teaser road of the onboarding: four text slides, one per tap of the full-screen tap area, then two
// answers that both start the same book.
class FirstPanelsProfiling : public engine::Behaviour {
public:
    static constexpr int SlideCount = 4;

    struct Fields {
        engine::Ref<engine::Text> description;
        engine::Ref<engine::GameObject> textFrame;
        engine::Ref<engine::GameObject> answer1Frame;
        engine::Ref<engine::GameObject> answer2Frame;
        // The full-screen tap area.
        engine::Ref<engine::Button> backgroundButton;
        engine::Ref<FirstTimePopUp> firstTime;
        // Translation keys of the teaser lines.
        std::array<std::string, SlideCount> texts;
        // The catalogue position of the book both answers start.
        int bookIndex = 6;
    };

    FirstPanelsProfiling(engine::GameObject& owner, Fields fields);

    // The tap area: the next line, and after the last one the answers.
    void NextSlide();
    // Either answer.
    void StartBookReading();

private:
    Fields _fields;
    int counter = 0;
};

} // namespace varmo
