// Create's paste driven in this process through the real X clipboard, with
// xclip and the built Copy as the other side.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <random>

#include "Make/create_messages.h"
#include "Make/paste_structures.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/plan_type.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "tests/make/selection_owner.h"
#include "tests/support/peak_memory.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

using folder_list_text::Entry;

class PasteFromTheDesktop : public testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFolders({"src/b/x/y", "src/b/.hidden", "src/c/q", "t1", "t2"});
    tree.MakeFile("src/b/f.txt", "never copied");
    // What Create remembers of 名前の入力 stays in the test's folder.
    ::setenv("XDG_STATE_HOME", (tree / "state").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }

  std::vector<std::string> Paste(const std::vector<std::string>& targets) {
    // Create reads the clipboard once, fresh from its start; this process lives
    // on, and Qt's idea of the server time (which an owner checks a request
    // against) moves on only with the events it handles.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    platform::QtClipboard clipboard;
    platform::RecordingDialogs dialogs("Branchwick_Create");
    PasteState state;
    create::PasteStructures(state, targets, clipboard, dialogs);
    return dialogs.Messages();
  }

  TempTree tree;
};

TEST_F(PasteFromTheDesktop, FoldersButNoFilesAndTheClipboardStaysAsItWas) {
  const std::string text = Entry(tree / "src/b");
  x_peer::SetClipboard(text);
  EXPECT_EQ(Paste({tree / "t1"}), std::vector<std::string>{create_message::kCreated});
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/b", "/b/x", "/b/x/y"}));
  // Pasting must not take the clipboard over or empty it, so that the same copy can be pasted
  // again.
  EXPECT_EQ(x_peer::ReadClipboard(), text);
}

TEST_F(PasteFromTheDesktop, OneCopyPastedElevenTimes) {
  x_peer::SetClipboard(Entry(tree / "src/b"));
  // The first paste takes "/b" and the next ten take (1) to (10), so the last one checks a number
  // of two digits. Each paste starts with a new state and has to pass over the numbers already on
  // disk.
  for (int paste = 1; paste <= 11; ++paste) {
    ASSERT_EQ(Paste({tree / "t1"}), std::vector<std::string>{create_message::kCreated}) << paste;
  }
  const auto made = tree.Folders("t1");
  for (const std::string top : {"/b (1)", "/b (10)"}) {
    for (const std::string below : {"", "/x", "/x/y"}) {
      EXPECT_NE(std::find(made.begin(), made.end(), top + below), made.end()) << top + below;
    }
  }
}

TEST_F(PasteFromTheDesktop, TwoSourcesUnderTwoTargets) {
  tree.MakeFolders({"other/b/from-other"});
  x_peer::SetClipboard(Entry(tree / "src/b") + Entry(tree / "other/b"));
  EXPECT_EQ(Paste({tree / "t1", tree / "t2"}), std::vector<std::string>{create_message::kCreated});
  // Both sources are called b, so the second becomes "/b (1)" with its own contents. The second
  // target has to come out the same: a count carried over from the first would start it with a
  // number.
  const std::vector<std::string> expected = {"/b", "/b (1)", "/b (1)/from-other", "/b/x", "/b/x/y"};
  EXPECT_EQ(tree.Folders("t1"), expected);
  EXPECT_EQ(tree.Folders("t2"), expected);
}

TEST_F(PasteFromTheDesktop, ASourceThatIsAlsoTheTarget) {
  x_peer::SetClipboard(Entry(tree / "src/c"));
  EXPECT_EQ(Paste({tree / "src/c"}), std::vector<std::string>{create_message::kCreated});
  // The source's q is there from the start, and the copy adds "/c" and "/c/q". A walk that took in
  // the folder being made would go on to "/c/c".
  EXPECT_EQ(tree.Folders("src/c"), (std::vector<std::string>{"/c", "/c/q", "/q"}));
}

TEST_F(PasteFromTheDesktop, TextsThatNameNoUsableFolder) {
  std::mt19937 random(7);
  std::string garbage(1 << 20, '\0');
  for (char& byte : garbage) byte = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string text;
    std::string type;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"abc", "abc", "UTF8_STRING", create_message::kNoFolderToCreate},
      {"a path written unencoded", tree / "src/b", "UTF8_STRING", create_message::kPathFailed},
      {"an empty entry", "/", "UTF8_STRING", create_message::kPathFailed},
      {"only non-text data", "\x89PNG\r\n\x1a\n", "image/png", create_message::kNoFolderToCreate},
      {"files copied in a file manager", "file://" + tree / "src/b" + "\r\n", "text/uri-list",
       create_message::kNoFolderToCreate},
      {"50 MB of text", std::string(50 << 20, 'x'), "UTF8_STRING", create_message::kNoFolderToCreate},
      {"binary garbage", garbage, "UTF8_STRING", create_message::kPathFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x_peer::SetClipboard(c.text, c.type);
    EXPECT_EQ(Paste({tree / "t1"}), std::vector<std::string>{c.message});
    EXPECT_TRUE(tree.Folders("t1").empty());
  }
}

TEST_F(PasteFromTheDesktop, AnEmptyClipboard) {
  // An owner that serves one paste and ends leaves the clipboard without any.
  x_peer::Run({"xclip", "-i", "-selection", "clipboard", "-l", "1"}, "x");
  // The reads themselves use up the one paste xclip serves. Its end is not immediate, so the loop
  // asks again, up to 200 times, until the clipboard has no content.
  for (int tries = 0; tries < 200 && x_peer::ReadClipboard() != std::nullopt; ++tries) {
  }
  ASSERT_EQ(x_peer::ReadClipboard(), std::nullopt);
  // The target does not exist either, yet the only message is about the clipboard: with nothing to
  // paste, the target is not reported.
  EXPECT_EQ(Paste({tree / "missing"}), std::vector<std::string>{create_message::kNoFolderToCreate});
}

TEST_F(PasteFromTheDesktop, NamesSurviveCopyThenCreateByteForByte) {
  // These names break if a step treats them as text or decodes them once too often: "%41" would
  // turn into "A", a backslash into a separator, and the bytes that are not valid UTF-8 would be
  // replaced or lost.
  const std::vector<std::string> names = {"100%",        "%41",         "back\\slash",          "two  spaces ",
                                          "line\nbreak", "写真 日本語", "sjis\x83\x74\x83\x48", "\xff\xfe",
                                          "tab\tcr\r",   "<b>x"};
  std::vector<std::string> items;
  for (const auto& name : names) {
    // Each name is used twice, as the copied folder and as the folder inside it. The outer one
    // travels through the clipboard text, the inner one is found only when Create walks the
    // source.
    tree.MakeFolders({"odd/" + name + "/" + name});
    items.push_back(tree / ("odd/" + name));
  }
  // The built Copy program writes the clipboard here, so both ends of the text format are checked
  // against each other and not against Entry().
  std::vector<std::string> argv = {x_peer::DistProgram("Copy")};
  argv.insert(argv.end(), items.begin(), items.end());
  const auto copy = x_peer::Run(argv);
  ASSERT_EQ(copy.exit, 0) << copy.err;
  EXPECT_EQ(Paste({tree / "t1"}), std::vector<std::string>{create_message::kCreated});
  std::vector<std::string> expected;
  for (const auto& name : names) {
    expected.push_back("/" + name);
    expected.push_back("/" + name + "/" + name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree.Folders("t1"), expected);
}

TEST_F(PasteFromTheDesktop, TheRealCreateEndsWithItsSuccessBox) {
  const std::string text = Entry(tree / "src/b");
  x_peer::SetClipboard(text);
  // The program runs beside the test and stays until its message box is closed, so the box has to
  // be closed before Wait().
  x_peer::Child create({x_peer::DistProgram("Create"), tree / "t1"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(create.Wait().exit, 0);
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/b", "/b/x", "/b/x/y"}));
  EXPECT_EQ(x_peer::ReadClipboard(), text);
}

// Started by an entry that fills in, the real Create enters the folder it
// finds and makes only what is missing, and tells both counts.
TEST_F(PasteFromTheDesktop, TheRealCreateFillsInWhenItsEntryAsks) {
  tree.MakeFolders({"t1/2026年度"});
  x_peer::SetClipboard("/2026年度\n/2026年度/01_見積\n", std::string(platform::kPlanMimeType));
  x_peer::Child create({x_peer::DistProgram("Create"), tree / "t1"}, {}, {{"BRANCHWICK_FILL_IN", "1"}});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(create.Wait().exit, 0);
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/2026年度", "/2026年度/01_見積"}));
}

TEST_F(PasteFromTheDesktop, APlanCopiedInBranchwickIsPastedUnderEveryTarget) {
  tree.MakeFolders({"t1/2026年度"});
  // A plan lists the folders themselves, one path to a line, so no source folder is needed. Its
  // own clipboard type sets it apart from a folder list. In t1 the first name is taken and its
  // contents follow to " (1)", while t2 gets the names as written.
  const std::string plan = "/2026年度\n/2026年度/01_見積\n/共有\n";
  x_peer::SetClipboard(plan, std::string(platform::kPlanMimeType));
  EXPECT_EQ(Paste({tree / "t1", tree / "t2"}), std::vector<std::string>{create_message::kCreated});
  EXPECT_EQ(tree.Folders("t1"),
            (std::vector<std::string>{"/2026年度", "/2026年度 (1)", "/2026年度 (1)/01_見積", "/共有"}));
  EXPECT_EQ(tree.Folders("t2"), (std::vector<std::string>{"/2026年度", "/2026年度/01_見積", "/共有"}));
}

// A plan of `size` bytes as an owner gives it, piece by piece: one folder,
// then comment lines up to its end.
SelectionOwner::Piece PaddedPlan(std::size_t size) {
  return [size](std::size_t offset, std::size_t length) {
    const std::string top = "/top\n";
    std::string piece(length, 'x');
    for (std::size_t i = 0; i < length; ++i) {
      const std::size_t at = offset + i;
      if (at < top.size()) {
        piece[i] = top[at];
      } else if ((at - top.size()) % 64 == 0) {
        piece[i] = '#';
      } else if ((at - top.size()) % 64 == 63 || at + 1 == size) {
        piece[i] = '\n';
      }
    }
    return piece;
  };
}

// An owner that offers a plan beside the text but does not give it: the
// text is pasted when the plan is refused, and a silent owner is a
// clipboard that could not be read, not an empty one.
TEST_F(PasteFromTheDesktop, APlanOfferedButNotGiven) {
  const std::string planType(platform::kPlanMimeType);
  struct Case {
    const char* name;
    SelectionOwner::Answer answer;
    std::vector<std::string> messages;
    std::vector<std::string> made;
  };
  const std::vector<Case> cases = {
      {"refused", SelectionOwner::Answer::Refuse, {create_message::kCreated}, {"/b", "/b/x", "/b/x/y"}},
      {"not answered", SelectionOwner::Answer::Silent, {create_message::kCreationFailed}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree targets;
    const SelectionOwner owner(Entry(tree / "src/b"), planType, c.answer);
    ASSERT_TRUE(owner.Owns());
    EXPECT_EQ(Paste({targets.root()}), c.messages);
    EXPECT_EQ(targets.Folders(), c.made);
  }
}

// A plan on the clipboard gets the bound of a plan file: one announced
// larger is refused before any of it is read, one that turns out larger as
// it comes once it has passed the bound; one given in pieces within the
// bound is pasted.
TEST_F(PasteFromTheDesktop, APlanOnTheClipboardWithinTheBoundOfAPlanFile) {
  const std::string planType(platform::kPlanMimeType);
  const std::size_t tooLarge = (std::size_t{300} << 20);
  struct Case {
    const char* name;
    SelectionOwner::Answer answer;
    std::size_t size;
    std::vector<std::string> messages;
    std::vector<std::string> made;
  };
  const std::vector<Case> cases = {
      {"300 MiB announced", SelectionOwner::Answer::Give, tooLarge, {create_message::kClipboardPlanTooLarge}, {}},
      {"300 MiB unannounced",
       SelectionOwner::Answer::GiveWithoutSize,
       tooLarge,
       {create_message::kClipboardPlanTooLarge},
       {}},
      {"5 MiB in pieces", SelectionOwner::Answer::Give, 5 << 20, {create_message::kCreated}, {"/top"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree targets;
    const SelectionOwner owner("", planType, c.answer, c.size, PaddedPlan(c.size));
    ASSERT_TRUE(owner.Owns());
    const long before = PeakMemoryKiB();
    EXPECT_EQ(Paste({targets.root()}), c.messages);
    EXPECT_EQ(targets.Folders(), c.made);
    // Never the whole of it at once, let alone copies of it.
    if (c.answer == SelectionOwner::Answer::Give) {
      EXPECT_LT(PeakMemoryKiB() - before, 64 * 1024);
    }
  }
}

// The owner gives nothing; the work window's 中止 ends the wait.
TEST_F(PasteFromTheDesktop, AStopWhileThePlanIsAwaited) {
  const SelectionOwner owner(Entry(tree / "src/b"), std::string(platform::kPlanMimeType),
                             SelectionOwner::Answer::Silent);
  ASSERT_TRUE(owner.Owns());
  ScriptedProgress progress;
  progress.stopAfter = 3;
  platform::QtClipboard clipboard;
  platform::RecordingDialogs dialogs("Branchwick_Create");
  PasteState state;
  EXPECT_FALSE(create::PasteStructures(state, {tree / "t1"}, clipboard, dialogs, &progress));
  EXPECT_TRUE(state.stopped);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(tree.Folders("t1").empty());
}

TEST_F(PasteFromTheDesktop, TheRealCreateRefusesAHugePlanWithItsBox) {
  const std::size_t size = std::size_t{300} << 20;
  const SelectionOwner owner("", std::string(platform::kPlanMimeType), SelectionOwner::Answer::Give, size,
                             PaddedPlan(size));
  ASSERT_TRUE(owner.Owns());
  x_peer::Child create({x_peer::DistProgram("Create"), tree / "t1"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(create.Wait().exit, 1);
  EXPECT_TRUE(tree.Folders("t1").empty());
}

// At a limit of its memory the real Create refuses a plan of a million
// folders with its box, instead of dying; nothing is made.
TEST_F(PasteFromTheDesktop, TheRealCreateShortOfMemoryEndsWithItsBox) {
  std::string plan;
  for (int entry = 0; entry < 1000000; ++entry) plan += "/d" + std::to_string(1000000 + entry) + "\n";
  const SelectionOwner owner("", std::string(platform::kPlanMimeType), SelectionOwner::Answer::Give, plan.size(),
                             [&plan](std::size_t offset, std::size_t length) { return plan.substr(offset, length); });
  ASSERT_TRUE(owner.Owns());
  x_peer::Child create({"prlimit", "--as=400000000", x_peer::DistProgram("Create"), tree / "t1"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(create.Wait(60).exit, 1);
  EXPECT_TRUE(tree.Folders("t1").empty());
}

TEST_F(PasteFromTheDesktop, TheRealCreatePastesACopiedPlanWithItsWordAskedOnce) {
  // With "acme" typed in, "/case-{=client}" becomes "/case-acme", which is taken in t1. The number
  // therefore has to be chosen after the word is filled in, and "acme-notes" has to follow to
  // "/case-acme (1)". The word stands three times in the plan and there are two targets, yet it is
  // typed once.
  tree.MakeFolders({"t1/case-acme"});
  const std::string plan = "/case-{=client}\n/case-{=client}/{=client}-notes\n";
  x_peer::SetClipboard(plan, std::string(platform::kPlanMimeType));
  x_peer::Child create({x_peer::DistProgram("Create"), tree / "t1", tree / "t2"});
  // 名前の入力 stands alone, as Create's message boxes do; Tab reaches its OK.
  const x_peer::Outcome found = x_peer::Run({"timeout", "15", "xdotool", "search", "--sync", "--name", "^名前の入力$"});
  // timeout ends the search with an exit code other than 0 if the window does not come up within
  // 15 seconds; the test then stops before typing into some other window.
  ASSERT_EQ(found.exit, 0);
  // xdotool prints one window id to a line, and the first is used.
  const std::string window = found.out.substr(0, found.out.find('\n'));
  // --sync waits until the window has the focus, as letters typed earlier would go elsewhere.
  EXPECT_EQ(x_peer::Run({"xdotool", "windowfocus", "--sync", window, "type", "acme"}).exit, 0);
  EXPECT_EQ(x_peer::Run({"xdotool", "key", "Tab", "Tab", "space"}).exit, 0);
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(create.Wait().exit, 0);
  EXPECT_EQ(tree.Folders("t1"),
            (std::vector<std::string>{"/case-acme", "/case-acme (1)", "/case-acme (1)/acme-notes"}));
  EXPECT_EQ(tree.Folders("t2"), (std::vector<std::string>{"/case-acme", "/case-acme/acme-notes"}));
  const x_peer::Outcome kept =
      x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", std::string(platform::kPlanMimeType)});
  // The clipboard still holds the plan with its open word, so another paste can ask for a
  // different one.
  EXPECT_EQ(kept.out, plan);
}

// The list of a word's choices and the tree of the parts, through the keys:
// 経理 chosen, 見積 left unticked with what is in it, 海外 optional and left so.
TEST_F(PasteFromTheDesktop, TheRealCreatePastesWithAChoicePickedAndAPartUnticked) {
  const std::string plan =
      "/case-{=client}\n/case-{=client}/{=部署:総務|経理|営業}\n/case-{=client}/海外?\n/case-{=client}/見積\n"
      "/case-{=client}/見積/01\n";
  x_peer::SetClipboard(plan, std::string(platform::kPlanMimeType));
  x_peer::Child create({x_peer::DistProgram("Create"), tree / "t1"});
  const x_peer::Outcome found = x_peer::Run({"timeout", "15", "xdotool", "search", "--sync", "--name", "^名前の入力$"});
  ASSERT_EQ(found.exit, 0);
  const std::string window = found.out.substr(0, found.out.find('\n'));
  EXPECT_EQ(x_peer::Run({"xdotool", "windowfocus", "--sync", window, "type", "acme"}).exit, 0);
  // The list, then the tree: its first row takes the focus, 見積 is the fourth.
  EXPECT_EQ(x_peer::Run({"xdotool", "key", "Tab", "Down", "Tab", "Down", "Down", "Down", "space", "Tab", "space"}).exit,
            0);
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(create.Wait().exit, 0);
  EXPECT_EQ(tree.Folders("t1"), (std::vector<std::string>{"/case-acme", "/case-acme/経理"}));
  // The answers come back the next time as the boxes' starts.
  EXPECT_NE(x_peer::Run({"cat", tree / "state/branchwick/answers"}).out.find("経理"), std::string::npos);
  const x_peer::Outcome kept =
      x_peer::Run({"xclip", "-o", "-selection", "clipboard", "-t", std::string(platform::kPlanMimeType)});
  EXPECT_EQ(kept.out, plan);
}

TEST_F(PasteFromTheDesktop, TheRealCreateFailsWithItsMessage) {
  x_peer::SetClipboard("abc");
  x_peer::Child create({x_peer::DistProgram("Create"), tree / "t1"});
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  // A failed paste shows a box too, so only the exit code, 1 instead of 0, tells a calling program
  // of it.
  EXPECT_EQ(create.Wait().exit, 1);
  EXPECT_TRUE(tree.Folders("t1").empty());
}

TEST_F(PasteFromTheDesktop, TheRealCreateWithAClosedStandardStream) {
  x_peer::SetClipboard(Entry(tree / "src/c"));
  // A new descriptor gets the lowest free number. With 0, 1 or 2 closed at the start, a file or
  // connection opened by Create could land on it, and a warning written to standard error would
  // then go into that.
  for (const int closed : {0, 1, 2}) {
    SCOPED_TRACE(closed);
    const std::string target = "fd" + std::to_string(closed);
    // Each round has its own target, so the folder is "/c" each time and not a numbered one.
    tree.MakeFolders({target});
    // Without a runtime folder Qt warns on standard error as it starts.
    x_peer::Child create({x_peer::DistProgram("Create"), tree / target}, {}, {{"XDG_RUNTIME_DIR", std::nullopt}},
                         {closed});
    EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
    EXPECT_EQ(create.Wait().exit, 0);
    EXPECT_EQ(tree.Folders(target), (std::vector<std::string>{"/c", "/c/q"}));
  }
}

TEST_F(PasteFromTheDesktop, TheRealCreateWithoutADisplay) {
  // Both display variables are taken away, so Qt cannot turn to Wayland instead. No box can be
  // shown then, and the message has to arrive on standard error behind the program's title.
  const auto create = x_peer::Run({x_peer::DistProgram("Create"), tree / "t1"}, {},
                                  {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
  EXPECT_EQ(create.exit, 1);
  EXPECT_NE(create.err.find(std::string("Branchwick_Create: ") + create_message::kCreationFailed + "\n"),
            std::string::npos)
      << create.err;
  EXPECT_TRUE(tree.Folders("t1").empty());
}

}  // namespace
