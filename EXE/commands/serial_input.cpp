#include "EXE/commands/serial_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "EXE/plan/branchwick_messages.h"
#include "platform/path_syntax.h"
#include "shared/names/folder_name.h"
#include "shared/names/spaces.h"
#include "shared/names/text_order.h"

namespace commands {
namespace {

constexpr int kMinCount = 1;
constexpr int kMaxCount = 99;
constexpr std::size_t kMaxDigits = 5;

// The count of numbered names, when the box holds one in range.
std::optional<int> CountInRange(const std::string& text) {
  const auto number = ReadCountNumber(text);
  // The range applies to the rounded number: "0.5" becomes 0 and "99.5" becomes 100, both refused,
  // while "98.5" becomes 98 and passes. Infinity is refused here too, so the cast below only sees
  // 1 to 99.
  if (!number || *number < kMinCount || *number > kMaxCount) return std::nullopt;
  return static_cast<int>(*number);
}

// Any value other than 2 counts as numbered.
bool IsNumbered(const Form2& form) { return form.OptNoFlag != 2; }

bool Refuse(const char* message, const char* control, platform::UserDialogs& dialogs) {
  dialogs.ShowMessage(message);
  dialogs.MoveFocus(control);
  return false;
}

}  // namespace

SerialSession OpenSerialSession() { return SerialSession{}; }

std::optional<double> ReadCountNumber(const std::string& text) {
  std::string number = spaces::Trimmed(text, " \t");
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.erase(0, 1);
  }
  // Refuses the empty text, a lone sign and a lone point.
  const bool hasDigit = std::any_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  // from_chars would by itself accept "inf", "nan" and a minus sign. This test keeps them out, and
  // with them a second sign as in "--5" and a space after the sign as in "- 5".
  const bool onlyDigitsAndPoint =
      std::all_of(number.begin(), number.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
      std::count(number.begin(), number.end(), '.') <= 1;
  if (!hasDigit || !onlyDigitsAndPoint) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  // A row of digits too large for a double is still a number; as infinity it gets the out-of-range
  // message rather than the not-a-number one.
  if (error == std::errc::result_out_of_range)
    value = std::numeric_limits<double>::infinity();
  else if (error != std::errc() || end != number.data() + number.size())
    return std::nullopt;
  // The default rounding mode rounds halves to even.
  value = std::nearbyint(value);
  return negative ? -value : value;
}

bool CheckSerialInput(const Form2& form, platform::UserDialogs& dialogs) {
  if (IsNumbered(form)) {
    // Asked before the range, since CountInRange returns nothing in both cases and could not tell
    // which message fits.
    if (!ReadCountNumber(form.txtCnt)) return Refuse(branchwick_message::kCountNotNumber, "txtCnt", dialogs);
    if (!CountInRange(form.txtCnt)) return Refuse(branchwick_message::kCountOutOfRange, "txtCnt", dialogs);
  } else if (spaces::IsBlank(form.txtName)) {
    return Refuse(branchwick_message::kNameMissing, "txtName", dialogs);
  }
  return true;
}

bool CaptureSerialSettings(const Form2& form, AppState& state, platform::UserDialogs& dialogs) {
  state.pendingName = form.txtName;
  if (!IsNumbered(form)) {
    state.serialCount = 1;
    state.serialPosition = SerialPosition::NoNumber;
    // A name inserted may mark the new entry optional.
    const folder_name::NameRule rule =
        state.planMode == PlanMode::InsertUnder ? folder_name::NameRule::Planned : folder_name::NameRule::Standard;
    if (!folder_name::ValidateFolderName(state.pendingName, dialogs, rule)) return false;
    if (state.planMode != PlanMode::InsertUnder) return true;
    const std::string candidate = state.form.LstFolder.TextAt(static_cast<std::size_t>(state.selectedIndex)) +
                                  platform::kSeparator + state.pendingName;
    const std::string upperCandidate = text_order::ToUpperCase(candidate);
    const PlanList& list = state.form.LstFolder;
    for (auto i = static_cast<std::size_t>(std::max(state.selectedIndex, 0)); i < list.Count(); ++i) {
      if (text_order::ToUpperCase(list.TextAt(i)) == upperCandidate) {
        dialogs.ShowMessage(candidate + std::string(platform::kLineBreak) + branchwick_message::kAlreadyPlanned);
        return false;
      }
    }
    return true;
  }
  // Without a count in range there is nothing to capture; CheckSerialInput
  // has reported it.
  const auto count = CountInRange(form.txtCnt);
  if (!count) return false;
  state.serialCount = *count;
  state.serialFormat.assign(static_cast<std::size_t>(std::clamp(form.cmbLen, 0, static_cast<int>(kMaxDigits) - 1)) + 1,
                            '0');
  if (form.OptNo == 0) {
    state.serialPosition = SerialPosition::NumberFirst;
    // The number stands first, so a leading "." of the base name is allowed.
    return folder_name::ValidateFolderName("0" + state.pendingName, dialogs);
  }
  state.serialPosition = SerialPosition::NumberLast;
  return folder_name::ValidateFolderName(state.pendingName, dialogs);
}

bool ClickSerialOk(SerialSession& session, AppState& state, platform::UserDialogs& dialogs) {
  // The && keeps the capture from running after a reported refusal, so in that case the state is
  // untouched.
  session.accepted = CheckSerialInput(session.form, dialogs) && CaptureSerialSettings(session.form, state, dialogs);
  return session.accepted;
}

void ClickSerialCancel(SerialSession& session, AppState& state) {
  state.planMode = PlanMode::ScanContents;
  session.accepted = false;
}

// std::clamp needs lower to be no greater than upper; note that upper comes first in the
// parameters.
CountSpinner CreateCountSpinner(int upper, int lower, int start) {
  return CountSpinner{upper, lower, std::clamp(start, lower, upper)};
}

std::string StepCountSpinner(CountSpinner& spinner, const std::string& boxText, int step) {
  int from = spinner.position;
  if (const auto number = ReadCountNumber(boxText)) {
    // Clamped while still a double, because casting a value outside int's range is undefined. With
    // the range 0 to 99, "250" and a step of -1 start from 99 and give "98".
    from =
        static_cast<int>(std::clamp(*number, static_cast<double>(spinner.lower), static_cast<double>(spinner.upper)));
  }
  spinner.position = std::clamp(from + step, spinner.lower, spinner.upper);
  return std::to_string(spinner.position);
}

}  // namespace commands
