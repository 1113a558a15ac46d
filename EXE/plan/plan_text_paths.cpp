#include <cctype>

#include "EXE/plan/plan_text_parts.h"
#include "platform/path_syntax.h"
#include "platform/text_files.h"

namespace plan_text {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The root of a path line: "/", a drive "C:", "//" of a share; empty when relative.
std::string RootOf(std::string_view line) {
  if (line.size() >= 2 && IsSeparator(line[0]) && IsSeparator(line[1])) return "//";
  if (line.size() >= 2 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':')
    return {static_cast<char>(std::toupper(static_cast<unsigned char>(line[0]))), ':'};
  if (!line.empty() && IsSeparator(line[0])) return "/";
  return {};
}

// The names after the root; "." and empty names are dropped, so "./a", "a//b"
// and "a/" read as they mean.
void AddNames(std::string_view rest, std::vector<std::string_view>& names) {
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view name = rest.substr(0, end);
    if (!name.empty() && name != ".") names.push_back(name);
    rest.remove_prefix(end == rest.size() ? end : end + 1);
  }
}

// The folder of the first `count` names from `first`, below the root, is a folder of this machine.
bool IsFolderHere(const std::vector<std::string_view>& names, std::size_t first, std::size_t count) {
  if (count == 0) return true;
  std::string folder;
  for (std::size_t k = first; k < first + count; ++k) folder.append(1, platform::kSeparator).append(names[k]);
  return folder.size() <= platform::kPathLimit && platform::KindOfFile(folder) == platform::FileKind::Folder;
}

}  // namespace

LinesRead ReadPaths(const std::vector<TextLine>& lines) {
  LinesRead read;
  read.lines.reserve(lines.size());
  const std::string root = RootOf(lines.front().text);
  for (const TextLine& line : lines) {
    const std::string lineRoot = RootOf(line.text);
    if (lineRoot != root) return Unreadable(line.number, Problem::MixedRoots);
    const std::size_t first = read.names.size();
    AddNames(line.text.substr(lineRoot.size()), read.names);
    read.lines.push_back({line.number, first, read.names.size() - first});
  }
  if (root.empty()) return read;
  // Absolute paths are taken below the longest folder that holds them all.
  const EntryLine& top = read.lines.front();
  std::size_t shared = top.count;
  bool oneIsTheFolder = false;
  for (const EntryLine& line : read.lines) {
    std::size_t same = 0;
    while (same < shared && same < line.count && read.names[line.first + same] == read.names[top.first + same]) ++same;
    shared = same;
  }
  for (const EntryLine& line : read.lines) oneIsTheFolder = oneIsTheFolder || line.count == shared;
  if (oneIsTheFolder && shared > 0) --shared;
  // Lines of a plan file begin with "/" too: they keep their top unless the
  // folder they share is one of this machine's, as find's output names it.
  if (root == "/" && !IsFolderHere(read.names, top.first, shared)) return read;
  for (EntryLine& line : read.lines) {
    line.first += shared;
    line.count -= shared;
  }
  return read;
}

}  // namespace plan_text
