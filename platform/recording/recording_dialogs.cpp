/*
 * Plays the user's side of message boxes, questions and folder pickers for tests, with nothing
 * shown on screen. Calls append an event to one shared list first; where an answer is due, they
 * then take the front of that kind's script queue. A test therefore fills the queues before the
 * code under test runs and reads the list afterwards.
 */
#include "platform/recording/recording_dialogs.h"

#include <stdexcept>

namespace platform {

void RecordingDialogs::ShowMessage(const std::string& text) { events.push_back({Kind::Message, caption_, text}); }

Answer RecordingDialogs::AskYesNo(const std::string& text) {
  events.push_back({Kind::Question, caption_, text});
  // The event is already noted when this throws, so the list still shows which question had no
  // answer.
  if (answers.empty()) throw std::logic_error("unscripted question: " + text);
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

void RecordingDialogs::MoveFocus(const std::string& control) { events.push_back({Kind::Focus, caption_, control}); }

std::optional<std::string> RecordingDialogs::PickFolder(const std::string& title, const std::string& startFolder) {
  events.push_back({Kind::Picker, caption_, title});
  pickerStarts.push_back(startFolder);
  if (pickedFolders.empty()) throw std::logic_error("unscripted folder picker: " + title);
  auto picked = pickedFolders.front();
  pickedFolders.pop_front();
  return picked;
}

std::vector<std::string> RecordingDialogs::TextsOf(Kind kind) const {
  std::vector<std::string> texts;
  for (const Event& event : events) {
    if (event.kind == kind) texts.push_back(event.text);
  }
  return texts;
}

std::vector<std::string> RecordingDialogs::Messages() const { return TextsOf(Kind::Message); }

std::vector<std::string> RecordingDialogs::FocusMoves() const { return TextsOf(Kind::Focus); }

// Scripted answers not yet used stay queued; only what was recorded is dropped.
void RecordingDialogs::Clear() {
  events.clear();
  pickerStarts.clear();
}

}  // namespace platform
