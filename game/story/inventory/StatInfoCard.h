#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/McStat.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class ContentImage;

// One main-character stat on the stats tab: its name, icon, the heroine's picture for it at her skin, the
// value and the description.
class StatInfoCard : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> _statName;
        // The book's pictures come through the program's sprite library, not with the chapter.
        engine::Ref<ContentImage> _statIcon;
        engine::Ref<ContentImage> _statHero;
        engine::Ref<engine::Text> _statValue;
        engine::Ref<engine::Text> _statDescription;
    };

    StatInfoCard(engine::GameObject& owner, Fields fields);

    // skin: the main character's skin index, which picks the picture of mcStatSprite.
    void SetData(const McStat& stat, int skin, int value);

    int StatId() const { return _statId; }

private:
    Fields _fields;
    int _statId = 0;
};

} // namespace varmo
