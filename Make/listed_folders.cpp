#include "listed_folders.h"

#include <vector>

#include "file_system.h"
#include "path_syntax.h"
#include "sendto_messages.h"

namespace listed_folders {
namespace {

// The numbering counter is a 16-bit number: " (32767)" is the last name tried.
constexpr int kMaxNumber = 32767;

// An entry whose name was taken, and the numbered name it was made under.
struct Renamed {
  std::string entry;
  std::string made;
};

bool IsSameOrBelow(const std::string& entry, const std::string& top) {
  return entry.starts_with(top) &&
         (entry.size() == top.size() || entry[top.size()] == platform::kSeparator);
}

struct Numbered {
  int code;          // kCreated, the refusal, or kAlreadyExists when every number is taken
  std::string name;  // the numbered name made, or the one refused
};

// Tries " (1)", " (2)", ... while the name is taken; any other refusal ends
// the search at once, since further numbers cannot help.
Numbered CreateNumbered(const std::string& target, const std::string& relative) {
  for (int number = 1; number <= kMaxNumber; ++number) {
    std::string numbered = relative + " (" + std::to_string(number) + ")";
    const int code = platform::CreateFolder(target + numbered);
    if (code != platform::creation_code::kAlreadyExists) return {code, std::move(numbered)};
  }
  return {platform::creation_code::kAlreadyExists, {}};
}

void ReportRefusal(int code, const std::string& relative, platform::UserDialogs& dialogs) {
  const std::string lineBreak(platform::kLineBreak);
  switch (code) {
    case platform::creation_code::kPathNotFound:
      dialogs.ShowMessage(sendto_message::kParentMissing + lineBreak + relative);
      break;
    case platform::creation_code::kNameTooLong:
      dialogs.ShowMessage(sendto_message::kNameTooLong + lineBreak + relative);
      break;
    default:
      dialogs.ShowMessage(std::to_string(code));
  }
}

}  // namespace
}  // namespace listed_folders

bool CheckTargetFolder(const std::string& target, platform::UserDialogs& dialogs) {
  if (!target.empty()) return true;
  dialogs.ShowMessage(sendto_message::kSelectTarget);
  return false;
}

bool CreateListedFolders(PasteState& state, platform::UserDialogs& dialogs,
                         platform::WorkProgress* progress) {
  using namespace listed_folders;
  if (!CheckTargetFolder(state.currentTarget, dialogs)) return false;
  // Entries come parents first, so the renamed folders that still apply form a stack.
  std::vector<Renamed> renamed;
  bool numbered = true;
  for (const std::string& entry : state.structureList) {
    if (progress != nullptr && ++state.foldersHandled % platform::WorkProgress::kReportEvery == 0)
      progress->FoldersSoFar(state.foldersHandled);
    while (!renamed.empty() && !IsSameOrBelow(entry, renamed.back().entry)) renamed.pop_back();
    const std::string relative =
        renamed.empty() ? entry : renamed.back().made + entry.substr(renamed.back().entry.size());
    const int code = platform::CreateFolder(state.currentTarget + relative);
    if (code == platform::creation_code::kCreated) continue;
    if (code == platform::creation_code::kAlreadyExists) {
      Numbered made = CreateNumbered(state.currentTarget, relative);
      if (made.code == platform::creation_code::kAlreadyExists) {
        numbered = false;
        break;
      }
      if (made.code != platform::creation_code::kCreated) {
        ReportRefusal(made.code, made.name, dialogs);
        state.somethingFailed = true;
      }
      // What lies below goes under the numbered name, made or not: never
      // into the folder that was there.
      renamed.push_back({entry, std::move(made.name)});
      continue;
    }
    ReportRefusal(code, relative, dialogs);
    state.somethingFailed = true;
  }
  state.structureList.clear();
  return numbered;
}
