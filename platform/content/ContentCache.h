#pragma once

#include "platform/content/ContentAsset.h"
#include "platform/content/ContentCatalog.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace platform {

// The download cache: a copy of each bundle's files under the cache folder, at the paths they have in the
// content folder (the catalogue has already checked those paths, and keys never become paths). A copy is
// current when its size and modification time equal the source's, so an edited content file is copied again.
// A file is written under a temporary name and renamed, so a copy cut short never counts as current.
// Safe to use from two threads as long as only one of them writes.
class ContentCache {
public:
    ContentCache(std::filesystem::path contentFolder, std::filesystem::path cacheFolder);

    const std::filesystem::path& Folder() const { return _cacheFolder; }

    bool IsCurrent(const ContentEntry& entry) const;
    // Bytes still to copy before the bundle is current; throws ContentError when a source file is missing.
    std::int64_t MissingBytes(const ContentEntry& entry) const;
    // Copies the files that are not current; progress gets the bundle's current share of bytes, 0 to 1.
    // Throws ContentError when a file cannot be read or written.
    void Store(const ContentEntry& entry, const std::function<void(double)>& progress);
    // The bundle's files as they are in the cache; throws ContentError when one is missing.
    ContentAsset Read(const ContentEntry& entry) const;

    // Bytes of the bundle's files present in the cache, current or not.
    std::int64_t CachedSize(const ContentEntry& entry) const;
    // Bytes of every file under the cache folder.
    std::int64_t TotalSize() const;
    // Removes the bundle's files (and folders left empty by that).
    void Clear(const ContentEntry& entry);
    void ClearAll();

private:
    std::filesystem::path _contentFolder;
    std::filesystem::path _cacheFolder;
};

} // namespace platform
