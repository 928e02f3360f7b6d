#pragma once

#include "engine/core/Ref.h"
#include "game/content/SpriteLibrary.h"
#include "game/story/answers/AnswerWidgets.h"
#include "game/support/StartupHarness.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace varmo {
class BaseNode;
class Choice;
class ChapterGraph;
} // namespace varmo

namespace varmo::test {

// The part of a "Story" scene that an answer visit touches, on a game booted to its first scene with the
// book "Amber Gate" current: a portrait canvas with the tap zone, the dialog box, the answer place, balance,
// pop-up, countdown and input blocker, published as the chapter hub's scene references. Graphs are loaded
// into the hub; the hub and the answer events are cleared when it goes.
class AnswerStage {
public:
    AnswerStage();
    ~AnswerStage();
    AnswerStage(const AnswerStage&) = delete;
    AnswerStage& operator=(const AnswerStage&) = delete;

    // Loads one sub-chapter graph (the file's JSON) into the hub and makes its node objects.
    ChapterGraph& LoadGraph(const nlohmann::json& graph);
    // Enters the node with that number and runs a frame.
    BaseNode& Enter(int index);

    // Puts the stage behind the interface: the first background of the book's chapter 0, the main character
    // in her stored look and the chapter's first customisable character, all with their real pictures.
    void ShowStage();

    // The answer buttons under the answer place, in order.
    std::vector<Choice*> Buttons() const;
    // Taps button `answer` through the event system, as a finger would.
    bool Tap(int answer);
    void RunSeconds(double seconds);

    // The user record, through the facade; the write is awaited.
    void SetEntry(const std::string& key, const std::string& value);
    std::string Entry(const std::string& key) const;
    // The resume point stored for the book.
    int StoredNode() const;
    // Values of every analytics event of that name sent so far, in order.
    std::vector<std::vector<std::string>> Sent(const std::string& eventName) const;

    StartupHarness harness;
    SpriteLibrary sprites{harness.content};
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Image> inputZone;
};

// One answer of a graph file.
nlohmann::json Answer(const std::string& type, int statId, int price, const std::string& text);

} // namespace varmo::test
