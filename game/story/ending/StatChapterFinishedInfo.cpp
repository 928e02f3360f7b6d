/*
 * Fills one summary row from plain values: translated name, current value, signed change and icon.
 * SetData skips a label or image whose reference is empty, so a row template may leave parts out.
 */
#include "game/story/ending/StatChapterFinishedInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/shell/SpriteByKey.h"

namespace varmo {

StatChapterFinishedInfo::StatChapterFinishedInfo(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

std::string StatChapterFinishedInfo::ChangeText(int addValue) {
    // A negative number brings its own minus from to_string, so a space takes the place of the
    // plus: 3 gives " (+3)" and 0 gives " ( 0)".
    return std::string(" (") + (addValue >= 1 ? "+" : " ") + std::to_string(addValue) + ")";
}

void StatChapterFinishedInfo::SetData(const std::string& statName, const std::string& value, int addValue,
                                      const std::string& iconKey) {
    if (engine::Text* label = _fields.statName.Get()) {
        label->SetText(DataConvertExtentions::Translate(statName));
    }
    if (engine::Text* label = _fields.value.Get()) {
        label->SetText(value);
    }
    if (engine::Text* label = _fields.addValue.Get()) {
        label->SetText(ChangeText(addValue));
        // The threshold matches the one in ChangeText, so the plus sign and the rise colour appear
        // together.
        label->SetColor(addValue >= 1 ? _fields.riseColor : _fields.fallColor);
    }
    if (engine::Image* image = _fields.icon.Get()) {
        image->gameObject().SetActive(!iconKey.empty());
        SetSpriteByKey(*image, iconKey);
    }
}

} // namespace varmo
