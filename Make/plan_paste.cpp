#include "Make/plan_paste.h"

#include "Make/create_messages.h"
#include "Make/listed_folders.h"
#include "shared/name_fields.h"
#include "shared/plan_file_text.h"

namespace paste {

bool ReadClipboardPlan(std::string_view text, std::vector<std::string>& entries, platform::UserDialogs& dialogs) {
  plan_file::ReadPlan plan = plan_file::ReadPlanText(text);
  if (plan.problem != plan_file::Problem::None) {
    dialogs.ShowMessage(create_message::kPathFailed);
    return false;
  }
  if (plan.entries.empty()) {
    dialogs.ShowMessage(create_message::kNoFolderToCreate);
    return false;
  }
  entries = std::move(plan.entries);
  return true;
}

// Filling keeps the plan order's shape: a subtree's entries share its filled
// name, and two entries made equal are refused, so parents stay first.
bool FillPlanFields(std::vector<std::string>& entries, const filled_names::FieldInputs& inputs,
                    const std::vector<std::string>& targets) {
  const auto filled = filled_names::FillEntries(
      entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, inputs,
      create_message::kAlreadyPlanned, targets, filled_names::TakenName::Numbered);
  if (!filled) return false;
  for (const filled_names::FilledEntry& entry : *filled) entries[entry.index] = entry.text;
  return true;
}

void MakeLiteralBracesAsFound(std::vector<std::string>& entries) {
  for (std::string& entry : entries) {
    if (name_fields::HoldsLiteralBrace(entry)) entry = name_fields::AsMade(entry);
  }
}

bool MakePlanUnderTargets(PasteState& state, const std::vector<std::string>& entries, platform::UserDialogs& dialogs,
                          platform::WorkProgress* progress) {
  if (progress != nullptr) progress->SetTotal(entries.size() * state.targetFolders.size());
  for (const std::string& target : state.targetFolders) {
    state.currentTarget = target;
    state.targetEnded = false;
    state.structureList = entries;
    if (!CreateListedFolders(state, dialogs, progress) || state.stopped) return false;
  }
  return true;
}

}  // namespace paste
