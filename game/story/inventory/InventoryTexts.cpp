/*
 * Prepares content texts for display, translating before the macros are replaced, so a hero's name
 * macro that appears only in the translation is handled too.
 */
#include "game/story/inventory/InventoryTexts.h"

#include "game/extensions/DataConvertExtentions.h"
#include "game/story/nodes/BaseNode.h"

namespace varmo {

std::string InventoryTexts::Row(std::string_view text) {
    return BaseNode::ReplaceHeroNameMacros(DataConvertExtentions::TranslateNodeText(text, -1));
}

std::string InventoryTexts::Stat(std::string_view text) {
    return BaseNode::ReplaceHeroNameMacros(DataConvertExtentions::Translate(text));
}

} // namespace varmo
