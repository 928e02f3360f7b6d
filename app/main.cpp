#include "ProgramOptions.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    ProgramOptions options;
    try {
        options = ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "varmo: %s\n%s", error.what(), ProgramOptions::Usage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(ProgramOptions::Usage(), stdout);
        return 0;
    }

    engine::Application application;
    application.Scenes().Register("Placeholder", [](engine::Scene&) {});
    application.Scenes().Load("Placeholder");
    application.RunFrames(options.frames.value_or(1));
    engine::Log::Info("varmo - ran " + std::to_string(application.FrameCount()) + " frames");
    return 0;
}
