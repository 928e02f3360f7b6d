#pragma once

#include "game/backend/services/SystemTimeSource.h"
#include "game/content/SpriteLibrary.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RegistrationScene.h"
#include "platform/accounts/LocalAccountService.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/accounts/PasswordHasher.h"
#include "platform/analytics/JsonLinesAnalyticsSink.h"
#include "platform/analytics/LocalAttributionService.h"
#include "platform/content/LocalContentBundles.h"
#include "platform/database/SqliteRealtimeDatabase.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/device/SdlSystemShell.h"
#include "platform/http/HttpConnectivityCheck.h"
#include "platform/http/LocalHttpClient.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/signin/SettingsProviderSignIn.h"
#include "platform/storage/UserDataFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace varmo {

// The device and hosted services of one run of the game on this machine: every store in the user data
// folder, the embedded database seeded from the content's remote defaults, the content bundles of the
// content folder, the analytics files and the provider sign-ins from the settings. It binds the settings
// store to the stored-setting keys, and publishes the system shell and the vibrator to the interface, while
// it lives. Make it after the application: its workers complete on
// the application's main thread.
class PlatformServices {
public:
    PlatformServices(const std::filesystem::path& dataFolder, std::filesystem::path contentFolder,
                     std::int64_t passwordIterations = platform::PasswordHasher::defaultIterations);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // What the "Registration" scene is built on.
    RegistrationScene::Services ForRegistration();
    // What the later scenes are built on.
    SceneServices ForScenes();

    platform::SettingsStore& Settings() { return _settings; }
    platform::AccountService& Accounts() { return _accounts; }
    platform::RealtimeDatabase& Database() { return *_database; }
    platform::AttributionService& Attribution() { return _attribution; }
    platform::SimulatedAdMediation& Ads() { return _ads; }

private:
    platform::UserDataFolder _folder;
    std::filesystem::path _contentFolder;
    platform::SqliteSettingsStore _settings;
    std::string _deviceUniqueId;
    platform::FileCredentialStore _credentials;
    platform::LocalAccountService _accounts;
    std::shared_ptr<platform::SqliteRealtimeDatabase> _database;
    platform::LocalHttpClient _http;
    platform::HttpConnectivityCheck _connectivity;
    platform::LocalContentBundles _content;
    SpriteLibrary _sprites{_content};
    platform::JsonLinesAnalyticsSink _productAnalytics;
    platform::JsonLinesAnalyticsSink _hostedAnalytics;
    platform::JsonLinesAnalyticsSink _attributionEvents;
    platform::LocalAttributionService _attribution;
    platform::SettingsProviderSignIn _socialNetwork;
    platform::SettingsProviderSignIn _gamesPlatform;
    SystemTimeSource _clock;
    // The ads are shown to the reader over every scene.
    platform::AdOverlay _adScreens;
    platform::SimulatedAdMediation _ads;
    // Published to the interface widgets while this lives.
    platform::SdlSystemShell _shell;
    platform::RecordingVibrator _vibrator;
};

} // namespace varmo
