#include "source_scan.h"

#include <algorithm>

#include "file_system.h"
#include "folder_listing.h"
#include "path_routines.h"
#include "path_syntax.h"
#include "spaces.h"
#include "plan_operations.h"

namespace scan {
namespace {

constexpr const char* kWalkFailed = "指定されたパスが見つかりません。";
constexpr const char* kDropAFolder = "フォルダをドロップして下さい。";
constexpr const char* kSearchFailed = "フォルダ検索に失敗しました。";

// What stays the same for every folder of one scan.
struct Walk {
  std::size_t relativeFrom;  // where the relative path starts in a folder's path
  const std::string& prefix;
  bool deep;
  std::vector<std::string>& batch;
  platform::UserDialogs& dialogs;
  platform::WorkProgress* progress;
};

// `folder` ends with the separator; it is extended for each sub-folder and
// given back as it came. One listing per folder: a sub-folder that vanishes
// fails its own walk only, and the parent goes on with its other names.
bool walkFolder(std::string& folder, const Walk& walk) {
  const auto names = ListSubfolders(folder);
  if (!names) {
    walk.dialogs.ShowMessage(kWalkFailed + std::string(platform::kLineBreak) + folder);
    walk.dialogs.MoveFocus("txtPath(0)");
    return false;
  }
  const std::size_t folderLength = folder.size();
  const std::size_t relativeFrom = std::min(walk.relativeFrom, folderLength);
  for (const std::string& name : *names) {
    std::string entry;
    entry.reserve(walk.prefix.size() + folderLength - relativeFrom + name.size());
    entry.append(walk.prefix).append(folder, relativeFrom).append(name);
    walk.batch.push_back(std::move(entry));
    if (walk.progress != nullptr && walk.batch.size() % platform::WorkProgress::kReportEvery == 0) {
      walk.progress->FoldersSoFar(walk.batch.size());
    }
    if (walk.deep) {
      folder.append(name).push_back(platform::kSeparator);
      walkFolder(folder, walk);
      folder.resize(folderLength);
    }
  }
  return true;
}

bool isFolder(const std::string& path) {
  const auto attributes = platform::FileAttributes(path);
  if (!attributes || *attributes < platform::attribute::kDirectory) return false;
  const auto digits = AttributeDigits(*attributes);
  return digits && IsFolderDigits(*digits);
}

}  // namespace
}  // namespace scan

bool ScanSourceTree(std::string& path, std::vector<std::string>& batch, AppState& state,
                    platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (!path.ends_with(platform::kSeparator)) path.push_back(platform::kSeparator);
  // The relative paths start at sourcePath's final separator.
  const std::size_t relativeFrom = state.sourcePath.empty() ? 0 : state.sourcePath.size() - 1;
  const std::string noPrefix;
  const scan::Walk walk{relativeFrom,
                        state.planMode == PlanMode::ScanWithRoot ? state.rootName : noPrefix,
                        state.form.chkDir[0],
                        batch,
                        dialogs,
                        progress};
  std::string folder = path;
  if (!scan::walkFolder(folder, walk)) return false;
  state.form.LstFolder.Clear();
  state.selectedIndex = -1;
  return true;
}

void LoadSourceFolder(const std::string& path, AppState& state, platform::UserDialogs& dialogs,
                      platform::WorkProgress* progress) {
  if (path.empty()) return;
  if (!scan::isFolder(path)) {
    dialogs.ShowMessage(scan::kDropAFolder);
    return;
  }
  state.form.LstFolder.Clear();
  state.form.txtPath[0] = path;
  state.sourcePath = state.form.txtPath[0];
  if (spaces::IsBlank(state.sourcePath)) {
    dialogs.ShowMessage(scan::kSearchFailed);
    return;
  }
  state.planMode = state.form.chkDir[1] ? PlanMode::ScanWithRoot : PlanMode::ScanContents;
  if (plan::BuildPlan(state.planMode, state, dialogs, progress)) state.lastSourceFolder = path;
}

void StartUp(AppState& state) { state.selectedIndex = -1; }
