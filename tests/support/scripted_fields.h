#pragma once

#include <chrono>

#include "platform/recording/recording_word_prompt.h"
#include "shared/names/filled_names.h"

// The day a test's creation runs fill their fields with.
inline constexpr name_fields::Date kFieldDay = std::chrono::year{2026} / std::chrono::month{12} / std::chrono::day{20};

// What a creation run needs for its fields: the day and 「名前の入力」 played from
// a script; opened without a script, it fails the test.
struct ScriptedFields {
  explicit ScriptedFields(platform::UserDialogs& dialogs) : prompt(dialogs) {}
  platform::RecordingWordPrompt prompt;
  filled_names::FieldInputs inputs{kFieldDay, prompt};
};
