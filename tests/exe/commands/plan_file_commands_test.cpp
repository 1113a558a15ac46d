#include "EXE/commands/plan_file_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "EXE/plan/branchwick_messages.h"
#include "EXE/plan/plan_file.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_file_dialogs.h"
#include "shared/names/folder_name.h"
#include "tests/exe/commands/scripted_windows.h"
#include "tests/support/folder_contents.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/share_watchdog.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using Plan = std::vector<std::string>;
namespace message = branchwick_message;

std::string Lines(const std::string& first, const std::string& second) { return first + "\r\n" + second; }

TEST(OpenPlanFileTest, ReplacesThePlanAsNewDoes) {
  TempTree tree;
  // The file has no line for "/2026年度"; the reader adds that parent once, before its two children.
  tree.MakeFile("p.bwplan", "/2026年度/01_見積\n/2026年度/02_契約\n");
  AppState state = StateWithPlan({"/old", "/old/x"}, 1);
  platform::RecordingDialogs dialogs("Branchwick");
  EXPECT_TRUE(commands::OpenPlanFile(tree / "p.bwplan", state, dialogs));
  EXPECT_EQ(Entries(state), (Plan{"/2026年度", "/2026年度/01_見積", "/2026年度/02_契約"}));
  // Index 1 would still be in range in the new plan, which has three entries, so a selection
  // carried over would silently point at an unrelated entry. Both the state and the list on the
  // form must be cleared.
  EXPECT_EQ(state.selectedIndex, -1);
  EXPECT_EQ(state.form.LstFolder.HighlightedIndex(), -1);
  EXPECT_EQ(state.form.txtPath[0], tree / "p.bwplan");
  EXPECT_TRUE(dialogs.events.empty());
}

struct BadFileCase {
  std::string name;
  // Makes the file in the tree and gives its path.
  std::function<std::string(const TempTree&)> make;
  std::string text;  // the message after the path and a line break
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class OpenBadPlanFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(OpenBadPlanFile, SaysSoAndKeepsThePlan) {
  TempTree tree;
  const std::string path = GetParam().make(tree);
  AppState state = StateWithPlan({"/old", "/old/x"}, 1);
  // A marker that no file in the table is called, so a path field written before the reading
  // succeeded would show.
  state.form.txtPath[0] = "before";
  platform::RecordingDialogs dialogs("Branchwick");
  EXPECT_FALSE(commands::OpenPlanFile(path, state, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{Lines(path, GetParam().text)});
  EXPECT_EQ(Entries(state), (Plan{"/old", "/old/x"}));
  EXPECT_EQ(state.selectedIndex, 1);
  EXPECT_EQ(state.form.txtPath[0], "before");
}

// Returns the full path so that a table row can make its file and name it in one expression.
std::string Made(const TempTree& tree, const std::string& name, const std::string& content) {
  tree.MakeFile(name, content);
  return tree / name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenBadPlanFile,
    testing::Values(
        BadFileCase{"missing", [](const TempTree& t) { return t / "nothing.bwplan"; }, message::kPlanFileMissing},
        BadFileCase{"folder",
                    [](const TempTree& t) {
                      t.MakeFolders({"f.bwplan"});
                      return t / "f.bwplan";
                    },
                    message::kPlanFileIsFolder},
        // Opened for reading, a FIFO without a writer would wait for ever.
        BadFileCase{"fifo",
                    [](const TempTree& t) {
                      ::mkfifo((t / "fifo.bwplan").c_str(), 0600);
                      return t / "fifo.bwplan";
                    },
                    message::kPlanFileSpecial},
        BadFileCase{"device", [](const TempTree&) { return std::string("/dev/zero"); }, message::kPlanFileSpecial},
        BadFileCase{"link_to_fifo",
                    [](const TempTree& t) {
                      ::mkfifo((t / "fifo").c_str(), 0600);
                      // The kind that counts is that of the link's target: judged by itself, the
                      // link is no FIFO, and opening it would wait just as opening the FIFO does.
                      t.MakeLink("link.bwplan", t / "fifo");
                      return t / "link.bwplan";
                    },
                    message::kPlanFileSpecial},
        BadFileCase{"too_large",
                    [](const TempTree& t) {
                      const std::string path = Made(t, "big.bwplan", "/a\n");
                      // One byte over the limit. The added bytes are zeros, which would also make
                      // the file "not text", so the expected message shows that the size is judged
                      // before the content.
                      std::filesystem::resize_file(path, plan_file::kMaxFileBytes + 1);
                      return path;
                    },
                    message::kPlanFileTooLarge},
        BadFileCase{"nul_bytes", [](const TempTree& t) { return Made(t, "n.bwplan", std::string("/a\0\n", 4)); },
                    message::kPlanFileNotText},
        BadFileCase{"shift_jis", [](const TempTree& t) { return Made(t, "s.txt", "/\x8C\xA9\x90\xCF\n"); },
                    message::kPlanFileNotText},
        BadFileCase{"refused_name", [](const TempTree& t) { return Made(t, "r.bwplan", "# plan\n/a\n/a/b:c\n"); },
                    Lines("3" + std::string(message::kLineNumber), folder_name::FolderNameMessage())}),
    [](const auto& info) { return info.param.name; });

TEST(OpenBadPlanFileTest, AnUnreadableFileGivesTheSystemsReason) {
  TempTree tree;
  tree.MakeFile("locked.bwplan", "/a\n");
  ASSERT_EQ(::chmod((tree / "locked.bwplan").c_str(), 0), 0);
  const std::string path = tree / "locked.bwplan";
  // Root can read a file even with mode 0, so the opening runs without privileges. All checks are
  // folded into one number, 0 for success, which is compared outside.
  const auto result = RunUnprivileged([&] {
    AppState state = StateWithPlan({"/old"});
    platform::RecordingDialogs dialogs("Branchwick");
    const bool opened = commands::OpenPlanFile(path, state, dialogs);
    // Three lines in this order: the path, the program's message, then the system's text for
    // EACCES.
    const std::string expected = Lines(Lines(path, message::kPlanFileUnreadable), std::strerror(EACCES));
    return !opened && dialogs.Messages() == std::vector<std::string>{expected} && Entries(state) == Plan{"/old"} ? 0
                                                                                                                 : 1;
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 0);
}

TEST(SavePlanFileTest, WritesANewFileThatOpensAgain) {
  TempTree tree;
  AppState state = StateWithPlan({"/a", "/a/見積", "/b\\c", "/100%"});
  platform::RecordingDialogs dialogs("Branchwick");
  EXPECT_TRUE(commands::SavePlanFile(tree / "p.bwplan", state, dialogs));
  EXPECT_TRUE(dialogs.events.empty());
  EXPECT_EQ(FileContent(tree / "p.bwplan"), "/100%25\n/a\n/a/見積\n/b%5Cc\n");
  EXPECT_EQ(NamesIn(tree.root()), std::vector<std::string>{"p.bwplan"});
  AppState opened = StateWithPlan({});
  EXPECT_TRUE(commands::OpenPlanFile(tree / "p.bwplan", opened, dialogs));
  EXPECT_EQ(Entries(opened), Entries(state));
}

TEST(SavePlanFileTest, AsksBeforeReplacingAFileAndKeepsItsMode) {
  TempTree tree;
  tree.MakeFile("p.bwplan", "old\n");
  ASSERT_EQ(::chmod((tree / "p.bwplan").c_str(), 0640), 0);
  AppState state = StateWithPlan({"/new"});
  platform::RecordingDialogs dialogs("Branchwick");
  dialogs.answers = {platform::Answer::No, platform::Answer::Yes};
  EXPECT_FALSE(commands::SavePlanFile(tree / "p.bwplan", state, dialogs));
  EXPECT_EQ(FileContent(tree / "p.bwplan"), "old\n");
  EXPECT_TRUE(commands::SavePlanFile(tree / "p.bwplan", state, dialogs));
  EXPECT_EQ(FileContent(tree / "p.bwplan"), "/new\n");
  const platform::RecordingDialogs::Event question{platform::RecordingDialogs::Kind::Question, "Branchwick",
                                                   "「p.bwplan」は既に存在します。置き換えますか？"};
  EXPECT_EQ(dialogs.events, (std::vector<platform::RecordingDialogs::Event>{question, question}));
  struct stat info {};
  ASSERT_EQ(::stat((tree / "p.bwplan").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SavePlanFileTest, WritesThroughALinkToTheFileItNames) {
  TempTree tree;
  tree.MakeFolders({"real"});
  tree.MakeFile("real/p.bwplan", "old\n");
  tree.MakeLink("link.bwplan", tree / "real/p.bwplan");
  AppState state = StateWithPlan({"/new"});
  platform::RecordingDialogs dialogs("Branchwick");
  dialogs.answers = {platform::Answer::Yes};
  EXPECT_TRUE(commands::SavePlanFile(tree / "link.bwplan", state, dialogs));
  EXPECT_TRUE(std::filesystem::is_symlink(tree / "link.bwplan"));
  EXPECT_EQ(FileContent(tree / "real/p.bwplan"), "/new\n");
}

struct RefusedTargetCase {
  std::string name;
  std::function<std::string(const TempTree&)> make;
};

void PrintTo(const RefusedTargetCase& c, std::ostream* os) { *os << c.name; }

class SaveRefusedTarget : public testing::TestWithParam<RefusedTargetCase> {};

TEST_P(SaveRefusedTarget, WritesNothing) {
  TempTree tree;
  const std::string path = GetParam().make(tree);
  const std::vector<std::string> before = NamesIn(tree.root());
  AppState state = StateWithPlan({"/a"});
  platform::RecordingDialogs dialogs("Branchwick");
  EXPECT_FALSE(commands::SavePlanFile(path, state, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{Lines(path, message::kSaveTargetNotFile)});
  EXPECT_EQ(NamesIn(tree.root()), before);
}

// Each of these targets exists but cannot hold a plan. Opening a FIFO for writing would wait for a
// reader, and /dev/null would accept the bytes and report success with nothing kept.
INSTANTIATE_TEST_SUITE_P(Table, SaveRefusedTarget,
                         testing::Values(RefusedTargetCase{"folder",
                                                           [](const TempTree& t) {
                                                             t.MakeFolders({"f"});
                                                             return t / "f";
                                                           }},
                                         RefusedTargetCase{"fifo",
                                                           [](const TempTree& t) {
                                                             ::mkfifo((t / "fifo").c_str(), 0600);
                                                             return t / "fifo";
                                                           }},
                                         RefusedTargetCase{"device",
                                                           [](const TempTree&) { return std::string("/dev/null"); }}),
                         [](const auto& info) { return info.param.name; });

TEST(SavePlanFileTest, AFullDiskLeavesTheOldFileWhole) {
  TempTree tree;
  tree.MakeFolders({"full"});
  SmallMount mount(tree / "full", "size=64k");
  ASSERT_TRUE(mount.mounted()) << mount.reason();
  const std::string old = "/old\n/old/plan\n";
  tree.MakeFile("full/p.bwplan", old);
  // The rest of the disk taken by another file.
  {
    std::ofstream filler(tree / "full/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler; ++i) filler << block;
  }
  std::vector<std::string> many;
  for (int i = 0; i < 20000; ++i) many.push_back("/entry " + std::to_string(i));
  AppState state = StateWithPlan(many);
  platform::RecordingDialogs dialogs("Branchwick");
  dialogs.answers = {platform::Answer::Yes};
  EXPECT_FALSE(commands::SavePlanFile(tree / "full/p.bwplan", state, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{Lines(Lines(tree / "full/p.bwplan", message::kPlanSaveFailed),
                                                               std::strerror(ENOSPC))});
  EXPECT_EQ(FileContent(tree / "full/p.bwplan"), old);
  EXPECT_EQ(NamesIn(tree / "full"), (std::vector<std::string>{"filler", "p.bwplan"}));
}

// Plans whose file comes to the bound of what 開く reads, or past it.
struct SaveBoundCase {
  std::string name;
  std::function<Plan()> plan;
  bool saved;
};

void PrintTo(const SaveBoundCase& c, std::ostream* os) { *os << c.name; }

// Lines of exactly 256 bytes each, as many as the bound holds: "/", 8 digits, the rest "a".
Plan LinesUpToTheBound() {
  constexpr std::size_t kLine = 256;
  Plan entries;
  for (std::size_t i = 0; i < plan_file::kMaxFileBytes / kLine; ++i) {
    std::string number = std::to_string(10000000 + i);
    entries.push_back("/" + number + std::string(kLine - 2 - number.size(), 'a'));
  }
  return entries;
}

class SaveWithinTheBound : public testing::TestWithParam<SaveBoundCase> {};

TEST_P(SaveWithinTheBound, WritesOnlyWhatOpensAgain) {
  TempTree tree;
  const std::string path = tree / "p.bwplan";
  AppState state = StateWithPlan(GetParam().plan());
  platform::RecordingDialogs dialogs("Branchwick");
  EXPECT_EQ(commands::SavePlanFile(path, state, dialogs), GetParam().saved);
  if (!GetParam().saved) {
    // Said before anything is asked or written.
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{
                  Lines(path, "プランが大きすぎるため保存できません（ファイルにして 256 MiB まで）。")});
    EXPECT_TRUE(NamesIn(tree.root()).empty());
    return;
  }
  EXPECT_TRUE(dialogs.events.empty());
  EXPECT_EQ(std::filesystem::file_size(path), plan_file::kMaxFileBytes);
  AppState opened = StateWithPlan({});
  EXPECT_TRUE(commands::OpenPlanFile(path, opened, dialogs));
  EXPECT_TRUE(opened.form.LstFolder.Count() == state.form.LstFolder.Count() && Entries(opened) == Entries(state));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveWithinTheBound,
                         testing::Values(SaveBoundCase{"at_the_bound", LinesUpToTheBound, true},
                                         SaveBoundCase{"one_entry_past_it",
                                                       [] {
                                                         Plan entries = LinesUpToTheBound();
                                                         entries.push_back("/z");
                                                         return entries;
                                                       },
                                                       false},
                                         // 90 MB of names, each "%" written as "%25".
                                         SaveBoundCase{"escapes_past_it",
                                                       [] {
                                                         Plan entries;
                                                         for (int i = 0; i < 100000; ++i) {
                                                           entries.push_back("/" + std::to_string(100000 + i) +
                                                                             std::string(900, '%'));
                                                         }
                                                         return entries;
                                                       },
                                                       false}),
                         [](const auto& info) { return info.param.name; });

// With a configuration folder of the test's own as $XDG_CONFIG_HOME, so the
// folder last used is the test's, and the dialogs recorded.
class PlanFileDialogsTest : public testing::Test {
 protected:
  PlanFileDialogsTest() { ::setenv("XDG_CONFIG_HOME", (tree / "config").c_str(), 1); }
  ~PlanFileDialogsTest() override { ::unsetenv("XDG_CONFIG_HOME"); }

  TempTree tree;
  platform::RecordingDialogs dialogs{"Branchwick"};
  platform::RecordingFileDialogs files;
};

const std::vector<platform::FileFilter> kFilters = {{"Branchwick プラン", {"*.bwplan"}},
                                                    {"テキスト", {"*.txt"}},
                                                    {"すべてのファイル", {"*"}}};
using FileEvent = platform::RecordingFileDialogs::Event;
using FileKind = platform::RecordingFileDialogs::Kind;

TEST_F(PlanFileDialogsTest, OpenAndSaveGoThroughTheFileDialogInJapanese) {
  tree.MakeFile("p.bwplan", "/a\n");
  AppState state = StateWithPlan({"/old"});
  files.chosenFiles = {std::nullopt, tree / "p.bwplan", tree / "q.bwplan"};
  commands::RunOpenCommand(state, dialogs, files);
  EXPECT_EQ(Entries(state), Plan{"/old"});
  commands::RunOpenCommand(state, dialogs, files);
  EXPECT_EQ(Entries(state), Plan{"/a"});
  EXPECT_TRUE(commands::RunSaveAsCommand(state, dialogs, files));
  EXPECT_EQ(FileContent(tree / "q.bwplan"), "/a\n");
  EXPECT_EQ(files.events,
            (std::vector<FileEvent>{{FileKind::Open, "開く", "", kFilters},
                                    {FileKind::Open, "開く", "", kFilters},
                                    {FileKind::Save, "名前を付けて保存", tree.root(), kFilters, "p.bwplan"}}));
  EXPECT_TRUE(dialogs.events.empty());
}

// Open and Save As start where the last of them went, also in the next run:
// the folder is kept in the settings file, which a damaged one does not hurt.
TEST_F(PlanFileDialogsTest, TheyStartInTheFolderLastUsed) {
  tree.MakeFolders({"plans", "other"});
  tree.MakeFile("other/p.bwplan", "/a\n");
  files.chosenFiles = {tree / "plans/q.bwplan", tree / "other/p.bwplan", std::nullopt};
  AppState first = StateWithPlan({"/a"});
  EXPECT_TRUE(commands::RunSaveAsCommand(first, dialogs, files));
  AppState next = StateWithPlan({});
  commands::RunOpenCommand(next, dialogs, files);
  commands::RunSaveAsCommand(next, dialogs, files);
  ASSERT_EQ(files.events.size(), 3u);
  EXPECT_EQ(files.events[0].startFolder, "");
  EXPECT_EQ(files.events[1].startFolder, tree / "plans");
  EXPECT_EQ(files.events[2].startFolder, tree / "other");
  EXPECT_TRUE(std::filesystem::is_regular_file(tree / "config/branchwick/settings"));

  tree.MakeFile("config/branchwick/settings", "plan-folder=%zz\n");
  files.chosenFiles = {std::nullopt};
  commands::RunOpenCommand(next, dialogs, files);
  EXPECT_EQ(files.events.back().startFolder, "");
  EXPECT_TRUE(dialogs.events.empty());
}

// The folder last used is on a share that has stopped answering: it is
// looked at beside the window thread, and a stop ends 開く and 名前を付けて保存
// before their dialog, with nothing changed. A folder gone since is no start.
TEST_F(PlanFileDialogsTest, AFolderLastUsedThatDoesNotAnswerCostsNoHang) {
  tree.MakeFolders({"backing/plans", "mount"});
  SlowShare share(tree / "backing", tree / "mount", 1000, false, "plans");
  ASSERT_TRUE(share.mounted()) << share.reason();
  ShareWatchdog watchdog(share);
  tree.MakeFile("config/branchwick/settings", "plan-folder=" + (tree / "mount/plans") + "\n");
  AppState state = StateWithPlan({"/old"});
  for (const bool open : {true, false}) {
    ScriptedProgress progress;
    progress.stopAfter = 5;
    if (open) {
      commands::RunOpenCommand(state, dialogs, files, &progress);
    } else {
      EXPECT_FALSE(commands::RunSaveAsCommand(state, dialogs, files, &progress));
    }
    EXPECT_GT(progress.stopQuestions, 5u);
  }
  EXPECT_FALSE(watchdog.Answered());
  EXPECT_TRUE(files.events.empty());
  EXPECT_EQ(Entries(state), Plan{"/old"});

  tree.MakeFile("config/branchwick/settings", "plan-folder=" + (tree / "gone") + "\n");
  files.chosenFiles = {std::nullopt};
  commands::RunOpenCommand(state, dialogs, files);
  EXPECT_EQ(files.events, (std::vector<FileEvent>{{FileKind::Open, "開く", "", kFilters}}));
  EXPECT_TRUE(dialogs.events.empty());
}

struct ProposedNameCase {
  std::string name;
  std::string planFile;
  std::string sourcePath;
  std::string proposed;
};

void PrintTo(const ProposedNameCase& c, std::ostream* os) { *os << c.name; }

class SaveAsProposedName : public PlanFileDialogsTest, public testing::WithParamInterface<ProposedNameCase> {};

TEST_P(SaveAsProposedName, IsTheFilesElseTheSourceFolders) {
  AppState state = StateWithPlan({"/a"});
  state.planFile = GetParam().planFile;
  state.sourcePath = GetParam().sourcePath;
  files.chosenFiles = {std::nullopt};
  EXPECT_FALSE(commands::RunSaveAsCommand(state, dialogs, files));
  ASSERT_EQ(files.events.size(), 1u);
  EXPECT_EQ(files.events[0].initialText, GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveAsProposedName,
                         testing::Values(ProposedNameCase{"plan_file", "/plans/案件.bwplan", "/src/x/", "案件.bwplan"},
                                         ProposedNameCase{"text_file", "/plans/list.txt", "", "list.txt"},
                                         ProposedNameCase{"source_folder", "", "/home/u/2026年度/", "2026年度.bwplan"},
                                         ProposedNameCase{"neither", "", "", ""}),
                         [](const auto& info) { return info.param.name; });

// いいえ to the replace question brings the dialog back with the name, instead
// of ending the save.
TEST_F(PlanFileDialogsTest, NoToTheReplaceQuestionAsksForTheNameAgain) {
  tree.MakeFile("p.bwplan", "old\n");
  AppState state = StateWithPlan({"/new"});
  dialogs.answers = {platform::Answer::No};
  files.chosenFiles = {tree / "p.bwplan", tree / "q.bwplan"};
  EXPECT_TRUE(commands::RunSaveAsCommand(state, dialogs, files));
  EXPECT_EQ(FileContent(tree / "p.bwplan"), "old\n");
  EXPECT_EQ(FileContent(tree / "q.bwplan"), "/new\n");
  EXPECT_EQ(dialogs.events,
            (std::vector<platform::RecordingDialogs::Event>{{platform::RecordingDialogs::Kind::Question, "Branchwick",
                                                             "「p.bwplan」は既に存在します。置き換えますか？"}}));
  ASSERT_EQ(files.events.size(), 2u);
  EXPECT_EQ(files.events[1].startFolder, tree.root());
  EXPECT_EQ(files.events[1].initialText, "p.bwplan");
  EXPECT_EQ(state.planFile, tree / "q.bwplan");
}

// 上書き保存 writes to the file the plan was opened from or last saved to,
// without a question; a plan without one is named first.
struct SaveCommandCase {
  std::string name;
  // Gives the plan its file, if any, through the commands.
  std::function<void(const TempTree&, AppState&, platform::RecordingDialogs&, platform::RecordingFileDialogs&)> before;
  std::string written;  // the file the save writes, in the tree
  std::size_t saveDialogs;
};

void PrintTo(const SaveCommandCase& c, std::ostream* os) { *os << c.name; }

class SaveCommand : public PlanFileDialogsTest, public testing::WithParamInterface<SaveCommandCase> {};

TEST_P(SaveCommand, WritesThePlansOwnFile) {
  tree.MakeFile("opened.bwplan", "/a\n");
  AppState state = StateWithPlan({});
  GetParam().before(tree, state, dialogs, files);
  state.form.LstFolder.AddSorted("/changed");
  state.planFileOutdated = true;
  files.chosenFiles = {tree / "named.bwplan"};
  EXPECT_TRUE(commands::RunSaveCommand(state, dialogs, files));
  EXPECT_TRUE(FileContent(tree / GetParam().written).ends_with("/changed\n"));
  EXPECT_EQ(state.planFile, tree / GetParam().written);
  EXPECT_FALSE(state.planFileOutdated);
  EXPECT_TRUE(dialogs.events.empty());
  std::size_t saveDialogs = 0;
  for (const FileEvent& event : files.events) saveDialogs += event.kind == FileKind::Save ? 1 : 0;
  EXPECT_EQ(saveDialogs, GetParam().saveDialogs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveCommand,
    testing::Values(SaveCommandCase{"no_file", [](auto&, auto&, auto&, auto&) {}, "named.bwplan", 1},
                    SaveCommandCase{"opened",
                                    [](const TempTree& t, AppState& s, auto& d, auto&) {
                                      ASSERT_TRUE(commands::OpenPlanFile(t / "opened.bwplan", s, d));
                                    },
                                    "opened.bwplan", 0},
                    SaveCommandCase{"saved_as",
                                    [](const TempTree& t, AppState& s, auto& d, auto& f) {
                                      f.chosenFiles = {t / "saved.bwplan"};
                                      ASSERT_TRUE(commands::RunSaveAsCommand(s, d, f));
                                    },
                                    "saved.bwplan", 1}),
    [](const auto& info) { return info.param.name; });

// 閉じる and the close box on a plan changed since its file: 保存 saves it
// first, 保存しない closes, キャンセル stays. A plan that touched no file, or
// holds every change, closes without a question.
struct CloseCase {
  std::string name;
  bool opened;
  bool changed;
  std::optional<SaveChanges> answer;  // nothing when no question is asked
  bool mayClose;
  std::string fileAfter;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseChangedPlan : public PlanFileDialogsTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseChangedPlan, AsksOnlyWhenItsFileIsBehind) {
  tree.MakeFile("p.bwplan", "/a\n");
  AppState state = StateWithPlan({"/a"});
  ScriptedWindows windows;
  if (GetParam().opened) ASSERT_TRUE(commands::OpenPlanFile(tree / "p.bwplan", state, dialogs));
  if (GetParam().changed) {
    state.form.LstFolder.AddSorted("/b");
    state.planFileOutdated = true;
  }
  if (GetParam().answer) windows.saveChangesAnswers = {*GetParam().answer};
  EXPECT_EQ(commands::MayClosePlan(state, dialogs, files, windows), GetParam().mayClose);
  EXPECT_EQ(windows.saveChangesAsked, GetParam().answer ? std::vector<std::string>{"p.bwplan\r\n変更を保存しますか？"}
                                                        : std::vector<std::string>{});
  EXPECT_EQ(FileContent(tree / "p.bwplan"), GetParam().fileAfter);
  EXPECT_TRUE(dialogs.events.empty());
  EXPECT_TRUE(files.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseChangedPlan,
                         testing::Values(CloseCase{"no_file", false, true, std::nullopt, true, "/a\n"},
                                         CloseCase{"unchanged", true, false, std::nullopt, true, "/a\n"},
                                         CloseCase{"save", true, true, SaveChanges::Save, true, "/a\n/b\n"},
                                         CloseCase{"dont_save", true, true, SaveChanges::DontSave, true, "/a\n"},
                                         CloseCase{"cancel", true, true, SaveChanges::Cancel, false, "/a\n"}),
                         [](const auto& info) { return info.param.name; });

TEST(PlanFileArgumentsTest, ACommandLineOrADropNamingAPlanFileOpensIt) {
  TempTree tree;
  tree.MakeFolders({"src/a"});
  tree.MakeFile("my plan.bwplan", "/x\n/x/y\n");
  const std::string plan = tree / "my plan.bwplan";
  platform::RecordingDialogs dialogs("Branchwick");

  AppState fromCommandLine = StateWithPlan({});
  // The quotes are removed and the arguments joined: one path with spaces.
  const std::string first = "\"" + (tree / "my");
  const char* split[] = {"Branchwick", first.c_str(), "plan.bwplan\""};
  commands::LoadCommandLine(3, split, fromCommandLine, dialogs);
  EXPECT_EQ(Entries(fromCommandLine), (Plan{"/x", "/x/y"}));
  EXPECT_EQ(fromCommandLine.form.txtPath[0], plan);

  AppState dropped = StateWithPlan({"/old"});
  commands::DropOnPlanList({plan, tree / "src"}, dropped, dialogs);
  EXPECT_EQ(Entries(dropped), (Plan{"/x", "/x/y"}));
  // A folder still scans.
  commands::DropOnPlanList({tree / "src"}, dropped, dialogs);
  EXPECT_EQ(Entries(dropped), Plan{"/a"});
  EXPECT_TRUE(dialogs.events.empty());
}

}  // namespace
