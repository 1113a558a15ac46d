#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The one message that ends a creation run the user stopped, in every
// program that makes folders: what was made, and where.
namespace stopped_creation {

struct MadeUnder {
  std::string target;
  std::size_t folders = 0;
};

// The stop, then for each target the number of folders made under it and
// the target on a line of its own.
std::string StoppedMessage(const std::vector<MadeUnder>& made);

}  // namespace stopped_creation
