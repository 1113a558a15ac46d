#include "Copy/copy_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The other tests compare against the constant, so its text is pinned here.
TEST(CopyMessage, HasItsExactText) {
  EXPECT_EQ(std::string(copy_message::kCopyFailed), "フォルダのコピーに失敗しました。");
}

}  // namespace
