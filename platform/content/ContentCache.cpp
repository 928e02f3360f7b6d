#include "platform/content/ContentCache.h"

#include "platform/content/ContentError.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t copyChunkBytes = 64 * 1024;

std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".part";
    return temporary;
}

std::int64_t SizeOrZero(const std::filesystem::path& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

bool SameFile(const std::filesystem::path& source, const std::filesystem::path& copy) {
    std::error_code error;
    auto sourceSize = std::filesystem::file_size(source, error);
    if (error) {
        return false;
    }
    auto copySize = std::filesystem::file_size(copy, error);
    if (error || copySize != sourceSize) {
        return false;
    }
    auto sourceTime = std::filesystem::last_write_time(source, error);
    if (error) {
        return false;
    }
    auto copyTime = std::filesystem::last_write_time(copy, error);
    return !error && copyTime == sourceTime;
}

} // namespace

ContentCache::ContentCache(std::filesystem::path contentFolder, std::filesystem::path cacheFolder)
    : _contentFolder(std::move(contentFolder)), _cacheFolder(std::move(cacheFolder)) {}

bool ContentCache::IsCurrent(const ContentEntry& entry) const {
    for (const std::filesystem::path& file : entry.files) {
        if (!SameFile(_contentFolder / file, _cacheFolder / file)) {
            return false;
        }
    }
    return true;
}

std::int64_t ContentCache::MissingBytes(const ContentEntry& entry) const {
    std::int64_t missing = 0;
    for (const std::filesystem::path& file : entry.files) {
        std::error_code error;
        auto size = std::filesystem::file_size(_contentFolder / file, error);
        if (error) {
            throw ContentError(entry.key, fmt::format("content bundle \"{0}\": the file \"{1}\" is missing",
                                                      entry.key, file.generic_string()));
        }
        if (!SameFile(_contentFolder / file, _cacheFolder / file)) {
            missing += static_cast<std::int64_t>(size);
        }
    }
    return missing;
}

void ContentCache::Store(const ContentEntry& entry, const std::function<void(double)>& progress) {
    std::int64_t total = 0;
    for (const std::filesystem::path& file : entry.files) {
        total += SizeOrZero(_contentFolder / file);
    }
    std::int64_t done = 0;
    auto report = [&] {
        progress(total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total));
    };
    auto fail = [&](const std::filesystem::path& file, std::string_view what) {
        return ContentError(entry.key, fmt::format("content bundle \"{0}\": cannot {1} \"{2}\"", entry.key,
                                                   what, file.generic_string()));
    };

    std::vector<char> buffer(copyChunkBytes);
    for (const std::filesystem::path& file : entry.files) {
        std::filesystem::path source = _contentFolder / file;
        std::filesystem::path target = _cacheFolder / file;
        if (SameFile(source, target)) {
            done += SizeOrZero(target);
            report();
            continue;
        }
        std::ifstream input(source, std::ios::binary);
        if (!input) {
            throw fail(file, "read");
        }
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        std::filesystem::path temporary = TemporaryName(target);
        {
            std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
            if (!output) {
                throw fail(file, "write the cached copy of");
            }
            while (input.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
                   input.gcount() > 0) {
                output.write(buffer.data(), input.gcount());
                done += input.gcount();
                report();
            }
            if (!output.flush() || input.bad()) {
                throw fail(file, "copy");
            }
        }
        auto sourceTime = std::filesystem::last_write_time(source, error);
        if (!error) {
            std::filesystem::last_write_time(temporary, sourceTime, error);
        }
        if (!error) {
            std::filesystem::rename(temporary, target, error);
        }
        if (error) {
            std::filesystem::remove(temporary, error);
            throw fail(file, "finish the cached copy of");
        }
    }
    report();
}

ContentAsset ContentCache::Read(const ContentEntry& entry) const {
    ContentAsset asset{entry.key, entry.type, {}};
    for (const std::filesystem::path& file : entry.files) {
        std::ifstream input(_cacheFolder / file, std::ios::binary);
        if (!input) {
            throw ContentError(entry.key,
                               fmt::format("content bundle \"{0}\": the cached file \"{1}\" is missing",
                                           entry.key, file.generic_string()));
        }
        asset.files.push_back({file, std::string{std::istreambuf_iterator<char>(input), {}}});
    }
    return asset;
}

std::int64_t ContentCache::CachedSize(const ContentEntry& entry) const {
    std::int64_t size = 0;
    for (const std::filesystem::path& file : entry.files) {
        size += SizeOrZero(_cacheFolder / file);
    }
    return size;
}

std::int64_t ContentCache::TotalSize() const {
    std::int64_t size = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(_cacheFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError)) {
            size += SizeOrZero(it->path());
        }
    }
    return size;
}

void ContentCache::Clear(const ContentEntry& entry) {
    std::error_code error;
    for (const std::filesystem::path& file : entry.files) {
        std::filesystem::path target = _cacheFolder / file;
        std::filesystem::remove(target, error);
        std::filesystem::remove(TemporaryName(target), error);
        for (std::filesystem::path folder = file.parent_path(); !folder.empty();
             folder = folder.parent_path()) {
            if (!std::filesystem::is_empty(_cacheFolder / folder, error) || error) {
                break;
            }
            std::filesystem::remove(_cacheFolder / folder, error);
        }
    }
}

void ContentCache::ClearAll() {
    std::error_code error;
    std::filesystem::remove_all(_cacheFolder, error);
}

} // namespace platform
