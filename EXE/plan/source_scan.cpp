#include "source_scan.h"

#include <algorithm>

#include "file_system.h"
#include "folder_walk.h"
#include "path_routines.h"
#include "path_syntax.h"
#include "spaces.h"
#include "plan_operations.h"

namespace scan {
namespace {

constexpr const char* kWalkFailed = "指定されたパスが見つかりません。";
constexpr const char* kDropAFolder = "フォルダをドロップして下さい。";
constexpr const char* kSearchFailed = "フォルダ検索に失敗しました。";

// Turns each folder the walk finds into a plan entry.
class ScanEntries : public WalkVisitor {
 public:
  ScanEntries(std::size_t relativeFrom, const std::string& prefix, std::vector<std::string>& batch,
              platform::UserDialogs& dialogs, platform::WorkProgress* progress)
      : relativeFrom_(relativeFrom), prefix_(prefix), batch_(batch), dialogs_(dialogs), progress_(progress) {}

  void Found(const std::string& folder, const std::string& name) override {
    const std::size_t relativeFrom = std::min(relativeFrom_, folder.size());
    std::string entry;
    entry.reserve(prefix_.size() + folder.size() - relativeFrom + name.size());
    entry.append(prefix_).append(folder, relativeFrom).append(name);
    batch_.push_back(std::move(entry));
    if (progress_ != nullptr && batch_.size() % platform::WorkProgress::kReportEvery == 0) {
      progress_->FoldersSoFar(batch_.size());
    }
  }

  // A sub-folder that vanishes fails its own walk only; the parent goes on.
  void Unreadable(const std::string& folder, bool) override {
    dialogs_.ShowMessage(kWalkFailed + std::string(platform::kLineBreak) + folder);
    dialogs_.MoveFocus("txtPath(0)");
  }

 private:
  std::size_t relativeFrom_;  // where the relative path starts in a folder's path
  const std::string& prefix_;
  std::vector<std::string>& batch_;
  platform::UserDialogs& dialogs_;
  platform::WorkProgress* progress_;
};

bool isFolder(const std::string& path) {
  const auto attributes = platform::FileAttributes(path);
  return attributes && IsFolderAttributes(*attributes);
}

}  // namespace
}  // namespace scan

bool ScanSourceTree(std::string& path, std::vector<std::string>& batch, AppState& state,
                    platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (!path.ends_with(platform::kSeparator)) path.push_back(platform::kSeparator);
  // The relative paths start at sourcePath's final separator.
  const std::size_t relativeFrom = state.sourcePath.empty() ? 0 : state.sourcePath.size() - 1;
  const std::string noPrefix;
  scan::ScanEntries entries(relativeFrom, state.planMode == PlanMode::ScanWithRoot ? state.rootName : noPrefix,
                            batch, dialogs, progress);
  // A stopped scan keeps what it found so far as the plan.
  if (WalkFolders(path, state.form.chkDir[0], entries, progress) == WalkEnd::TopUnreadable)
    return false;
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
