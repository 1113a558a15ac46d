#include "EXE/plan/branchwick_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/message_case.h"

namespace {

// Adds nothing but the parameter. GoogleTest turns each row into a test of its own with a new
// instance, so one wrong text does not hide another and the order of the rows has no effect.
class BranchwickMessage : public testing::TestWithParam<MessageCase> {};

// The other tests compare against the constants, so the texts are pinned here.
TEST_P(BranchwickMessage, HasItsExactText) { EXPECT_EQ(GetParam().constant, GetParam().text); }

namespace message = branchwick_message;

INSTANTIATE_TEST_SUITE_P(
    Table, BranchwickMessage,
    testing::Values(
        MessageCase{"NoDestination", message::kNoDestination, "コピー先パスを入力して下さい。"},
        MessageCase{"EmptyPlan", message::kEmptyPlan, "作成するフォルダが存在しません。"},
        MessageCase{"AskCreate", message::kAskCreate, "は存在しません。作成しますか？"},
        MessageCase{"PathNotFound", message::kPathNotFound, "指定されたパスが見つかりません。"},
        MessageCase{"ParentMissing", message::kParentMissing,
                    "存在してないフォルダの下に新規フォルダを作成しようとしました"},
        MessageCase{"AlreadyExists", message::kAlreadyExists, "ディレクトリが存在しています"},
        MessageCase{"NameTooLong", message::kNameTooLong, "名前が長すぎます"},
        MessageCase{"Succeeded", message::kSucceeded, "作成に成功しました"},
        MessageCase{"CountNotNumber", message::kCountNotNumber, "個数に数字を入力して下さい。"},
        MessageCase{"CountOutOfRange", message::kCountOutOfRange, "1～99の値を入力して下さい。"},
        MessageCase{"NameMissing", message::kNameMissing, "作成フォルダ名を入力して下さい。"},
        MessageCase{"AlreadyPlanned", message::kAlreadyPlanned, "すでにリストに存在しています。"},
        MessageCase{"SameName", message::kSameName, "同じ名前のフォルダは作成できません。"},
        MessageCase{"DropAFolder", message::kDropAFolder, "フォルダをドロップして下さい。"},
        MessageCase{"SearchFailed", message::kSearchFailed, "フォルダ検索に失敗しました。"},
        MessageCase{"BadData", message::kBadData, "データの形式が誤っています。"},
        MessageCase{"PickSource", message::kPickSource, "コピー元フォルダを選択して下さい"},
        MessageCase{"PickDestination", message::kPickDestination, "コピー先フォルダを選択して下さい"},
        MessageCase{"LineNumber", message::kLineNumber, " 行目"},
        MessageCase{"TextNotAPlan", message::kTextNotAPlan, "フォルダの一覧として読めない文字があります。"},
        MessageCase{"TextMixedFormats", message::kTextMixedFormats, "パスの一覧と字下げの一覧が混ざっています。"},
        MessageCase{"TextMixedRoots", message::kTextMixedRoots, "始まりの異なるパスが混ざっています。"},
        MessageCase{"TextSkipsALevel", message::kTextSkipsALevel, "上の行より2段以上深く字下げされています。"},
        MessageCase{"TextMixedIndentation", message::kTextMixedIndentation, "字下げのタブと空白が揃っていません。"},
        MessageCase{"TextUnreadableIndent", message::kTextUnreadableIndent, "字下げの深さが読み取れません。"},
        MessageCase{"TextNoNameAbove", message::kTextNoNameAbove, "空のセルの上に名前がありません。"},
        MessageCase{"PlanFileMissing", message::kPlanFileMissing, "ファイルが見つかりません。"},
        MessageCase{"PlanFileIsFolder", message::kPlanFileIsFolder, "フォルダです。プランのファイルを指定して下さい。"},
        MessageCase{"PlanFileSpecial", message::kPlanFileSpecial, "通常のファイルではないため開けません。"},
        MessageCase{"PlanFileUnreadable", message::kPlanFileUnreadable, "ファイルを読み込めませんでした。"},
        MessageCase{"PlanFileTooLarge", message::kPlanFileTooLarge, "ファイルが大きすぎます（256 MiB まで）。"},
        MessageCase{"PlanFileNotText", message::kPlanFileNotText, "プランのテキストファイルではありません。"},
        MessageCase{"AskReplaceFile", message::kAskReplaceFile, "は既に存在します。置き換えますか？"},
        MessageCase{"SaveTargetNotFile", message::kSaveTargetNotFile, "通常のファイルではないため保存できません。"},
        MessageCase{"PlanSaveFailed", message::kPlanSaveFailed, "ファイルを保存できませんでした。"},
        MessageCase{"TemplateFolderFailed", message::kTemplateFolderFailed,
                    "テンプレートフォルダを作成できませんでした。"},
        MessageCase{"FileManagerFailed", message::kFileManagerFailed, "ファイルマネージャーを起動できませんでした。"},
        MessageCase{"OpenPlanTitle", message::kOpenPlanTitle, "開く"},
        MessageCase{"SavePlanTitle", message::kSavePlanTitle, "名前を付けて保存"},
        MessageCase{"SaveTemplateTitle", message::kSaveTemplateTitle, "テンプレートとして保存"},
        MessageCase{"TemplateNameLabel", message::kTemplateNameLabel, "テンプレート名"},
        MessageCase{"PlanFilter", message::kPlanFilter, "Branchwick プラン"},
        MessageCase{"TextFilter", message::kTextFilter, "テキスト"},
        MessageCase{"AllFilesFilter", message::kAllFilesFilter, "すべてのファイル"},
        MessageCase{"NoTemplates", message::kNoTemplates, "(テンプレートがありません)"},
        MessageCase{"TemplatesListing", message::kTemplatesListing, "(読み込み中...)"},
        MessageCase{"TemplateFolderNotConnected", message::kTemplateFolderNotConnected, "(接続できません)"},
        MessageCase{"TemplateFolderMissing", message::kTemplateFolderMissing, "(見つかりません)"},
        MessageCase{"TeamFoldersCommand", message::kTeamFoldersCommand, "共有テンプレートフォルダの設定..."},
        MessageCase{"TeamFoldersTitle", message::kTeamFoldersTitle, "共有テンプレートフォルダの設定"},
        MessageCase{"TeamFoldersLabel", message::kTeamFoldersLabel, "共有テンプレートフォルダ"},
        MessageCase{"AddTeamFolderButton", message::kAddTeamFolderButton, "追加(&A)..."},
        MessageCase{"RemoveTeamFolderButton", message::kRemoveTeamFolderButton, "削除(&D)"},
        MessageCase{"AddTeamFolderName", message::kAddTeamFolderName, "共有テンプレートフォルダを追加"},
        MessageCase{"RemoveTeamFolderName", message::kRemoveTeamFolderName, "共有テンプレートフォルダを削除"},
        MessageCase{"PickTeamFolderTitle", message::kPickTeamFolderTitle, "共有テンプレートフォルダを選択して下さい"},
        MessageCase{"TeamFolderAlreadyAdded", message::kTeamFolderAlreadyAdded, "このフォルダは既に追加されています。"},
        MessageCase{"TeamFoldersNotSaved", message::kTeamFoldersNotSaved,
                    "共有テンプレートフォルダの設定を保存できませんでした。"}),
    MessageCaseName);

}  // namespace
