#include "install_lists.h"

#include "install_spelling.h"
#include "path_syntax.h"

namespace install_lists {
namespace {

std::string entry(std::string_view name, std::string_view suffix) {
  std::string text(platform::kSeparatorText);
  text += name;
  text += suffix;
  return text;
}

std::string program(std::string_view name) { return entry(name, platform::kProgramSuffix); }

}  // namespace
}  // namespace install_lists

std::vector<std::string> InstallFiles() {
  using namespace install_lists;
  return {program("Branchwick"), entry("ReadMe.txt", ""), program("Copy"), program("Create"),
          program("Setup"),      UninstallerEntry(),      entry(platform::kShortcutLibraryFile, "")};
}

std::string UninstallerEntry() { return install_lists::program("Uninstall"); }

std::vector<SendToShortcut> SendToShortcuts() {
  using namespace install_lists;
  return {{"ブランチウィック", program("Branchwick")},
          {"フォルダ構成コピー", program("Copy")},
          {"フォルダ構成貼り付け", program("Create")}};
}
