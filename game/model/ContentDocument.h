#pragma once

#include "game/model/ContentNode.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace varmo {

// Turns the text of a content file into a record. Every content record has a `ReadContent` overload found
// by argument lookup; this class parses the JSON and starts the reader at the document's root, so that
// syntax errors and shape errors both arrive as a ContentFormatError naming the file.
class ContentDocument {
public:
    // Reads a record of type T from JSON text; sourceName (a file or asset name) prefixes every message.
    template <class T> static T Parse(std::string_view text, std::string_view sourceName) {
        nlohmann::json document = ParseJson(text, sourceName);
        T record{};
        ReadContent(ContentNode(document, sourceName), record);
        return record;
    }

    // Reads a record of type T from a JSON file; messages name the file by its file name.
    template <class T> static T Load(const std::filesystem::path& file) {
        std::string sourceName = file.filename().string();
        return Parse<T>(ReadFile(file, sourceName), sourceName);
    }

private:
    static nlohmann::json ParseJson(std::string_view text, std::string_view sourceName);
    static std::string ReadFile(const std::filesystem::path& file, std::string_view sourceName);
};

} // namespace varmo
