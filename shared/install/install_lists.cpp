#include "shared/install/install_lists.h"

#include "platform/path_syntax.h"
#include "platform/shortcuts/install_spelling.h"

namespace install_lists {

namespace install_lists {
namespace {

std::string Entry(std::string_view name, std::string_view suffix) {
  std::string text(platform::kSeparatorText);
  text += name;
  text += suffix;
  return text;
}

std::string Program(std::string_view name) { return Entry(name, platform::kProgramSuffix); }

}  // namespace
}  // namespace install_lists

std::vector<std::string> InstallFiles() {
  using namespace install_lists;
  return {Program("Branchwick"),
          Entry("ReadMe.txt", ""),
          Program("Copy"),
          Program("Create"),
          Program("Setup"),
          UninstallerEntry(),
          Entry(platform::kShortcutLibraryFile, "")};
}

std::string UninstallerEntry() { return install_lists::Program("Uninstall"); }

std::vector<SendToShortcut> SendToShortcuts() {
  using namespace install_lists;
  return {{"ブランチウィック", Program("Branchwick")},
          {"フォルダ構成コピー", Program("Copy")},
          {"フォルダ構成貼り付け", Program("Create")}};
}

SettingShortcut TemplateWindowShortcut() {
  return {std::string(platform::kTemplateLinkName), install_lists::Program("Create"),
          std::string(platform::kTemplateWindowSetting)};
}

}  // namespace install_lists
