#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks of the program.
struct ProgramOptions {
    bool headless = false;
    // With --headless: run this many frames, then exit.
    std::optional<int> frames;
    std::string dataDirectory;
    std::string contentDirectory;
    // Save the frame shown after this many seconds to a PNG file, then exit.
    std::string screenshotFile;
    double screenshotAfterSeconds = 0.0;
    std::string deepLink;
    bool showHelp = false;

    // Throws std::invalid_argument with a message for the user on an unknown or malformed option.
    static ProgramOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
