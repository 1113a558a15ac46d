#include "shared/names/shortened_entry.h"

#include <gtest/gtest.h>

namespace {

using shortened_entry::kEndBytes;
using shortened_entry::kWholeAtMost;
using shortened_entry::ShortenedEntry;

// Whole up to the bound; beyond it the start and the end, never cut inside
// a character: a cut that would fall inside one moves to the character's edge.
TEST(ShortenedEntry, KeepsTheStartAndTheEndBetweenCharacters) {
  const std::string wide = "日";  // three bytes
  struct Case {
    const char* name;
    std::string entry;
    std::string shown;
  };
  const std::string bound(kWholeAtMost, 'a');
  const std::string ascii = std::string(kEndBytes, 'a') + std::string(kWholeAtMost, 'b') + std::string(kEndBytes, 'c');
  std::string wides;
  while (wides.size() < 2 * kWholeAtMost) wides += wide;
  const std::size_t whole = (kEndBytes / 3) * 3;  // the wide characters that fit in each end
  const std::vector<Case> cases = {
      {"short", "/a/b", "/a/b"},
      {"at the bound", bound, bound},
      {"ascii beyond it", ascii, std::string(kEndBytes, 'a') + "…" + std::string(kEndBytes, 'c')},
      {"wide characters", wides, wides.substr(0, whole) + "…" + wides.substr(wides.size() - whole)},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenedEntry(c.entry), c.shown) << c.name;
}

}  // namespace
