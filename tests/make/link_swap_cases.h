#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Make/create_messages.h"
#include "platform/file_system.h"
#include "tests/support/temp_tree.h"

// A level of a paste swapped for a link to "elsewhere" mid-paste, right
// after a given folder is made: held already, the rest goes into the
// renamed folder; just made, not held yet, it is refused as no folder.
struct LinkSwapCase {
  const char* name;
  std::vector<std::string> entries;
  const char* madeLast;  // the swap comes right after this folder is made
  const char* swapped;   // below the target
  std::vector<std::string> messages;
};

inline std::vector<LinkSwapCase> LinkSwapCases() {
  std::vector<std::string> held = {"/b"};
  for (int i = 0; i < 100; ++i) held.push_back("/b/d" + std::to_string(100 + i));
  const std::vector<std::string> opened = {"/a", "/a/b", "/a/b/c", "/a/b/c/d", "/a/z"};
  return {{"held", held, "d150", "b", {}},
          {"opened", opened, "b", "a/b", {std::string(create_message::kParentMissing) + "\r\n/a/b/c"}}};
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
