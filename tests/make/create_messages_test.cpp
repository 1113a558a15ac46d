#include "Make/create_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/send_to/sendto_messages.h"
#include "tests/support/message_case.h"

namespace {

// Needs no members: each row arrives through GetParam(), and the rows share no state.
class CreateMessage : public testing::TestWithParam<MessageCase> {};

// The other tests compare against the constants, so the texts are pinned
// here, with the shared folder arguments' texts that Create shows too.
TEST_P(CreateMessage, HasItsExactText) { EXPECT_EQ(GetParam().constant, GetParam().text); }

namespace message = create_message;
namespace shared = sendto_message;

INSTANTIATE_TEST_SUITE_P(
    Table, CreateMessage,
    testing::Values(MessageCase{"NoFolderToCreate", message::kNoFolderToCreate, "作成するフォルダが存在しません。"},
                    MessageCase{"PathFailed", message::kPathFailed, "フォルダパスの取得に失敗しました。"},
                    MessageCase{"CreationFailed", message::kCreationFailed, "フォルダ作成に失敗しました。"},
                    MessageCase{"SelectTarget", message::kSelectTarget, "コピー先フォルダを選択して下さい。"},
                    MessageCase{"PathNotFound", message::kPathNotFound, "指定されたパスが見つかりません。"},
                    MessageCase{"ParentMissing", message::kParentMissing,
                                "存在してないフォルダの下に新規フォルダを作成しようとしました"},
                    MessageCase{"NameTooLong", message::kNameTooLong, "名前が長すぎます"},
                    MessageCase{"AlreadyPlanned", message::kAlreadyPlanned, "すでにリストに存在しています。"},
                    MessageCase{"Created", message::kCreated, "作成に成功しました。"},
                    MessageCase{"ClipboardPlanTooLarge", message::kClipboardPlanTooLarge,
                                "クリップボードの内容が大きすぎます（256 MiB まで）。"},
                    MessageCase{"OutOfMemory", message::kOutOfMemory, "メモリが足りないため、作成を中止しました。"},
                    MessageCase{"SelectFolders", shared::kSelectFolders, "フォルダを選択して下さい。"},
                    MessageCase{"NameFailed", shared::kNameFailed, "フォルダ名の取得に失敗しました。"},
                    MessageCase{"ReadOnlyOrHidden", shared::kReadOnlyOrHidden,
                                "読み取り専用、または隠し属性になっています。"}),
    MessageCaseName);

}  // namespace
