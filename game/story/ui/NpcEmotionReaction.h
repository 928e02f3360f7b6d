#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "game/model/ReactionIcon.h"
#include "game/model/ReactionTypeEnum.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

// The reaction strip: after a non-player character reacts it slides in with an icon and a line, stays a
// moment and slides out on the other side by itself.
class NpcEmotionReaction : public engine::Behaviour {
public:
    static constexpr double slideSeconds = 1.0;
    // From being shown to sliding out.
    static constexpr double shownSeconds = 3.0;

    // The pictures the scene sets.
    struct Sprites {
        // Emoji by ReactionIcon.
        std::vector<std::shared_ptr<engine::Sprite>> emotions;
        std::shared_ptr<engine::Sprite> loveSprite;
        std::shared_ptr<engine::Sprite> friendSprite;
    };

    // What the scene builder sets.
    struct Fields {
        engine::Ref<engine::Image> emotionImage;
        engine::Ref<engine::Text> emotionText;
        Sprites sprites;
        // The strip's row, laid out again when its content changes.
        engine::Ref<engine::RectTransform> groupUpdater;
    };

    NpcEmotionReaction(engine::GameObject& owner, Fields fields);

    // Builds the hidden strip under the parent (a full-width object), waiting off screen to the right below
    // the top of the screen.
    static NpcEmotionReaction& Create(engine::GameObject& parent, Sprites sprites);

    // Fills the strip: the icon by the reaction type (none, a main-character stat's icon, a plain or a
    // customisable character's relation, else an emoji) and the text. An id outside its list is logged and
    // its icon left out.
    void SetEmotion(ReactionTypeEnum reactionType, ReactionIcon emotion, int statId, const std::string& text);

    void Awake() override;
    // Every showing starts the slide over.
    void OnEnable() override;

private:
    // The icon's picture for the reaction, or null for none.
    std::shared_ptr<engine::Sprite> IconFor(ReactionTypeEnum reactionType, ReactionIcon emotion, int statId) const;
    void MoveBack();

    Fields _fields;
    engine::Vector3 _startPosition;
    engine::TweenHandle _slide;
};

} // namespace varmo
