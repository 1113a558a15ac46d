#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"
#include "shared/names/filled_names.h"
#include "shared/templates/template_folders.h"

// 「テンプレートから作成」: a plan file chosen among the template folders and
// made under every selected folder, as Create makes a copied plan. Plain
// logic over a state record; the window only shows it and forwards events.
namespace template_window {

// One row of the tree 「テンプレート」.
struct TreeRow {
  enum class Kind { Folder, Category, Template, NotConnected, Empty };
  Kind kind;
  std::string text;  // as shown
  std::string path;  // the plan file of a template; the folder otherwise
  std::vector<TreeRow> children;
};

// What reading a template came to; it may wait on a share, so it runs off
// the window thread and holds nothing of the window's.
struct TemplateRead {
  std::string path;
  std::vector<std::string> entries;  // parents first; empty after a refusal
  std::string refusal;               // the message, when it cannot be made
  // Some name holds a field or is an optional part: the words and parts are
  // asked (and the preview made) by the filling, which stays open while the
  // template is chosen.
  bool holdsFields = false;
};

// The read of the chosen template, as far as it has come.
enum class ReadStage { None, Reading, Read };

struct WindowState {
  std::vector<std::string> targets;  // the selected folders, without their "/"
  std::string personalFolder;        // where the user's own templates go
  std::vector<TreeRow> rows;
  bool listed = false;  // the folders have answered, or were given up on
  bool anyTemplate = false;
  // The chosen template and its read.
  std::optional<std::string> chosen;
  ReadStage stage = ReadStage::None;
  TemplateRead read;
  // OK came while the chosen template was still being read: it is taken up once the read is in.
  bool okWaiting = false;
  bool fillInExisting = false;
};

// The rows of the listed folders: each folder a top row (a folder that did
// not answer marked so, one that is missing or empty left out unless it is
// the personal one with nothing anywhere), its categories and templates below.
std::vector<TreeRow> RowsOf(const std::vector<template_folders::ListedFolder>& folders);

// Takes the listing in: the rows, and the one row saying there is nothing
// when no folder holds a template.
void TakeListing(WindowState& state, const std::vector<template_folders::ListedFolder>& folders);

// A row was chosen; true when it is a template whose read must start (a
// category or a folder chooses nothing).
bool Choose(WindowState& state, const TreeRow* row);

// Reads a template file and its plan, with the message of a refusal.
TemplateRead ReadTemplate(const std::string& path);

// The read came in; false when it is for a template no longer chosen.
bool TakeRead(WindowState& state, TemplateRead read);

// The preview of a template that asks no word: its first entries as they are made.
std::vector<std::string> PreviewOf(const std::vector<std::string>& entries);

// What OK does now.
enum class OkStep {
  Refused,  // its message shown: nothing chosen, or the template cannot be made
  Wait,     // the template is still being read
  Make,     // fill its fields and make it
};
OkStep PressOk(WindowState& state, platform::UserDialogs& dialogs);

// Reads the selected items as Create reads its targets (the messages of the
// folder arguments); false after a message.
bool ReadTargets(const std::vector<std::string>& items, std::vector<std::string>& targets,
                 platform::UserDialogs& dialogs);

// The template's entries with their fields filled: one list for every
// target, or one per target when a name is filled for each apart.
struct FilledTemplate {
  std::vector<std::string> entries;
  std::vector<std::vector<std::string>> perTarget;
};

// Fills the entries' fields through `inputs`, the words asked once for every
// target, the answers kept for this template; nothing after キャンセル (or
// when the filling was ended by another choice). It touches no file, so it
// may run beside the window thread while its words are up.
std::optional<FilledTemplate> FillTemplate(std::vector<std::string> entries, const std::string& templatePath,
                                           const std::vector<std::string>& targets,
                                           const filled_names::FieldInputs& inputs);

// Makes the filled template under every target as a copied plan is made:
// held folders, numbered top names (or, filling in, existing folders
// entered), progress with its total. True when everything was made and the
// success was shown; a stop is reported by the caller (ReportStop).
bool MakeFilled(const WindowState& state, PasteState& paste, FilledTemplate filled, platform::UserDialogs& dialogs,
                platform::WorkProgress* progress);

// Both, one after the other. Nothing when the words were not given: nothing was made.
std::optional<bool> MakeChosen(WindowState& state, PasteState& paste, const filled_names::FieldInputs& inputs,
                               platform::UserDialogs& dialogs, platform::WorkProgress* progress);

}  // namespace template_window
