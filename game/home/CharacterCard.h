#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/Character.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class ContentImage;

// One character of the book page: name and portrait, veiled and locked until the reader reaches the
// chapter that introduces the character. The card removes itself when the page closes.
class CharacterCard : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> characterName;
        engine::Ref<ContentImage> characterImage;
        engine::Ref<engine::GameObject> blockImage;
        engine::Ref<engine::GameObject> overlayImage;
    };

    CharacterCard(engine::GameObject& owner, Fields fields);

    void SetData(const Character& character, int currentChapter);

    void OnDisable() override;

private:
    Fields _fields;
};

} // namespace varmo
