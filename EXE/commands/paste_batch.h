#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EXE/commands/plan_text_reading.h"
#include "EXE/plan/plan_list.h"
#include "platform/user_dialogs.h"

// The work of 貼り付け between the clipboard and the plan: what the
// clipboard held, read, then placed below an entry. Neither changes the plan,
// so both can run beside the window thread while the window keeps answering;
// the reading does not even look at it.
namespace commands {

// What the clipboard offered: a plan under the plan type, or else text.
struct ClipboardPlan {
  std::string bytes;
  bool planFile = false;
};

// What the clipboard held, read into entries, parents first.
struct PasteRead {
  // Set when nothing can go in; the message to show.
  std::optional<std::string> failure;
  ReadEntries read;
  // A numbered list read again with its numbers kept before the names.
  std::unique_ptr<PasteRead> withNumbers;
};

PasteRead ReadPaste(const ClipboardPlan& clipboard);

// For a numbered list, asks whether its numbers stay before the names and
// keeps that reading if so. A question: on the window thread only.
void AskToKeepNumbers(PasteRead& read, platform::UserDialogs& dialogs);

struct PasteBatch {
  // Set when nothing can go in; the message to show.
  std::optional<std::string> failure;
  // The new entries, in plan order.
  std::vector<std::string> entries;
  // What stayed out, for one message; empty when nothing did.
  std::string refusedMessage;
};

// The entries read, below `under` ("" for the top), whose entries in the plan
// start at index `first`. A name planned there already (letter case aside)
// stays out, and what goes below it goes below it as it is written there.
// `stopped` is asked between entries; once it says so the batch is left
// unfinished, to be dropped.
PasteBatch PlacePaste(PasteRead read, const PlanList& plan, std::size_t first, const std::string& under,
                      const std::function<bool()>& stopped);

}  // namespace commands
