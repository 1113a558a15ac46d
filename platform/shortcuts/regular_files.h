#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Small files of the installer, read and written without following a link
// or waiting on a FIFO: anything but a regular file is refused.
namespace platform {

// What the file holds; nothing for anything else.
std::optional<std::string> ReadRegularFile(const std::string& path);

// Makes the file, which must not exist yet, with exactly that mode (the
// umask does not narrow it); a half-written file is removed again.
bool WriteNewFile(const std::string& path, std::string_view text, mode_t mode);

// Adds text to the end of an existing regular file and syncs it.
bool AppendToFile(const std::string& path, std::string_view text);

}  // namespace platform
