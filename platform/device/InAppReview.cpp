/*
 * Checks for a store page on request and opens it on launch, reporting a missing page through the
 * task instead of throwing. The two calls share no state: each reads the setting anew, so
 * launching works without a request and still faults if the page was cleared in between.
 */
#include "platform/device/InAppReview.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
std::exception_ptr NoStorePage() {
    return std::make_exception_ptr(std::runtime_error(fmt::format(
        "no store page is set for the review (setting \"{0}\")", InAppReview::StorePageSettingKey)));
}
} // namespace

InAppReview::InAppReview(SystemShell& shell, const SettingsStore& settings)
    : _shell(shell), _settings(settings) {}

engine::Task<> InAppReview::RequestReviewFlow() {
    if (_settings.GetString(StorePageSettingKey).empty()) {
        return engine::Task<>::FromException(NoStorePage());
    }
    return engine::Task<>::Completed();
}

engine::Task<> InAppReview::LaunchReviewFlow() {
    std::string page = _settings.GetString(StorePageSettingKey);
    if (page.empty()) {
        return engine::Task<>::FromException(NoStorePage());
    }
    _shell.OpenUrl(page);
    // Complete once the shell has been asked; this does not tell whether a review was written.
    return engine::Task<>::Completed();
}

} // namespace platform
