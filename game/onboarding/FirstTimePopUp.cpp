/*
 * Shows the welcome reward, claims it through the network manager and starts the first book. The
 * two coroutines are launched without being awaited, so each catches its own failures, logs them
 * and reopens the flag that guards its button. Those flags, once and _startingBook, are set before
 * any waiting begins and stay set on success. Starting a book sets the current book first, then
 * unlocks, reorders, claims and loads the scene, in that order.
 */
#include "game/onboarding/FirstTimePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/GameObjectExtensions.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace varmo {

namespace {

// Rethrows the stored exception to reach its message. The pointer must not be null, so callers
// test it first; the text is returned as a copy and outlives the exception.
std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace

FirstTimePopUp::FirstTimePopUp(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void FirstTimePopUp::Awake() {
    int crystals = 0;
    int lamps = 0;
    // Without a manager, or without the entry in the table, both counts stay 0 and the greeting is
    // still shown.
    if (NetworkManager* network = NetworkManager::NM()) {
        const std::vector<Achievement>& achievements = network->GetAchievements();
        const auto welcome = std::find_if(achievements.begin(), achievements.end(),
                                          [](const Achievement& entry) { return entry.id == AchievementId; });
        if (welcome != achievements.end()) {
            crystals = welcome->crystalReward;
            lamps = welcome->lampReward;
        } else {
            engine::Log::Error("varmo - onboarding: the achievement table has no " +
                               std::string(AchievementId));
        }
    }
    if (_fields.crystalCount) {
        _fields.crystalCount->SetText(std::to_string(crystals));
    }
    if (_fields.lampCount) {
        _fields.lampCount->SetText(std::to_string(lamps));
    }
    GameObjectExtensions::SetActive(_fields.greetingsPanel, true);
}

void FirstTimePopUp::GetAchievement() {
    if (once) {
        return;
    }
    once = true;
    GameObjectExtensions::SetActive(_fields.particleSystem, true);
    NetworkManager& network = *NetworkManager::NM();
    network.SendAnalyticEvent(AnalyticEventType::OnboardStart, {});
    // On this road nothing is claimed yet: the slides take over from the greeting, and the reward
    // waits for the book start.
    if (network.IsProfilingEnable()) {
        GameObjectExtensions::SetActive(_fields.nakedPanel, true);
        GameObjectExtensions::SetActive(_fields.greetingsPanel, false);
        return;
    }
    // The returned task is not awaited, so this method ends while the claim may still be running;
    // the greeting is hidden by the claim itself once it succeeds.
    ClaimWelcomeReward();
}

engine::Task<> FirstTimePopUp::ClaimWelcomeReward() {
    NetworkManager& network = *NetworkManager::NM();
    network.ShowLoader(true, LoaderType::Darkened);
    std::exception_ptr failure;
    try {
        auto claim = network.GiveAchievementReward(std::string(AchievementId));
        co_await claim;
    } catch (...) {
        // The failure is stored and handled after the block, so the loader below is taken down on
        // success and failure alike.
        failure = std::current_exception();
    }
    network.ShowLoader(false, LoaderType::Darkened);
    if (failure) {
        // The service has told the reader; the greeting stays so the reward can be taken again.
        engine::Log::Error("varmo - onboarding: the welcome reward was not claimed: " + FailureText(failure));
        GameObjectExtensions::SetActive(_fields.particleSystem, false);
        // Reopens the guard in GetAchievement; without it the button would stay dead after one
        // failed claim.
        once = false;
        co_return;
    }
    GameObjectExtensions::SetActive(_fields.greetingsPanel, false);
}

void FirstTimePopUp::StartBook(int bookIndex) {
    if (_startingBook) {
        return;
    }
    // Set before the coroutine starts, so a second tap is dropped even while the first is waiting
    // on the network.
    _startingBook = true;
    StartBookAsync(bookIndex);
}

engine::Task<> FirstTimePopUp::StartBookAsync(int bookIndex) {
    NetworkManager& network = *NetworkManager::NM();
    const std::vector<Book>& books = network.GetBookInfo();
    // Nothing has been changed at this point, so clearing the guard is all the undoing a bad index
    // needs.
    if (bookIndex < 0 || bookIndex >= static_cast<int>(books.size())) {
        engine::Log::Error("varmo - onboarding: no book at catalogue position " + std::to_string(bookIndex) +
                           " (the catalogue has " + std::to_string(books.size()) + ")");
        _startingBook = false;
        co_return;
    }
    // A copy: the catalogue may be rebuilt while the steps below wait.
    const Book book = books[static_cast<std::size_t>(bookIndex)];
    network.SetBookIndex(bookIndex);
    network.SetCurrentBook(book);
    // Calling front() on an empty list is undefined, so a book without seasons gets an empty
    // picture instead.
    if (book.seasons.empty()) {
        engine::Log::Warning("varmo - onboarding: book " + book.name +
                             " has no season to take a loading picture from");
        network.SetLoadingImage({});
    } else {
        network.SetLoadingImage(book.seasons.front().loadingImage);
    }

    // Remembers whether the loader is up, because a failure can come before it is shown, during
    // the unlock, or after, during the claim.
    bool loaderShown = false;
    std::exception_ptr failure;
    try {
        auto unlock = network.UnlockAchievementState(std::string(StartFirstBookId));
        co_await unlock;
        network.SendAnalyticEvent(AnalyticEventType::OnboardFinishReadingStart, {book.name});
        // Done before the claim, so it can run again on a retry; moving a book that is already
        // first leaves the order as it was.
        MoveToFrontOfReadOrder(bookIndex);
        network.ShowLoader(true, LoaderType::Darkened);
        loaderShown = true;
        auto claim = network.GiveAchievementReward(std::string(AchievementId));
        co_await claim;
        network.ShowLoader(false, LoaderType::Darkened);
        loaderShown = false;
        // The guard is deliberately not cleared on this path: further taps stay ignored while the
        // scene changes.
        engine::SceneManager::LoadScene(std::string(LoadingChapterScene));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (loaderShown) {
            network.ShowLoader(false, LoaderType::Darkened);
        }
        engine::Log::Error("varmo - onboarding: book " + book.name +
                           " did not start: " + FailureText(failure));
        _startingBook = false;
    }
}

void FirstTimePopUp::MoveToFrontOfReadOrder(int bookIndex) {
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    const std::string stored = store.GetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR);
    std::vector<int> order;
    try {
        order = DataConvertExtentions::BarredStringToIntArray(stored);
    } catch (const FormatError& error) {
        // An unreadable order is started afresh rather than keeping the reader from the book.
        engine::Log::Error("varmo - onboarding: the stored " +
                           std::string(PlayerPrefsHandler::BOOK_READ_ORDER_STR) +
                           " is unreadable and starts afresh: " + error.what());
    }
    // Removing the old entry before inserting keeps the book from being listed twice: {3, 6, 1}
    // with book 6 becomes {6, 3, 1}, and an order without it simply grows by one. After an
    // unreadable value the list is empty and ends up holding this book alone.
    const auto previous = std::find(order.begin(), order.end(), bookIndex);
    if (previous != order.end()) {
        order.erase(previous);
    }
    order.insert(order.begin(), bookIndex);
    store.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR,
                    DataConvertExtentions::IntArrayToBarredString(order));
}

} // namespace varmo
