#pragma once

#include "engine/core/Ref.h"
#include "game/support/StartupHarness.h"
#include "tests/game/support/GraphBuilder.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {
class BaseNode;
class ChapterGraph;
} // namespace varmo

namespace varmo::test {

// The part of a "Story" scene that speech nodes touch, on a game booted to its first scene with the book
// "Amber Gate" current: a portrait canvas with the tap zone, the chapter interface holding the dialog box, the
// text card, the stage camera and both rigs, published as the chapter hub's scene references. Graphs are
// loaded into the hub; the hub and the node events are cleared when it goes.
class SpeechStage {
public:
    // injectFaults: the game talks to the database through harness.faults.
    explicit SpeechStage(bool injectFaults = false);
    ~SpeechStage();
    SpeechStage(const SpeechStage&) = delete;
    SpeechStage& operator=(const SpeechStage&) = delete;

    ChapterGraph& Load(const GraphBuilder& graph);
    // Enters the node with that number.
    BaseNode& Enter(int index);
    // A tap on the story ("exit") or the back control ("entry"), as the chapter driver forwards them.
    void Press(const std::string& port);
    void RunSeconds(double seconds);

    // The resume point stored for the book; -1 when none.
    int StoredNode() const;
    engine::Text& Line() const;
    // Stores the reader's chosen name and forgets the cached one.
    void SetPlayerName(const std::string& name);
    // The current book's integer-list entry with that suffix ("mcStats", "inventory"...), set and read.
    void SetList(const std::string& suffix, std::vector<int> values);
    std::vector<int> List(const std::string& suffix) const;
    // Typing on (the default) or lines shown at once.
    void SetTyping(bool typing);

    StartupHarness harness;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Image> inputZone;
};

} // namespace varmo::test
