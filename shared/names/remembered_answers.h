#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/word_prompt.h"
#include "shared/names/name_fields.h"

// The answers of 「名前の入力」 given last, which come back as the starts of
// its boxes: per template (the path of its plan file), and each word on its
// own for a plan that has no file.
namespace remembered_answers {

using Answers = std::map<std::string, std::string>;

struct Store {
  // The most recently answered first.
  std::vector<std::pair<std::string, Answers>> templates;
  Answers words;
};

// The templates kept; the oldest answered go first.
inline constexpr std::size_t kKeptTemplates = 200;
// Far more than the answers ever take; a larger file is no answers file.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

// The file text, and the store read back from it; a damaged text is an empty store.
std::string Written(const Store& store);
Store Read(std::string_view text);

// What each box starts with: the answer given last for this template (an
// empty key: the plan has no file), where the word still takes it; else the
// template's own default. A remembered choice the list no longer has is not
// offered, unless the list takes a typed answer.
std::vector<platform::WordPrompt::Offer> Offers(const std::vector<name_fields::AskedWords::Question>& questions,
                                                const Store& store, const std::string& templateKey);

// The accepted answers, one per word, become the last ones given.
void Remember(Store& store, const std::string& templateKey, const std::vector<std::string>& words,
              const std::vector<std::string>& answers);

// Where the answers are kept between runs.
class Memory {
 public:
  virtual ~Memory() = default;
  virtual Store Recall() = 0;
  virtual void Keep(const Store& store) = 0;
};

// Kept in the file "answers" of the suite's state folder; a damaged or
// missing file recalls nothing, and a file that cannot be written is no error.
class StateFileMemory : public Memory {
 public:
  Store Recall() override;
  void Keep(const Store& store) override;
};

// Kept in memory alone, for as long as the object lives.
class RunMemory : public Memory {
 public:
  Store Recall() override { return store; }
  void Keep(const Store& kept) override { store = kept; }
  Store store;
};

}  // namespace remembered_answers
