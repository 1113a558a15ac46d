#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "EXE/plan/plan_text.h"
#include "shared/names/plan_file_text.h"

// What the commands that read plans from text share: 貼り付け, and 開く or a
// drop of a text file.
namespace commands {

// Entries read for the plan, and the names that stayed out.
struct ReadEntries {
  std::vector<std::string> entries;
  std::vector<plan_text::RefusedName> refused;
};

// A text file, by its name: read as plan text rather than as a plan file.
bool IsTextFileName(std::string_view path);

// "N 行目", a line break, why a plan file's line is refused.
std::string RefusedLineMessage(std::size_t line, plan_file::Refusal refusal);

// "N 行目", a line break, why the name stayed out.
std::string RefusedNameMessage(const plan_text::RefusedName& refused);

}  // namespace commands
