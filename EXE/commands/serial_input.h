#pragma once

#include <optional>
#include <string>

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"

// The controls of the New/Insert dialog that the logic reads; the dialog binds
// its widgets to these. A fresh Form2 holds the defaults of every opening.
struct Form2 {
  std::string txtName = "test";
  std::string txtCnt = "01";
  int cmbLen = 0;     // index of the selected item: 0 "1桁" to 4 "5桁"
  int OptNo = 0;      // 0 the number before the name, 1 after it
  int OptNoFlag = 1;  // 1 numbered names, 2 names without numbers
};

// One opening of the serial dialog. `accepted` is set only by an OK that
// closed it.
struct SerialSession {
  Form2 form;
  bool accepted = false;
};

// The up-down control beside txtCnt.
struct CountSpinner {
  int upper = 99;
  int lower = 0;
  int position = 1;
};

namespace commands {

// The defaults of every opening.
SerialSession OpenSerialSession();

// The number in the count box, rounded to the nearest whole number with halves
// to even; nothing when the text is not a number. A number is surrounding
// spaces, an optional sign, digits with an optional decimal point.
std::optional<double> ReadCountNumber(const std::string& text);

// The fields make sense: a count 1 to 99 for numbered names, a base name for
// unnumbered ones. A refusal is reported and the focus goes to the field.
bool CheckSerialInput(const Form2& form, platform::UserDialogs& dialogs);

// Copies the settings into the state and checks the name; for an unnumbered
// insert also that the child is not planned yet.
bool CaptureSerialSettings(const Form2& form, AppState& state, platform::UserDialogs& dialogs);

// OK of Form2: true when the dialog may close.
bool ClickSerialOk(SerialSession& session, AppState& state, platform::UserDialogs& dialogs);

// Cancel: no names; planMode back to ScanContents.
void ClickSerialCancel(SerialSession& session, AppState& state);

CountSpinner CreateCountSpinner(int upper, int lower, int start);

// One step (+1 up, -1 down) from the number in the box when it holds one,
// else from the spinner's own position; stays within its range, no wrap.
// Returns the new text of the box, the position in plain decimal.
std::string StepCountSpinner(CountSpinner& spinner, const std::string& boxText, int step);

}  // namespace commands
