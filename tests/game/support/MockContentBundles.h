#pragma once

#include "platform/content/ContentBundles.h"

#include <gmock/gmock.h>

namespace varmo::test {

// The content-bundle service as a mock: tests say what each key loads.
class MockContentBundles : public platform::ContentBundles {
public:
    MOCK_METHOD(platform::ContentHandle, Load, (std::string_view key), (override));
    MOCK_METHOD(engine::Task<std::int64_t>, GetDownloadSize, (std::string_view key), (override));
    MOCK_METHOD(std::vector<std::string>, Keys, (), (const, override));
    MOCK_METHOD(std::vector<std::string>, CachedKeys, (), (const, override));
    MOCK_METHOD(std::int64_t, CachedSize, (std::string_view key), (const, override));
    MOCK_METHOD(std::int64_t, CachedSize, (), (const, override));
    MOCK_METHOD(engine::Task<>, ClearCache, (std::string_view key), (override));
    MOCK_METHOD(engine::Task<>, ClearCache, (), (override));
    MOCK_METHOD(void, SetFailureHandler, (FailureHandler handler), (override));

    // A handle whose load has already finished with the asset.
    static platform::ContentHandle Loaded(platform::ContentAsset asset);
};

} // namespace varmo::test
