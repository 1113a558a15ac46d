#pragma once

#include "EXE/plan/app_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/names/filled_names.h"

namespace commands {

// The OK button of the main window: the creation run, then "作成に成功しました"
// when it succeeded, or after a stop the folders it made under the destination.
// Names that hold fields are made filled, after 「名前の入力」.
void ClickOkButton(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                   platform::WorkProgress* progress = nullptr);

// 不足分だけ作成: the steps of OK, with a planned folder that exists as a
// folder entered instead of refused, so only what is missing is made; ends
// with what was made and what was there already.
void RunFillInCommand(AppState& state, platform::UserDialogs& dialogs, const filled_names::FieldInputs& fields,
                      platform::WorkProgress* progress = nullptr);

}  // namespace commands
