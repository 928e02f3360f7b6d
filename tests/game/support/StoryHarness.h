#pragma once

#include "game/story/NodeParser.h"
#include "tests/game/support/GraphBuilder.h"
#include "tests/game/support/RecordingSettingsStore.h"
#include "tests/game/support/StartupHarness.h"

#include <memory>
#include <string>
#include <vector>

namespace varmo::test {

// What the chapter tests stand on: a started game (a signed-in reader with the demo user record) whose
// current book is "Amber Gate", a settings store that keeps the trail of the book's resume point, and a "Story"
// scene that holds only the chapter driver and the references a test gives it. The chapter's graphs are
// handed to the hub as the loader would. The hub is emptied when the harness goes.
class StoryHarness {
public:
    // With injectFaults the game's database calls go through startup.faults, so a test can make them fail.
    explicit StoryHarness(std::string bookId = "Amber Gate", bool injectFaults = false);
    ~StoryHarness();

    // Hands the graphs over and opens "Story"; the chapter starts in that frame.
    void OpenChapter(std::vector<std::unique_ptr<ChapterGraph>> graphs, NodeParser::Fields fields = {});
    // The driver of the open "Story" scene; null once it has gone.
    NodeParser* Driver();
    // Runs frames for that many seconds of game time.
    void Advance(double seconds) { startup.app.Advance(seconds); }
    std::string ActiveScene() { return startup.ActiveScene(); }
    // The book's user-record entry as an integer.
    int Entry(const std::string& key) const;

    StartupHarness startup;
    RecordingSettingsStore settings;
};

} // namespace varmo::test
