#pragma once

#include <string>
#include <string_view>

namespace varmo {

// How the inventory screens show texts from content: translated, then with the macros of the hero's name
// replaced (the book's other macros are for dialog lines only).
class InventoryTexts {
public:
    // A text of the chapter's rows, translated as a node text by the text itself.
    static std::string Row(std::string_view text);
    // A text of the book's stat definitions, translated through the table.
    static std::string Stat(std::string_view text);
};

} // namespace varmo
