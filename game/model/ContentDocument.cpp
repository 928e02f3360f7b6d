#include "game/model/ContentDocument.h"

#include "platform/storage/PrivateFiles.h"
#include "platform/storage/StorageException.h"

namespace varmo {

nlohmann::json ContentDocument::ParseJson(std::string_view text, std::string_view sourceName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentFormatError(std::string(sourceName) + ": not valid JSON: " + error.what());
    }
}

std::string ContentDocument::ReadFile(const std::filesystem::path& file, std::string_view sourceName) {
    // Content documents are small; a FIFO or a device in a document's place must not stall the start.
    constexpr std::size_t maxDocumentBytes = 16 * 1024 * 1024;
    try {
        return platform::PrivateFiles::ReadRegular(file, maxDocumentBytes,
                                                   platform::PrivateFiles::Links::Follow);
    } catch (const platform::StorageException& error) {
        throw ContentFormatError(std::string(sourceName) + ": cannot be opened (" + error.what() + ")");
    }
}

} // namespace varmo
