#pragma once

#include <string>
#include <vector>

#include "EXE/commands/ok_button.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/scripted_fields.h"

// The OK button's creation of `plan` into `destination` with a fresh state;
// the messages it showed.
inline std::vector<std::string> MessagesOfCreation(const std::string& destination,
                                                   const std::vector<std::string>& plan) {
  AppState state;
  state.form.txtPath[1] = destination;
  state.form.LstFolder.AddSortedBatch(plan);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  commands::ClickOkButton(state, dialogs, fields.inputs);
  return dialogs.Messages();
}
