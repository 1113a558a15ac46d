#include "platform/shortcuts/install_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>

#include "platform/path_syntax.h"
#include "platform/shortcuts/regular_files.h"
#include "platform/shortcuts/user_folders.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "# Branchwick install record\n";

constexpr std::array<std::pair<RecordKind, std::string_view>, 4> kKindWords = {
    {{RecordKind::File, "file"}, {RecordKind::Link, "link"}, {RecordKind::Entry, "entry"}, {RecordKind::Icon, "icon"}}};

std::string_view WordOf(RecordKind kind) {
  for (const auto& [each, word] : kKindWords) {
    if (each == kind) return word;
  }
  return {};
}

std::optional<std::string> ReadRecordText(const std::string& installFolder) {
  auto text = ReadRegularFile(RecordPath(installFolder));
  if (!text || !text->starts_with(kHeader)) return std::nullopt;
  return text;
}
}  // namespace

std::string RecordPath(const std::string& installFolder) { return JoinPath(installFolder, kInstallRecordFile); }

bool StartRecord(const std::string& installFolder) {
  // A record of an earlier run is used on; anything else of that name is not.
  return WriteNewFile(RecordPath(installFolder), kHeader, 0644) || ReadRecordText(installFolder).has_value();
}

bool NoteInRecord(const std::string& installFolder, RecordKind kind, const std::string& path) {
  if (!ReadRecordText(installFolder)) return true;
  // One line per note: a path with a line break could not be read back.
  if (path.find('\n') != std::string::npos) return false;
  return AppendToFile(RecordPath(installFolder), std::string(WordOf(kind)) + " " + path + "\n");
}

std::optional<std::vector<RecordLine>> ReadRecord(const std::string& installFolder) {
  const auto text = ReadRecordText(installFolder);
  if (!text) return std::nullopt;
  std::vector<RecordLine> lines;
  std::string_view rest = std::string_view(*text).substr(kHeader.size());
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const auto space = line.find(' ');
    if (space == std::string_view::npos) continue;
    for (const auto& [kind, word] : kKindWords) {
      if (line.substr(0, space) == word) lines.push_back({kind, std::string(line.substr(space + 1))});
    }
  }
  return lines;
}

bool SameFolder(const std::string& one, const std::string& other) {
  struct stat first {
  }, second{};
  return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 && S_ISDIR(first.st_mode) &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool LinksInto(const std::string& path, const std::string& folder) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return false;
  const std::string target(buffer, static_cast<size_t>(length));
  // A relative target is read from the link's own folder.
  const std::string absolute = target.starts_with(kSeparator) ? target : FolderOf(path) + kSeparator + target;
  return SameFolder(FolderOf(absolute), folder);
}

}  // namespace platform
