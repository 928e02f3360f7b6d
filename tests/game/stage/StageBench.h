#pragma once

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "game/model/BackgroundEntry.h"
#include "game/support/StartupHarness.h"
#include "platform/settings/MemorySettingsStore.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {
class CameraController;
}

namespace varmo::test {

// A picture of one colour, as the chapter loader hands pictures over (centre pivot, 100 pixels per unit).
std::shared_ptr<engine::Sprite> SolidPicture(engine::Color color, std::string name);
// Puts a picture into the open chapter under its key and returns it.
std::shared_ptr<engine::Sprite> AddPicture(const std::string& key,
                                           engine::Color color = engine::Color::White());
// A chapter background entry whose picture is the key.
BackgroundEntry Background(int index, const std::string& key, BackgroundType type);

// What the stage tests stand on: an application on the manual clock, the settings store bound with "Amber Gate"
// as the current book, and an emptied chapter hub. Static state goes back to clean when it goes.
class StageBench {
public:
    StageBench();
    ~StageBench();
    StageBench(const StageBench&) = delete;
    StageBench& operator=(const StageBench&) = delete;

    // Builds the stage under a root object of its own.
    CameraController& BuildStage(std::vector<std::shared_ptr<engine::Sprite>> effects = {});

    engine::Application app;
    engine::LogCapture log;
    platform::MemorySettingsStore settings;
    engine::GameObject* root = nullptr;
};

// A booted game with "Amber Gate" as the current book, for the rigs that read the reader's looks from the user
// record. One boot per test: each starts from the content's default user data.
class RigBench {
public:
    RigBench();
    ~RigBench();
    RigBench(const RigBench&) = delete;
    RigBench& operator=(const RigBench&) = delete;

    // Writes a per-book user-record entry of "Amber Gate" (key without the book name), as a barred list text.
    void SetBookEntry(const std::string& suffix, const std::string& value);

    StartupHarness harness;
    engine::GameObject* root = nullptr;
};

} // namespace varmo::test
