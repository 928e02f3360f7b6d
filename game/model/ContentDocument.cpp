#include "game/model/ContentDocument.h"

#include <fstream>
#include <sstream>

namespace varmo {

nlohmann::json ContentDocument::ParseJson(std::string_view text, std::string_view sourceName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentFormatError(std::string(sourceName) + ": not valid JSON: " + error.what());
    }
}

std::string ContentDocument::ReadFile(const std::filesystem::path& file, std::string_view sourceName) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw ContentFormatError(std::string(sourceName) + ": cannot be opened (" + file.string() + ")");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace varmo
