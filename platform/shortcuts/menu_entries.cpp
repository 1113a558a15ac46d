#include "platform/shortcuts/menu_entries.h"

#include <sys/stat.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>

#include "platform/path_syntax.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/install_spelling.h"
#include "platform/shortcuts/launch_script.h"
#include "platform/shortcuts/mime_registration.h"
#include "platform/shortcuts/regular_files.h"
#include "platform/shortcuts/user_folders.h"

namespace platform {

// The SVG text, embedded by the build.
extern const char* const kMenuIconSvg;

namespace {

// Entries already on disk carry this key, so a changed spelling would leave them unrecognised.
constexpr std::string_view kMarkerKey = "X-Branchwick-Install=";
constexpr std::string_view kIconName = "branchwick";

// A string value of a desktop entry: only the backslash needs escaping,
// as line breaks never reach here.
std::string StringValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// Undoes StringValue, and also the space, line break, tab and return escapes of desktop entries.
// Any other escaped character stands for itself, and a lone backslash at the end is kept.
std::string Unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    } else {
      text += value[i];
    }
  }
  return text;
}

bool IsMainProgram(const std::string& target) { return LastComponent(target) == kMainProgramName; }

// The program as the one quoted argument of an Exec line: inside double
// quotes " ` $ \ take a backslash, % is doubled; then the whole value is
// escaped as a string. A setting goes before it through env, which needs no
// quoting as it is plain.
std::string ExecLine(const std::string& target, std::string_view setting = {}) {
  std::string quoted = setting.empty() ? "\"" : "env " + std::string(setting) + " \"";
  for (char c : target) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // Copy and Create take URLs: a remote folder without a local path still
  // starts them, and they say what would reach it.
  const std::string code = IsMainProgram(target) ? " %f" : " %U";
  return "Exec=" + StringValue(quoted) + code + "\n";
}

// Dolphin shows a service menu on the locations of these protocols only.
std::string ProtocolsLine(const std::string& target) {
  return IsMainProgram(target) ? "" : "X-KDE-Protocols=file,sftp,fish,smb,ftp,webdav,webdavs,nfs\n";
}

std::string Marker(const std::string& target) { return std::string(kMarkerKey) + StringValue(FolderOf(target)) + "\n"; }

std::optional<std::string> MarkedFolder(const std::string& path) {
  const auto text = ReadRegularFile(path);
  if (!text) return std::nullopt;
  size_t at = 0;
  while (at < text->size()) {
    const auto end = text->find('\n', at);
    // On a last line without a break, end is npos and the oversized count is clamped by substr to
    // the rest of the text.
    const std::string_view line = std::string_view(*text).substr(at, end - at);
    if (line.starts_with(kMarkerKey)) return Unescaped(line.substr(kMarkerKey.size()));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> Under(const std::optional<std::string>& base, std::string_view relative) {
  if (!base) return std::nullopt;
  return JoinPath(*base, relative);
}

bool IsFolder(const std::optional<std::string>& path) {
  struct stat info {};
  return path && ::stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct KnownFileManager {
  const char* program;  // its name on PATH
  MenuConvention convention;
  std::optional<std::string> folder;    // where its entries go
  std::optional<std::string> presence;  // a per-user folder that shows it is used
};

// Rows whose base folder is unknown stay in the table with empty paths, so callers must test
// folder before using it.
std::vector<KnownFileManager> KnownFileManagers() {
  const auto data = DataHome();
  const auto config = ConfigHome();
  return {{"nemo", MenuConvention::ScriptsFolder, Under(data, "nemo/scripts"), Under(data, "nemo")},
          {"caja", MenuConvention::ScriptsFolder, Under(config, "caja/scripts"), Under(config, "caja")},
          {"dolphin", MenuConvention::ServiceMenu, Under(data, "kio/servicemenus"), Under(data, "dolphin")},
          {"thunar", MenuConvention::SendToEntry, Under(data, "Thunar/sendto"), Under(config, "Thunar")}};
}

// With links true this picks the scripts folders, otherwise the folders that take desktop entries.
// GNOME's folder is not in the table and joins only the links.
std::vector<std::string> FoldersOf(bool links) {
  std::vector<std::string> folders;
  if (const auto gnome = SendToFolder(); gnome && links) folders.push_back(*gnome);
  for (const KnownFileManager& known : KnownFileManagers()) {
    if (known.folder && (known.convention == MenuConvention::ScriptsFolder) == links) folders.push_back(*known.folder);
  }
  return folders;
}

}  // namespace

std::vector<FileManagerMenu> InstalledFileManagers() {
  std::vector<FileManagerMenu> found;
  for (const KnownFileManager& known : KnownFileManagers()) {
    // Either sign of use is enough, but a manager without a place for entries is skipped even when
    // its program is found.
    if (!known.folder || !(ProgramOnPath(known.program) || IsFolder(known.presence))) continue;
    found.push_back({known.convention, *known.folder});
  }
  return found;
}

std::vector<std::string> LinkFolders() { return FoldersOf(true); }

std::vector<std::string> EntryFolders() { return FoldersOf(false); }

bool IsPlainForExec(std::string_view path) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(path.data());
  const auto length = static_cast<int32_t>(path.size());
  for (int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    // U8_NEXT sets c negative for malformed UTF-8, so the first test refuses broken text along
    // with control characters.
    if (c < 0x20 || c == 0x7f || c == '%') return false;
  }
  return true;
}

// The install folder must still exist when this is called, because the name comes from its device
// and inode in hexadecimal: device 2049 and inode 255 give "801-ff".
std::optional<std::string> LauncherFolder(const std::string& installFolder) {
  struct stat info {};
  if (::stat(installFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  // Two 64-bit numbers take at most 16 digits each, so with the dash and the terminator 34 bytes
  // are enough.
  char name[64];
  std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  return Under(DataHome(), "branchwick/launchers/" + std::string(name));
}

std::string ServiceMenuText(const std::string& linkName, const std::string& target, std::string_view setting) {
  const std::string action = MenuEntryName(target, setting);
  return "[Desktop Entry]\n"
         "Type=Service\n"
         "Name=" +
         StringValue(linkName) +
         "\n"
         "MimeType=inode/directory;\n"
         "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n" +
         ProtocolsLine(target) + "Actions=" + action + ";\n" + Marker(target) + "\n[Desktop Action " + action +
         "]\n"
         "Name=" +
         StringValue(linkName) + "\n" + "Icon=" + std::string(kIconName) + "\n" + ExecLine(target, setting);
}

std::string SendToEntryText(const std::string& linkName, const std::string& target, std::string_view setting) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         StringValue(linkName) + "\n" + "Icon=" + std::string(kIconName) + "\n" + ExecLine(target, setting) +
         Marker(target);
}

std::string ApplicationEntryText(const std::string& target) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Branchwick\n"
         "Name[ja]=ブランチウィック\n"
         "Comment=Plan and build empty folder trees\n"
         "Comment[ja]=空のフォルダ構成を計画して作成します\n" +
         ExecLine(target) + "Icon=" + std::string(kIconName) + "\n" +
         "Terminal=false\n"
         "Categories=Utility;FileTools;\n"
         "MimeType=" +
         std::string(kPlanMimeType) + ";\n" + Marker(target);
}

std::string MenuEntryName(const std::string& target, std::string_view setting) {
  std::string name = "branchwick";
  const std::string program(LastComponent(target));
  if (program != kMainProgramName) {
    name += '-';
    for (char c : program) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      name += plain ? c : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : '-';
    }
  }
  return name + SettingEntrySuffix(setting);
}

std::optional<std::string> ApplicationEntryPath() {
  return Under(DataHome(), "applications/" + std::string(kIconName) + ".desktop");
}

std::optional<std::string> MenuIconPath() {
  return Under(DataHome(), "icons/hicolor/scalable/apps/" + std::string(kIconName) + ".svg");
}

std::string_view MenuIcon() { return kMenuIconSvg; }

bool IsOurMenuEntry(const std::string& path) { return MarkedFolder(path).has_value(); }

bool IsOwnMenuEntry(const std::string& path, const std::string& installFolder) {
  const auto folder = MarkedFolder(path);
  if (!folder) return false;
  const auto launchers = LauncherFolder(installFolder);
  // The marker holds the folder of the path the entry starts, which is the launcher folder when
  // the program is reached through a link there, so either match counts.
  return SameFolder(*folder, installFolder) || (launchers && SameFolder(*folder, *launchers));
}

bool IsUnusedByApplicationEntry(const std::string& path, std::string_view text) {
  // The content must match to the byte. An empty optional is unequal to any text, so a file that
  // gives no text is not reported as unused.
  if (ReadRegularFile(path) != text) return false;
  const auto entry = ApplicationEntryPath();
  // An entry written by another install also keeps the file in use, since IsOurMenuEntry asks only
  // for a marker.
  return !entry || !IsOurMenuEntry(*entry);
}

}  // namespace platform
