#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_dialogs.h"
#include "platform/word_prompt.h"
#include "shared/names/name_fields.h"
#include "shared/names/remembered_answers.h"

// Filling the fields of a list of planned entries at the moment of creation:
// the words asked once through 「名前の入力」, every filled name checked
// before anything is made.
namespace filled_names {

// What filling needs from outside: the day of creation and the user.
struct FieldInputs {
  name_fields::Date today;
  platform::WordPrompt& prompt;
  // What {ユーザー名} gives: platform::LoginName() in the programs.
  std::string userName = {};
  // Where the answers given last are kept, if anywhere, and the template they
  // are kept for: the plan file's path, empty for a plan without a file.
  remembered_answers::Memory* memory = nullptr;
  std::string templateKey = {};
};

// How many names the prompt's preview shows.
inline constexpr std::size_t kPreviewNames = 5;

struct FilledEntry {
  std::size_t index;
  std::string text;  // a planned text still: name_fields::AsMadeButSerials gives it as made
};

// The entries, read by index.
using EntryAt = std::function<const std::string&(std::size_t)>;

// What a run does with a top name already taken where it goes: Branchwick
// stops at it, Create numbers it " (1)", which the preview shows.
enum class TakenName { Stops, Numbered };

// An answer as it fills a name: a line end pasted with it (a spreadsheet
// cell) dropped.
std::string_view AnswerAsMade(std::string_view answer);

// The entries that hold fields, filled, in list order: empty when none does
// (nothing is asked). Nothing when the user chose キャンセル. The entries are
// made under each of `folders` (Branchwick's destination, Create's targets),
// which the prompt shows, with the names the first of them takes. OK is refused, with its message, for a blank
// answer, a filled name the name rule refuses, one that is empty or longer
// than the system takes, an entry whose path under a folder grows past the
// system's limit, and a filled entry that becomes equal (ignoring case) to
// another planned entry it was not equal to, or equal byte for byte to one it
// differed from (`{=A}` and `{=a}` answered alike): `duplicateMessage` after
// the entry and a line break.
// With `made`, the form shows the plan as a tree for its parts to be chosen
// (optional_parts), and opens for a marked entry even when no field is asked;
// `made` then tells per entry whether it is made (left empty when nothing was
// asked). A caller makes no entry it says false for, and each made entry as
// optional_parts::AsMade has it.
std::optional<std::vector<FilledEntry>> FillEntries(std::size_t count, const EntryAt& entryAt,
                                                    const FieldInputs& inputs, std::string_view duplicateMessage,
                                                    const std::vector<std::string>& folders = {},
                                                    TakenName taken = TakenName::Stops,
                                                    std::vector<bool>* made = nullptr);

// The same, filled for each of `folders` apart when a name holds
// {対象フォルダ名} (the preview shows the first folder's names): one list per
// folder, in their order; a refusal of a folder's names (a clash among them
// included) ends with the folder after a line break, and nothing is made under
// any folder. Without that field one fill serves every folder. Empty when no
// entry holds a field.
std::optional<std::vector<std::vector<FilledEntry>>> FillEntriesPerFolder(
    std::size_t count, const EntryAt& entryAt, const FieldInputs& inputs, std::string_view duplicateMessage,
    const std::vector<std::string>& folders, TakenName taken = TakenName::Stops, std::vector<bool>* made = nullptr);

}  // namespace filled_names
