#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/backend/IAchievementFacade.h"
#include "game/backend/IAnalytics.h"
#include "game/backend/IPushNotifications.h"
#include "game/backend/ISnackBar.h"
#include "game/backend/ITimerClock.h"
#include "game/backend/services/MoneyChange.h"
#include "game/datasets/DefaultBookData.h"
#include "game/datasets/DefaultUserData.h"
#include "game/model/AdsShowResult.h"
#include "game/model/AdvertisementType.h"
#include "game/model/Book.h"
#include "game/model/CosmeticEntry.h"
#include "game/model/LoaderType.h"
#include "game/model/NotificationItem.h"
#include "game/model/QuizQuestion.h"
#include "game/model/StoriesItemType.h"
#include "game/model/TranslateLine.h"
#include "game/model/UserMetadata.h"
#include "platform/database/DatabaseReference.h"
#include "platform/device/AppInfo.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace platform {
class AccountService;
class AdMediation;
class ConnectivityCheck;
class ContentBundles;
class CredentialStore;
class HttpClient;
class ProviderSignIn;
class RealtimeDatabase;
} // namespace platform

namespace varmo {

class AchievementService;
class AdvertisementService;
class AnalyticController;
class AuthService;
class BookService;
class CosmeticPriceTable;
class DbService;
class ErrorService;
class LoaderCircleAnimation;
class NotificationService;
class NotificationSnackBar;
class TimeService;
class TimeSource;

// The one application-wide scene object and the facade of the back end. It lives in "Registration" and
// survives every later scene load; when it is created it checks the remote rules and the app's version,
// creates the back-end services in a fixed order, runs the logged start-up steps that sign the reader in and
// fill the user record, and loads the first scene. Every other part of the game reaches the services through
// its operations. Sign-out and account deletion end it, and its end loads "Registration" so the program
// starts over. A second copy (the scene loaded again) destroys itself at once.
class NetworkManager : public engine::Behaviour,
                       public IAchievementFacade,
                       public IAnalytics,
                       public ISnackBar,
                       public ITimerClock,
                       public IPushNotifications {
public:
    static constexpr std::string_view RuleCheckKey = "ruleCheck";
    static constexpr std::string_view IsServerStopKey = "isServerStop";
    static constexpr std::string_view IsReferalEnableKey = "isReferalEnable";
    static constexpr std::string_view IsProfilingEnableKey = "isProfilingEnable";
    static constexpr std::string_view AndroidVersionKey = "Android version";
    static constexpr std::string_view IosVersionKey = "IOS version";
    static constexpr std::string_view PriceTableRegionPath = "priceTable/US";
    static constexpr std::string_view RegistrationScene = "Registration";
    static constexpr std::string_view OnboardingScene = "Onboarding";
    static constexpr std::string_view HomescreenScene = "Homescreen";
    static constexpr std::string_view LoadingChapterScene = "LoadingChapter";
    // The free-lamp count in the user record, and the read flag of the free-lamp story card in the settings.
    static constexpr std::string_view FreeLampKey = "freeLamp";
    // A failed start-up of a release build runs again after this pause.
    static constexpr double RetryDelaySeconds = 5.0;

    // The device and hosted services the back end stands on; they outlive the singleton.
    struct Platform {
        platform::AccountService& accounts;
        std::shared_ptr<platform::RealtimeDatabase> database;
        platform::ContentBundles& contentBundles;
        platform::HttpClient& http;
        platform::ConnectivityCheck& connectivity;
        platform::CredentialStore& credentials;
        std::string deviceUniqueId;
        platform::ProviderSignIn& socialNetwork;
        platform::ProviderSignIn& gamesPlatform;
        const TimeSource& clock;
        platform::AppInfo appInfo;
        // The ISO 639 code of the device's language ("ru"); empty when unknown.
        std::string systemLanguage;
        platform::AdMediation& ads;
    };

    // What the "Registration" scene gives the singleton: its interface objects and the default data.
    struct SceneFields {
        // The on-screen console of development builds and its text; empty in release builds.
        engine::Ref<engine::GameObject> isDebugConsole;
        engine::Ref<engine::Text> debugText;
        engine::Ref<engine::GameObject> unCorrectVersionPopUp;
        engine::Ref<engine::GameObject> serverStoppedPopUp;
        // Shown while a failed start-up waits to run again.
        engine::Ref<engine::GameObject> retryPopUp;
        // The loader overlay and the snack bar, and the message the snack bar shows for NoInternet.
        engine::Ref<LoaderCircleAnimation> loadingPopUp;
        engine::Ref<NotificationSnackBar> notificationGO;
        NotificationItem internetNotificationData;
        DefaultUserData defaultUserData;
        std::vector<DefaultBookData> bookDatas;
        std::vector<std::string> bookIds;
        // Empty: the published analytics controller is taken.
        engine::Ref<AnalyticController> analyticController;
    };

    // The object must be a root object, so that it can survive scene loads.
    NetworkManager(engine::GameObject& owner, Platform platform, SceneFields fields);
    ~NetworkManager() override;

    // The published instance; null while there is none.
    static NetworkManager* NM();
    // Forgets the published instance, so that a test starts from a clean game.
    static void ResetNM();

    // Publishes this instance (or destroys a second copy) and starts the creation routine.
    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // Loads "Registration" when the instance ended for a sign-out or an account deletion.
    void OnDestroy() override;

    // Whether the app's dotted version reaches the rule's, compared part by part as decimal integers; an app
    // version with more parts passes. Throws FormatError for a part that is not a number.
    static bool CheckVersion(std::string_view rule, std::string_view appVersion);
    // Stores the language once, reads the rules and the version check; false (with its pop-up shown) when
    // the service is stopped or the app is too old. Fails when a rule cannot be read.
    engine::Task<bool> SetAppSettings();
    // The logged start-up steps, from the server time to the first scene.
    engine::Task<> InitializeAsync();
    // Chooses the first scene and loads it: "LoadingChapter" when the app was closed inside a chapter,
    // "Homescreen" once "SetupVarmo" is Received, else "Onboarding". A scene the program does not have yet
    // is logged and not loaded.
    engine::Task<> StartGame();
    // Logs the failure; a development build shows it on the console, a release build disposes the services
    // and returns true: the start-up runs again after RetryDelaySeconds.
    bool HandleInitializationError(std::exception_ptr failure);

    // User record. The text form gives none (and an error log line) for a key the record lacks; the integer
    // form gives 0 then and throws FormatError for a text that is not a decimal integer; the list form
    // gives an empty list for a missing or empty entry.
    void GetDatabaseEntry(const std::string& key, std::optional<std::string>& value) const;
    void GetDatabaseEntry(const std::string& key, int& value) const;
    void GetDatabaseEntry(const std::string& key, std::vector<int>& value) const override;
    engine::Task<> SetDatabaseEntryAsync(std::string key, std::string value);
    engine::Task<> SetDatabaseEntryAsync(std::string key, int value);
    engine::Task<> SetDatabaseEntryAsync(std::string key, std::vector<int> value);
    // Counter operations read the database value first; the subtraction gives false when it would go below 0.
    engine::Task<> AddDatabaseEntryValuteAsync(std::string key, int addValue);
    engine::Task<bool> TryMinusDatabaseEntryValuteAsync(std::string key, int minusValue);
    // The money primitive (DbService::ApplyMoneyChangeAsync): the amounts and the "done" marker of one
    // purchase or grant in one atomic write.
    engine::Task<MoneyOutcome> ApplyMoneyChangeAsync(MoneyChange change);
    // A purchase on the money primitive with the bookkeeping of its crystal spend (DbService::SpendAsync).
    engine::Task<MoneyOutcome> SpendAsync(MoneyChange change);
    engine::Task<> ChangeDatabaseEntryByIndexAsync(std::string key, int newValue, int index);
    // The address of the written users/{uid}/email/{name}; none on failure.
    engine::Task<std::optional<std::string>> SendEmailAsync(std::string name, std::string value);

    // Books.
    const std::vector<Book>& GetBookInfo() const;
    void SetCurrentBook(const Book& book);
    // Null while no book is current.
    const Book* GetCurrentBook() const;
    // The current book's name, the prefix of per-book keys; throws std::logic_error without a current book.
    std::string GetBookName() const;
    void SetBookIndex(int bookIndex);
    int GetBookIndex() const;
    void SetLoadingImage(std::string loadingImage);
    const std::string& GetLoadingImage() const;
    const std::vector<QuizQuestion>& GetQuizData() const;
    // The crystal price of a look item in a price table (0 dresses and skins, 1 hairstyles, 2 accessories);
    // none when the table does not price it.
    std::optional<std::string> GetItemPrice(const CosmeticEntry& item, int costCategory) const;

    // Timers and time.
    std::int64_t GetRemainingTime(const std::string& timerName) const;
    std::int64_t GetServerTime() const;
    engine::Task<> SetNextTimer(std::string timerName) override;
    engine::Task<> SetAbsoluteTimer(std::string timerName);
    bool CheckEvenDay() const;
    bool CheckDayOfWeek(int day) const;
    platform::DatabaseReference GetPriceTableRegionUrl() const;

    // Shows or hides the loader overlay in the given style; nothing happens when the scene gave none.
    void ShowLoader(bool isActive, LoaderType type);
    // Messages. NoInternet shows the singleton's own message at once; the others come from the snack-bar
    // catalogue and are dropped until it has loaded. Local notifications are not part of this build: they
    // are logged.
    void SpawnNotification(NotificationType type) override;
    void SendPushNotification(NotificationPushItemType type, int id) override;
    // The first row of the translation table whose key is the text; none when no row matches.
    std::optional<TranslateLine> GetTranslateLine(std::string_view text) const;

    // Account.
    bool IsAuthorized() const override;
    UserMetadata GetUserMetadata() const;
    // Both return at once; once the account step has completed the singleton ends and "Registration" loads.
    void SignOut();
    void DeleteAccount();

    // Analytics.
    void SendAnalyticEvent(AnalyticEventType type, std::vector<std::string> values) override;
    engine::Task<bool> SendAnalyticEventAsync(AnalyticEventType type,
                                              std::vector<std::string> values) override;

    // Achievements.
    const std::vector<Achievement>& GetAchievements() const override;
    engine::Task<> UnlockAchievementState(std::string id) override;
    engine::Task<> CheckAchievementStatements();
    engine::Task<> GiveAchievementReward(std::string id);

    // Ads. ShowAd waits for the show's result; LoadAd caches an ad of the kind (any other value does
    // nothing); ShowPrivacyOptionsHandler asks for a consent-information update, which
    // AdvertisementService::OnConsentInfoUpdate tells; TestConnection is false only when the device is
    // offline.
    engine::Task<AdsShowResult> ShowAd(AdvertisementType type, std::string label);
    void LoadAd(AdvertisementType type);
    void ShowPrivacyOptionsHandler();
    engine::Task<bool> TestConnection();

    // Referral and remote flags. No referral program is built yet, so no invitee count is known.
    std::optional<int> GetRefferals() const override;
    bool IsReferalEnable() const { return _isReferalEnable; }
    bool IsProfilingEnable() const { return _isProfilingEnable; }

    // Story cards.
    const std::vector<StoriesItemType>& GetStoriesItemTypes() const;
    // Starts the free-lamp countdown, which pays the lamps of "freeLamp" as their timers expire while the
    // app runs; a countdown already running ends first.
    void StartTimer();
    // After the last lamp is spent: both free lamps start on their way back ("freeLamp" 2 and its two
    // timers, written together), then the countdown. Fails, starting no countdown, when a write fails.
    engine::Task<> RefillFreeLamps();

private:
    engine::Task<> CreationRoutine();
    bool InitSingleton();
    void StartHostedPlatform();
    void SetSystemLanguage() const;
    void StartBackend();
    void DisposeServices();
    engine::Task<> WaitBeforeRetry();
    // Runs one start-up step between its "starting" and "finished" log lines.
    engine::Task<> RunStep(std::string name, std::function<engine::Task<>()> operation);
    engine::Task<> EndInstance(engine::Task<> accountEnd);
    // previousPayment is the last lamp payment of an earlier countdown: the count is read once it is in.
    engine::Task<> StoriesLampTimer(int run, engine::Task<> previousPayment);
    // Pays one free lamp: "lamp" up and "freeLamp" down in one write.
    engine::Task<> PayFreeLamp();
    double SecondsSinceStart() const;
    AnalyticController& Analytics() const;

    static engine::Ref<NetworkManager> _instance;

    Platform _platform;
    SceneFields _fields;
    std::optional<platform::DatabaseReference> _reference;
    std::unique_ptr<ErrorService> _errorService;
    std::unique_ptr<BookService> _bookService;
    std::unique_ptr<DbService> _dbService;
    std::unique_ptr<AchievementService> _achievementService;
    std::unique_ptr<AdvertisementService> _advertisementService;
    std::unique_ptr<TimeService> _timeService;
    std::unique_ptr<AuthService> _authService;
    std::unique_ptr<NotificationService> _notificationService;
    std::unique_ptr<CosmeticPriceTable> _cosmeticPriceTable;
    bool _isLogOut = false;
    bool _isReferalEnable = false;
    bool _isProfilingEnable = false;
    bool _timeStarted = false;
    // Counts the free-lamp countdowns started; a countdown whose number is no longer current ends.
    int _freeLampCountdownRun = 0;
    // The last free-lamp payment started; invalid before the first.
    engine::Task<> _freeLampPayment;
};

} // namespace varmo
