#pragma once

#include "engine/core/Log.h"
#include "game/extensions/IntDictionary.h"
#include "game/model/McNameMacross.h"
#include "game/model/NamedEntry.h"

#include <concepts>
#include <cstddef>
#include <fmt/format.h>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

// The text encodings of the user record and of stored settings, and the translation of shown texts.
// Every value there is a text, so every reader and writer of an entry goes through these operations to agree
// on the form: barred int lists ("1|2|3"), pair lists ("1:2|3:4"), bit strings ("101") and fixed-width
// binary strings. Reading a malformed list throws FormatError.
class DataConvertExtentions {
public:
    // "1|-2|3" gives 1, -2, 3; empty text gives no elements. A piece that is not a 32-bit decimal integer
    // (optional sign, spaces around it allowed) throws FormatError.
    static std::vector<int> BarredStringToIntArray(std::string_view text);
    // The numbers in decimal joined by "|"; no numbers give empty text.
    static std::string IntArrayToBarredString(const std::vector<int>& numbers);

    // One flag per character, set exactly where the character is "1".
    static std::vector<bool> StringToBoolArray(std::string_view text);
    // "1" for each set flag and "0" for each clear one.
    static std::string BoolArrayToString(const std::vector<bool>& flags);

    // number in base 2, left-padded with "0" to length (never cut); 0 and negative numbers give zeros.
    static std::string IntToBinaryString(int number, int length);
    // Reads base-2 digits; 32 digits starting with "1" give a negative number. Throws FormatError on a
    // character other than "0" or "1", on empty text and on more than 32 significant digits.
    static int BinaryStringToInt(std::string_view text);

    // "1:2|3:4" gives {1: 2, 3: 4} in text order. Malformed pieces are skipped; a repeated key keeps its last
    // value. Never throws.
    static IntDictionary BarredStringToIntDict(std::string_view text);
    // "key:value" per entry in the dictionary's order, joined by "|".
    static std::string IntDictToBarredString(const IntDictionary& dictionary);

    // Extends a stored list with the tail of its default: a default without "|" is not a list and leaves the
    // stored text as it is; otherwise the default's elements past the stored list's length are appended and
    // the list is written back in canonical form. Throws FormatError when either list is malformed.
    static std::string FillBarredString(std::string_view original, std::string_view fillingValue);

    // A text of fewer than size characters comes back unchanged; otherwise its first size characters followed
    // by "..." and a line break. Characters are counted in UTF-16 code units, and a character that does not
    // fit whole is left out rather than cut.
    static std::string CropString(std::string_view text, int size);
    // Replaces every occurrence of from (none when from is empty), left to right, never rescanning a
    // replacement.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
    // The text without blanks, tabs and line breaks at either end.
    static std::string Trimmed(std::string_view text);

    // The text of the global translation row keyed by value in the stored language, or value itself.
    static std::string Translate(std::string_view value);
    // The running chapter's translation of a node text: by node index, or by source text when nodeId is -1.
    // With no row (or no chapter translation) the source text comes back.
    static std::string TranslateNodeText(std::string_view value, int nodeId);
    // The macro's value in the stored language; English when the language is not one of the three.
    static std::string TranslateMacros(const McNameMacross& macross);

    // Appends every element of from to to, in order, and empties from.
    template <class T> static void MoveRange(std::vector<T>& from, std::vector<T>& to) {
        if (from.empty() || &from == &to) {
            return;
        }
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        from.clear();
    }

    // Writes an error log line for every entry whose index is not its position; changes nothing.
    template <class Entry>
    requires std::derived_from<Entry, NamedEntry>
    static void ValidateIndices(const std::vector<Entry>& entries) {
        for (std::size_t position = 0; position < entries.size(); ++position) {
            const NamedEntry& entry = entries[position];
            if (entry.index != static_cast<int>(position)) {
                engine::Log::Error(
                    fmt::format("Invalid index at position {0}: expected {1}, got {2} (name: '{3}')",
                                position, position, entry.index, entry.name));
            }
        }
    }
};

} // namespace varmo
