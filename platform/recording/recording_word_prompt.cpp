#include "platform/recording/recording_word_prompt.h"

#include <stdexcept>

namespace platform {

std::optional<std::vector<std::string>> RecordingWordPrompt::AskWords(const Request& request) {
  openings.push_back({request.words, request.folders, {}, {}, request.offers});
  for (;;) {
    if (presses.empty()) throw std::logic_error("unscripted 名前の入力");
    std::optional<std::vector<std::string>> press = std::move(presses.front());
    presses.pop_front();
    if (!press) return std::nullopt;
    if (press->size() != request.words.size()) throw std::logic_error("one answer per word is scripted");
    std::vector<std::string> preview = request.preview(*press);
    if (request.madeNames) preview = request.madeNames(std::move(preview));
    openings.back().previews.push_back(std::move(preview));
    if (request.parts) {
      Opening& opening = openings.back();
      opening.parts = *request.parts;
      opening.partNames.clear();
      for (std::size_t i = 0; i < request.parts->parent.size(); ++i)
        opening.partNames.push_back(request.partName ? request.partName(i, *press) : std::string());
      std::vector<bool> ticked = request.parts->ticked;
      for (const std::size_t entry : turnedOver) {
        if (entry < ticked.size() && request.parts->checkable[entry]) ticked[entry] = !ticked[entry];
      }
      if (request.chosen) request.chosen(ticked);
    }
    const WordPrompt::Verdict verdict = request.accept(*press, dialogs_);
    if (verdict.accepted) return press;
    openings.back().refusedAt.push_back(verdict.word);
  }
}

}  // namespace platform
