/*
 * Takes the reader from a book's page to the chapter loading scene. The taps enter through Begin,
 * which lets one flow run at a time, and end in Finish, which logs failures and frees the guard.
 * StartChapterAsync checks lamps and age, then PlayPastAgeGate checks for the last chapter, has a
 * due lamp paid and calls StartGame. A restart resets the progress and joins this chain at its
 * top; the age confirmation joins it after the age check. The flows read the current book from
 * NetworkManager, so OpenDetailedBookPanel has to come first.
 */
#include "game/home/BookViewUI.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/backend/ChapterRewardGrant.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/BookDetailedPanel.h"
#include "game/home/BookOrder.h"
#include "game/home/ContentImage.h"
#include "game/home/RecordEntries.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace varmo {
namespace {

// Throws instead of returning null, so a flow stops at the failing call and Finish logs it. Calls
// outside a flow, as in OpenDetailedBookPanel, pass the exception on to their caller.
NetworkManager& Manager() {
    NetworkManager* manager = NetworkManager::NM();
    if (!manager) {
        throw std::logic_error("varmo - the back end has ended");
    }
    return *manager;
}

const Book& CurrentBook() {
    const Book* book = Manager().GetCurrentBook();
    if (!book) {
        throw std::logic_error("varmo - no book is current");
    }
    return *book;
}

platform::SettingsStore& Settings() {
    return PlayerPrefsHandler::Store();
}

// Reads the list entry, sets every element to 0 keeping its length, and writes it back.
engine::Task<> ClearList(const std::string& key) {
    // This is not a coroutine: the read and the zeroing are done before it returns, while the
    // temporary key the caller passes still exists.
    std::vector<int> list;
    Manager().GetDatabaseEntry(key, list);
    std::fill(list.begin(), list.end(), 0);
    return Manager().SetDatabaseEntryAsync(key, std::move(list));
}

// Both satisfies this test and HasMcStats, so a restart of such a book clears the npcStats,
// cnpcStats and mcStats lists.
bool HasNpcStats(BookStatsTypeEnum type) {
    return type == BookStatsTypeEnum::OnlyNpc || type == BookStatsTypeEnum::Both;
}

bool HasMcStats(BookStatsTypeEnum type) {
    return type == BookStatsTypeEnum::OnlyMC || type == BookStatsTypeEnum::Both;
}

bool HasInventory(BookInventoryTypeEnum type) {
    return type == BookInventoryTypeEnum::OnlyInventory || type == BookInventoryTypeEnum::Both;
}

} // namespace

BookViewUI::BookViewUI(engine::GameObject& owner, Fields fields) : Behaviour(owner), _fields(std::move(fields)) {}

void BookViewUI::Awake() {
    // Asks NM directly rather than through Manager, so an ended back end only skips the event
    // instead of throwing.
    if (NetworkManager* manager = NetworkManager::NM()) {
        manager->SendAnalyticEvent(AnalyticEventType::HomescreenOpen, {fmt::format("{0}", engine::Time::UnscaledTime())});
    }
}

void BookViewUI::OpenDetailedBookPanel(const Book& book, int bookIndex) {
    _book = book;
    NetworkManager& manager = Manager();
    // The index and the book are set before the page opens, because the start flows later take the
    // name, the chapter count and the index from the manager, not from _book.
    manager.SetBookIndex(bookIndex);
    manager.SetCurrentBook(book);
    if (!_fields.bookDetailedPanel) {
        engine::Log::Error("varmo - the home screen has no book page");
        return;
    }
    _fields.bookDetailedPanel->OpenDetailedBookPanel(*_book, *this);
}

void BookViewUI::StartChapter() {
    Begin("StartChapter", &BookViewUI::StartChapterAsync);
}

void BookViewUI::ShowPopUpToRestart() {
    if (_starting) {
        return;
    }
    // A tap handler: a damaged entry reads as 0 here, and the start flow then stops on it with a log line.
    if (RecordEntries::Integer(Manager().GetBookName() + std::string(ChapterSuffix)) != 0 || ChapterInProgress()) {
        // RestartPlaythroughAsync writes this index as the book's chapter, so a confirmed restart
        // begins at chapter 0. A book with neither a chapter entry nor a chapter under way skips
        // the pop-up and starts at once.
        _restartChapterIndex = 0;
        if (_fields.restartImage) {
            _fields.restartImage->SetSpriteKey(Manager().GetLoadingImage());
        }
        if (_fields.restartPopUp) {
            _fields.restartPopUp->SetActive(true);
        }
        return;
    }
    StartChapter();
}

void BookViewUI::RestartPlaythrough() {
    Begin("RestartPlaythrough", &BookViewUI::RestartPlaythroughAsync);
}

void BookViewUI::Set18PlusAndPlay() {
    Begin("Set18PlusAndPlay", &BookViewUI::Set18PlusAndPlayAsync);
}

void BookViewUI::Begin(std::string_view name, Flow flow) {
    if (_starting) {
        engine::Log::Info(fmt::format("varmo - {0} ignored: a chapter start is already running", name));
        return;
    }
    // Set before the flow is called, so that nothing the flow sets off can begin a second one.
    _starting = true;
    engine::Task<> running = (this->*flow)();
    const engine::Task<> finished = Finish(std::move(running), std::string(name));
}

// Takes the task and the name by value, so both live in the coroutine's frame across the wait,
// after Begin has returned.
engine::Task<> BookViewUI::Finish(engine::Task<> flow, std::string name) {
    try {
        co_await flow;
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("varmo - {0} failed: {1}", name, error.what()));
        ShowLoadingSceneImage(false);
    }
    // A stop at a gate or a failure frees the guard, which lets the pop-up's button begin the next
    // flow. Once the scene is requested the guard stays set, and taps during the load are ignored.
    if (!_sceneRequested) {
        _starting = false;
    }
}

engine::Task<> BookViewUI::StartChapterAsync() {
    const bool inProgress = ChapterInProgress();
    const int chapter = BookEntry(ChapterSuffix);
    const int restarted = BookEntry(RestartedSuffix);
    int lamp = 0;
    Manager().GetDatabaseEntry(std::string(LampKey), lamp);
    // Chapter 0 is free on a first read, and again once a restart has been paid. At chapter 3 with
    // no lamps the pop-up opens, unless that chapter is already under way. This step only tests
    // the balance; the charge is made in SpendLampAsync, for a restarted chapter 0.
    const bool startIsFree = chapter == 0 && (restarted == 0 || restarted == RestartedAndPaid);
    if (!inProgress && !startIsFree && lamp <= 0) {
        StopAtGate(_fields.zeroLampPopUp);
        co_return;
    }
    // The confirmation is stored under a key without the book's name, so one answer covers all
    // books marked 18+.
    if (CurrentBook().plus18 && Settings().GetInt(PlayerPrefsHandler::FIRST_18_INT) != 1) {
        StopAtGate(_fields.plus18PopUp);
        co_return;
    }
    auto play = PlayPastAgeGate();
    co_await play;
}

engine::Task<> BookViewUI::PlayPastAgeGate() {
    // With 5 chapters an entry of 4 still plays and 5 opens the pop-up. The check comes before the
    // payment, so stopping here costs no lamp.
    if (BookEntry(ChapterSuffix) >= CurrentBook().numberOfChapter) {
        if (_fields.lastChapterImage) {
            _fields.lastChapterImage->SetSpriteKey(Manager().GetLoadingImage());
        }
        StopAtGate(_fields.lastChapterPopUp);
        co_return;
    }
    auto spend = SpendLampAsync();
    if (!co_await spend) {
        ShowLoadingSceneImage(false);
        co_return;
    }
    auto game = StartGame();
    co_await game;
}

// True means the start may go on, whether a lamp was paid or none was due; false makes
// PlayPastAgeGate stop.
engine::Task<bool> BookViewUI::SpendLampAsync() {
    const int chapter = BookEntry(ChapterSuffix);
    const int restarted = BookEntry(RestartedSuffix);
    int balance = 0;
    Manager().GetDatabaseEntry(std::string(LampKey), balance);
    if (chapter != 0 || restarted != Restarted || ChapterInProgress()) {
        co_return true;
    }
    // The flow from the age pop-up does not pass the lamp check in StartChapterAsync, so the
    // balance is tested here as well.
    if (balance < 1) {
        engine::Log::Warning("varmo - no lamp to start the restarted book " + Manager().GetBookName());
        co_return false;
    }
    // The lamp and the record that it is paid are one write, so a failed chapter load costs no second lamp.
    MoneyChange spend;
    spend.amounts.emplace(LampKey, -1);
    // Once this entry holds RestartedAndPaid, the next attempt counts as a free start and returns
    // early from this method.
    spend.marker = MoneyChange::Marker::Entry(Manager().GetBookName() + std::string(RestartedSuffix),
                                              std::to_string(RestartedAndPaid));
    auto payment = Manager().ApplyMoneyChangeAsync(std::move(spend));
    const MoneyOutcome outcome = co_await payment;
    if (outcome == MoneyOutcome::Refused) {
        engine::Log::Warning("varmo - no lamp to start the restarted book " + Manager().GetBookName());
        co_return false;
    }
    // Read again, because the earlier balance predates the payment. Paying with 1 lamp leaves 0
    // and asks for the free refill; paying with 3 leaves 2 and does not.
    int left = 0;
    Manager().GetDatabaseEntry(std::string(LampKey), left);
    if (outcome == MoneyOutcome::Applied && left == 0) {
        auto refill = Manager().RefillFreeLamps();
        co_await refill;
    }
    co_return true;
}

engine::Task<> BookViewUI::StartGame() {
    auto unlock = Manager().UnlockAchievementState(std::string(StartFirstBookAchievement));
    co_await unlock;
    ShowLoadingSceneImage(true);
    NetworkManager& manager = Manager();
    const int bookIndex = manager.GetBookIndex();
    const std::size_t catalogueSize = manager.GetBookInfo().size();
    // MoveToFront inserts whatever index it is given, so the range is checked here. A bad index
    // leaves the stored order alone but does not stop the start.
    if (bookIndex >= 0 && static_cast<std::size_t>(bookIndex) < catalogueSize) {
        const std::vector<int> order =
            BookOrder::MoveToFront(BookOrder::Read(PlayerPrefsHandler::BOOK_READ_ORDER_STR, catalogueSize), bookIndex);
        Settings().SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, DataConvertExtentions::IntArrayToBarredString(order));
    } else {
        engine::Log::Warning(fmt::format("varmo - book index {0} is outside the catalogue; the read order stays", bookIndex));
    }
    engine::SceneManager::LoadScene(std::string(LoadingChapterScene));
    // Set only after LoadScene has returned, so that if it throws, Finish still frees the guard.
    _sceneRequested = true;
}

engine::Task<> BookViewUI::RestartPlaythroughAsync() {
    if (_fields.restartPopUp) {
        _fields.restartPopUp->SetActive(false);
    }
    ShowLoadingSceneImage(true);
    NetworkManager& manager = Manager();
    // Taken once, so that every key built below belongs to the same book across the waits.
    const std::string name = manager.GetBookName();
    platform::SettingsStore& settings = Settings();
    for (std::string_view key :
         {PlayerPrefsHandler::BACKGROUND_INT, PlayerPrefsHandler::BACKGROUND_SOUND_INT, PlayerPrefsHandler::MELODY_SOUND_INT,
          PlayerPrefsHandler::COSTUMIZATION_ID_INT, PlayerPrefsHandler::EVENT_DRESS_ID_INT,
          PlayerPrefsHandler::EVENT_ACCESSORY_ID_STR, PlayerPrefsHandler::EVENT_HAIR_ID_INT, PlayerPrefsHandler::SECONDS_INT,
          PlayerPrefsHandler::NODE_INT}) {
        settings.DeleteKey(std::string(key) + name);
    }
    settings.DeleteKey(PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT());
    settings.DeleteKey(PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT());
    settings.SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(), RestartedBackground);

    // Cleared first, so that however far the restart gets, the chapters read again pay their reward again.
    auto rewardsCleared = manager.SetDatabaseEntryAsync(
        name + std::string(ChapterRewardGrant::RewardedChapterSuffix), ChapterRewardGrant::NoChapter);
    co_await rewardsCleared;
    auto reset = engine::WhenAll(manager.SetDatabaseEntryAsync(name + std::string(ChapterSuffix), _restartChapterIndex),
                                 manager.SetDatabaseEntryAsync(name + std::string(ItemsSuffix), std::string(StartingItems)),
                                 manager.SetDatabaseEntryAsync(name + std::string(RestartedSuffix), 1));
    // StartChapterAsync reads the chapter and restarted entries back at the end of this flow, so
    // these writes are awaited before it.
    co_await reset;

    const Book& book = CurrentBook();
    std::vector<engine::Task<>> clears;
    if (HasNpcStats(book.bookStatsType)) {
        clears.push_back(ClearList(name + "npcStats"));
        clears.push_back(ClearList(name + "cnpcStats"));
    }
    if (HasMcStats(book.bookStatsType)) {
        clears.push_back(ClearList(name + "mcStats"));
    }
    if (HasInventory(book.bookInventoryType)) {
        clears.push_back(ClearList(name + "inventory"));
    }
    // The trigger list is cleared whatever the book's stats and inventory types are.
    clears.push_back(ClearList(name + "trigger"));
    auto cleared = engine::WhenAll(std::move(clears));
    co_await cleared;

    // Called directly, since StartChapter would go through Begin and be ignored while this flow
    // holds the guard. If a gate stops it, the reset above still stands.
    auto start = StartChapterAsync();
    co_await start;
}

engine::Task<> BookViewUI::Set18PlusAndPlayAsync() {
    Settings().SetInt(PlayerPrefsHandler::FIRST_18_INT, 1);
    if (_fields.plus18PopUp) {
        _fields.plus18PopUp->SetActive(false);
    }
    auto play = PlayPastAgeGate();
    co_await play;
}

void BookViewUI::StopAtGate(const engine::Ref<engine::GameObject>& popUp) {
    // A restart shows the loading image before it reaches the gates, so it has to be hidden for
    // the pop-up. The flow then ends normally, without an exception.
    ShowLoadingSceneImage(false);
    if (popUp) {
        popUp->SetActive(true);
    }
}

void BookViewUI::ShowLoadingSceneImage(bool shown) {
    if (!_fields.loadingSceneImage) {
        return;
    }
    // Hiding does not touch the back end, so Finish can call this from its catch block even when
    // the failure was that the back end has ended.
    if (shown) {
        if (NetworkManager* manager = NetworkManager::NM()) {
            _fields.loadingSceneImage->SetSpriteKey(manager->GetLoadingImage());
        }
    }
    _fields.loadingSceneImage->gameObject().SetActive(shown);
}

int BookViewUI::BookEntry(std::string_view suffix) const {
    int value = 0;
    Manager().GetDatabaseEntry(Manager().GetBookName() + std::string(suffix), value);
    return value;
}

bool BookViewUI::ChapterInProgress() {
    // Any node other than 0 counts as a chapter under way; such a chapter resumes without needing
    // a lamp.
    return Settings().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()) != 0;
}

} // namespace varmo
