#pragma once

#include "game/model/TranslateChapterClass.h"
#include "game/model/TranslateLine.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varmo {

// The translation tables that the translation lookups read: the global table, handed over by the user data
// service once its catalogue has loaded, and the translation of the chapter being read, handed over by the
// chapter state hub and cleared when the chapter closes. Kept apart from their owners so the lookups need
// neither; tests reset it.
class TranslationContext {
public:
    static void SetGlobalTable(std::vector<TranslateLine> lines);
    static const std::vector<TranslateLine>& GlobalTable();
    // The first global row whose key equals key exactly, or null; valid until the table is replaced.
    static const TranslateLine* FindGlobalLine(std::string_view key);

    static void SetChapterTranslation(TranslateChapterClass translation);
    static void ClearChapterTranslation();
    // The running chapter's translation; empty when no chapter has handed one over.
    static const std::optional<TranslateChapterClass>& ChapterTranslation();

    // Forgets both tables.
    static void Reset();

private:
    static std::vector<TranslateLine> _globalTable;
    static std::optional<TranslateChapterClass> _chapterTranslation;
};

} // namespace varmo
