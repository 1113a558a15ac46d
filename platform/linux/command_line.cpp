/*
 * Both readings start at argv[1], past the program's own name, and take out double quotes inside
 * an argument as well as around it.
 */
#include "platform/command_line.h"

#include <algorithm>

namespace platform {
namespace {

std::string WithoutQuotes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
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

}  // namespace platform
