#pragma once

#include <string>
#include <vector>

// The arguments arrive as separate strings; these give the two readings the
// programs take of them.
namespace platform {

// Every argument joined with one space, double quotes removed: one path.
std::string CommandLinePath(int argc, const char* const* argv);

// Every argument one item, double quotes removed, empty ones skipped.
std::vector<std::string> CommandLineItems(int argc, const char* const* argv);

}  // namespace platform
