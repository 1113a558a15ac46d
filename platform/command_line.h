#pragma once

#include <optional>
#include <string>
#include <vector>

// The arguments arrive as separate strings; these give the two readings the
// programs take of them.
namespace platform {

// Every argument joined with one space, double quotes removed: one path.
std::string CommandLinePath(int argc, const char* const* argv);

// Every argument one item, double quotes removed, empty ones skipped.
std::vector<std::string> CommandLineItems(int argc, const char* const* argv);

// What GNOME Files, Nemo and Caja hand a script beside its arguments: the
// selection as a URI list and the folder it was started in, as URIs.
struct ScriptSelection {
  std::string selectedUris;  // one a line
  std::string currentUri;
};

// The first of those file managers whose variables are set; nothing without one.
std::optional<ScriptSelection> FileManagerScriptSelection();

}  // namespace platform
