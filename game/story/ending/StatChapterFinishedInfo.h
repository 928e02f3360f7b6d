#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

// One row of the chapter-end summary: a main-character stat, its value now and what the chapter changed.
class StatChapterFinishedInfo : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> statName;
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Text> addValue;
        engine::Ref<engine::Image> icon;
        // The colour of the change for a rise, and for a fall or no change.
        engine::Color riseColor;
        engine::Color fallColor;
    };

    StatChapterFinishedInfo(engine::GameObject& owner, Fields fields);

    // statName is a translation key and iconKey a content key; an empty key hides the row's picture.
    void SetData(const std::string& statName, const std::string& value, int addValue,
                 const std::string& iconKey);

    // " (+3)" for a rise, " ( -2)" for a fall or no change.
    static std::string ChangeText(int addValue);

private:
    Fields _fields;
};

} // namespace varmo
