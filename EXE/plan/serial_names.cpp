#include "EXE/plan/serial_names.h"

#include "EXE/plan/branchwick_messages.h"
#include "platform/path_syntax.h"
#include "shared/names/text_order.h"

namespace plan {
namespace {

// The entry at an index of the plan; before the start or past the end it
// reads as the empty text.
const std::string& PlanTextAt(const AppState& state, int index) {
  static const std::string empty;
  return index < 0 ? empty : state.form.LstFolder.TextAt(static_cast<std::size_t>(index));
}

// n in decimal, zero-filled to the pattern's length; longer numbers in full.
std::string NumberText(int n, const std::string& format) {
  std::string digits = std::to_string(n);
  if (digits.size() < format.size()) digits.insert(0, format.size() - digits.size(), '0');
  return digits;
}

// What follows the separator of the entry for number n.
std::string GeneratedName(const std::string& baseName, int n, const AppState& state) {
  switch (state.serialPosition) {
    case SerialPosition::NumberFirst:
      return NumberText(n, state.serialFormat) + baseName;
    case SerialPosition::NumberLast:
      return baseName + NumberText(n, state.serialFormat);
    default:
      return baseName;
  }
}

int NamesToMake(const AppState& state) {
  return state.serialPosition == SerialPosition::NoNumber ? 1 : state.serialCount;
}

}  // namespace

void ExpandNewNames(const std::string& baseName, std::vector<std::string>& batch, const AppState& state) {
  for (int n = 1; n <= NamesToMake(state); ++n) {
    batch.push_back(platform::kSeparator + GeneratedName(baseName, n, state));
  }
}

void ExpandInsertNames(const std::string& baseName, std::vector<std::string>& batch, const AppState& state,
                       platform::UserDialogs& dialogs) {
  const std::string& parent = PlanTextAt(state, state.selectedIndex);
  int k = 1;
  for (int n = 1; n <= NamesToMake(state); ++n) {
    std::string candidate = parent + platform::kSeparator + GeneratedName(baseName, n, state);
    // Only the entry k places after the selected one is consulted: an earlier
    // run's names follow it in the order they were generated.
    if (text_order::EqualIgnoringCase(candidate, PlanTextAt(state, state.selectedIndex + k))) {
      dialogs.ShowMessage(candidate + std::string(platform::kLineBreak) + branchwick_message::kSameName);
      ++k;
    } else {
      batch.push_back(std::move(candidate));
    }
  }
}

}  // namespace plan
