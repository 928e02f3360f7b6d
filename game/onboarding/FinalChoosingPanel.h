#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
} // namespace engine

namespace varmo {

class FirstTimePopUp;

// The last step of the stages road: the three picked characters side by side; the one the reader marks
// decides the first book.
class FinalChoosingPanel : public engine::Behaviour {
public:
    static constexpr int PictureCount = 3;
    // The left character of a stage, then the right one.
    using Pair = std::array<std::shared_ptr<engine::Sprite>, 2>;

    struct Fields {
        engine::Ref<engine::Image> firstImage;
        engine::Ref<engine::Image> secondImage;
        engine::Ref<engine::Image> thirdImage;
        // Selection marks.
        engine::Ref<engine::GameObject> firstActive;
        engine::Ref<engine::GameObject> secondActive;
        engine::Ref<engine::GameObject> thirdActive;
        Pair firstPair;
        Pair secondPair;
        Pair thirdPair;
        engine::Ref<engine::Button> startButton;
        engine::Ref<FirstTimePopUp> firstTime;
        // The book each picture starts, as catalogue positions.
        std::array<int, PictureCount> bookIndexes{5, 8, 6};
    };

    FinalChoosingPanel(engine::GameObject& owner, Fields fields);

    // Shows the panel with the picked characters (true: the stage's left one); nothing is marked yet.
    void SetData(const std::array<bool, PictureCount>& choose);
    // A picture: marks only it and lets the reader start.
    void ChooseFavorite(int index);
    // The start button: starts the marked picture's book.
    void StartBook();

private:
    std::array<engine::Image*, PictureCount> Images() const;
    std::array<engine::GameObject*, PictureCount> Marks() const;

    Fields _fields;
    // The marked picture; -1 before the first mark.
    int favIndex = -1;
};

} // namespace varmo
