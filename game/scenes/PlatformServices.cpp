/*
 * Opens the stores and device services of one run in an order that carries their dependencies: the
 * settings give the device id, the credentials and that id go to the accounts, and the accounts go
 * to the database. The file-backed stores are opened through one keeper of damaged stores, and the
 * names of the files it kept aside travel on to the registration scene. The constructor ends by
 * binding the settings, shell and vibrator for static access, which the destructor withdraws.
 * Scenes receive access to these members, so this object has to outlive them.
 */
#include "game/scenes/PlatformServices.h"

#include "engine/text/TextShaper.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/shell/DeviceServices.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DeviceIdentifier.h"
#include "platform/device/SystemLanguage.h"
#include "platform/http/NetworkInterfaces.h"

#include <sys/utsname.h>

namespace varmo {

namespace {

constexpr const char* ContentCacheFolder = "content-cache";

// "Linux x86_64": what analytics report as the device.
std::string DeviceModel() {
    utsname system{};
    if (uname(&system) != 0) {
        // The fields of the struct mean something only after a successful call, so a failure is
        // answered before they are read.
        return "unknown";
    }
    return std::string(system.sysname) + " " + system.machine;
}

} // namespace

// The move empties the parameter contentFolder, so the later initialisers read _contentFolder.
// Members are built in the order the class declares them, whatever the order here, so moving a
// declaration could hand a store something not yet built.
PlatformServices::PlatformServices(const std::filesystem::path& dataFolder,
                                   std::filesystem::path contentFolder, std::int64_t passwordIterations)
    : _folder(dataFolder), _contentFolder(std::move(contentFolder)),
      _settings(_damagedStores.Open(
          _folder.SettingsFile(),
          [&] { return std::make_unique<platform::SqliteSettingsStore>(_folder.SettingsFile()); })),
      _deviceUniqueId(platform::DeviceIdentifier::UniqueId(*_settings)),
      _credentials(_damagedStores.Open(
          _folder.CredentialsFile(),
          [&] { return std::make_unique<platform::FileCredentialStore>(_folder.CredentialsFile()); })),
      _accounts(_damagedStores.Open(_folder.AccountsFile(),
                                    [&] {
                                        return std::make_unique<platform::LocalAccountService>(
                                            _folder.AccountsFile(), *_credentials, passwordIterations, _deviceUniqueId);
                                    })),
      _database(_damagedStores.Open(_folder.DatabaseFile(),
                                    [&] {
                                        return std::make_shared<platform::SqliteRealtimeDatabase>(
                                            _folder.DatabaseFile(), _contentFolder / "remote", *_accounts);
                                    })),
      _connectivity(_http, *_settings, [] { return platform::NetworkInterfaces::AnyConnected(); }),
      _content(platform::ContentCatalog::Load(_contentFolder), _folder.Path() / ContentCacheFolder),
      _productAnalytics(OpenAnalytics(platform::JsonLinesAnalyticsSink::ProductAnalyticsFile)),
      _hostedAnalytics(OpenAnalytics(platform::JsonLinesAnalyticsSink::HostedAnalyticsFile)),
      _attributionEvents(OpenAnalytics(platform::JsonLinesAnalyticsSink::AttributionFile)),
      _attribution(*_settings, _deviceUniqueId),
      _socialNetwork(platform::SignInProvider::SocialNetwork, *_settings),
      _gamesPlatform(platform::SignInProvider::GamesPlatform, *_settings), _ads(*_settings, &_adScreens) {
    PlayerPrefsHandler::Bind(*_settings);
    DeviceServices::Publish(&_shell, &_vibrator);
    // Made now, the shaper finds its font files while the reader signs in, not in the first frame with text.
    engine::TextShaper::Shared();
}

PlatformServices::~PlatformServices() {
    // A destructor's body runs before its members are destroyed, so the static access ends while
    // the shell, vibrator and settings still exist.
    DeviceServices::Reset();
    PlayerPrefsHandler::Reset();
}

RegistrationScene::Services PlatformServices::ForRegistration() {
    return RegistrationScene::Services{
        NetworkManager::Platform{*_accounts, _database, _content, _http, _connectivity, *_credentials,
                                 _deviceUniqueId, _socialNetwork, _gamesPlatform, _clock,
                                 platform::AppInfo::Current(), platform::SystemLanguage::Code(), _ads},
        AnalyticController::Services{*_productAnalytics, *_hostedAnalytics, *_attributionEvents, _attribution,
                                     platform::AppInfo::Current(), DeviceModel()},
        _contentFolder, KeptAsideStores()};
}

SceneServices PlatformServices::ForScenes() {
    // The ads go as a pointer into this object, which must stay alive while a scene holds it.
    return SceneServices{_content, _sprites, *_settings, _contentFolder, &_ads};
}

std::vector<std::string> PlatformServices::KeptAsideStores() const {
    std::vector<std::string> names;
    for (const platform::DamagedStoreKeeper::KeptAside& kept : _damagedStores.KeptAsideFiles()) {
        // The folder is dropped: a store kept as "/data/old.db" is listed as "old.db". With
        // nothing kept aside the list is empty.
        names.push_back(kept.keptAs.filename().string());
    }
    return names;
}

std::unique_ptr<platform::JsonLinesAnalyticsSink> PlatformServices::OpenAnalytics(std::string_view fileName) {
    // This runs inside the constructor's initialiser list, so it may use only members built before
    // the analytics sinks, here _folder and _damagedStores.
    const std::filesystem::path file = _folder.Path() / fileName;
    return _damagedStores.Open(file,
                               [&] { return std::make_unique<platform::JsonLinesAnalyticsSink>(file); });
}

} // namespace varmo
