#pragma once

#include "platform/content/ContentType.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One bundle of the catalogue: its key, its type and its files, relative to the content folder.
struct ContentEntry {
    std::string key;
    ContentType type = ContentType::DataSet;
    std::vector<std::filesystem::path> files;
};

// The content catalogue: which files make up the bundle of each string key. Keys are only ever looked up
// here and never become paths; every file path is checked once, when the catalogue is read, to stay inside
// the content folder (no absolute path, no "..", no symbolic link leading out).
//
// The file is content/catalog.json, a JSON object whose member "bundles" maps each key to an object with
// "type" ("data", "text", "sprite", "audio" or "dialog") and "files" (a non-empty array of paths with "/",
// relative to the content folder). The file names must end as the type says: data and dialog ".json";
// text ".json" or ".txt"; sprite ".png"; audio ".wav" or ".ogg". docs/content-catalog.md has an example.
class ContentCatalog {
public:
    static constexpr std::string_view FileName = "catalog.json";

    // Reads FileName in the content folder; throws ContentError when it is missing or not valid.
    static ContentCatalog Load(const std::filesystem::path& contentFolder);
    // Reads a catalogue text whose paths are relative to contentFolder; throws ContentError when not valid.
    static ContentCatalog Parse(std::string_view json, const std::filesystem::path& contentFolder);

    const std::filesystem::path& Folder() const { return _folder; }
    // Null when no bundle has the key.
    const ContentEntry* Find(std::string_view key) const;
    // Throws ContentError when no bundle has the key.
    const ContentEntry& Require(std::string_view key) const;
    // Every key, in sorted order.
    std::vector<std::string> Keys() const;

private:
    explicit ContentCatalog(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::filesystem::path _folder;
    std::map<std::string, ContentEntry, std::less<>> _entries;
};

} // namespace platform
