#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    // Every byte of every file below the folder, for checking that a secret was never written.
    std::vector<std::filesystem::path> Files() const;

private:
    std::filesystem::path _path;
};

// Whether text occurs in the bytes of the file.
bool FileContains(const std::filesystem::path& file, const std::string& text);

} // namespace platform::testing
