#include "EXE/plan/source_scan.h"

#include <algorithm>

#include "EXE/plan/branchwick_messages.h"
#include "platform/path_syntax.h"
#include "shared/making/folder_walk.h"
#include "shared/names/name_fields.h"

namespace plan {
namespace {

// Turns each folder the walk finds into a plan entry.
class ScanEntries : public folders::WalkVisitor {
 public:
  ScanEntries(std::size_t relativeFrom, const std::string& prefix, std::vector<std::string>& batch,
              platform::UserDialogs& dialogs, platform::WorkProgress* progress)
      : relativeFrom_(relativeFrom), prefix_(prefix), batch_(batch), dialogs_(dialogs), progress_(progress) {}

  void Found(const std::string& folder, const std::string& name) override {
    const std::size_t relativeFrom = std::min(relativeFrom_, folder.size());
    std::string entry;
    entry.reserve(prefix_.size() + folder.size() - relativeFrom + name.size());
    // A name found on disk is made as it is: its braces are no fields.
    entry.append(prefix_);
    name_fields::AppendLiteral(entry, std::string_view(folder).substr(relativeFrom));
    name_fields::AppendLiteral(entry, name);
    batch_.push_back(std::move(entry));
    if (progress_ != nullptr && batch_.size() % platform::WorkProgress::kReportEvery == 0) {
      progress_->FoldersSoFar(batch_.size());
    }
  }

  // The window shows where a long scan is, without a report for every folder.
  void Listed(const std::string& folder, const platform::FolderIdentity&) override { listings_.Listed(folder); }

  // A sub-folder that vanishes fails its own walk only; the parent goes on.
  void Unreadable(const std::string& folder, bool) override {
    dialogs_.ShowMessage(branchwick_message::kPathNotFound + std::string(platform::kLineBreak) + folder);
    dialogs_.MoveFocus("txtPath(0)");
  }

 private:
  std::size_t relativeFrom_;  // where the relative path starts in a folder's path
  const std::string& prefix_;
  std::vector<std::string>& batch_;
  platform::UserDialogs& dialogs_;
  platform::WorkProgress* progress_;
  platform::ListingReports listings_{progress_};
};

}  // namespace

bool ScanSourceTree(std::string& path, std::vector<std::string>& batch, AppState& state, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress) {
  if (!path.ends_with(platform::kSeparator)) path.push_back(platform::kSeparator);
  // The relative paths start at sourcePath's final separator.
  const std::size_t relativeFrom = state.sourcePath.empty() ? 0 : state.sourcePath.size() - 1;
  const std::string noPrefix;
  // rootName is the planned text of the root's entry, as BuildPlan put it in the batch.
  ScanEntries entries(relativeFrom, state.planMode == PlanMode::ScanWithRoot ? state.rootName : noPrefix, batch,
                      dialogs, progress);
  // A stopped scan is no plan: half a tree would look whole.
  if (folders::WalkFolders(path, state.form.chkDir[0], entries, progress) != folders::WalkEnd::Complete) return false;
  state.form.LstFolder.Clear();
  state.selectedIndex = -1;
  return true;
}

}  // namespace plan
