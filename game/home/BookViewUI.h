#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/Book.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace varmo {

class BookDetailedPanel;
class ContentImage;

// The book page's controller on the home screen: opens the page of a book (making it the current book),
// starts its next chapter through three gates in a fixed order (lamps, the 18+ notice, the released
// chapters), spends a lamp when a restarted book is started again from its first chapter, restarts a book,
// and shows the gates' pop-ups. Every start road ends in the "LoadingChapter" scene.
// The start flows run on without their caller waiting. While one runs, the read, chapter, restart and 18+
// buttons do nothing, so a lamp is spent once and the chapter scene is asked for once; a flow that stops at
// a gate or fails hides the loading picture and lets the buttons act again.
class BookViewUI : public engine::Behaviour {
public:
    static constexpr std::string_view LoadingChapterScene = "LoadingChapter";
    static constexpr std::string_view StartFirstBookAchievement = "StartFirstBook";
    static constexpr std::string_view LampKey = "lamp";
    // Suffixes of the per-book user-record entries read and written here.
    static constexpr std::string_view ChapterSuffix = "chapter";
    static constexpr std::string_view RestartedSuffix = "restarted";
    // "restarted": 0 never restarted; 1 restarted, so starting chapter 0 again costs a lamp; 2 restarted and
    // that lamp paid, so a start that failed to load and is tried again costs nothing more.
    static constexpr int Restarted = 1;
    static constexpr int RestartedAndPaid = 2;
    static constexpr std::string_view ItemsSuffix = "items";
    // The main character's starting look and the stage background's start record, written by a restart.
    static constexpr std::string_view StartingItems = "0|2|0|2|0";
    static constexpr std::string_view RestartedBackground = "0|0|0|0|1";

    // What the scene builder sets.
    struct Fields {
        // The page's layout and scroll view; the controller does not read them.
        engine::Ref<engine::RectTransform> storyTransform;
        engine::Ref<engine::ScrollRect> detailedScroll;
        engine::Ref<BookDetailedPanel> bookDetailedPanel;
        engine::Ref<engine::GameObject> zeroLampPopUp;
        engine::Ref<engine::GameObject> plus18PopUp;
        engine::Ref<engine::GameObject> lastChapterPopUp;
        // The full-screen picture shown while the next scene loads.
        engine::Ref<ContentImage> loadingSceneImage;
        engine::Ref<ContentImage> lastChapterImage;
        engine::Ref<engine::GameObject> restartPopUp;
        engine::Ref<ContentImage> restartImage;
    };

    BookViewUI(engine::GameObject& owner, Fields fields);

    // Tells the analytics that the home screen opened.
    void Awake() override;

    // Makes the book current (its index too) and opens its page; from a book card or a story card.
    void OpenDetailedBookPanel(const Book& book, int bookIndex);
    // The read button: starts the current book's next chapter.
    void StartChapter();
    // A chapter card's tap: asks before restarting a started book; starts a fresh one at once.
    void ShowPopUpToRestart();
    // The restart pop-up's confirm button: resets the book to its first chapter and starts it.
    void RestartPlaythrough();
    // The 18+ pop-up's confirm button: remembers the confirmation and goes on through the later gates.
    void Set18PlusAndPlay();
    // Unlocks "StartFirstBook", shows the loading picture, moves the book to the front of the read order
    // and asks for "LoadingChapter".
    engine::Task<> StartGame();

    // Whether a start flow is running (or has asked for the chapter scene).
    bool IsStarting() const { return _starting; }
    // The book whose page was opened last; none before the first.
    const Book* GetBook() const { return _book ? &*_book : nullptr; }
    // The chapter a restart goes back to.
    int RestartChapterIndex() const { return _restartChapterIndex; }

private:
    using Flow = engine::Task<> (BookViewUI::*)();

    // Starts the flow unless one is running.
    void Begin(std::string_view name, Flow flow);
    // Waits for the flow; a failure is logged and takes the loading picture down.
    engine::Task<> Finish(engine::Task<> flow, std::string name);
    engine::Task<> StartChapterAsync();
    // The gates after the 18+ notice: the released chapters and the lamp spending, then the game.
    engine::Task<> PlayPastAgeGate();
    // False when the lamp a restarted book needs is not there.
    engine::Task<bool> SpendLampAsync();
    engine::Task<> RestartPlaythroughAsync();
    engine::Task<> Set18PlusAndPlayAsync();
    // Shows the pop-up of a gate that stopped the flow and takes the loading picture down.
    void StopAtGate(const engine::Ref<engine::GameObject>& popUp);
    void ShowLoadingSceneImage(bool shown);
    // The current book's integer entry of the suffix.
    int BookEntry(std::string_view suffix) const;
    // Whether the current book has a chapter in progress (a resume node).
    static bool ChapterInProgress();

    Fields _fields;
    std::optional<Book> _book;
    int _restartChapterIndex = 0;
    bool _starting = false;
    bool _sceneRequested = false;
};

} // namespace varmo
