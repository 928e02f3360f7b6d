#pragma once

#include "platform/storage/FileDescriptor.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// How the stores touch the files of the user data folder, so that other users of the machine and files
// planted in the folder can neither read the reader's data nor redirect or stall the game:
// - every file is created owner-only (0600) and every folder 0700, whatever the umask;
// - a symbolic link in the file's place is never followed;
// - only regular files are read, up to a size limit, and opening never waits (a FIFO fails at once).
// Failures throw StorageException naming the file.
class PrivateFiles {
public:
    enum class Links { Refuse, Follow };

    // Creates the folder and its missing parents with mode 0700; an existing folder is narrowed to 0700.
    static void MakePrivateFolder(const std::filesystem::path& folder);
    // The whole file, which must be a regular file of at most maxBytes. Links::Follow is for files of the
    // program's own install (the content folder), never for the user data folder.
    static std::string ReadRegular(const std::filesystem::path& file, std::size_t maxBytes,
                                   Links links = Links::Refuse);
    // The whole of an opened file, which must be a regular file of at most maxBytes; file names it in errors.
    static std::string ReadOpened(const FileDescriptor& descriptor, const std::filesystem::path& file,
                                  std::size_t maxBytes);
    // Opens the regular file for appending, creating it; its mode is made 0600 whatever it was.
    static FileDescriptor OpenForAppend(const std::filesystem::path& file);
    // Opens the file for reading and writing, creating it with mode 0600; an existing one is made 0600.
    static FileDescriptor OpenForUpdate(const std::filesystem::path& file);
    // Writes all of text to the descriptor; false (errno set) on a failure.
    static bool WriteAll(int descriptor, std::string_view text);
};

} // namespace platform
