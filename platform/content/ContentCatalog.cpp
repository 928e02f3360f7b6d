/*
 * Turns the JSON catalogue into a map from bundle key to checked entry. Load reads the text and
 * passes it to Parse, which runs ParseEntry on each bundle; that in turn sends each file through
 * CheckedPath and ExtensionFits. The first fault throws a ContentError, so a caller gets a
 * complete catalogue or none. Find and Require then only look into the finished map.
 */
#include "platform/content/ContentCatalog.h"

#include "platform/content/ContentError.h"
#include "platform/storage/PrivateFiles.h"
#include "platform/storage/StorageException.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {

namespace {

// Lower-cases the extension so that "Hero.PNG" fits as ".png". The lambda takes unsigned char
// because std::tolower is undefined for negative char values.
std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

bool ExtensionFits(ContentType type, const std::string& extension) {
    switch (type) {
    case ContentType::DataSet:
    case ContentType::DialogGraph:
        return extension == ".json";
    case ContentType::Text:
        return extension == ".json" || extension == ".txt";
    case ContentType::Sprite:
        return extension == ".png";
    case ContentType::Audio:
        return extension == ".wav" || extension == ".ogg";
    }
    return false;
}

// Compares the whole first component, so "../a.png" is outside while a file named "..a.png" is
// not. An empty path counts as outside because lexically_relative returns one when it finds no
// relation.
bool StartsOutside(const std::filesystem::path& relative) {
    return relative.empty() || *relative.begin() == "..";
}

// The catalogue's path as a normal relative path inside the folder, or a ContentError saying why not.
std::filesystem::path CheckedPath(const std::filesystem::path& folder, const std::string& key,
                                  const std::string& text) {
    // Builds the error without throwing it, so each check keeps a visible throw; the message
    // quotes the text as the catalogue wrote it.
    auto refuse = [&](std::string_view why) {
        return ContentError(key, fmt::format("content bundle \"{0}\": the file \"{1}\" {2}", key, text, why));
    };
    std::filesystem::path path(text);
    // Joining a rooted path to the folder with "/" could replace the folder altogether, so this is
    // refused before any join.
    if (text.empty() || path.has_root_name() || path.has_root_directory()) {
        throw refuse("is not a relative path");
    }
    // Normalizing first folds inner steps: "a/../b.png" becomes "b.png" and passes, while
    // "a/../../b.png" becomes "../b.png" and is refused. "a/.." gives "." and "a/" has no file
    // name, so both fail too.
    std::filesystem::path normal = path.lexically_normal();
    if (StartsOutside(normal) || normal == "." || !normal.has_filename()) {
        throw refuse("is outside the content folder");
    }
    // Symbolic links inside the folder must not lead out of it either.
    std::error_code rootError;
    std::error_code pathError;
    // weakly_canonical resolves the links in the part of a path that exists and accepts a missing
    // rest, so a file that is absent does not fail here. The folder is resolved as well, since it
    // may itself be reached through a link.
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, rootError);
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder / normal, pathError);
    if (rootError || pathError || StartsOutside(resolved.lexically_relative(root))) {
        throw refuse("is outside the content folder");
    }
    // Returns the relative form, not the resolved one, so entries stay relative to the content
    // folder.
    return normal;
}

ContentEntry ParseEntry(const std::filesystem::path& folder, const std::string& key,
                        const nlohmann::json& value) {
    if (key.empty()) {
        throw ContentError(key, "the content catalogue has a bundle with an empty key");
    }
    // The order matters: value is const, and operator[] on a const JSON object must not be given a
    // missing key, so contains comes first.
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
        throw ContentError(key, fmt::format("content bundle \"{0}\" has no type", key));
    }
    std::string typeName = value["type"].get<std::string>();
    std::optional<ContentType> type = ContentTypeFromName(typeName);
    if (!type) {
        throw ContentError(key,
                           fmt::format("content bundle \"{0}\" has the unknown type \"{1}\"", key, typeName));
    }
    if (!value.contains("files") || !value["files"].is_array() || value["files"].empty()) {
        throw ContentError(key, fmt::format("content bundle \"{0}\" lists no files", key));
    }
    ContentEntry entry{key, *type, {}};
    // Files keep the catalogue's order, and one bad file refuses the bundle.
    for (const nlohmann::json& file : value["files"]) {
        if (!file.is_string()) {
            throw ContentError(key, fmt::format("content bundle \"{0}\" has a file that is not a text", key));
        }
        std::filesystem::path path = CheckedPath(folder, key, file.get<std::string>());
        // Checked on the normalized path, so the extension judged is that of the stored file name.
        if (!ExtensionFits(*type, LowerExtension(path))) {
            throw ContentError(
                key, fmt::format("content bundle \"{0}\": the file \"{1}\" does not fit the type \"{2}\"",
                                 key, path.generic_string(), typeName));
        }
        entry.files.push_back(std::move(path));
    }
    return entry;
}

} // namespace

ContentCatalog ContentCatalog::Load(const std::filesystem::path& contentFolder) {
    constexpr std::size_t maxCatalogueBytes = 16 * 1024 * 1024;
    std::filesystem::path file = contentFolder / FileName;
    std::string text;
    try {
        // At most 16 * 1024 * 1024 = 16,777,216 bytes are asked for.
        text = PrivateFiles::ReadRegular(file, maxCatalogueBytes, PrivateFiles::Links::Follow);
    } catch (const StorageException& error) {
        // Storage failures become ContentError so that callers handle one type; the empty key
        // marks a failure of the whole catalogue.
        throw ContentError(
            "", fmt::format("cannot read the content catalogue {0}: {1}", file.string(), error.what()));
    }
    return Parse(text, contentFolder);
}

ContentCatalog ContentCatalog::Parse(std::string_view json, const std::filesystem::path& contentFolder) {
    // The false argument turns off parse exceptions; bad JSON comes back as a discarded value,
    // tested next.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        throw ContentError("", "the content catalogue is not valid JSON");
    }
    if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object()) {
        throw ContentError("", "the content catalogue has no \"bundles\" object");
    }
    ContentCatalog catalog(contentFolder);
    for (const auto& [key, value] : root["bundles"].items()) {
        catalog._entries.emplace(key, ParseEntry(contentFolder, key, value));
    }
    return catalog;
}

// The map's transparent std::less<> lets a string_view be looked up without building a string. The
// pointer leads into the map, so it must not outlive the catalogue.
const ContentEntry* ContentCatalog::Find(std::string_view key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

const ContentEntry& ContentCatalog::Require(std::string_view key) const {
    if (const ContentEntry* entry = Find(key)) {
        return *entry;
    }
    throw ContentError(std::string(key), fmt::format("no content bundle has the key \"{0}\"", key));
}

std::vector<std::string> ContentCatalog::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, entry] : _entries) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace platform
