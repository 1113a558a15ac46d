#include "shared/shared_messages.h"

#include <gtest/gtest.h>

namespace {

// The other tests take the texts from the header; here they are pinned.
TEST(SharedMessages, AreTheTextsTheUserReads) {
  EXPECT_STREQ(shared_message::kForbiddenCharacters, "名前に次の文字は使えません。");
  EXPECT_STREQ(shared_message::kMalformedPath, "パス名が不正です。");
  EXPECT_STREQ(shared_message::kStopped, "中止しました。");
  EXPECT_STREQ(shared_message::kFoldersMade, "作成したフォルダ: ");
  EXPECT_STREQ(shared_message::kFoldersUnit, " 個");
  EXPECT_STREQ(shared_message::kEmptyName, "フォルダ名が空になります。");
}

}  // namespace
