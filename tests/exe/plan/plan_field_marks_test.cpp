// The marks of asked words, 連番 and the other fields in plan files and in
// the outline on the clipboard: what is written reads back byte for byte.
#include <gtest/gtest.h>

#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_list.h"
#include "EXE/plan/plan_text.h"
#include "shared/names/name_fields.h"
#include "shared/names/plan_file_text.h"

namespace {

using Texts = std::vector<std::string>;

// Planned names (one level each), as the list holds them.
const Texts kNames = {
    "{=部署:総務|経理|営業}",
    "{=部署:総務|経理|*}",
    "{=案件名=新規案件}",
    "{=区分:a\\|b|c\\:d|e\\=f|\\*|\\\\|g\\}h|i\\{j}",  // every mark as data
    "{=担当:佐藤|鈴木}_{連番:3}",
    "案件_{連番}",
    "{和暦年度}年度_{ユーザー名}_{対象フォルダ名}",
    // Not well formed: plain parts of the name (found on disk, so marked).
    "\\{=部署:総務||営業}",
    "\\{=部署:",
    "\\{連番:10}",
    "a:b|c",
    "\\{=w:a|b}",     // a literal brace: no field
    "x\\\\{=w:a|b}",  // a real backslash before a field
    "{=w:a|b}{=w:a|b}",
    "{=語}=;?*<>\"",
};

PlanList ListOf(const Texts& names) {
  PlanList list;
  for (const std::string& name : names) {
    list.AddSorted("/" + name);
    list.AddSorted("/" + name + "/{=子:x|y}");
  }
  return list;
}

Texts EntriesOf(const PlanList& list) {
  Texts entries;
  for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list.TextAt(i));
  return entries;
}

TEST(PlanFieldMarks, APlanFileReadsBackByteForByte) {
  const PlanList list = ListOf(kNames);
  const std::string text = plan_file::PlanText(list);
  const plan_file::ReadPlan read = plan_file::ReadPlanFileText(text);
  ASSERT_EQ(read.problem, plan_file::Problem::None) << text << " line " << read.line;
  EXPECT_EQ(read.entries, EntriesOf(list)) << text;
}

TEST(PlanFieldMarks, TheOutlineReadsBackByteForByte) {
  const PlanList list = ListOf(kNames);
  const std::string text = plan_text::WritePlanText(list);
  const plan_text::ReadResult read = plan_text::ReadPlanText(text);
  ASSERT_FALSE(read.failed) << text;
  EXPECT_TRUE(read.refused.empty()) << text;
  PlanList back;
  for (const std::string& entry : read.entries) back.AddSorted(entry);
  EXPECT_EQ(EntriesOf(back), EntriesOf(list)) << text;
}

// A field's own marks are written as they are typed, so the file reads as
// the name was typed; what the rule refuses outside a field stays escaped.
TEST(PlanFieldMarks, AFieldIsWrittenAsTyped) {
  struct Case {
    const char* name;
    const char* written;
  };
  const std::vector<Case> cases = {
      {"{=部署:総務|経理|営業}", "{=部署:総務|経理|営業}"},
      {"{=部署:総務|経理|*}", "{=部署:総務|経理|*}"},
      {"{=案件名=新規案件}", "{=案件名=新規案件}"},
      {"{=担当:佐藤|鈴木}_{連番:3}", "{=担当:佐藤|鈴木}_{連番:3}"},
      {"{=w:a\\|b}", "{=w:a%5C%7Cb}"},
      {"{=w:a\\:b|c\\\\}", "{=w:a%5C%3Ab|c%5C%5C}"},
      {"{=w:a%|b}", "{=w:a%25|b}"},
      {"a:b|c", "a%3Ab%7Cc"},
      {"\\{=w:a|b}", "%7B=w%3Aa%7Cb}"},
      {"{=w:a|b}:", "{=w:a|b}%3A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string written;
    plan_file::AppendName(written, c.name);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(plan_file::ReadName(written), std::optional<std::string>(c.name));
  }
}

// Typed by hand, as a person writes a plan file.
TEST(PlanFieldMarks, AHandWrittenFileTakesTheMarks) {
  const plan_file::ReadPlan read =
      plan_file::ReadPlanFileText("/{=部署:総務|経理|*}\n/{=部署:総務|経理|*}/案件_{連番:3}\n/{=案件名=新規}\n");
  ASSERT_EQ(read.problem, plan_file::Problem::None);
  EXPECT_EQ(read.entries, (Texts{"/{=案件名=新規}", "/{=部署:総務|経理|*}", "/{=部署:総務|経理|*}/案件_{連番:3}"}));
  // Outside a field the characters refuse the line as before.
  const plan_file::ReadPlan refused = plan_file::ReadPlanFileText("/a\n/{=部署:総務||営業}\n");
  EXPECT_EQ(refused.problem, plan_file::Problem::RefusedName);
  EXPECT_EQ(refused.line, 2u);
}

}  // namespace
