#pragma once

#include "Canvas.h"
#include "Sound.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// The content folder the generator writes into. It creates sub-folders as needed and remembers
// every file with what it shows, for the catalogue that content authors read.
class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    // Files written from now on are listed under this heading of the catalogue.
    void BeginSection(const std::string& title, const std::string& note);
    void WriteImage(const std::string& relativePath, const Canvas& canvas, const std::string& shows,
                    bool opaque = false);
    void WriteSound(const std::string& relativePath, const Sound& sound, const std::string& shows);
    // A Markdown list of the files by section, paths relative to the catalogue's own folder.
    void WriteCatalogue(const std::string& relativePath, const std::string& title) const;
    // Files and bytes per folder.
    void PrintSummary(std::ostream& stream) const;

private:
    struct Entry {
        std::string path;
        std::string shows;
        std::uintmax_t bytes;
    };
    struct Section {
        std::string title;
        std::string note;
        std::vector<Entry> entries;
    };

    std::filesystem::path Prepare(const std::string& relativePath) const;
    void Record(const std::string& relativePath, const std::string& shows);

    std::filesystem::path _root;
    std::vector<Section> _sections;
};
