#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

struct ParseEntry;

// Builds what the "Story" scene shows around a question: the answer button template (registered with the
// running application; answer nodes spawn copies of it by the name of the object that choicePrefab points
// at), the place the buttons stack in above the dialog box, the crystal balance shown while answers are up
// and the not-enough-crystals pop-up. The input blocker of a paid answer is LoadingTransparentPanel's.
class AnswerWidgets {
public:
    // The template's registered name, and the name of the inactive object choicePrefab points at.
    static constexpr std::string_view ChoiceTemplateName = "Choice";

    // The badge pictures (the scene takes them from the chapter's decoded set); a missing one leaves its
    // badge without a picture.
    struct Art {
        std::shared_ptr<engine::Sprite> crystal;
        std::shared_ptr<engine::Sprite> ad;
        std::shared_ptr<engine::Sprite> friendship;
        std::shared_ptr<engine::Sprite> love;
    };

    // Registers the answer button template under ChoiceTemplateName with the running application.
    static void RegisterChoiceTemplate(Art art);
    // Builds one answer button under the parent, as the template does.
    static engine::GameObject& BuildChoice(engine::GameObject& parent, const Art& art);

    // Registers the template and builds the answer place, the balance and the pop-up under the canvas,
    // setting choicePrefab, choicePlace, balance and crystalPopUp of the references. Balance and pop-up start
    // hidden.
    static void Build(engine::GameObject& canvas, ParseEntry& references, Art art);

private:
    static void BuildWidgets(engine::GameObject& canvas, ParseEntry& references, const Art& art);
};

} // namespace varmo
