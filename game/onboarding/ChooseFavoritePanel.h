#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

class FinalChoosingPanel;

// The stages road of the onboarding: three stages, each showing two characters, told one per tap (the left
// one, the right one, then the stage's question with a pick button for each); the picks are handed to the
// final choice.
class ChooseFavoritePanel : public engine::Behaviour {
public:
    static constexpr int StageCount = 3;

    struct Fields {
        engine::Ref<FinalChoosingPanel> finalPanel;
        engine::Ref<engine::Image> background;
        // The background of each stage.
        std::array<std::shared_ptr<engine::Sprite>, StageCount> sprites;
        engine::Ref<engine::Text> leftHeader;
        engine::Ref<engine::Text> leftDescription;
        // The labels of the pick buttons.
        engine::Ref<engine::Text> leftButton;
        engine::Ref<engine::Text> rightHeader;
        engine::Ref<engine::Text> rightDescription;
        engine::Ref<engine::Text> rightButton;
        // The stage's question.
        engine::Ref<engine::Text> button;
        engine::Ref<engine::GameObject> buttonsFrame;
        engine::Ref<engine::GameObject> leftFrame;
        engine::Ref<engine::GameObject> rightFrame;
        // Translation keys, two per stage (left, then right) or one per stage.
        std::array<std::string, StageCount * 2> headerTexts;
        std::array<std::string, StageCount * 2> descriptionTexts;
        std::array<std::string, StageCount> buttonTexts;
        // The characters' names.
        std::array<std::string, StageCount * 2> chooseTexts;
    };

    ChooseFavoritePanel(engine::GameObject& owner, Fields fields);

    // The tap area: one step of the stage; after the question it does nothing until a pick.
    void NextSlide();
    // A pick button: records the pick and goes on to the next stage, or after the last to the final choice.
    void NextFavorite(bool left);

private:
    Fields _fields;
    int counter = 0;
    int favoriteIndex = 0;
    // True where the left character was picked.
    std::array<bool, StageCount> choose{};
};

} // namespace varmo
