/*
 * Command line entry that either renders one preview sheet to a PNG or runs the generators in turn
 * on one shared output folder. Standard exceptions thrown on either path end as a message on
 * standard error. The exit code is 0 on success, 1 on such a failure and 2 on wrong usage.
 */
#include "AudioGenerator.h"
#include "BackgroundGenerator.h"
#include "CharacterGenerator.h"
#include "CoverGenerator.h"
#include "IconGenerator.h"
#include "IllustrationGenerator.h"
#include "OutputFolder.h"
#include "PngFile.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

void PrintUsage() {
    std::cerr << "usage: varmo_artgen CONTENT_FOLDER   write the demo art and sounds into the folder\n"
                 "       varmo_artgen --preview FILE   write a sheet of composed characters to a PNG file\n";
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the general check below, which would reject this form for its argument
    // count.
    if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
        try {
            PngFile::Save(CharacterGenerator::PreviewSheet(), argv[2], true);
            return 0;
        } catch (const std::exception& error) {
            std::cerr << "varmo_artgen: " << error.what() << "\n";
            return 1;
        }
    }
    // A leading dash is treated as a mistyped option, so --help prints the usage and is not taken
    // as a folder name. The count is tested first, since argv[1] is null when no argument is
    // given.
    if (argc != 2 || argv[1][0] == '-') {
        PrintUsage();
        return 2;
    }
    try {
        OutputFolder output{std::filesystem::path(argv[1])};
        BackgroundGenerator(output).Generate();
        CharacterGenerator(output).Generate();
        CoverGenerator(output).Generate();
        IconGenerator(output).Generate();
        IllustrationGenerator(output).Generate();
        AudioGenerator(output).Generate();
        // Catalogue and summary come last, once the generators have all used the shared folder
        // object.
        output.WriteCatalogue("art/README.md", "Demo art");
        output.PrintSummary(std::cout);
    } catch (const std::exception& error) {
        std::cerr << "varmo_artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
