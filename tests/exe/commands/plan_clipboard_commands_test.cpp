#include "EXE/commands/plan_clipboard_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "EXE/commands/list_commands.h"
#include "EXE/commands/plan_file_commands.h"
#include "EXE/commands/source_input.h"
#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "EXE/plan/plan_history.h"
#include "EXE/plan/plan_operations.h"
#include "EXE/plan/plan_text.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/shortcuts/mime_registration.h"
#include "shared/names/folder_name.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/plan_test_support.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
namespace message = branchwick_message;
const std::string kPlanType(platform::kPlanMimeType);
// "/ab" begins with the same characters as "/a" but is not below it. A copy of "/a" that compared
// bare prefixes without the slash would wrongly take it along.
const Plan kTree = {"/a", "/a/x", "/a/x/y", "/ab", "/b"};

// Joins with CR LF, as the dialog messages do. Nested calls build longer messages: Lines(Lines("2
// 行目", "ba:d"), kRule) gives three lines.
std::string Lines(const std::string& first, const std::string& second) { return first + "\r\n" + second; }

std::size_t ThreadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

struct CopyCase {
  std::string name;
  int selected;  // -1: nothing selected
  // The entries as they should be copied, with the selected entry's parent cut off: with index 1
  // selected, "/a/x/y" becomes "/x/y".
  Plan copied;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CopyCommandTest : public testing::TestWithParam<CopyCase> {};

// The text is the outline, the plan type the plan file; the selected entry stands on top.
TEST_P(CopyCommandTest, PutsTheOutlineAndThePlanOnTheClipboard) {
  AppState state = StateWithPlan(kTree, GetParam().selected);
  FakeClipboard clipboard;
  platform::RecordingDialogs dialogs("Branchwick");
  commands::RunCopyCommand(state, clipboard, dialogs);
  const PlanList copied = PlanOf(GetParam().copied);
  // The expected text comes from the same writer the program has, so this checks which entries are
  // copied and not how an outline looks.
  EXPECT_EQ(clipboard.held, plan_text::WritePlanText(copied));
  ASSERT_TRUE(clipboard.heldData.has_value());
  // The type is spelled out here instead of using kPlanType, so that a changed constant fails the
  // test: other running copies of the program look for this exact string.
  EXPECT_EQ(clipboard.heldData->type, "application/x-branchwick-plan");
  EXPECT_EQ(clipboard.heldData->bytes, plan_file::PlanText(copied));
  EXPECT_EQ(Entries(state), kTree);
  EXPECT_TRUE(dialogs.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyCommandTest,
                         testing::Values(CopyCase{"nothing_selected", -1, kTree},
                                         CopyCase{"a_top_entry", 0, {"/a", "/a/x", "/a/x/y"}},
                                         CopyCase{"a_deeper_entry", 1, {"/x", "/x/y"}}, CopyCase{"a_leaf", 4, {"/b"}}),
                         [](const auto& info) { return info.param.name; });

TEST(CopyCommand, AClipboardThatCannotBeSetGetsItsMessage) {
  AppState state = StateWithPlan(kTree);
  FakeClipboard clipboard;
  clipboard.status = platform::ClipboardStatus::NoDisplay;
  platform::RecordingDialogs dialogs("Branchwick");
  commands::RunCopyCommand(state, clipboard, dialogs);
  EXPECT_EQ(dialogs.Messages(), Plan{message::kCopyFailed});
}

TEST(CopyCommand, AnEmptyPlanLeavesTheClipboardAlone) {
  AppState state = StateWithPlan({});
  FakeClipboard clipboard;
  // The old content together with the count of zero sets below shows that nothing was written, not
  // even an empty text.
  clipboard.held = "kept";
  platform::RecordingDialogs dialogs("Branchwick");
  commands::RunCopyCommand(state, clipboard, dialogs);
  EXPECT_EQ(clipboard.sets, 0);
  EXPECT_TRUE(dialogs.events.empty());
}

// What コピー put there comes back byte for byte, below the selected entry:
// names an outline cannot carry as they are and names the rule refuses
// when typed (a scan can plan them).
TEST(PasteCommand, ACopiedPlanComesBackByteForByte) {
  // "/a/%41" must not come back as "/a/A", so a percent sign has to be escaped on the way out. The
  // bullet and the tab could be taken for outline marks, and the bytes FF FE are not valid UTF-8.
  const Plan odd = {"/a", "/a/100%", "/a/new\nline", "/a/x:y", "/a/\xff\xfe", "/a/- bullet", "/a/\t tab", "/a/%41"};
  for (const bool throughText : {false, true}) {
    SCOPED_TRACE(throughText ? "the text" : "the plan type");
    AppState from = StateWithPlan(odd);
    FakeClipboard clipboard;
    platform::RecordingDialogs dialogs("Branchwick");
    commands::RunCopyCommand(from, clipboard, dialogs);
    // Without the plan type, the paste has only the outline text to read, so the second round
    // tests the text's own escaping.
    if (throughText) clipboard.heldData.reset();
    AppState to = StateWithPlan({"/t"}, 0);
    commands::RunPasteCommand(to, clipboard, dialogs);
    Plan expected = {"/t"};
    // The pasted entries land below the selected "/t", so each one gains that prefix: "/a/100%"
    // becomes "/t/a/100%".
    for (const std::string& entry : Entries(from)) expected.push_back("/t" + entry);
    EXPECT_EQ(Entries(to), expected);
    EXPECT_EQ(to.selectedIndex, 0);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(dialogs.events.empty()) << dialogs.Messages().front();
  }
}

TEST(PasteCommand, ThePlanTypeComesBeforeTheText) {
  AppState state = StateWithPlan({"/b"});
  FakeClipboard clipboard;
  clipboard.held = "text";
  // The data names only "/plan/x"; its parent "/plan" is filled in by the reading. Had the text
  // won, the entry would be "/text" instead.
  clipboard.heldData = platform::ClipboardData{kPlanType, "/plan/x\n"};
  platform::RecordingDialogs dialogs("Branchwick");
  commands::RunPasteCommand(state, clipboard, dialogs);
  EXPECT_EQ(Entries(state), (Plan{"/b", "/plan", "/plan/x"}));
}

struct PasteCase {
  std::string name;
  Plan plan;
  int selected;
  std::string text;
  Plan after;
  Plan messages;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteCommandTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteCommandTest, InsertsWhatCanBePlanned) {
  const PasteCase& c = GetParam();
  AppState state = StateWithPlan(c.plan, c.selected);
  FakeClipboard clipboard;
  clipboard.held = c.text;
  platform::RecordingDialogs dialogs("Branchwick");
  commands::RunPasteCommand(state, clipboard, dialogs);
  EXPECT_EQ(Entries(state), c.after);
  EXPECT_EQ(dialogs.Messages(), c.messages);
}

const std::string kRule = folder_name::FolderNameMessage();

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteCommandTest,
    testing::Values(
        PasteCase{"on_top_with_nothing_selected", {"/m"}, -1, "a\n\tb\n", {"/a", "/a/b", "/m"}, {}},
        PasteCase{"below_the_selected_entry", {"/a", "/b"}, 0, "x\ny\n", {"/a", "/a/x", "/a/y", "/b"}, {}},
        PasteCase{"a_planned_name_stays_out_the_rest_goes_in",
                  {"/a", "/a/x"},
                  -1,
                  "A\n\tx\n\tnew\nc\n",
                  {"/a", "/a/new", "/a/x", "/c"},
                  {Lines("/A", message::kAlreadyPlanned) + "\r\nほかに 1 件"}},
        PasteCase{"one_planned_name", {"/a"}, -1, "a\nb\n", {"/a", "/b"}, {Lines("/a", message::kAlreadyPlanned)}},
        PasteCase{"a_refused_name_stays_out_with_what_is_below",
                  {},
                  -1,
                  "ok\nba:d\n\tbelow\n",
                  {"/ok"},
                  {Lines(Lines("2 行目", "ba:d"), kRule)}},
        PasteCase{"a_mixture_changes_nothing",
                  {"/m"},
                  -1,
                  "a/b\n\tc\n",
                  {"/m"},
                  {Lines(Lines("2 行目", "「\tc」"), message::kTextMixedFormats)}},
        PasteCase{"a_skipped_level_changes_nothing",
                  {"/m"},
                  -1,
                  "a\n\t\tc\n",
                  {"/m"},
                  {Lines(Lines("2 行目", "「\t\tc」"), message::kTextSkipsALevel)}},
        PasteCase{"a_blank_bullet_is_an_empty_name",
                  {},
                  -1,
                  "- ok\n- \n",
                  {"/ok"},
                  {Lines("2 行目", "フォルダ名が空になります。")}},
        PasteCase{"an_empty_clipboard", {"/m"}, -1, "", {"/m"}, {message::kClipboardEmpty}},
        PasteCase{"blank_lines_only", {"/m"}, -1, "\r\n  \r\n", {"/m"}, {message::kClipboardEmpty}}),
    [](const auto& info) { return info.param.name; });

// A numbered list asks, after it is read, whether its numbers stay before
// the names; any other text asks nothing.
TEST(PasteCommand, ANumberedListAsksWhetherItsNumbersStay) {
  struct Case {
    std::string text;
    std::optional<platform::Answer> answer;
    Plan after;
  };
  const std::vector<Case> cases = {
      {"1. 見積\n2. 契約\n10. 請求\n", platform::Answer::Yes, {"/01_見積", "/02_契約", "/10_請求", "/m"}},
      {"1. 見積\n2. 契約\n10. 請求\n", platform::Answer::No, {"/m", "/契約", "/見積", "/請求"}},
      {"- 見積\n- 契約\n", std::nullopt, {"/m", "/契約", "/見積"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AppState state = StateWithPlan({"/m"});
    FakeClipboard clipboard;
    clipboard.held = c.text;
    platform::RecordingDialogs dialogs("Branchwick");
    if (c.answer) dialogs.answers.push_back(*c.answer);
    commands::RunPasteCommand(state, clipboard, dialogs);
    EXPECT_EQ(Entries(state), c.after);
    using Kind = platform::RecordingDialogs::Kind;
    const std::vector<platform::RecordingDialogs::Event> asked = {
        {Kind::Question, "Branchwick", "番号付きの一覧です。番号を名前の先頭に残して、一覧の順に並べますか？"}};
    EXPECT_EQ(dialogs.events, c.answer ? asked : std::vector<platform::RecordingDialogs::Event>{});
  }
}

TEST(PasteCommand, AClipboardThatCannotBeReadChangesNothing) {
  AppState state = StateWithPlan({"/m"});
  FakeClipboard clipboard;
  clipboard.status = platform::ClipboardStatus::CannotOpen;
  platform::RecordingDialogs dialogs("Branchwick");
  commands::RunPasteCommand(state, clipboard, dialogs);
  EXPECT_EQ(Entries(state), Plan{"/m"});
  EXPECT_EQ(dialogs.Messages(), Plan{message::kClipboardUnreadable});
}

// The message says why the line is refused.
TEST(PasteCommand, ABadPlanUnderThePlanTypeChangesNothing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/ok\n/b:d\n", kRule},
      {"/ok\n/b\x01d\n", "制御文字（タブなど）は %09 のように書いて下さい。"},
      {"/ok\n/" + std::string(256, 'n') + "\n", "フォルダ名が長すぎます（255 バイトまで）。"},
  };
  for (const auto& [plan, why] : cases) {
    SCOPED_TRACE(why);
    AppState state = StateWithPlan({"/m"});
    FakeClipboard clipboard;
    clipboard.heldData = platform::ClipboardData{kPlanType, plan};
    platform::RecordingDialogs dialogs("Branchwick");
    commands::RunPasteCommand(state, clipboard, dialogs);
    EXPECT_EQ(Entries(state), Plan{"/m"});
    EXPECT_EQ(dialogs.Messages(), Plan{Lines(message::kClipboardPlanUnreadable, Lines("2 行目", why))});
  }
}

// One paste is one step: undo takes all of it back, with the selection.
TEST(PasteCommand, IsOneUndoStep) {
  AppState state = StateWithPlan({"/a", "/b"}, 0);
  FakeClipboard clipboard;
  clipboard.held = "x\n\ty\nz\n";
  platform::RecordingDialogs dialogs("Branchwick");
  PlanHistory history;
  // Begin and End must enclose the command, because the step to undo is the change between the two
  // calls.
  history.Begin(state);
  commands::RunPasteCommand(state, clipboard, dialogs);
  history.End(state);
  EXPECT_EQ(Entries(state), (Plan{"/a", "/a/x", "/a/x/y", "/a/z", "/b"}));
  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(Entries(state), (Plan{"/a", "/b"}));
  EXPECT_EQ(state.selectedIndex, 0);
  ASSERT_TRUE(history.Redo(state));
  EXPECT_EQ(Entries(state), (Plan{"/a", "/a/x", "/a/x/y", "/a/z", "/b"}));
}

// With a work window to tell, the reading runs beside the caller: the same
// plan comes of it, and 中止 there takes the whole paste back.
TEST(PasteCommand, BesideTheWindowThreadAndStopped) {
  std::string text;
  Plan expected = {"/a"};
  // Each round adds two lines, a name and a child, so the text has 40,000 lines and the expected
  // plan 40,001 entries with "/a".
  for (int i = 0; i < 20000; ++i) {
    text += "名前" + std::to_string(i) + "\n\t下\n";
    expected.push_back("/a/名前" + std::to_string(i));
    expected.push_back("/a/名前" + std::to_string(i) + "/下");
  }
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped" : "not stopped");
    AppState state = StateWithPlan({"/a"}, 0);
    FakeClipboard clipboard;
    clipboard.held = text;
    platform::RecordingDialogs dialogs("Branchwick");
    ScriptedProgress progress;
    progress.stopWhen = [stop] { return stop; };
    commands::RunPasteCommand(state, clipboard, dialogs, &progress);
    // The expected list was built by counting, so it goes through PlanOf to get a plan's own order
    // before the comparison. When stopped, only "/a" may remain, with no part of the text and no
    // message.
    EXPECT_EQ(Entries(state), stop ? Plan{"/a"} : ::Entries(PlanOf(expected)));
    EXPECT_TRUE(dialogs.events.empty());
  }
}

// A clipboard whose plan comes as the toolkit's own reader would end it, noting what it was asked with.
class BoundedClipboard : public FakeClipboard {
 public:
  platform::ClipboardRead GetBoundedData(const std::string& type, std::size_t maxBytes,
                                         platform::WorkProgress* progress) override {
    asked.push_back({type, maxBytes, progress});
    return {end, {}};
  }
  struct Asked {
    std::string type;
    std::size_t maxBytes;
    platform::WorkProgress* progress;
  };
  platform::ClipboardStatus end = platform::ClipboardStatus::Ok;
  std::vector<Asked> asked;
};

// The plan on the clipboard is read within a plan file's bound, the work
// window told while it comes: too large, it gets its message; stopped, the
// paste ends without one. Either way the text beside it is not read.
TEST(PasteCommand, ThePlanTypeIsReadWithinThePlanFileBound) {
  const std::vector<std::pair<platform::ClipboardStatus, Plan>> cases = {
      {platform::ClipboardStatus::TooLarge, {message::kClipboardPlanTooLarge}},
      {platform::ClipboardStatus::Stopped, {}},
  };
  for (const auto& [end, messages] : cases) {
    AppState state = StateWithPlan({"/a"}, 0);
    BoundedClipboard clipboard;
    clipboard.end = end;
    clipboard.held = "text\n";
    platform::RecordingDialogs dialogs("Branchwick");
    ScriptedProgress progress;
    commands::RunPasteCommand(state, clipboard, dialogs, &progress);
    ASSERT_EQ(clipboard.asked.size(), 1U);
    EXPECT_EQ(clipboard.asked[0].type, kPlanType);
    EXPECT_EQ(clipboard.asked[0].maxBytes, std::size_t{256} << 20);
    EXPECT_EQ(clipboard.asked[0].progress, &progress);
    EXPECT_EQ(dialogs.Messages(), messages);
    EXPECT_EQ(Entries(state), Plan{"/a"});
  }
}

// 中止 while a long text is read: the window is not kept waiting for the
// rest of it, so no report comes after the one 中止 was pressed in.
TEST(PasteCommand, StoppedWhileReadingLetsTheWindowGoAtOnce) {
  std::string text;
  for (int i = 0; i < 500000; ++i) text += "名前" + std::to_string(i) + "\n\t下\n";
  AppState state = StateWithPlan({"/a"}, 0);
  FakeClipboard clipboard;
  clipboard.held = text;
  platform::RecordingDialogs dialogs("Branchwick");
  ScriptedProgress progress;
  // The first report comes before the clipboard is read, the second with the reading.
  int reports = 0;
  progress.onReport = [&reports](std::size_t) { ++reports; };
  progress.stopWhen = [&reports] { return reports >= 2; };
  const std::size_t threadsBefore = ThreadsOfThisProcess();
  commands::RunPasteCommand(state, clipboard, dialogs, &progress);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(Entries(state), Plan{"/a"});
  EXPECT_TRUE(dialogs.events.empty());
  // The reading let go ends by itself; the tests after this one start without it.
  while (ThreadsOfThisProcess() > threadsBefore) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// With no thread to spare (a user's process limit) the paste reads in place.
TEST(PasteCommand, ReadsInPlaceWhenNoThreadCanStart) {
  const std::optional<int> exit = RunUnprivileged([] {
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0) return 125;
    AppState state = StateWithPlan({"/a"}, 0);
    FakeClipboard clipboard;
    clipboard.held = "x\n\ty\n";
    platform::RecordingDialogs dialogs("Branchwick");
    ScriptedProgress progress;
    commands::RunPasteCommand(state, clipboard, dialogs, &progress);
    return Entries(state) == Plan{"/a", "/a/x", "/a/x/y"} && dialogs.events.empty() ? 0 : 1;
  });
  EXPECT_EQ(exit, 0);
}

struct RenamedPasteCase {
  std::string name;
  Plan plan;
  int renamed;   // the entry renamed to z
  int selected;  // where the paste goes, after the rename
  Plan pasted;
  Plan copied;   // コピー of the entry the paste went below
  Plan deleted;  // the plan after 削除 of it
};

void PrintTo(const RenamedPasteCase& c, std::ostream* os) { *os << c.name; }

class PasteAfterRenameTest : public testing::TestWithParam<RenamedPasteCase> {};

// A rename leaves the list out of order; a paste below an entry still goes
// directly below it, so コピー and 削除 take what was pasted with it, and
// every parent stays before what is below it for OK.
TEST_P(PasteAfterRenameTest, GoesDirectlyBelowTheEntry) {
  const RenamedPasteCase& c = GetParam();
  AppState state = StateWithPlan(c.plan, c.renamed);
  platform::RecordingDialogs dialogs("Branchwick");
  plan::SplitSelectedEntry(state);
  state.pendingName = "z";
  ASSERT_TRUE(plan::BuildPlan(PlanMode::RenameEntry, state, dialogs));
  state.selectedIndex = c.selected;
  state.form.LstFolder.Highlight(c.selected);
  FakeClipboard clipboard;
  clipboard.held = "n\n\tm\n";
  commands::RunPasteCommand(state, clipboard, dialogs);
  EXPECT_EQ(Entries(state), c.pasted);
  EXPECT_EQ(state.selectedIndex, c.selected);
  commands::RunCopyCommand(state, clipboard, dialogs);
  ASSERT_TRUE(clipboard.heldData.has_value());
  EXPECT_EQ(clipboard.heldData->bytes, plan_file::PlanText(PlanOf(c.copied)));
  commands::RunDeleteCommand(state);
  EXPECT_EQ(Entries(state), c.deleted);
  EXPECT_TRUE(dialogs.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteAfterRenameTest,
                         testing::Values(RenamedPasteCase{"below_the_renamed_entry",
                                                          {"/a", "/b", "/c"},
                                                          0,
                                                          0,
                                                          {"/z", "/z/n", "/z/n/m", "/b", "/c"},
                                                          {"/z", "/z/n", "/z/n/m"},
                                                          {"/b", "/c"}},
                                         RenamedPasteCase{"below_an_entry_under_it",
                                                          {"/a", "/a/x", "/a/y", "/b"},
                                                          0,
                                                          1,
                                                          {"/z", "/z/x", "/z/x/n", "/z/x/n/m", "/z/y", "/b"},
                                                          {"/x", "/x/n", "/x/n/m"},
                                                          {"/z", "/z/y", "/b"}},
                                         RenamedPasteCase{"below_an_entry_the_rename_left_before_it",
                                                          {"/a", "/b", "/b/x"},
                                                          0,
                                                          1,
                                                          {"/z", "/b", "/b/n", "/b/n/m", "/b/x"},
                                                          {"/b", "/b/n", "/b/n/m", "/b/x"},
                                                          {"/z"}}),
                         [](const auto& info) { return info.param.name; });

// A text file opens through 開く as a pasted text reads; a plan file keeps its own reader.
TEST(OpenTextFile, ReadsAsAPastedText) {
  TempTree tree;
  tree.MakeFile("outline.txt",
                "\xEF\xBB\xBF"
                "2026年度\r\n\t01_見積\r\n\r\n\t02_契約\r\n");
  tree.MakeFile("tree.TXT", ".\n├── b\n│   └── c\n└── a\n");
  tree.MakeFile("escaped.bwplan", "/a%3Ab\n");
  tree.MakeFile("escaped.txt", "/a%3Ab\n");
  tree.MakeFile("mixed.txt", "a/b\n\tc\n");
  tree.MakeFile("headed.txt", "# 案件\n- 見積\n");
  tree.MakeFile("commented.txt", "# 案件\n/見積\n");
  struct Case {
    std::string file;
    Plan plan;
    std::string message;  // after the path and a line break
  };
  const std::vector<Case> cases = {
      {"outline.txt", {"/2026年度", "/2026年度/01_見積", "/2026年度/02_契約"}, ""},
      {"tree.TXT", {"/a", "/b", "/b/c"}, ""},
      {"escaped.bwplan", {"/a:b"}, ""},
      {"escaped.txt", {"/a:b"}, ""},
      {"mixed.txt", {"/old"}, Lines(Lines("2 行目", "「\tc」"), message::kTextMixedFormats)},
      // A heading is the parent of the list below it; a plan file's "#" line stays its comment.
      {"headed.txt", {"/案件", "/案件/見積"}, ""},
      {"commented.txt", {"/見積"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    AppState state = StateWithPlan({"/old"});
    platform::RecordingDialogs dialogs("Branchwick");
    EXPECT_EQ(commands::OpenPlanFile(tree / c.file, state, dialogs), c.message.empty());
    EXPECT_EQ(Entries(state), c.plan);
    EXPECT_EQ(dialogs.Messages(), c.message.empty() ? Plan{} : Plan{Lines(tree / c.file, c.message)});
  }
  // A drop takes a plan file or a folder only: the text file is refused and the plan stays.
  AppState state = StateWithPlan({"/old"});
  platform::RecordingDialogs dialogs("Branchwick");
  commands::DropOnPlanList({tree / "outline.txt"}, state, dialogs);
  EXPECT_EQ(Entries(state), Plan{"/old"});
  EXPECT_EQ(dialogs.Messages(), Plan{message::kDropAFolder});
}

}  // namespace
