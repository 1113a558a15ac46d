// Create pasting a plan that Branchwick put on the clipboard under its own type.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/file_system.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/names/folder_list_text.h"
#include "tests/make/link_swap_cases.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace std::chrono_literals;
using folder_list_text::Entry;
using Folders = std::vector<std::string>;
using Messages = std::vector<std::string>;

// A std::string and not a literal, so that a character array on either side can be joined to it
// with +.
const std::string kLineBreak = "\r\n";

class PlanPasteTest : public testing::Test {
 protected:
  void SetUp() override { tree.MakeFolders({"src/b/x", "t1", "t2", "elsewhere"}); }

  // Puts the plan on the clipboard as Branchwick's コピー does: the plan type
  // and an outline beside it.
  void CopyPlan(const std::string& plan) {
    // This text is no folder list, so a paste that read it in place of the plan would make nothing
    // and the test would notice.
    clipboard.held = "outline, not a folder list";
    clipboard.heldData = platform::ClipboardData{std::string(platform::kPlanMimeType), plan};
  }

  bool Paste(const std::vector<std::string>& targets, platform::WorkProgress* progress = nullptr) {
    dialogs.Clear();
    PasteState state;
    const filled_names::FieldInputs fields{name_fields::Date{2026y / 4 / 1}, prompt};
    return create::PasteStructures(state, targets, clipboard, dialogs, progress, &fields);
  }

  TempTree tree;
  FakeClipboard clipboard;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
  // Takes dialogs when it is built, so it has to be declared after it.
  platform::RecordingWordPrompt prompt{dialogs};
};

TEST_F(PlanPasteTest, MakesThePlanAsACopiedFolderIsMade) {
  struct Case {
    const char* name;
    std::string plan;
    Folders before;  // folders of t1 before the paste
    Folders after;   // folders of t1 afterwards
  };
  // Only a taken top entry is numbered, and the entries below it move along: with "/p" there,
  // "/p/x" becomes "/p (1)/x" while "/q" keeps its name. In the last case a byte order mark, a
  // comment, an empty line, backslashes and CRLF ends are all accepted, and "/k", already implied
  // by "\k\l", is not made twice.
  const std::vector<Case> cases = {
      {"as written", "/2026年度\n/2026年度/01_見積\n", {}, {"/2026年度", "/2026年度/01_見積"}},
      {"a taken top entry is numbered with all below it", "/p\n/p/x\n/q\n", {"/p"}, {"/p", "/p (1)", "/p (1)/x", "/q"}},
      {"taken twice", "/p\n/p/x\n", {"/p", "/p (1)"}, {"/p", "/p (1)", "/p (2)", "/p (2)/x"}},
      {"a missing parent is planned", "a/b\n", {}, {"/a", "/a/b"}},
      {"hand-written lines", "\xEF\xBB\xBF# a comment\r\n\r\n\\k\\l\r\n/k\r\n", {}, {"/k", "/k/l"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree target;
    if (!c.before.empty()) {
      Folders relatives;
      // "/p" becomes "t/p", which makes the target "t" along with it; without earlier folders "t"
      // has to be made by itself.
      for (const std::string& folder : c.before) relatives.push_back("t" + folder);
      target.MakeFolders(relatives);
    } else {
      target.MakeFolders({"t"});
    }
    CopyPlan(c.plan);
    EXPECT_TRUE(Paste({target / "t"}));
    EXPECT_EQ(dialogs.Messages(), Messages{create_message::kCreated});
    EXPECT_EQ(target.Folders("t"), c.after);
  }
}

TEST_F(PlanPasteTest, EveryTargetGetsThePlanAndTheClipboardStays) {
  tree.MakeFolders({"t2/top"});
  CopyPlan("/top\n/top/below\n");
  EXPECT_TRUE(Paste({tree / "t1", tree / "t2"}));
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/top", "/top/below"}));
  // Only t2 already had a "/top", so the number appears there and not in t1.
  EXPECT_EQ(tree.Folders("t2"), (Folders{"/top", "/top (1)", "/top (1)/below"}));
  EXPECT_EQ(dialogs.Messages(), Messages{create_message::kCreated});
  EXPECT_EQ(clipboard.sets, 0);
  EXPECT_EQ(clipboard.heldData->bytes, "/top\n/top/below\n");
}

TEST_F(PlanPasteTest, ThePlanWinsOverAFolderListBesideIt) {
  CopyPlan("/from-plan\n");
  // Either content could be pasted by itself; a "/b" in t1 would show that the text had been used
  // too.
  clipboard.held = Entry(tree / "src/b");
  EXPECT_TRUE(Paste({tree / "t1"}));
  EXPECT_EQ(tree.Folders("t1"), Folders{"/from-plan"});
}

TEST_F(PlanPasteTest, PlansThatCannotBeMadeMakeNothing) {
  struct Case {
    const char* name;
    std::string plan;
    std::string message;
  };
  // The NUL case gives its length of 5, since a plain literal would end at the NUL. In
  // "/a\n/a/b:c\n" the first entry is good, but it is not made either: the whole plan is checked
  // before the first folder. %2E is an escaped dot, so names are judged after the escapes are
  // resolved.
  const std::vector<Case> cases = {
      {"no entry", "# only a comment\n\n", create_message::kNoFolderToCreate},
      {"a NUL byte", std::string("/a\0b\n", 5), create_message::kPathFailed},
      {"not UTF-8", "/\xff\xfe\n", create_message::kPathFailed},
      {"a refused name", "/a\n/a/b:c\n", create_message::kPathFailed},
      {"a name that escapes would make ..", "/%2E%2E\n", create_message::kPathFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyPlan(c.plan);
    EXPECT_FALSE(Paste({tree / "t1"}));
    EXPECT_EQ(dialogs.Messages(), Messages{c.message});
    EXPECT_TRUE(tree.Folders("t1").empty());
  }
}

TEST_F(PlanPasteTest, ARefusedEntryIsReportedAndTheNextTargetStillGetsEverything) {
  // A target so deep that only the innermost entry runs past the path limit.
  std::string deep = tree / "deep";
  while (deep.size() + 201 < 4091) deep += "/" + std::string(200, 'n');
  // Brings the target to 4091 characters. "/a/x" then ends at 4095, the longest path Linux takes,
  // and "/a/x/y" at 4097, so only that one is refused.
  deep += "/" + std::string(4091 - deep.size() - 1, 'm');
  MakeFolderPath(deep);
  CopyPlan("/a\n/a/x\n/a/x/y\n/c\n");
  EXPECT_FALSE(Paste({deep, tree / "t1"}));
  EXPECT_EQ(dialogs.Messages(), Messages{create_message::kNameTooLong + kLineBreak + "/a/x/y"});
  EXPECT_EQ(platform::LookUpPath(deep + "/a/x"), true);
  EXPECT_EQ(platform::LookUpPath(deep + "/c"), true);
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/a", "/a/x", "/a/x/y", "/c"}));
}

TEST_F(PlanPasteTest, NoTargetIsRefusedBeforeAnythingIsAsked) {
  CopyPlan("/{=word}\n");
  EXPECT_FALSE(Paste({}));
  // The targets are checked before the fields, so nobody fills in a word for a paste that cannot
  // happen.
  EXPECT_TRUE(prompt.openings.empty());
  EXPECT_FALSE(dialogs.Messages().empty());
}

TEST_F(PlanPasteTest, ALevelSwappedForALinkMidPasteIsNeverFollowed) {
  for (const LinkSwapCase& c : LinkSwapCases()) {
    SCOPED_TRACE(c.name);
    std::string plan;
    for (const std::string& entry : c.entries) plan += entry + "\n";
    CopyPlan(plan);
    {
      const LinkSwap swap(tree, "t1", c);
      EXPECT_FALSE(Paste({tree / "t1"}));
    }
    EXPECT_EQ(dialogs.Messages(), c.messages);
    EXPECT_TRUE(tree.Folders("elsewhere").empty());
    EXPECT_EQ(tree.Folders("t1/" + std::string(c.swapped) + ".moved"), c.keptInRenamed);
  }
  EXPECT_EQ(platform::LookUpPath(tree / "t1/a/z"), true);
}

TEST_F(PlanPasteTest, FieldsAreFilledOncePerPasteForEveryTarget) {
  CopyPlan("/{yyyy}_{=顧客}\n/{yyyy}_{=顧客}/{=顧客}控え\n/{年度}年度\n");
  // One answer is enough: the word stands three times in the plan and the plan goes to two
  // targets, but the prompt opens once.
  prompt.presses = {std::vector<std::string>{"山田"}};
  EXPECT_TRUE(Paste({tree / "t1", tree / "t2"}));
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].words, Folders{"顧客"});
  const Folders expected = {"/2026_山田", "/2026_山田/山田控え", "/2026年度"};
  EXPECT_EQ(tree.Folders("t1"), expected);
  EXPECT_EQ(tree.Folders("t2"), expected);
  EXPECT_EQ(dialogs.Messages(), Messages{create_message::kCreated});
  // The plan on the clipboard keeps its fields.
  EXPECT_EQ(clipboard.heldData->bytes, "/{yyyy}_{=顧客}\n/{yyyy}_{=顧客}/{=顧客}控え\n/{年度}年度\n");
}

// 名前の入力 says where the folders go, and its preview shows a top name
// taken in the first target as Create makes it there.
TEST_F(PlanPasteTest, TheWordsAreAskedNamingTheTargetsWithTheirNumbering) {
  tree.MakeFolders({"t1/案件_山田"});
  CopyPlan("/案件_{=顧客}\n/案件_{=顧客}/資料\n");
  prompt.presses = {std::vector<std::string>{"山田"}};
  EXPECT_TRUE(Paste({tree / "t1", tree / "t2"}));
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(prompt.openings[0].folders, (Folders{tree / "t1", tree / "t2"}));
  ASSERT_EQ(prompt.openings[0].previews.size(), 1u);
  EXPECT_EQ(prompt.openings[0].previews[0], (Folders{"/案件_山田 (1)", "/案件_山田 (1)/資料"}));
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/案件_山田", "/案件_山田 (1)", "/案件_山田 (1)/資料"}));
  EXPECT_EQ(tree.Folders("t2"), (Folders{"/案件_山田", "/案件_山田/資料"}));
}

// Braces written %7B are literal, as a scan found them: made as written,
// no word asked for them, beside a real field that is filled.
TEST_F(PlanPasteTest, LiteralBracesAreMadeAsWritten) {
  CopyPlan("/%7Byyyy}\n/%7Byyyy}/%7B=w}\n/{yyyy}\n");
  prompt.presses = {std::vector<std::string>{}};
  EXPECT_TRUE(Paste({tree / "t1"}));
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_TRUE(prompt.openings[0].words.empty());
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/2026", "/{yyyy}", "/{yyyy}/{=w}"}));
}

TEST_F(PlanPasteTest, CancelMakesNothing) {
  CopyPlan("/{=word}\n/{=word}/x\n");
  // An answer without words stands for キャンセル. It ends the paste with false and without a message.
  prompt.presses = {std::nullopt};
  EXPECT_FALSE(Paste({tree / "t1", tree / "t2"}));
  EXPECT_TRUE(tree.Folders("t1").empty());
  EXPECT_TRUE(tree.Folders("t2").empty());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlanPasteTest, AFilledNameThatEqualsAnotherIsRefusedBeforeAnythingIsMade) {
  CopyPlan("/{=word}\n/Plain\n");
  // "plain" equals "/Plain" but for case: refused, asked again, then キャンセル.
  prompt.presses = {std::vector<std::string>{"plain"}, std::nullopt};
  EXPECT_FALSE(Paste({tree / "t1"}));
  // The names are compared without regard to case, although a Linux file system could hold both.
  EXPECT_EQ(dialogs.Messages(), Messages{"/plain" + kLineBreak + create_message::kAlreadyPlanned});
  EXPECT_TRUE(tree.Folders("t1").empty());
  // A good answer then makes both.
  prompt.presses = {std::vector<std::string>{"plain"}, std::vector<std::string>{"other"}};
  EXPECT_TRUE(Paste({tree / "t1"}));
  // In byte order "P" (0x50) comes before "o" (0x6F).
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/Plain", "/other"}));
}

TEST_F(PlanPasteTest, APlanWithoutFieldsAsksNothing) {
  // Braces that form no known field, or are never closed, stay in the name as they are written.
  CopyPlan("/{not a field}\n/{yyyy\n");
  EXPECT_TRUE(Paste({tree / "t1"}));
  EXPECT_TRUE(prompt.openings.empty());
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/{not a field}", "/{yyyy"}));
}

TEST_F(PlanPasteTest, TheProgressKnowsThePlansTotalOverEveryTarget) {
  CopyPlan("/a\n/a/b\n/c\n");
  ScriptedProgress progress;
  EXPECT_TRUE(Paste({tree / "t1", tree / "t2"}, &progress));
  // Three entries for two targets make 6, told once, because a plan's size is known before
  // anything is made.
  EXPECT_EQ(progress.totals, std::vector<std::size_t>{6});
}

TEST_F(PlanPasteTest, TheWalkedPasteTellsEachPairsTotalOnceItsWalkIsOver) {
  tree.MakeFolders({"src/c/q"});
  clipboard.held = Entry(tree / "src/b") + Entry(tree / "src/c");
  ScriptedProgress progress;
  EXPECT_TRUE(Paste({tree / "t1"}, &progress));
  // Before each walk the count is the walk's own; then the pairs so far.
  EXPECT_EQ(progress.totals, (std::vector<std::size_t>{0, 2, 0, 4}));
  ASSERT_FALSE(progress.listings.empty());
  EXPECT_EQ(progress.listings.front(), tree / "src/b/");
}

}  // namespace

namespace {

// A copied plan with optional parts: 名前の入力 opens for them alone, and what
// is unticked is made under no target.
TEST_F(PlanPasteTest, AnOptionalPartIsChosenOnceForEveryTarget) {
  CopyPlan("/案件\n/案件/海外対応?\n/案件/海外対応?/英文\n/案件/見積\n/案件/見積/01\n");
  prompt.presses = {std::vector<std::string>{}};
  // 海外対応 ticked, 見積 unticked.
  prompt.turnedOver = {1, 3};
  EXPECT_TRUE(Paste({tree / "t1", tree / "t2"}));
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_TRUE(prompt.openings[0].words.empty());
  for (const char* target : {"t1", "t2"})
    EXPECT_EQ(tree.Folders(target), (Folders{"/案件", "/案件/海外対応", "/案件/海外対応/英文"})) << target;
}

TEST_F(PlanPasteTest, APlanWithNeitherWordsNorOptionalPartsAsksNothing) {
  CopyPlan("/案件\n/案件/見積\n");
  EXPECT_TRUE(Paste({tree / "t1"}));
  EXPECT_TRUE(prompt.openings.empty());
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/案件", "/案件/見積"}));
}

}  // namespace

namespace {

// A part left out before a name holding 連番 takes nothing of its numbering:
// the name is numbered, not made as written.
TEST_F(PlanPasteTest, ASerialAfterAPartLeftOutIsNumbered) {
  tree.MakeFolders({"t1/案件_01"});
  CopyPlan("/参考?\n/案件_{連番:2}\n/案件_{連番:2}/見積\n");
  prompt.presses = {std::vector<std::string>{}};
  EXPECT_TRUE(Paste({tree / "t1"}));
  ASSERT_EQ(prompt.openings.size(), 1u);
  EXPECT_EQ(tree.Folders("t1"), (Folders{"/案件_01", "/案件_02", "/案件_02/見積"}));
}

}  // namespace
