#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The folder that holds every store of this user: settings, realtime database, accounts and credentials.
// It follows the XDG base-directory rules ($XDG_DATA_HOME/varmo, else ~/.local/share/varmo) unless the
// program was given --data-dir; nothing is ever written to the working folder.
class UserDataFolder {
public:
    // Reads one environment variable; absent when unset.
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

    // Where the folder is. A relative override is taken from the working folder at start, once;
    // a relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& overrideFolder,
                                        const EnvironmentReader& environment);
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& overrideFolder);

    // Creates the folder (and missing parents) with mode 0700, or narrows an existing one to 0700: it holds
    // the reader's ids, e-mail and secrets.
    explicit UserDataFolder(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return _folder; }
    std::filesystem::path SettingsFile() const;
    std::filesystem::path DatabaseFile() const;
    std::filesystem::path AccountsFile() const;
    std::filesystem::path CredentialsFile() const;

private:
    std::filesystem::path _folder;
};

} // namespace platform
