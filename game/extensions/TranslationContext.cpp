/*
 * Holds two static tables that setters replace as a whole and lookups read in place. The getters
 * return references to the stored objects, so a reader sees the new content after a later set or
 * reset.
 */
#include "game/extensions/TranslationContext.h"

#include <algorithm>
#include <utility>

namespace varmo {

std::vector<TranslateLine> TranslationContext::_globalTable;
std::optional<TranslateChapterClass> TranslationContext::_chapterTranslation;

void TranslationContext::SetGlobalTable(std::vector<TranslateLine> lines) {
    _globalTable = std::move(lines);
}

const std::vector<TranslateLine>& TranslationContext::GlobalTable() {
    return _globalTable;
}

const TranslateLine* TranslationContext::FindGlobalLine(std::string_view key) {
    auto found = std::find_if(_globalTable.begin(), _globalTable.end(),
                              [key](const TranslateLine& line) { return line.keyText == key; });
    // Turns the iterator into a pointer to the row inside the vector, so no line is copied; an
    // empty table gives null.
    return found == _globalTable.end() ? nullptr : &*found;
}

void TranslationContext::SetChapterTranslation(TranslateChapterClass translation) {
    _chapterTranslation = std::move(translation);
}

void TranslationContext::ClearChapterTranslation() {
    _chapterTranslation.reset();
}

const std::optional<TranslateChapterClass>& TranslationContext::ChapterTranslation() {
    return _chapterTranslation;
}

void TranslationContext::Reset() {
    _globalTable.clear();
    _chapterTranslation.reset();
}

} // namespace varmo
