#pragma once

#include <string>
#include <vector>

#include "EXE/commands/ok_button.h"
#include "Make/paste_structures.h"
#include "Make/stop_report.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/scripted_fields.h"

// A plan made under `destination` by each program that makes folders; the
// messages the run showed. A plan with fields gets OK in 「名前の入力」 (no
// words asked).

// Branchwick's OK, or with `fillIn` its 不足分だけ作成.
inline std::vector<std::string> MadeByBranchwick(const std::string& destination, const std::vector<std::string>& plan,
                                                 bool fillIn = false, platform::WorkProgress* progress = nullptr) {
  AppState state;
  state.form.txtPath[1] = destination;
  state.form.LstFolder.AddSortedBatch(plan);
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedFields fields(dialogs);
  fields.prompt.presses = {std::vector<std::string>{}};
  if (fillIn) {
    commands::RunFillInCommand(state, dialogs, fields.inputs, progress);
  } else {
    commands::ClickOkButton(state, dialogs, fields.inputs, progress);
  }
  return dialogs.Messages();
}

// Create pasting the plan as Branchwick's コピー puts it on the clipboard.
inline std::vector<std::string> MadeByCreate(const std::string& target, const std::vector<std::string>& plan,
                                             bool fillIn = false, platform::WorkProgress* progress = nullptr) {
  FakeClipboard clipboard;
  std::string text;
  for (const std::string& entry : plan) text += entry + "\n";
  clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), text};
  PasteState state;
  state.fillInExisting = fillIn;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  ScriptedFields fields(dialogs);
  fields.prompt.presses = {std::vector<std::string>{}};
  create::PasteStructures(state, {target}, clipboard, dialogs, progress, &fields.inputs);
  // As Create's main tells a stop.
  create::ReportStop(state, dialogs);
  return dialogs.Messages();
}
