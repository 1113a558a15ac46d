#include "shared/names/remembered_answers.h"

#include <algorithm>
#include <optional>

#include "platform/line_escapes.h"

namespace remembered_answers {
namespace {

constexpr std::string_view kHeading = "branchwick answers 1\n";

void AppendAnswers(std::string& text, const Answers& answers) {
  for (const auto& [word, answer] : answers) {
    text += "W\t";
    platform::AppendLineEscaped(text, word);
    text += '\t';
    platform::AppendLineEscaped(text, answer);
    text += '\n';
  }
}

// "T\tkey" opens a template; "W\tword\tanswer" belongs to the template last
// opened, or before any to the words of plans without a file.
std::optional<Store> Parsed(std::string_view text) {
  if (!text.starts_with(kHeading)) return std::nullopt;
  text.remove_prefix(kHeading.size());
  Store store;
  Answers* current = &store.words;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.size() < 2 || line[1] != '\t') return std::nullopt;
    const char kind = line[0];
    line.remove_prefix(2);
    if (kind == 'T') {
      auto key = platform::LineUnescaped(line);
      if (!key || key->empty()) return std::nullopt;
      store.templates.emplace_back(std::move(*key), Answers());
      current = &store.templates.back().second;
    } else if (kind == 'W') {
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) return std::nullopt;
      auto word = platform::LineUnescaped(line.substr(0, tab));
      auto answer = platform::LineUnescaped(line.substr(tab + 1));
      if (!word || !answer) return std::nullopt;
      (*current)[std::move(*word)] = std::move(*answer);
    } else {
      return std::nullopt;
    }
  }
  return store;
}

const Answers* AnswersFor(const Store& store, const std::string& templateKey) {
  if (templateKey.empty()) return &store.words;
  for (const auto& [key, answers] : store.templates) {
    if (key == templateKey) return &answers;
  }
  return nullptr;
}

}  // namespace

std::string Written(const Store& store) {
  std::string text(kHeading);
  AppendAnswers(text, store.words);
  for (const auto& [key, answers] : store.templates) {
    text += "T\t";
    platform::AppendLineEscaped(text, key);
    text += '\n';
    AppendAnswers(text, answers);
  }
  return text;
}

Store Read(std::string_view text) { return Parsed(text).value_or(Store()); }

std::vector<platform::WordPrompt::Offer> Offers(const std::vector<name_fields::AskedWords::Question>& questions,
                                                const Store& store, const std::string& templateKey) {
  const Answers* remembered = AnswersFor(store, templateKey);
  std::vector<platform::WordPrompt::Offer> offers;
  offers.reserve(questions.size());
  for (const name_fields::AskedWords::Question& question : questions) {
    platform::WordPrompt::Offer offer{question.initial, question.choices, question.typedAllowed};
    if (remembered != nullptr) {
      const auto found = remembered->find(question.word);
      if (found != remembered->end()) {
        const bool listed = std::find(offer.choices.begin(), offer.choices.end(), found->second) != offer.choices.end();
        if (offer.choices.empty() || listed || offer.typedAllowed) offer.initial = found->second;
      }
    }
    offers.push_back(std::move(offer));
  }
  return offers;
}

void Remember(Store& store, const std::string& templateKey, const std::vector<std::string>& words,
              const std::vector<std::string>& answers) {
  Answers* kept = &store.words;
  if (!templateKey.empty()) {
    auto found = std::find_if(store.templates.begin(), store.templates.end(),
                              [&](const auto& entry) { return entry.first == templateKey; });
    Answers answersBefore;
    if (found != store.templates.end()) {
      answersBefore = std::move(found->second);
      store.templates.erase(found);
    }
    store.templates.emplace(store.templates.begin(), templateKey, std::move(answersBefore));
    if (store.templates.size() > kKeptTemplates) store.templates.resize(kKeptTemplates);
    kept = &store.templates.front().second;
  }
  for (std::size_t i = 0; i < words.size() && i < answers.size(); ++i) (*kept)[words[i]] = answers[i];
}

}  // namespace remembered_answers
