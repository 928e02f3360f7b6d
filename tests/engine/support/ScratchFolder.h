#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

// A new folder under the system's temporary folder for files a test writes, removed with them afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace engine::testing
