#include "platform/shortcuts/install_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>

#include "platform/path_syntax.h"
#include "platform/shortcuts/regular_files.h"
#include "platform/shortcuts/user_folders.h"

namespace platform {
namespace {

// Doubles as the signature: a file that does not start with exactly this text is not taken as a
// record, so a changed header makes existing records read as damaged.
constexpr std::string_view kHeader = "# Branchwick install record\n";

constexpr std::array<std::pair<RecordKind, std::string_view>, 10> kKindWords = {{
    {RecordKind::File, "file"},
    {RecordKind::Link, "link"},
    {RecordKind::Entry, "entry"},
    {RecordKind::Icon, "icon"},
    {RecordKind::Folder, "folder"},
    {RecordKind::Launcher, "launcher"},
    {RecordKind::MimePackage, "mime"},
    {RecordKind::MimeDatabase, "database"},
    {RecordKind::EntryCache, "cache"},
    {RecordKind::Script, "script"},
}};

std::string_view WordOf(RecordKind kind) {
  for (const auto& [each, word] : kKindWords) {
    if (each == kind) return word;
  }
  return {};
}

std::optional<RecordKind> KindOf(std::string_view word) {
  for (const auto& [kind, each] : kKindWords) {
    if (each == word) return kind;
  }
  return std::nullopt;
}

std::optional<std::string> ReadRecordText(const std::string& installFolder) {
  auto text = ReadRegularFile(RecordPath(installFolder));
  if (!text || !text->starts_with(kHeader)) return std::nullopt;
  return text;
}

// Every line as Setup writes it: a known word, one space, and a path that is
// an install entry (one name after the separator) or absolute.
std::optional<RecordLine> ParseLine(std::string_view line) {
  // The first space ends the word, so later spaces stay in the path: "link /a b" gives the path
  // "/a b".
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto kind = KindOf(line.substr(0, space));
  const std::string_view path = line.substr(space + 1);
  if (!kind || path.size() < 2 || !path.starts_with(kSeparator)) return std::nullopt;
  // The search starts at 1 to skip the leading separator: "file /a" passes, "file /a/b" does not.
  if (*kind == RecordKind::File && path.find(kSeparator, 1) != std::string_view::npos) return std::nullopt;
  return RecordLine{*kind, std::string(path)};
}

}  // namespace

std::string RecordPath(const std::string& installFolder) { return JoinPath(installFolder, kInstallRecordFile); }

bool StartRecord(const std::string& installFolder) {
  // A record of an earlier run is used on; anything else of that name is not.
  return WriteNewFile(RecordPath(installFolder), kHeader, 0644) || ReadRecordText(installFolder).has_value();
}

bool NoteInRecord(const std::string& installFolder, RecordKind kind, const std::string& path) {
  // A file of that name without the header takes this exit too, so nothing is appended to it.
  if (!ReadRecordText(installFolder)) return true;
  // One line per note: a path with a line break could not be read back.
  if (path.find('\n') != std::string::npos) return false;
  return AppendToFile(RecordPath(installFolder), std::string(WordOf(kind)) + " " + path + "\n");
}

InstallRecord ReadRecord(const std::string& installFolder) {
  struct stat info {};
  // lstat looks at the name itself, so a dangling link is not absent.
  if (::lstat(RecordPath(installFolder).c_str(), &info) != 0 && errno == ENOENT) return {RecordState::Absent, {}};
  InstallRecord record{RecordState::Damaged, {}};
  const auto text = ReadRecordText(installFolder);
  if (!text) return record;
  std::string_view rest = std::string_view(*text).substr(kHeader.size());
  while (!rest.empty()) {
    // Each note ends with its line break; a last line without one was cut off.
    const auto end = rest.find('\n');
    // A new result is returned to drop the lines taken so far, so a caller cannot act on half a
    // record.
    if (end == std::string_view::npos) return {RecordState::Damaged, {}};
    const auto line = ParseLine(rest.substr(0, end));
    if (!line) return {RecordState::Damaged, {}};
    record.lines.push_back(*line);
    rest = rest.substr(end + 1);
  }
  record.state = RecordState::Read;
  return record;
}

bool SameFolder(const std::string& one, const std::string& other) {
  struct stat first {
  }, second{};
  // Inode numbers are unique only within a device, so both are compared. One folder test is
  // enough, because equal identity means the same object.
  return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 && S_ISDIR(first.st_mode) &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SamePlace(const std::string& path, const std::string& expected) {
  return LastComponent(path) == LastComponent(expected) && SameFolder(FolderOf(path), FolderOf(expected));
}

std::optional<std::string> AbsoluteLinkTarget(const std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  // readlink cuts a long target without an error, so a full buffer counts as cut and is refused.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return std::nullopt;
  const std::string target(buffer, static_cast<size_t>(length));
  // A relative target is read from the link's own folder.
  return target.starts_with(kSeparator) ? target : FolderOf(path) + kSeparator + target;
}

bool LinksInto(const std::string& path, const std::string& folder) {
  const auto target = AbsoluteLinkTarget(path);
  // The target's folder must exist but the target need not, so a link to a removed program still
  // counts.
  return target && SameFolder(FolderOf(*target), folder);
}

bool LinksTo(const std::string& path, const std::string& target) {
  const auto pointsAt = AbsoluteLinkTarget(path);
  return pointsAt && SamePlace(*pointsAt, target);
}

}  // namespace platform
