#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace varmo {

// The stored lists of book indexes: the catalogue order the server's rules set ("book_sort_order") and the
// order in which the reader started books ("book_read_order"). Both come from outside the program, so every
// index is checked against the catalogue before a grid shows it.
class BookOrder {
public:
    // The stored barred int list of the setting without the indexes outside a catalogue of that size; a text
    // that is not such a list reads as empty. What is left out is logged.
    static std::vector<int> Read(std::string_view settingKey, std::size_t catalogueSize);
    // The catalogue order: the stored sort order within the catalogue, then, in catalogue order, the books it
    // does not list, so that a short order from the server leaves no book out of the grid.
    static std::vector<int> CatalogueOrder(std::size_t catalogueSize);
    // The order with the first occurrence of the book index taken out and the index put first.
    static std::vector<int> MoveToFront(std::vector<int> order, int bookIndex);
};

} // namespace varmo
