#pragma once

#include <optional>
#include <string_view>

namespace platform {

// What a content bundle holds; the game picks its parser by it.
enum class ContentType {
    // A typed JSON data set (a book's dresses, the achievement catalogue).
    DataSet,
    // A text asset (JSON texts such as translations, plain text).
    Text,
    // A PNG picture.
    Sprite,
    // A WAV or OGG sound.
    Audio,
    // A dialog graph in JSON.
    DialogGraph,
};

// The catalogue's names: "data", "text", "sprite", "audio", "dialog".
std::string_view ContentTypeName(ContentType type);
std::optional<ContentType> ContentTypeFromName(std::string_view name);

} // namespace platform
