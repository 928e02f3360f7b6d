/*
 * Assembles the accounts, database, user data and analytics that a sign-in service needs, and
 * gives tests short calls to run it and look at what it left behind. StartService must come before
 * StartUp, because the service pointer is empty until then. Results are read back through Stored,
 * AccountExists, DevicePassword and EventNames.
 */
#include "game/support/AuthHarness.h"

#include "engine/core/GameObject.h"
#include "platform/database/SqliteRealtimeDatabase.h"
#include "platform/device/SecureRandom.h"

#include <system_error>

namespace varmo::test {

namespace {

// Hashing at the production strength would make every account step take seconds.
constexpr std::int64_t TestPasswordIterations = 1000;

const std::filesystem::path RemoteSeeds = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "remote";

// The game object owns the component and the harness keeps only a reference, so the application
// must already exist when this runs.
AnalyticController& CreateAnalyticController(AnalyticController::Services services) {
    engine::GameObject& object = engine::GameObject::Create("AnalyticController");
    return object.AddComponent<AnalyticController>(std::move(services));
}

} // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// That order matters: credentials come before accounts, users wraps accounts before the database
// receives it, and the analytics sinks exist before the controller is created.
AuthHarness::AuthHarness()
    : credentials(folder / "credentials.json"),
      accounts(folder / "accounts.sqlite", credentials, TestPasswordIterations, DeviceId),
      database(std::make_shared<platform::FaultInjectingDatabase>(
          std::make_shared<platform::SqliteRealtimeDatabase>(folder / "database.sqlite", RemoteSeeds,
                                                             users))),
      dbService(bench.errorService, {"Amber Gate"}, database->Root(), BackendHarness::DefaultUser(),
                {BackendHarness::DefaultBook()}, timers, content),
      analyticController(CreateAnalyticController(
          {productAnalytics, hostedAnalytics, attributionEvents, attribution, platform::AppInfo{}, "Test"})) {
    Book book;
    book.name = "Amber Gate";
    books.push_back(book);
    bench.app.RunFrames(1);
}

AuthService& AuthHarness::StartService(std::string deviceUniqueId, bool gamesPlatformHangs) {
    platform::ProviderSignIn& games =
        gamesPlatformHangs ? static_cast<platform::ProviderSignIn&>(hungGamesPlatform) : gamesPlatform;
    // The new service is fully built before the assignment destroys the previous one, so
    // references to the earlier service end here.
    service = std::make_unique<AuthService>(
        bench.errorService, accounts, database->Root(), timeService, clock, analyticController, dbService,
        AuthService::SignInServices{credentials, std::move(deviceUniqueId), socialNetwork, games});
    return *service;
}

// The set-up asks the service for the login type and user id, so authentication has to finish
// first.
void AuthHarness::StartUp() {
    Await(service->AuthenticationAsync());
    Await(dbService.SetupDatabaseForAuthorizedUser(service->GetLoginTypeEnum(), service->GetUserId()));
}

void AuthHarness::ConfigureProvider(platform::SignInProvider provider, const std::string& userId,
                                    const std::string& email) {
    // For the user id "u1" the stored token is "token-u1" and the display name is "u1".
    const nlohmann::json identity = {
        {"user_id", userId}, {"token", "token-" + userId}, {"display_name", userId}, {"email", email}};
    bench.settings.SetString(platform::SettingsProviderSignIn::SettingKey(provider), identity.dump());
}

nlohmann::json AuthHarness::Stored(const std::string& userId, const std::string& path) {
    platform::DatabaseReference node = database->Root().Child("users").Child(userId);
    if (!path.empty()) {
        node = node.Child(path);
    }
    // The override covers only the call that starts the read. It is cleared before waiting, so
    // other work that runs during Await acts as the signed-in account again.
    users.actingAs = userId;
    const engine::Task<platform::DataSnapshot> read = node.GetValueAsync();
    users.actingAs.reset();
    return Await(read).Value();
}

// An account counts as existing when at least one sign-in provider is listed for the e-mail.
bool AuthHarness::AccountExists(const std::string& email) {
    return !Await(accounts.FetchProvidersForEmailAsync(email)).empty();
}

// Gives an empty string when no password is stored.
std::string AuthHarness::DevicePassword() const {
    return credentials.Get(AuthDeviceId::PasswordKey).value_or("");
}

std::vector<std::string> AuthHarness::EventNames() const {
    std::vector<std::string> names;
    for (const platform::RecordingAnalyticsSink::Event& event : productAnalytics.Events()) {
        names.push_back(event.name);
    }
    return names;
}

} // namespace varmo::test
