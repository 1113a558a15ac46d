#pragma once

#include <string>
#include <vector>

// What Create makes of a plan's top names under a target: a name already
// taken there becomes the first of "name (1)", "name (2)", ... that is free,
// and the entries below it follow it. It looks at the target, which may be a
// share that waits: never on the window thread.
namespace numbered_names {

// The numbering counter is a 16-bit number: " (32767)" is the last name tried.
inline constexpr int kMaxNumber = 32767;

// "name (number)".
std::string Numbered(const std::string& name, int number);

std::vector<std::string> NumberedUnder(const std::string& target, std::vector<std::string> entries);

}  // namespace numbered_names
