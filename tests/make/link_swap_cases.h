#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "Make/create_messages.h"
#include "platform/file_system.h"
#include "tests/support/temp_tree.h"

// Creations a paste has in flight at once, at most: when a level is moved
// away mid-paste, only those may still land in it.
inline constexpr std::size_t kUnderWayAtMost = 16;

// A level of a paste swapped for a link to "elsewhere" mid-paste, right
// after a given folder is made: held already, nothing more goes into the
// renamed folder, which is no longer where the paste puts it; just made, not
// held yet, it is refused as no folder. Either way nothing goes through the link.
struct LinkSwapCase {
  const char* name;
  std::vector<std::string> entries;
  const char* madeLast;  // the swap comes right after this folder is made
  const char* swapped;   // below the target
  std::vector<std::string> messages;
  std::vector<std::string> keptInRenamed;  // what the renamed folder holds afterwards
};

inline std::vector<LinkSwapCase> LinkSwapCases() {
  const std::string parentMissing = std::string(create_message::kParentMissing) + "\r\n";
  const std::vector<std::string> held = {"/b", "/b/d", "/b/e", "/b/e/f"};
  const std::vector<std::string> opened = {"/a", "/a/b", "/a/b/c", "/a/b/c/d", "/a/z"};
  return {{"held", held, "d", "b", {parentMissing + "/b/e"}, {"/d"}},
          {"opened", opened, "b", "a/b", {parentMissing + "/a/b/c"}, {}}};
}

// Swaps the case's level under `target` (relative to the tree) while it lives.
class LinkSwap {
 public:
  LinkSwap(const TempTree& tree, const std::string& target, const LinkSwapCase& swap) {
    const std::string level = tree / (target + "/" + swap.swapped);
    const std::string elsewhere = tree / "elsewhere";
    platform::SetAfterMakeHook([level, elsewhere, madeLast = std::string(swap.madeLast)](const std::string& name) {
      if (name != madeLast) return;
      ASSERT_EQ(::rename(level.c_str(), (level + ".moved").c_str()), 0);
      ASSERT_EQ(::symlink(elsewhere.c_str(), level.c_str()), 0);
    });
  }
  LinkSwap(const LinkSwap&) = delete;
  LinkSwap& operator=(const LinkSwap&) = delete;
  ~LinkSwap() { platform::SetAfterMakeHook(nullptr); }
};
