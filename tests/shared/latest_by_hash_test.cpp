#include "shared/making/latest_by_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// From one hash for every key (all share one run of slots) to a good one.
std::uint64_t OneHashForAll(const std::string&) { return 7; }
std::uint64_t ItsLength(const std::string& key) { return key.size(); }
std::uint64_t StandardHash(const std::string& key) { return std::hash<std::string>{}(key); }

class LatestByHashTest : public testing::TestWithParam<std::uint64_t (*)(const std::string&)> {};

// Each key gives the latest entry noted under it, never one of another key
// of the same hash, through growth from the smallest table.
TEST_P(LatestByHashTest, GivesTheLatestEntryOfTheKeyItselfWhateverItsHash) {
  const auto hashOf = GetParam();
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("k" + std::to_string(i % 100));
  folders::LatestByHash latest(0);
  for (std::size_t entry = 0; entry < keys.size(); ++entry) {
    const std::string& key = keys[entry];
    const auto sameKey = [&](std::size_t earlier) { return keys[earlier] == key; };
    EXPECT_EQ(latest.Find(hashOf(key), sameKey), entry >= 100 ? std::optional<std::size_t>(entry - 100) : std::nullopt)
        << key;
    latest.Note(hashOf(key), entry, sameKey);
  }
  const std::string missing = "absent";
  EXPECT_EQ(latest.Find(hashOf(missing), [&](std::size_t earlier) { return keys[earlier] == missing; }), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Hashes, LatestByHashTest, testing::Values(&OneHashForAll, &ItsLength, &StandardHash));

}  // namespace
