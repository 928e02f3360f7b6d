/*
 * Starts the game's back end, keeps it alive across scenes and gives the rest of the program one
 * object through which to reach the services. Awake claims the single instance and runs
 * CreationRoutine, which checks the remote rules, creates the services, signs the user in, loads
 * the user's data and opens the first scene. A failed start in a release build tears the services
 * down and begins again after a pause. Most of the later methods forward to one service and throw
 * std::logic_error while that service does not exist. The free-lamp countdown at the end keeps its
 * own state: a run number and the latest payment.
 */
#include "game/backend/NetworkManager.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/backend/DatabaseValue.h"
#include "game/backend/notification/NotificationService.h"
#include "game/backend/services/AchievementService.h"
#include "game/backend/services/AdvertisementService.h"
#include "game/backend/services/AnalyticController.h"
#include "game/backend/services/AuthService.h"
#include "game/backend/services/BookService.h"
#include "game/backend/services/DbService.h"
#include "game/backend/services/ErrorService.h"
#include "game/backend/services/TimeService.h"
#include "game/backend/services/TimeSource.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/CosmeticPriceTable.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/extensions/WholeNumber.h"
#include "game/model/EnumName.h"
#include "game/model/NotificationPushItemType.h"
#include "game/shell/LoaderCircleAnimation.h"
#include "game/shell/NotificationSnackBar.h"
#include "platform/database/RealtimeDatabase.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <stdexcept>

namespace varmo {

namespace {

constexpr std::string_view LampKey = "lamp";
// The free-lamp timer of each count: the second lamp falls due after the shorter timer, the last after the
// longer one; a count of 0 has none.
constexpr std::array<std::string_view, 3> FreeLampTimers = {"", "freeLamp6h", "freeLamp3h"};
constexpr int MostFreeLamps = 2;

// Guards the forwarding methods, which can be called before StartBackend or between
// DisposeServices and the next attempt. Where the caller is a plain function and not a coroutine,
// the std::logic_error leaves at the call itself, before there is a task to await.
template <class Service> Service& Started(const std::unique_ptr<Service>& service) {
    if (!service) {
        throw std::logic_error("varmo - the back end has not started");
    }
    return *service;
}

// Each part of a dotted version as a decimal integer.
std::vector<int> VersionParts(std::string_view version) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        // When no dot is left, find returns npos and min turns it into the size, which is also the
        // exit condition below. For "1.12.3" the ends are 1, 4 and 6, and the parts are 1, 12 and
        // 3.
        const std::size_t end = std::min(version.find('.', start), version.size());
        const std::string_view part = version.substr(start, end - start);
        const std::optional<int> number = ParseWholeNumber<int>(part);
        if (!number) {
            throw FormatError(fmt::format("the version {0} has a part that is not a number", version));
        }
        parts.push_back(*number);
        if (end == version.size()) {
            return parts;
        }
        start = end + 1;
    }
}

// A remote flag; an absent one is false, and so is one that is not a flag: one bad rule must not stop the
// start for good.
bool Flag(const platform::DataSnapshot& snapshot) {
    const nlohmann::json& value = snapshot.Value();
    if (value.is_null()) {
        return false;
    }
    if (!value.is_boolean()) {
        engine::Log::Warning(fmt::format("varmo - the rule {0} is not a flag ({1}); it is read as false",
                                         snapshot.Key(), value.dump().substr(0, 40)));
        return false;
    }
    return value.get<bool>();
}

// The E{} argument only selects the EnumNames overload for the type; its value plays no part. A
// value without an entry in the table gives "unknown", so a log line can still be written for it.
template <class E> std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return "unknown";
}

} // namespace

engine::Ref<NetworkManager> NetworkManager::_instance;

NetworkManager::NetworkManager(engine::GameObject& owner, Platform platform, SceneFields fields)
    : engine::Behaviour(owner), _platform(std::move(platform)), _fields(std::move(fields)) {}

NetworkManager::~NetworkManager() = default;

// Returns null before the first Awake and after ResetNM, so callers have to test the result.
NetworkManager* NetworkManager::NM() {
    return _instance.Get();
}

void NetworkManager::ResetNM() {
    _instance.Reset();
}

void NetworkManager::Awake() {
    if (!InitSingleton()) {
        return;
    }
    const engine::Task<> creation = CreationRoutine();
}

// Must run before any service is created. A second manager, such as one that comes with a scene
// loaded again, destroys its own object and returns false, which makes Awake leave without
// starting a second back end. The first instance and its services stay as they are.
bool NetworkManager::InitSingleton() {
    if (_instance && _instance.Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return false;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    return true;
}

// Has two phases with different failure rules. An exception while the rules are read or the
// services are built ends the start for good, and so does a false from SetAppSettings, which has
// already put up its pop-up. An exception from InitializeAsync goes to HandleInitializationError,
// which decides whether the whole loop runs again, from the error service onwards.
engine::Task<> NetworkManager::CreationRoutine() {
    bool startAgain = true;
    while (startAgain) {
        bool proceed = false;
        try {
            StartHostedPlatform();
            const engine::Task<bool> settings = SetAppSettings();
            proceed = co_await settings;
            if (proceed) {
                StartBackend();
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("varmo - the start-up stopped: ") + error.what());
            co_return;
        }
        if (!proceed) {
            co_return;
        }
        startAgain = false;
        try {
            const engine::Task<> initialization = InitializeAsync();
            co_await initialization;
        } catch (const std::exception&) {
            // The handler only sets the flag and the pause comes after it, because C++ does not
            // allow co_await inside a catch block. current_exception has to be called here, while
            // the exception is still being handled.
            startAgain = HandleInitializationError(std::current_exception());
        }
        if (startAgain) {
            const engine::Task<> pause = WaitBeforeRetry();
            co_await pause;
        }
    }
    engine::Log::Info("varmo - user id: " + Started(_authService).GetUserId());
    // Opens the gate for the focus and pause callbacks, which use the time service without a null
    // test of their own. DisposeServices closes it again.
    _timeStarted = true;
}

// Runs at the start of every attempt and before SetAppSettings, which reads the rules through
// _reference. The error service is made here, apart from the others, so that content failures can
// be reported before StartBackend has run.
void NetworkManager::StartHostedPlatform() {
    _errorService =
        std::make_unique<ErrorService>(*this, *this, _platform.connectivity, engine::SceneManager::Current());
    // The handler can outlive both this object and the error service, so it holds a Ref and tests
    // both. Between DisposeServices and the next attempt the error service is null, and a content
    // failure in that gap is not reported.
    _platform.contentBundles.SetFailureHandler(
        [self = engine::Ref<NetworkManager>(this)](const std::string&, const std::string& message) {
            if (self && self->_errorService) {
                const engine::Task<> report = self->_errorService->SendError(ErrorCode::ContentLoadError,
                                                                             message, message, std::nullopt);
            }
        });
    _reference = _platform.database->Root();
}

// Returns true when the start may go on. The four rules are requested before the first await, so
// the wait is about as long as the slowest read and not the sum of the four.
engine::Task<bool> NetworkManager::SetAppSettings() {
    SetSystemLanguage();
    const platform::DatabaseReference rules = _reference->Child(RuleCheckKey);
    const std::string_view versionKey =
        _platform.appInfo.platform == platform::PlatformKind::IPhone ? IosVersionKey : AndroidVersionKey;
    const engine::Task<platform::DataSnapshot> serverStop = rules.Child(IsServerStopKey).GetValueAsync();
    const engine::Task<platform::DataSnapshot> referal = rules.Child(IsReferalEnableKey).GetValueAsync();
    const engine::Task<platform::DataSnapshot> profiling = rules.Child(IsProfilingEnableKey).GetValueAsync();
    const engine::Task<platform::DataSnapshot> version = rules.Child(versionKey).GetValueAsync();
    // Result() may be read only after this wait. A failed read leaves as an exception, which
    // CreationRoutine treats as the end of the start and does not retry.
    co_await engine::WhenAll(serverStop, referal, profiling, version);
    // A missing rule sets no minimum; it is not a version "that is not a number".
    const bool versionPassed =
        !version.Result().Exists() ||
        CheckVersion(DatabaseValue::ToText(version.Result().Value()), _platform.appInfo.version);
    if (!version.Result().Exists()) {
        engine::Log::Warning("varmo - the rule " + std::string(versionKey) +
                             " is missing; no minimum version");
    }
    // The server stop is tested before the version, so when both apply the player sees the server
    // pop-up alone.
    if (Flag(serverStop.Result())) {
        GameObjectExtensions::SetActive(_fields.serverStoppedPopUp, true);
        co_return false;
    }
    if (!versionPassed) {
        GameObjectExtensions::SetActive(_fields.unCorrectVersionPopUp, true);
        co_return false;
    }
    _isReferalEnable = Flag(referal.Result());
    _isProfilingEnable = Flag(profiling.Result());
    co_return true;
}

// Writes the language only when none is stored, so a choice made earlier survives every start.
// "ru" gives Rus and "es" gives Esp; any other system language, "fr" for example, gives Eng.
void NetworkManager::SetSystemLanguage() const {
    platform::SettingsStore& settings = PlayerPrefsHandler::Store();
    if (settings.HasKey(PlayerPrefsHandler::LANGUAGE_STR)) {
        return;
    }
    const std::string& language = _platform.systemLanguage;
    settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, language == "ru"   ? "Rus"
                                                         : language == "es" ? "Esp"
                                                                            : "Eng");
}

// Compares part by part as numbers, from the left, and the first difference decides. With the rule
// 1.10, version 1.9 fails because 9 is less than 10, although as text it would sort higher.
// Version 2.0 passes at its first part, and 1.10.4 passes because the loop ends with the rule's
// parts. A version that runs out of parts before the rule does counts as lower.
bool NetworkManager::CheckVersion(std::string_view rule, std::string_view appVersion) {
    const std::vector<int> ruleParts = VersionParts(rule);
    const std::vector<int> appParts = VersionParts(appVersion);
    for (std::size_t index = 0; index < ruleParts.size(); ++index) {
        if (index >= appParts.size() || appParts[index] < ruleParts[index]) {
            return false;
        }
        if (appParts[index] > ruleParts[index]) {
            return true;
        }
    }
    return true;
}

// Creates the services in the order of their dependencies, since the constructors take references
// to services made earlier: the database service needs the error service, the time service needs
// the database service, and authentication needs both of these and the time service. Moving a line
// up past one it depends on would dereference a null pointer. DisposeServices mirrors this order
// and has to be changed along with it.
void NetworkManager::StartBackend() {
    // Has to come before Analytics(), which throws when the field is empty.
    if (!_fields.analyticController) {
        _fields.analyticController = AnalyticController::Instance();
    }
    AnalyticController& analytics = Analytics();
    const platform::DatabaseReference& root = *_reference;
    _bookService = std::make_unique<BookService>(_fields.bookIds, root, _platform.contentBundles);
    _dbService = std::make_unique<DbService>(*_errorService, _fields.bookIds, root, _fields.defaultUserData,
                                             _fields.bookDatas, *this, _platform.contentBundles);
    _achievementService = std::make_unique<AchievementService>(
        *_dbService, *this, *this, _platform.contentBundles, GetPriceTableRegionUrl());
    _advertisementService = std::make_unique<AdvertisementService>(AdvertisementService::Services{
        _platform.ads, *_errorService, analytics, PlayerPrefsHandler::Store(), _platform.appInfo,
        [self = engine::Ref<NetworkManager>(this)]() -> std::pair<std::string, std::string> {
            if (!self || !self->GetCurrentBook()) {
                return {};
            }
            const std::string book = self->GetBookName();
            std::optional<std::string> chapter;
            self->GetDatabaseEntry(book + "chapter", chapter);
            return {book, chapter.value_or("")};
        }});
    _timeService =
        std::make_unique<TimeService>(*_dbService, *_errorService, _platform.http, *this, _platform.clock);
    _authService = std::make_unique<AuthService>(
        *_errorService, _platform.accounts, root, *_timeService, _platform.clock, analytics, *_dbService,
        AuthService::SignInServices{_platform.credentials, _platform.deviceUniqueId, _platform.socialNetwork,
                                    _platform.gamesPlatform});
    _notificationService =
        std::make_unique<NotificationService>(_fields.notificationGO, _platform.contentBundles);
    _cosmeticPriceTable = std::make_unique<CosmeticPriceTable>();
    // The binding outlives this object, so it holds a Ref and throws once the manager is gone.
    // While the manager lives, GetBookName throws in the same way when no book is selected, so
    // code that builds a per-book setting name needs a current book.
    PlayerPrefsHandler::BindCurrentBookName([self = engine::Ref<NetworkManager>(this)] {
        if (!self) {
            throw std::logic_error("varmo - no book is current: the back end has ended");
        }
        return self->GetBookName();
    });
}

// Stops what could still call a service before destroying any. Clearing _timeStarted silences the
// focus and pause callbacks, and raising the run number makes a sleeping lamp countdown leave at
// its next check instead of asking for a time service that no longer exists. _reference is kept,
// and the next attempt replaces it.
void NetworkManager::DisposeServices() {
    _timeStarted = false;
    ++_freeLampCountdownRun;
    _freeLampPayment = {};
    // In the reverse order of creation: each service holds references to those made before it.
    _cosmeticPriceTable.reset();
    _notificationService.reset();
    _authService.reset();
    _timeService.reset();
    _advertisementService.reset();
    _achievementService.reset();
    _dbService.reset();
    _bookService.reset();
    _errorService.reset();
}

engine::Task<> NetworkManager::WaitBeforeRetry() {
    GameObjectExtensions::SetActive(_fields.retryPopUp, true);
    co_await engine::Delay(RetryDelaySeconds);
    GameObjectExtensions::SetActive(_fields.retryPopUp, false);
}

// Starts the steps that need no user first, so they run while authentication is awaited. The user
// data needs the user id and therefore follows authentication; analytics and achievements read
// through the database service and follow the user data. Server time, notifications, stored errors
// and item prices are not awaited here, so StartGame may run before they have finished.
engine::Task<> NetworkManager::InitializeAsync() {
    GameObjectExtensions::SetActive(_fields.isDebugConsole, _platform.appInfo.developmentBuild);
    engine::Log::Info("varmo - " + _platform.appInfo.identifier);

    const engine::Task<> serverTime =
        RunStep("SetupServerTime", [this] { return _timeService->SetupServerTime(); });
    const engine::Task<> notifications = RunStep(
        "SetupNotificationsForUser", [this] { return _notificationService->SetupNotificationsForUser(); });
    const engine::Task<> contentCatalogues =
        RunStep("LoadContentCatalogues", [this] { return _dbService->LoadContentCatalogues(); });
    const engine::Task<> books =
        RunStep("SetupBookService", [this] { return _bookService->SetupBookService(); });
    const engine::Task<> offlineErrors =
        RunStep("CheckErrors", [this] { return _errorService->CheckErrors(); });
    const engine::Task<> itemPrices = RunStep("LoadItemPricesAsync", [this] {
        return _cosmeticPriceTable->LoadItemPricesAsync(GetPriceTableRegionUrl());
    });

    const engine::Task<> authentication =
        RunStep("AuthenticationAsync", [this] { return _authService->AuthenticationAsync(); });
    co_await authentication;
    const engine::Task<> userData = RunStep("SetupDatabaseForAuthorizedUser", [this] {
        return _dbService->SetupDatabaseForAuthorizedUser(_authService->GetLoginTypeEnum(),
                                                          _authService->GetUserId());
    });
    co_await userData;

    const engine::Task<> analytics = RunStep("SetupAnalyticForUser", [this] {
        return Analytics().SetupAnalyticForUser(_authService->GetUserId(), *_dbService,
                                                _authService->GetUserMetadata().Email,
                                                _platform.clock.ToLocalTime(_timeService->CurrentTime()));
    });
    // Awaited with the others: the first scene depends on the state of "SetupVarmo" that it loads.
    const engine::Task<> achievements = RunStep("SetupAchievementsForUser", [this] {
        return _achievementService->SetupAchievementsForUser(
            _reference->Child("users")
                .Child(_authService->GetUserId())
                .Child(AchievementService::AchievementsNode));
    });
    // The books and content catalogues were started before authentication and are collected here,
    // so a failure in either surfaces at this point and leads to a retry or, in a development
    // build, to the debug text.
    const engine::Task<> together = engine::WhenAll(books, contentCatalogues, analytics, achievements);
    co_await together;

    const engine::Task<> start = RunStep("StartGame", [this] { return StartGame(); });
    co_await start;
}

// Takes both parameters by value because a coroutine keeps its parameters in its frame: the
// callers pass temporaries, and references to them would dangle after the first suspension. When a
// step throws, its "finished" line is missing, which shows in the log where the start stopped.
engine::Task<> NetworkManager::RunStep(std::string name, std::function<engine::Task<>()> operation) {
    engine::Log::Info(fmt::format("varmo - starting: {0}, Time: {1}", name, SecondsSinceStart()));
    const engine::Task<> step = operation();
    co_await step;
    engine::Log::Info(fmt::format("varmo - finished: {0}, Time: {1}", name, SecondsSinceStart()));
}

engine::Task<> NetworkManager::StartGame() {
    SendAnalyticEvent(AnalyticEventType::LoadingGameTime, {fmt::format("{0}", SecondsSinceStart())});
    const std::vector<Achievement>& achievements = GetAchievements();
    const auto setupVarmo =
        std::find_if(achievements.begin(), achievements.end(), [](const Achievement& achievement) {
            return achievement.id == AchievementService::SetupVarmoId;
        });
    // An achievement missing from the table counts as not yet received, which leads to onboarding.
    const bool welcomed = setupVarmo != achievements.end() && setupVarmo->state == AchievementState::Received;
    // The order of the tests matters: a book that was quit takes the reader to the chapter loading
    // scene even if the welcome is not complete. Without one, a received welcome achievement opens
    // the home screen.
    const std::string scene(Started(_bookService).IsBookQuit() ? LoadingChapterScene
                            : welcomed                         ? HomescreenScene
                                                               : OnboardingScene);
    // Sent before the registration test below, so the event names the chosen scene even when that
    // scene cannot be loaded.
    SendAnalyticEvent(AnalyticEventType::LoadScene, {fmt::format("{0}", SecondsSinceStart()), scene});
    engine::SceneManager& scenes = engine::SceneManager::Current();
    if (!scenes.IsRegistered(scene)) {
        engine::Log::Warning("varmo - first scene: " + scene + " is not built yet; the program stays on " +
                             std::string(RegistrationScene));
        co_return;
    }
    engine::Log::Info("varmo - first scene: " + scene);
    const engine::Task<> load = scenes.LoadAsync(scene);
    co_await load;
}

// Returns true when the start should be tried again. A development build shows the message, keeps
// the services and returns false, so CreationRoutine can still read the user id after its loop. A
// release build disposes of the services first, because the next attempt builds new ones from the
// error service upwards.
bool NetworkManager::HandleInitializationError(std::exception_ptr failure) {
    std::string message = "unknown failure";
    try {
        // Rethrowing is the way to get at the exception behind an exception_ptr. One that is not a
        // std::exception has no message to read and keeps "unknown failure".
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    const std::string text = fmt::format("Error: {0}", message);
    engine::Log::Error(text);
    if (_platform.appInfo.developmentBuild) {
        if (_fields.debugText) {
            _fields.debugText->SetText(text);
            if (engine::GameObject* console = _fields.debugText->gameObject().Parent()) {
                console->SetActive(true);
            }
        }
        return false;
    }
    DisposeServices();
    return true;
}

// Losing focus records the exit time and regaining it lets the time service book the time spent
// away. Before the start has completed there may be no time service, so the event is ignored.
void NetworkManager::OnApplicationFocus(bool focused) {
    if (!_timeStarted) {
        return;
    }
    if (focused) {
        _timeService->SaveTotalTimeInBackground();
    } else {
        _timeService->SetExitTime();
    }
}

// Records the exit time on a pause as well as on a loss of focus. The end of a pause does nothing
// here, as the return is handled by the focus callback.
void NetworkManager::OnApplicationPause(bool paused) {
    if (_timeStarted && paused) {
        _timeService->SetExitTime();
    }
}

// Loads the registration scene only after a sign-out or an account deletion. A duplicate that
// InitSingleton destroys also comes through here, but its flag is still false, so it leaves the
// scene alone.
void NetworkManager::OnDestroy() {
    if (_isLogOut) {
        engine::SceneManager::Current().Load(std::string(RegistrationScene));
    }
}

void NetworkManager::SignOut() {
    const engine::Task<> end = EndInstance(Started(_authService).SignOut(GetBookInfo()));
}

void NetworkManager::DeleteAccount() {
    const engine::Task<> end = EndInstance(Started(_authService).DeleteAcount(GetBookInfo()));
}

// Waits for the account work before destroying the object, because that work runs on services this
// object owns. The flag must be set before Destroy, since OnDestroy reads it to decide on the
// registration scene. If the account work throws, neither happens and the manager stays in place.
engine::Task<> NetworkManager::EndInstance(engine::Task<> accountEnd) {
    co_await accountEnd;
    _isLogOut = true;
    engine::GameObject::Destroy(gameObject());
}

double NetworkManager::SecondsSinceStart() const {
    return _platform.clock.RealTimeSinceStart();
}

AnalyticController& NetworkManager::Analytics() const {
    if (!_fields.analyticController) {
        throw std::logic_error("varmo - the scene has no analytics controller");
    }
    return *_fields.analyticController;
}

void NetworkManager::GetDatabaseEntry(const std::string& key, std::optional<std::string>& value) const {
    value = Started(_dbService).GetDbEntry(key);
}

// A missing entry reads as 0. The text is wrapped as a JSON string so that ToInteger parses it:
// "12" gives 12, and text that is not a 32-bit integer throws FormatError.
void NetworkManager::GetDatabaseEntry(const std::string& key, int& value) const {
    const std::optional<std::string> text = Started(_dbService).GetDbEntry(key);
    value = text ? DatabaseValue::ToInteger(nlohmann::json(*text)) : 0;
}

void NetworkManager::GetDatabaseEntry(const std::string& key, std::vector<int>& value) const {
    const std::optional<std::string> text = Started(_dbService).GetDbEntry(key);
    value = text ? DataConvertExtentions::BarredStringToIntArray(*text) : std::vector<int>();
}

engine::Task<> NetworkManager::SetDatabaseEntryAsync(std::string key, std::string value) {
    return Started(_dbService).SetDbEntryAsync(std::move(key), std::move(value));
}

// The int and list forms convert to text and go through the string overload, so the record
// receives text whichever form is called.
engine::Task<> NetworkManager::SetDatabaseEntryAsync(std::string key, int value) {
    return SetDatabaseEntryAsync(std::move(key), std::to_string(value));
}

engine::Task<> NetworkManager::SetDatabaseEntryAsync(std::string key, std::vector<int> value) {
    return SetDatabaseEntryAsync(std::move(key), DataConvertExtentions::IntArrayToBarredString(value));
}

engine::Task<> NetworkManager::AddDatabaseEntryValuteAsync(std::string key, int addValue) {
    return Started(_dbService).AddDatabaseEntryValuteAsync(std::move(key), addValue);
}

engine::Task<bool> NetworkManager::TryMinusDatabaseEntryValuteAsync(std::string key, int minusValue) {
    return Started(_dbService).TryMinusDatabaseEntryValuteAsync(std::move(key), minusValue);
}

engine::Task<MoneyOutcome> NetworkManager::ApplyMoneyChangeAsync(MoneyChange change) {
    return Started(_dbService).ApplyMoneyChangeAsync(std::move(change));
}

engine::Task<MoneyOutcome> NetworkManager::SpendAsync(MoneyChange change) {
    return Started(_dbService).SpendAsync(std::move(change));
}

engine::Task<> NetworkManager::ChangeDatabaseEntryByIndexAsync(std::string key, int newValue, int index) {
    return Started(_dbService).ChangeDatabaseEntryByIndexAsync(std::move(key), newValue, index);
}

engine::Task<std::optional<std::string>> NetworkManager::SendEmailAsync(std::string name, std::string value) {
    return Started(_dbService).SendEmailAsync(std::move(name), std::move(value));
}

const std::vector<Book>& NetworkManager::GetBookInfo() const {
    return Started(_bookService).GetBookList();
}

void NetworkManager::SetCurrentBook(const Book& book) {
    Started(_bookService).SetCurrentBook(book);
}

const Book* NetworkManager::GetCurrentBook() const {
    return Started(_bookService).GetCurrentBook();
}

// Throws where GetCurrentBook returns null, because an empty name would silently build wrong
// setting and entry keys. Callers that may run without a book should test GetCurrentBook first, as
// the advertisement callback does.
std::string NetworkManager::GetBookName() const {
    const Book* book = GetCurrentBook();
    if (!book) {
        throw std::logic_error("varmo - no book is current");
    }
    return book->name;
}

void NetworkManager::SetBookIndex(int bookIndex) {
    Started(_bookService).SetBookIndex(bookIndex);
}

int NetworkManager::GetBookIndex() const {
    return Started(_bookService).GetBookIndex();
}

void NetworkManager::SetLoadingImage(std::string loadingImage) {
    Started(_bookService).SetLoadingImage(std::move(loadingImage));
}

const std::string& NetworkManager::GetLoadingImage() const {
    return Started(_bookService).GetLoadingImage();
}

const std::vector<QuizQuestion>& NetworkManager::GetQuizData() const {
    return Started(_bookService).GetQuizData();
}

std::optional<std::string> NetworkManager::GetItemPrice(const CosmeticEntry& item, int costCategory) const {
    return Started(_cosmeticPriceTable).GetItemPrice(item, costCategory);
}

std::int64_t NetworkManager::GetRemainingTime(const std::string& timerName) const {
    return Started(_timeService).GetRemainingTime(timerName);
}

std::int64_t NetworkManager::GetServerTime() const {
    return Started(_timeService).CurrentTime();
}

engine::Task<> NetworkManager::SetNextTimer(std::string timerName) {
    return Started(_timeService).SetNextTimer(std::move(timerName));
}

engine::Task<> NetworkManager::SetAbsoluteTimer(std::string timerName) {
    return Started(_timeService).SetAbsoluteTimer(std::move(timerName));
}

bool NetworkManager::CheckEvenDay() const {
    return Started(_timeService).CheckEvenDay();
}

bool NetworkManager::CheckDayOfWeek(int day) const {
    return Started(_timeService).CheckDayOfWeek(day);
}

// Used while StartBackend is still creating services, so it depends on _reference alone, which
// StartHostedPlatform sets.
platform::DatabaseReference NetworkManager::GetPriceTableRegionUrl() const {
    if (!_reference) {
        throw std::logic_error("varmo - the back end has not started");
    }
    return _reference->Child(PriceTableRegionPath);
}

void NetworkManager::ShowLoader(bool isActive, LoaderType type) {
    if (LoaderCircleAnimation* loader = _fields.loadingPopUp.Get()) {
        loader->SetLoader(isActive, type);
    }
}

void NetworkManager::SpawnNotification(NotificationType type) {
    // Handled apart because it needs no service: the message data and the snack bar both come from
    // the scene fields, so a lost connection can be shown before the back end has started. Other
    // messages go through the notification service and are logged and dropped while it is missing.
    if (type == NotificationType::NoInternet) {
        if (NotificationSnackBar* snackBar = _fields.notificationGO.Get()) {
            snackBar->SetNotificationUIData(&_fields.internetNotificationData);
        }
        return;
    }
    if (!_notificationService) {
        engine::Log::Info(
            fmt::format("varmo - snack bar message {0} dropped: the back end has not started", NameOf(type)));
        return;
    }
    _notificationService->SpawnNotification(type);
}

void NetworkManager::SendPushNotification(NotificationPushItemType type, int id) {
    engine::Log::Info(fmt::format("varmo - push {0}{1} not scheduled (no local notifications in this build)",
                                  NameOf(type), id));
}

// Searches from the front, so the first line wins if a key occurs twice. The result is a copy and
// stays valid if the table changes later; an unknown key gives nullopt.
std::optional<TranslateLine> NetworkManager::GetTranslateLine(std::string_view text) const {
    const std::vector<TranslateLine>& lines = Started(_dbService).GetTranslateData();
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [text](const TranslateLine& line) { return line.keyText == text; });
    return found == lines.end() ? std::nullopt : std::optional<TranslateLine>(*found);
}

bool NetworkManager::IsAuthorized() const {
    return Started(_authService).IsAuthorized();
}

UserMetadata NetworkManager::GetUserMetadata() const {
    return Started(_authService).GetUserMetadata();
}

void NetworkManager::SendAnalyticEvent(AnalyticEventType type, std::vector<std::string> values) {
    Analytics().SendAnalyticEvent(type, std::move(values));
}

engine::Task<bool> NetworkManager::SendAnalyticEventAsync(AnalyticEventType type,
                                                          std::vector<std::string> values) {
    return Analytics().SendAnalyticEventAsync(type, std::move(values));
}

const std::vector<Achievement>& NetworkManager::GetAchievements() const {
    return Started(_achievementService).GetAchievementData();
}

engine::Task<> NetworkManager::UnlockAchievementState(std::string id) {
    return Started(_achievementService).UnlockAchievementState(std::move(id));
}

engine::Task<> NetworkManager::CheckAchievementStatements() {
    return Started(_achievementService).CheckAchievementStatements();
}

engine::Task<> NetworkManager::GiveAchievementReward(std::string id) {
    return Started(_achievementService).GiveAchievementReward(std::move(id));
}

engine::Task<AdsShowResult> NetworkManager::ShowAd(AdvertisementType type, std::string label) {
    return Started(_advertisementService).ShowAd(type, std::move(label));
}

void NetworkManager::LoadAd(AdvertisementType type) {
    Started(_advertisementService).LoadAd(type);
}

void NetworkManager::ShowPrivacyOptionsHandler() {
    Started(_advertisementService).ShowPrivacyOptionsHandler();
}

engine::Task<bool> NetworkManager::TestConnection() {
    return Started(_advertisementService).TestConnection();
}

std::optional<int> NetworkManager::GetRefferals() const {
    return std::nullopt;
}

const std::vector<StoriesItemType>& NetworkManager::GetStoriesItemTypes() const {
    return Started(_dbService).GetStoriesItemTypes();
}

// Raising the number makes this the current countdown: an earlier one with run 1 finds 2 after its
// next one-second delay and leaves. The latest payment is passed along so that the new countdown
// waits for it before reading the count.
void NetworkManager::StartTimer() {
    const engine::Task<> countdown = StoriesLampTimer(++_freeLampCountdownRun, _freeLampPayment);
}

// The count and both timers must be stored before StartTimer, because the new countdown reads the
// count at once and then the timer that belongs to it. A failed write throws here and no countdown
// is started.
engine::Task<> NetworkManager::RefillFreeLamps() {
    auto writes = engine::WhenAll(SetDatabaseEntryAsync(std::string(FreeLampKey), MostFreeLamps),
                                  SetAbsoluteTimer(std::string(FreeLampTimers[1])),
                                  SetAbsoluteTimer(std::string(FreeLampTimers[2])));
    co_await writes;
    StartTimer();
}

engine::Task<> NetworkManager::PayFreeLamp() {
    // The lamp and the count that records it are one write: a failure pays neither, and a count already at
    // 0 (the lamp was paid elsewhere) refuses the change.
    MoneyChange lamp;
    // Moves one lamp from the free count to the balance: a freeLamp of 2 becomes 1 while lamp
    // rises by 1.
    lamp.amounts = {{std::string(LampKey), 1}, {std::string(FreeLampKey), -1}};
    const engine::Task<MoneyOutcome> payment = ApplyMoneyChangeAsync(std::move(lamp));
    if (co_await payment == MoneyOutcome::Refused) {
        engine::Log::Warning("varmo - no free lamp is due any more; none is paid");
    }
}

// Counts down from the stored number of free lamps and pays one as each timer runs out. With a
// count of 2 it waits for entry 2 of FreeLampTimers, pays, then waits for entry 1 and pays again;
// with 0 it ends at once. A run number that no longer matches means that a newer countdown or
// DisposeServices has taken over.
engine::Task<> NetworkManager::StoriesLampTimer(int run, engine::Task<> previousPayment) {
    // A count read while a lamp of the earlier countdown is still being paid would pay that lamp again.
    if (previousPayment.IsValid()) {
        // A failed payment is logged and not passed on, so it does not block the new countdown;
        // the count read below still includes the lamp that was not paid.
        try {
            co_await previousPayment;
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("varmo - a free lamp payment failed: ") + error.what());
        }
    }
    // Must come after the wait and before the first read, since the run can be replaced, or the
    // services disposed of, while the payment is pending.
    if (run != _freeLampCountdownRun) {
        co_return;
    }
    int count = 0;
    GetDatabaseEntry(std::string(FreeLampKey), count);
    if (count > MostFreeLamps) {
        engine::Log::Warning(fmt::format("varmo - freeLamp {0} is more than {1} lamps; {1} are counted down",
                                         count, MostFreeLamps));
        // Keeps the index inside FreeLampTimers, which has three entries: a stored 5 would
        // otherwise read past its end.
        count = MostFreeLamps;
    }
    while (count >= 1) {
        // Read afresh for each lamp, so the time already spent waiting for the first is not waited
        // again for the second. A timer that has already run out gives no wait, and its lamp is
        // paid immediately.
        std::int64_t remaining =
            GetRemainingTime(std::string(FreeLampTimers[static_cast<std::size_t>(count)]));
        engine::Log::Warning(fmt::format("varmo - time before free Lamp: {0}", remaining));
        while (remaining > 0) {
            co_await engine::Delay(1.0);
            // Checked after every second, because going on in a replaced run would pay the same
            // lamps twice.
            if (run != _freeLampCountdownRun) {
                co_return;
            }
            --remaining;
        }
        // Stored and not awaited, so the next timer is not held up by the write. StartTimer hands
        // this task to the next countdown.
        _freeLampPayment = PayFreeLamp();
        // Lowers the local copy; reading the entry again here could still return the old number
        // while the payment is under way.
        --count;
        PlayerPrefsHandler::Store().DeleteKey(FreeLampKey);
    }
}

} // namespace varmo
