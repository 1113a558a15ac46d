#pragma once

#include <cstddef>
#include <string>

#include "platform/work_progress.h"

// One type of the X11 CLIPBOARD selection read on a display connection of
// its own, piece by piece as the owner sends it: a bound is kept while the
// bytes come (never more than it is held), and the window is told meanwhile.
namespace platform {

enum class SelectionEnd {
  Read,
  NoDisplay,  // no X display to connect to
  Refused,    // the owner answered that it cannot give this type
  NoAnswer,   // the owner did not answer in time
  TooLarge,   // more than the bound
  Stopped,    // the user asked to stop meanwhile
};

struct SelectionRead {
  SelectionEnd end = SelectionEnd::Read;
  std::string bytes;  // empty unless end is Read
};

// How long the owner may leave a request unanswered, or a transfer in
// pieces without its next piece.
inline constexpr int kSelectionAnswerMilliseconds = 5000;

// Asks the selection's owner for `type`. `progress` is told now and then and
// asked whether to stop; it may be null.
SelectionRead ReadSelection(const std::string& type, std::size_t maxBytes, WorkProgress* progress);

}  // namespace platform
