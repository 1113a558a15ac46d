#include "listed_folders.h"

#include <vector>

#include "file_system.h"
#include "folder_tree_maker.h"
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

// Tries " (n)" while the name is taken, from the first number not yet found
// taken in this run; any other refusal ends the search at once, since further
// numbers cannot help.
Numbered CreateNumbered(FolderTreeMaker& maker, const std::string& relative, PasteState& state) {
  int& next = state.nextNumber.try_emplace(state.currentTarget + relative, 1).first->second;
  for (; next <= kMaxNumber; ++next) {
    std::string numbered = relative + " (" + std::to_string(next) + ")";
    const int code = maker.Make(numbered);
    if (code == platform::creation_code::kCreated) ++next;
    if (code != platform::creation_code::kAlreadyExists) return {code, std::move(numbered)};
  }
  return {platform::creation_code::kAlreadyExists, {}};
}

// A refusal that every later entry under the target would meet as well.
bool EndsTheTarget(int code, const std::string& relative) {
  const bool topEntry = relative.find(platform::kSeparator, 1) == std::string::npos;
  return code == platform::creation_code::kWriteProtected ||
         code == platform::creation_code::kDiskFull ||
         (topEntry && code == platform::creation_code::kPathNotFound);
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
  FolderTreeMaker maker(state.currentTarget);
  // Entries come parents first, so the renamed folders that still apply form
  // a stack, and the entries below a refused folder follow it directly.
  std::vector<Renamed> renamed;
  std::string refused;
  bool numbered = true;
  for (const std::string& entry : state.structureList) {
    if (progress != nullptr) {
      if (progress->StopRequested()) {
        state.stopped = true;
        break;
      }
      if (++state.foldersHandled % platform::WorkProgress::kReportEvery == 0)
        progress->FoldersSoFar(state.foldersHandled);
    }
    // Below a refused folder nothing can be made: those are its consequences, not news.
    if (!refused.empty() && IsSameOrBelow(entry, refused)) continue;
    refused.clear();
    while (!renamed.empty() && !IsSameOrBelow(entry, renamed.back().entry)) renamed.pop_back();
    const std::string relative =
        renamed.empty() ? entry : renamed.back().made + entry.substr(renamed.back().entry.size());
    Numbered made{maker.Make(relative), relative};
    if (made.code == platform::creation_code::kAlreadyExists) {
      made = CreateNumbered(maker, relative, state);
      if (made.code == platform::creation_code::kAlreadyExists) {
        numbered = false;
        break;
      }
      // What lies below goes under the numbered name: never into the folder that was there.
      renamed.push_back({entry, made.name});
    }
    if (made.code == platform::creation_code::kCreated) continue;
    ReportRefusal(made.code, made.name, dialogs);
    state.somethingFailed = true;
    if (EndsTheTarget(made.code, made.name)) {
      state.targetEnded = true;
      break;
    }
    refused = entry;
  }
  state.structureList.clear();
  return numbered;
}
