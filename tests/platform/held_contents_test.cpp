/*
 * Packs HeldContents values into one string, unpacks them and compares the outcome field by field,
 * the order of the data entries included. Strings that are no whole packing must give no value
 * instead of a partial one.
 */
#include "platform/clipboard/held_contents.h"

#include <gtest/gtest.h>

namespace {

using platform::HeldContents;

bool Same(const HeldContents& a, const HeldContents& b) {
  if (a.text != b.text || a.data.size() != b.data.size()) return false;
  for (std::size_t i = 0; i < a.data.size(); ++i) {
    if (a.data[i].type != b.data[i].type || a.data[i].bytes != b.data[i].bytes) return false;
  }
  return true;
}

// Every byte of the text and of each data arrives as it was sent.
TEST(HeldContents, ComeBackAsTheyWerePacked) {
  // The explicit length 9 keeps the embedded zero byte, at which a plain literal conversion would
  // stop.
  const std::vector<HeldContents> cases = {
      {"", {}},
      {"\\home\\u\\a/", {}},
      {"a\n\t100%25\n", {{"application/x-branchwick-plan", std::string("/a\n\0\xff\n12\n", 9)}}},
      {"text", {{"a/b", ""}, {"c/d", "3\nxyz"}}},
  };
  for (const HeldContents& contents : cases) {
    const auto back = platform::UnpackHeldContents(platform::PackHeldContents(contents));
    // Has to end the test here, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << contents.text;
    EXPECT_TRUE(Same(*back, contents)) << contents.text;
  }
}

TEST(HeldContents, AnythingElseIsRefused) {
  for (const std::string packed : {"", "x", "3\nab", "2\nab1\nt", "2\nab0\n\n0\n", "-1\n", "2\nab1\nt5\nab"}) {
    EXPECT_FALSE(platform::UnpackHeldContents(packed).has_value()) << packed;
  }
}

}  // namespace
