#pragma once

#include <string_view>

namespace platform {

// Writes all of `text` to the descriptor, again after an interrupted or short
// write; false on the first error.
bool WriteAll(int fd, std::string_view text);

}  // namespace platform
