/*
 * Reads the arguments in one pass from left to right and fills a struct that starts with its
 * defaults. Parse matches the option names, ValueOf takes the argument after an option, and
 * NumberOf converts and checks numeric text. Errors leave as std::invalid_argument, which main
 * prints together with the usage text. Options are not checked against each other, and a repeated
 * one keeps its last value.
 */
#include "ProgramOptions.h"

#include <stdexcept>

namespace {

// Advances the caller's index onto the value, so the loop's own increment then lands on the next
// option. The value is taken as it stands, even if it begins with dashes.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& index) {
    if (index + 1 >= arguments.size()) {
        throw std::invalid_argument(arguments[index] + " needs a value");
    }
    return arguments[++index];
}

double NumberOf(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it can't use, so "12x" gives used = 2 against a length of
    // 3 and is refused.
    if (used != text.size() || value < 0.0) {
        throw std::invalid_argument(option + " needs a non-negative number, not '" + text + "'");
    }
    return value;
}

} // namespace

ProgramOptions ProgramOptions::Parse(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Bound before ValueOf moves i, so error messages still name the option and not its value.
        const std::string& option = arguments[i];
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--frames") {
            // The cast drops any fraction: 2.9 becomes 2 frames.
            options.frames = static_cast<int>(NumberOf(option, ValueOf(arguments, i)));
        } else if (option == "--data-dir") {
            options.dataDirectory = ValueOf(arguments, i);
        } else if (option == "--content-dir") {
            options.contentDirectory = ValueOf(arguments, i);
        } else if (option == "--screenshot") {
            options.screenshotFile = ValueOf(arguments, i);
        } else if (option == "--after") {
            options.screenshotAfterSeconds = NumberOf(option, ValueOf(arguments, i));
        } else if (option == "--deeplink") {
            options.deepLink = ValueOf(arguments, i);
        } else if (option == "--help" || option == "-h") {
            options.showHelp = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

const char* ProgramOptions::Usage() {
    return "usage: varmo [--headless [--frames N]] [--data-dir DIR] [--content-dir DIR]\n"
           "             [--screenshot FILE.png [--after SECONDS]] [--deeplink URL]\n";
}
