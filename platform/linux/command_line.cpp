#include "platform/command_line.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

std::string WithoutQuotes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
}

std::optional<std::string> Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::string CommandLinePath(int argc, const char* const* argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    joined += argv[i];
  }
  return WithoutQuotes(std::move(joined));
}

std::vector<std::string> CommandLineItems(int argc, const char* const* argv) {
  std::vector<std::string> items;
  for (int i = 1; i < argc; ++i) {
    std::string item = WithoutQuotes(argv[i]);
    // An argument made of quotes alone is empty only after the stripping.
    if (!item.empty()) items.push_back(std::move(item));
  }
  return items;
}

std::optional<ScriptSelection> FileManagerScriptSelection() {
  for (const char* manager : {"NAUTILUS", "NEMO", "CAJA"}) {
    const std::string prefix = std::string(manager) + "_SCRIPT_";
    const auto selected = Variable(prefix + "SELECTED_URIS");
    const auto current = Variable(prefix + "CURRENT_URI");
    if (selected || current) return ScriptSelection{selected.value_or(""), current.value_or("")};
  }
  return std::nullopt;
}

}  // namespace platform
