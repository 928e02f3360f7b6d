#pragma once

#include <string>

namespace varmo {

class ContentNode;

// One row of a translation table: the Russian source text that content uses as the key, and the text in each
// language. Rows are equal when their keys are equal, whatever their translations.
struct TranslateLine {
    TranslateLine() = default;
    // A row for an untranslated key: the Russian text is the key, the other languages are empty.
    explicit TranslateLine(std::string key);
    TranslateLine(std::string russian, std::string english, std::string spanish, std::string key);

    bool operator==(const TranslateLine& other) const { return keyText == other.keyText; }

    std::string keyText;
    std::string russianText;
    std::string englishText;
    std::string spanishText;
};

// JSON form: an object with the texts "keyText", "russianText", "englishText", "spanishText".
void ReadContent(const ContentNode& node, TranslateLine& target);

} // namespace varmo
