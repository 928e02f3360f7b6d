#pragma once

#include "engine/async/Task.h"
#include "platform/device/SystemShell.h"
#include "platform/settings/SettingsStore.h"

#include <string_view>

namespace platform {

// The store's in-app review flow on a machine without a store: requesting the flow checks that a store page
// is set (the setting StorePageSettingKey), launching it opens that page in the system browser. Failures
// fault the task with std::runtime_error, whose message names what is missing.
class InAppReview {
public:
    static constexpr std::string_view StorePageSettingKey = "store_page_url";

    InAppReview(SystemShell& shell, const SettingsStore& settings);

    engine::Task<> RequestReviewFlow();
    engine::Task<> LaunchReviewFlow();

private:
    SystemShell& _shell;
    const SettingsStore& _settings;
};

} // namespace platform
