#include "game/scenes/PlatformServices.h"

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
        return "unknown";
    }
    return std::string(system.sysname) + " " + system.machine;
}

} // namespace

PlatformServices::PlatformServices(const std::filesystem::path& dataFolder,
                                   std::filesystem::path contentFolder, std::int64_t passwordIterations)
    : _folder(dataFolder), _contentFolder(std::move(contentFolder)), _settings(_folder.SettingsFile()),
      _deviceUniqueId(platform::DeviceIdentifier::UniqueId(_settings)),
      _credentials(_folder.CredentialsFile()),
      _accounts(_folder.AccountsFile(), _credentials, passwordIterations),
      _database(std::make_shared<platform::SqliteRealtimeDatabase>(_folder.DatabaseFile(),
                                                                   _contentFolder / "remote", _accounts)),
      _connectivity(_http, _settings, [] { return platform::NetworkInterfaces::AnyConnected(); }),
      _content(platform::ContentCatalog::Load(_contentFolder), _folder.Path() / ContentCacheFolder),
      _productAnalytics(_folder.Path() / platform::JsonLinesAnalyticsSink::ProductAnalyticsFile),
      _hostedAnalytics(_folder.Path() / platform::JsonLinesAnalyticsSink::HostedAnalyticsFile),
      _attributionEvents(_folder.Path() / platform::JsonLinesAnalyticsSink::AttributionFile),
      _attribution(_settings, _deviceUniqueId),
      _socialNetwork(platform::SignInProvider::SocialNetwork, _settings),
      _gamesPlatform(platform::SignInProvider::GamesPlatform, _settings), _ads(_settings, &_adScreens) {
    PlayerPrefsHandler::Bind(_settings);
    DeviceServices::Publish(&_shell, &_vibrator);
}

PlatformServices::~PlatformServices() {
    DeviceServices::Reset();
    PlayerPrefsHandler::Reset();
}

RegistrationScene::Services PlatformServices::ForRegistration() {
    return RegistrationScene::Services{
        NetworkManager::Platform{_accounts, _database, _content, _http, _connectivity, _credentials,
                                 _deviceUniqueId, _socialNetwork, _gamesPlatform, _clock,
                                 platform::AppInfo::Current(), platform::SystemLanguage::Code(), _ads},
        AnalyticController::Services{_productAnalytics, _hostedAnalytics, _attributionEvents, _attribution,
                                     platform::AppInfo::Current(), DeviceModel()},
        _contentFolder};
}

SceneServices PlatformServices::ForScenes() { return SceneServices{_content, _sprites, _settings, _contentFolder, &_ads}; }

} // namespace varmo
