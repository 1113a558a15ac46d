#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EXE/plan/plan_list.h"

// The work of 貼り付け between the clipboard and the plan: what the
// clipboard held, read and placed below an entry. It only reads the plan, so
// it can run beside the window thread while the window keeps answering.
namespace commands {

// What the clipboard offered: a plan under the plan type, or else text.
struct ClipboardPlan {
  std::string bytes;
  bool planFile = false;
};

struct PasteBatch {
  // Set when nothing can go in; the message to show.
  std::optional<std::string> failure;
  // The new entries, in plan order.
  std::vector<std::string> entries;
  // What stayed out, for one message; empty when nothing did.
  std::string refusedMessage;
};

// The clipboard's entries below `under` ("" for the top), whose entries in
// the plan start at index `first`. A name planned there already (letter
// case aside) stays out, and what goes below it goes below it as it is
// written there.
PasteBatch BuildPasteBatch(const ClipboardPlan& clipboard, const PlanList& plan, std::size_t first,
                           const std::string& under);

}  // namespace commands
