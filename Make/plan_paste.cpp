#include "Make/plan_paste.h"

#include <algorithm>

#include "Make/create_messages.h"
#include "Make/listed_folders.h"
#include "shared/making/serial_folders.h"
#include "shared/names/name_fields.h"
#include "shared/names/optional_parts.h"
#include "shared/names/plan_file_text.h"

namespace create {

bool ReadClipboardPlan(std::string_view text, std::vector<std::string>& entries, platform::UserDialogs& dialogs) {
  plan_file::ReadPlan plan = plan_file::ReadPlanFileText(text);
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

namespace {

void PutInPlace(std::vector<std::string>& entries, const std::vector<filled_names::FilledEntry>& filled) {
  for (const filled_names::FilledEntry& entry : filled) entries[entry.index] = entry.text;
}

bool SameFill(const std::vector<filled_names::FilledEntry>& a, const std::vector<filled_names::FilledEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.index == y.index && x.text == y.text; });
}

}  // namespace

// Filling keeps the plan order's shape: a subtree's entries share its filled
// name, and two entries made equal are refused, so parents stay first.
bool FillPlanForTargets(std::vector<std::string>& entries, const filled_names::FieldInputs& inputs,
                        const std::vector<std::string>& targets, std::vector<std::vector<std::string>>& perTarget) {
  perTarget.clear();
  std::vector<bool> chosen;
  const auto filled = filled_names::FillEntriesPerFolder(
      entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, inputs,
      create_message::kAlreadyPlanned, targets, filled_names::TakenName::Numbered, &chosen);
  if (!filled) return false;
  if (filled->empty()) return true;
  const bool same = std::all_of(filled->begin(), filled->end(), [&](const std::vector<filled_names::FilledEntry>& f) {
    return SameFill(f, filled->front());
  });
  if (!same) {
    perTarget.reserve(filled->size());
    for (const std::vector<filled_names::FilledEntry>& target : *filled) {
      perTarget.push_back(entries);
      PutInPlace(perTarget.back(), target);
    }
  }
  PutInPlace(entries, filled->front());
  // The parts left unticked are not made; the optional ones ticked are made without their marks.
  optional_parts::KeepMade(entries, chosen);
  for (std::vector<std::string>& target : perTarget) optional_parts::KeepMade(target, chosen);
  return true;
}

bool FillPlanForTargets(std::vector<std::string>& entries, const filled_names::FieldInputs& inputs,
                        const std::vector<std::string>& targets) {
  std::vector<std::vector<std::string>> perTarget;
  return FillPlanForTargets(entries, inputs, targets, perTarget);
}

void MakeLiteralBracesAsFound(std::vector<std::string>& entries) {
  for (std::string& entry : entries) {
    if (name_fields::HoldsLiteralMark(entry)) entry = name_fields::AsMadeButSerials(entry);
  }
}

bool MakePlanUnderTargets(PasteState& state, const std::vector<std::string>& entries, platform::UserDialogs& dialogs,
                          platform::WorkProgress* progress) {
  // Three entries under two targets give a total of 6.
  if (progress != nullptr) progress->SetTotal(entries.size() * state.targetFolders.size());
  for (const std::string& target : state.targetFolders) {
    state.currentTarget = target;
    state.targetEnded = false;
    state.structureList = entries;
    if (!CreateListedFolders(state, dialogs, progress) || state.stopped) return false;
  }
  return true;
}

bool MakePlanUnderTargets(PasteState& state, const std::vector<std::vector<std::string>>& perTarget,
                          platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  std::size_t total = 0;
  for (const std::vector<std::string>& entries : perTarget) total += entries.size();
  if (progress != nullptr) progress->SetTotal(total);
  for (std::size_t i = 0; i < state.targetFolders.size() && i < perTarget.size(); ++i) {
    state.currentTarget = state.targetFolders[i];
    state.targetEnded = false;
    state.structureList = perTarget[i];
    if (!CreateListedFolders(state, dialogs, progress) || state.stopped) return false;
  }
  return true;
}

bool MakeFilledPlan(PasteState& state, std::vector<std::string>& entries,
                    std::vector<std::vector<std::string>>& perTarget, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress) {
  // Read while the marks of literal braces stand, the parts left out already
  // gone: only the planned text tells 連番 from a name found so.
  state.serialEntries = serial_folders::LastNamesHoldingSerials(perTarget.empty() ? entries : perTarget.front());
  if (perTarget.empty()) {
    MakeLiteralBracesAsFound(entries);
    return MakePlanUnderTargets(state, entries, dialogs, progress);
  }
  // Each target makes its own names; the plan as filled for the first is held no longer.
  entries = {};
  for (std::vector<std::string>& target : perTarget) MakeLiteralBracesAsFound(target);
  return MakePlanUnderTargets(state, perTarget, dialogs, progress);
}

bool FillAndMakePlan(PasteState& state, std::vector<std::string>& entries, const filled_names::FieldInputs* fields,
                     platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  std::vector<std::vector<std::string>> perTarget;
  if (fields != nullptr && !FillPlanForTargets(entries, *fields, state.targetFolders, perTarget)) return false;
  return MakeFilledPlan(state, entries, perTarget, dialogs, progress);
}

}  // namespace create
