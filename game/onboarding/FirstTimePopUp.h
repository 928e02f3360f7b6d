#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

// The greeting of the first run and the end of both onboarding roads. The greeting shows the welcome
// reward ("SetupVarmo"); its button starts the onboarding: the teaser slides when the remote profiling flag
// is set, otherwise the reward is claimed and the character stages below the greeting come into view. Both
// roads end in StartBook, which makes the chosen book current, pays the welcome reward and opens the book's
// first chapter. The greeting's button and the book start each act once: taps that come while one runs,
// or after it is done, change nothing.
class FirstTimePopUp : public engine::Behaviour {
public:
    static constexpr std::string_view AchievementId = "SetupVarmo";
    static constexpr std::string_view StartFirstBookId = "StartFirstBook";
    static constexpr std::string_view LoadingChapterScene = "LoadingChapter";

    struct Fields {
        engine::Ref<engine::GameObject> greetingsPanel;
        // The teaser slides' panel.
        engine::Ref<engine::GameObject> nakedPanel;
        // A celebration effect shown when the reader takes the reward.
        engine::Ref<engine::GameObject> particleSystem;
        engine::Ref<engine::Text> crystalCount;
        engine::Ref<engine::Text> lampCount;
    };

    FirstTimePopUp(engine::GameObject& owner, Fields fields);

    // Shows the greeting with the welcome reward's crystals and lamps.
    void Awake() override;

    // The greeting's button. A claim that fails leaves the greeting up, and its button acts again.
    void GetAchievement();
    // Starts the book at that catalogue position and runs on without being awaited. An index the catalogue
    // does not have is logged and changes nothing; a failure on the way lets a later tap try again.
    void StartBook(int bookIndex);
    // True from a book start until it failed; the start buttons of both roads ignore taps meanwhile.
    bool IsStartingBook() const { return _startingBook; }

private:
    engine::Task<> ClaimWelcomeReward();
    engine::Task<> StartBookAsync(int bookIndex);
    // Moves the book to the front of the stored read order, without a second copy.
    static void MoveToFrontOfReadOrder(int bookIndex);

    Fields _fields;
    bool once = false;
    bool _startingBook = false;
};

} // namespace varmo
