/*
 * Builds a content handle that is already complete, with a download fraction of 1.0.
 */
#include "game/support/MockContentBundles.h"

#include <atomic>
#include <memory>

namespace varmo::test {

platform::ContentHandle MockContentBundles::Loaded(platform::ContentAsset asset) {
    // Copied out first, because the next line moves the asset away.
    std::string key = asset.key;
    auto shared = std::make_shared<const platform::ContentAsset>(std::move(asset));
    return platform::ContentHandle(std::move(key), platform::ContentHandle::AssetTask::FromResult(shared),
                                   std::make_shared<const std::atomic<double>>(1.0));
}

} // namespace varmo::test
