#pragma once

#include "platform/content/ContentType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One file of a loaded bundle.
struct ContentFile {
    // Where the file is inside the content folder, as the catalogue names it.
    std::filesystem::path path;
    // The file's bytes, unchanged (text files are UTF-8).
    std::string data;
};

// A loaded bundle: its files in catalogue order, with the type that tells the game how to parse them.
struct ContentAsset {
    std::string key;
    ContentType type = ContentType::DataSet;
    std::vector<ContentFile> files;
};

} // namespace platform
