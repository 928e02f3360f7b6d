#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

class CustomizationController;
struct ParseEntry;

// Builds the chapter's look editor: its pages over the chapter interface (hidden), the controller that runs
// them on the scene's rigs, with the pages' buttons bound to it, and, when given, the look button of the
// chapter's top panel. Publishes the controller and the play button in the scene references. crystal: the
// icon of prices and of the balance.
class LookEditorTemplates {
public:
    static engine::Ref<CustomizationController> Build(engine::GameObject& parent, ParseEntry& references,
                                                      engine::GameObject* lookButton,
                                                      const std::shared_ptr<engine::Sprite>& crystal);
};

} // namespace varmo
