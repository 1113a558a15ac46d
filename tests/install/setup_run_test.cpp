#include "Install/setup_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Install/setup_form.h"
#include "Install/setup_messages.h"
#include "platform/file_system.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/install/install_lists.h"
#include "shared/names/folder_name.h"
#include "shared/version.h"
#include "tests/support/install_tree.h"
#include "tests/support/privileges.h"

namespace {

using platform::Answer;
using Event = platform::RecordingDialogs::Event;
using Kind = platform::RecordingDialogs::Kind;

using namespace setup_message;

// Part of every expected Event, so a dialog shown under another caption fails the comparison too.
const std::string kCaption = "Branchwick_Setup";
// The question follows the path on a line of its own.
const std::string kAskCreateBelowPath = "\r\n" + std::string(kAskCreate);

// These three build complete events. Comparing lists of them checks the kind and order of the
// dialogs as well as their texts.
Event Message(const std::string& text) { return {Kind::Message, kCaption, text}; }
Event Question(const std::string& text) { return {Kind::Question, kCaption, text}; }
Event Focus(const std::string& control) { return {Kind::Focus, kCaption, control}; }

const std::vector<std::string> kLinkNames = {"ブランチウィック", "フォルダ構成コピー", "フォルダ構成貼り付け",
                                             "フォルダ構成テンプレート"};

class SetupRunTest : public testing::Test {
 protected:
  // Tells the planted library, through the environment, which file to leave as its mark, so this
  // must be set before a test can load one. The install folder is made here, so a test that keeps
  // the path gets no creation question.
  void SetUp() override {
    ::setenv("PLANTED_LIBRARY_MARK", mark_.c_str(), 1);
    MakeFolderPath(install_);
    state_.pathText = install_;
  }
  // The environment belongs to the whole process, so the variable would otherwise reach later
  // tests.
  void TearDown() override { ::unsetenv("PLANTED_LIBRARY_MARK"); }

  // Takes a library of the test's own, for the planted and unusable ones; the overload without
  // arguments uses the working library_.
  bool Install(platform::ShortcutLibrary& library) { return setup_form::ClickOk(state_, dialogs_, library); }
  bool Install() { return Install(library_); }

  // Compares with the fixture's known contents and modes, not with the source folder. A test that
  // replaces a source file cannot use this for that entry.
  void ExpectInstalledFrom(const std::string& folder) {
    for (const std::string& entry : install_lists::InstallFiles()) {
      EXPECT_EQ(ReadWhole(folder + entry), InstallTree::Content(entry)) << entry;
      EXPECT_EQ(ModeOf(folder + entry), InstallTree::FixtureMode(entry)) << entry;
    }
  }
  // Also holds when the Send To folder itself was never made.
  void ExpectNoLinks() {
    for (const std::string& name : kLinkNames) EXPECT_FALSE(Exists(user_.sendTo + "/" + name)) << name;
  }
  bool PlantedLibraryRan() const { return Exists(mark_); }

  // Declaration order matters: install_ and mark_ are initialized from user_.tree.
  InstallTree user_;
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
  std::string mark_ = user_.tree / "planted-mark";
  SetupState state_;
  platform::RecordingDialogs dialogs_{kCaption};
  // Construction only names the folder. Loaded() stays false until a run reaches the shortcut
  // stage.
  platform::ShortcutLibrary library_{std::string(VB5STKIT_DIR)};
};

// Load fills in the suggested path but leaves installPath empty; that one is set by a run of OK.
TEST_F(SetupRunTest, StartsWithTheDefaultPathAndTheShortcutBoxChecked) {
  SetupState fresh;
  setup_form::Load(fresh);
  EXPECT_EQ(fresh.pathText, user_.home + "/.local/lib/" + version::kInstallFolderName);
  EXPECT_TRUE(fresh.shortcutChecked);
  EXPECT_TRUE(fresh.installPath.empty());
}

struct RefusedPath {
  std::string name;
  std::string path;  // relative to the tree when it begins with "/"
  std::vector<Answer> answers;
  std::vector<Event> events;  // {path} in a text stands for the path
};

void PrintTo(const RefusedPath& c, std::ostream* os) { *os << c.name; }

class RefusedInstallPath : public SetupRunTest, public testing::WithParamInterface<RefusedPath> {};

TEST_P(RefusedInstallPath, StopsTheRunWithItsMessagesAndCopiesNothing) {
  const RefusedPath& c = GetParam();
  // A path beginning with "/" is placed below the tree, so "/new/a*b" never touches the real root.
  // The empty path and the bare folder name must reach Setup exactly as they are.
  const std::string path = c.path.starts_with('/') ? user_.tree / c.path : c.path;
  state_.pathText = path;
  dialogs_.answers.assign(c.answers.begin(), c.answers.end());
  EXPECT_FALSE(Install());
  std::vector<Event> expected = c.events;
  for (Event& event : expected) {
    // Replaces the first "{path}" only, 6 characters long; no expected text holds more than one.
    if (const auto at = event.text.find("{path}"); at != std::string::npos) event.text.replace(at, 6, path);
  }
  EXPECT_EQ(dialogs_.events, expected);
  // The typed text stays in the box after a refusal, so the user can correct it.
  EXPECT_EQ(state_.pathText, path);
  // Empty both when "new" is missing and when it exists without subfolders.
  // ARefusedNameLeavesTheUpperLevelsItMade tells the two apart.
  EXPECT_TRUE(user_.tree.Folders("new").empty());
  EXPECT_FALSE(Exists(install_ + "/Branchwick"));
  EXPECT_FALSE(library_.Loaded());
}

// Only the empty path is refused before the creation question; the other bad names are found after
// a Yes. One trailing separator is accepted elsewhere, but "/new//" still ends in a separator once
// one is dropped, and its message repeats the path. The bare folder name has no separator at all
// and gets the same sentence without the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInstallPath,
    testing::Values(RefusedPath{"Empty", "", {}, {Message(kEmptyPath), Focus("txtPath(0)")}},
                    RefusedPath{"MissingAnsweredNo",
                                "/new/" + std::string(version::kInstallFolderName),
                                {Answer::No},
                                {Question("{path}" + kAskCreateBelowPath)}},
                    RefusedPath{"Malformed",
                                version::kInstallFolderName,
                                {Answer::Yes},
                                {Question("{path}" + kAskCreateBelowPath), Message("パス名が不正です。")}},
                    RefusedPath{"TwoTrailingSeparators",
                                "/new//",
                                {Answer::Yes},
                                {Question("{path}" + kAskCreateBelowPath), Message("{path}\r\nパス名が不正です。")}},
                    RefusedPath{"LeadingDot",
                                "/new/.x",
                                {Answer::Yes},
                                {Question("{path}" + kAskCreateBelowPath), Message(folder_name::FolderNameMessage())}},
                    RefusedPath{"ForbiddenCharacter",
                                "/new/a*b",
                                {Answer::Yes},
                                {Question("{path}" + kAskCreateBelowPath), Message(folder_name::FolderNameMessage())}}),
    [](const testing::TestParamInfo<RefusedPath>& info) { return info.param.name; });

// Levels are made from the top down, so "new" already exists when ".x" is refused, and it is not
// taken back.
TEST_F(SetupRunTest, ARefusedNameLeavesTheUpperLevelsItMade) {
  state_.pathText = user_.tree / "new/.x";
  dialogs_.answers = {Answer::Yes};
  EXPECT_FALSE(Install());
  EXPECT_EQ(user_.tree.Folders("new"), std::vector<std::string>{});
  EXPECT_TRUE(Exists(user_.tree / "new"));
}

TEST_F(SetupRunTest, AMissingFolderAnsweredYesIsMadeAndEverythingInstalled) {
  // Hides the member of the same name, which SetUp has already created; this path must not exist
  // yet.
  const std::string install_ = user_.tree / "new/levels/" + version::kInstallFolderName;
  state_.pathText = install_ + "/";
  dialogs_.answers = {Answer::Yes};
  EXPECT_TRUE(Install());
  EXPECT_EQ(dialogs_.events, (std::vector<Event>{Question(install_ + "/" + kAskCreateBelowPath), Message(kInstalled)}));
  // When Setup makes the folder, installPath loses the trailing separator while pathText keeps it.
  // The link targets below therefore hold a single "/" before the program name.
  EXPECT_EQ(state_.installPath, install_);
  EXPECT_EQ(state_.pathText, install_ + "/");
  ExpectInstalledFrom(install_);
  EXPECT_EQ(LinkTarget(user_.sendTo + "/ブランチウィック"), install_ + "/Branchwick");
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成コピー"), install_ + "/Copy");
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成貼り付け"), install_ + "/Create");
}

TEST_F(SetupRunTest, TheDefaultPathInAFreshHomeMakesTheUserFoldersItNeeds) {
  SetupState fresh;
  setup_form::Load(fresh);
  // Makes sure the run really has to create every level from .local down.
  ASSERT_FALSE(Exists(user_.home + "/.local"));
  state_.pathText = fresh.pathText;
  dialogs_.answers = {Answer::Yes};
  EXPECT_TRUE(Install());
  EXPECT_EQ(dialogs_.events, (std::vector<Event>{Question(fresh.pathText + kAskCreateBelowPath), Message(kInstalled)}));
  ExpectInstalledFrom(fresh.pathText);
}

TEST_F(SetupRunTest, AnExistingFolderWithATrailingSeparatorIsUsedAsTyped) {
  state_.pathText = install_ + "/";
  EXPECT_TRUE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kInstalled});
  // Unlike a folder Setup creates, an existing one keeps its trailing separator in installPath.
  EXPECT_EQ(state_.installPath, install_ + "/");
  ExpectInstalledFrom(install_);
  // Reads through the link instead of comparing its target, since the kept separator may double
  // the one that begins the entry.
  EXPECT_EQ(ReadWhole(user_.sendTo + "/ブランチウィック"), InstallTree::Content("/Branchwick"));
}

// The path exists, so the folder check passes without a question. The error shows up only when a
// file has to be created below a plain file.
TEST_F(SetupRunTest, AnExistingFileAsThePathFailsAtTheFirstCopy) {
  user_.MakeFile(user_.tree / "plain", "x");
  state_.pathText = user_.tree / "plain";
  EXPECT_FALSE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kCopyFailed});
  EXPECT_EQ(ReadWhole(user_.tree / "plain"), "x");
  ExpectNoLinks();
}

TEST_F(SetupRunTest, AFileAlreadyInstalledIsLeftUntouched) {
  // Both the content and the mode 0700 are checked afterwards, so a copy that kept the text but
  // reset the mode would fail. The skip is silent and the other entries are still copied.
  user_.MakeFile(install_ + "/Copy", "older Copy", 0700);
  EXPECT_TRUE(Install());
  EXPECT_EQ(ReadWhole(install_ + "/Copy"), "older Copy");
  EXPECT_EQ(ModeOf(install_ + "/Copy"), 0700u);
  EXPECT_EQ(ReadWhole(install_ + "/ReadMe.txt"), InstallTree::Content("/ReadMe.txt"));
  EXPECT_EQ(ReadWhole(install_ + "/Vb5stkit.so"), InstallTree::Content("/Vb5stkit.so"));
}

TEST_F(SetupRunTest, AMissingSourceStopsTheCopyAndTheNextOkCopiesTheRest) {
  ::unlink((user_.source + "/ReadMe.txt").c_str());
  EXPECT_FALSE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kCopyFailed});
  EXPECT_TRUE(Exists(install_ + "/Branchwick"));
  // Copying stops at the first failure: entries after ReadMe.txt are not tried, and Branchwick,
  // copied before it, is not rolled back.
  for (const char* entry : {"/ReadMe.txt", "/Copy", "/Vb5stkit.so"}) EXPECT_FALSE(Exists(install_ + entry)) << entry;
  ExpectNoLinks();
  EXPECT_FALSE(library_.Loaded());

  // Supplied now; the Branchwick already copied is skipped, not refreshed.
  user_.MakeFile(user_.source + "/ReadMe.txt", InstallTree::Content("/ReadMe.txt"));
  // Different content makes the skip visible: if the second run copied Branchwick again, the
  // installed file would read "newer".
  user_.MakeFile(user_.source + "/Branchwick", "newer", 0755);
  dialogs_.Clear();
  EXPECT_TRUE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kInstalled});
  EXPECT_EQ(ReadWhole(install_ + "/Branchwick"), InstallTree::Content("/Branchwick"));
  EXPECT_EQ(ReadWhole(install_ + "/Uninstall"), InstallTree::Content("/Uninstall"));
  EXPECT_TRUE(Exists(user_.sendTo + "/ブランチウィック"));
}

// Source and destination are the same folder, so every file counts as already installed and is
// skipped. The links are still made and lead into that folder.
TEST_F(SetupRunTest, TheInstallFolderAsCurrentDirectoryCopiesNothingAndSucceeds) {
  state_.pathText = user_.source;
  EXPECT_TRUE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kInstalled});
  ExpectInstalledFrom(user_.source);
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成コピー"), user_.source + "/Copy");
}

TEST_F(SetupRunTest, WithTheShortcutBoxClearedTheLibraryIsNeverLoaded) {
  // Loading this library would leave the mark file, so a load shows up even if Loaded() failed to
  // report it.
  platform::ShortcutLibrary planted{std::string(PLANTED_DIR)};
  state_.shortcutChecked = false;
  EXPECT_TRUE(Install(planted));
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kInstalled});
  ExpectInstalledFrom(install_);
  EXPECT_FALSE(planted.Loaded());
  EXPECT_FALSE(PlantedLibraryRan());
  // Not even the folder for the links may be made when no shortcuts are wanted.
  EXPECT_FALSE(Exists(user_.sendTo));
}

struct UnusableLibrary {
  std::string name;
  // No value means the library folder could not be determined. The placeholder is needed because
  // the tree exists only while a test runs, after the parameters are built.
  std::optional<std::string> folder;  // "{empty}": an empty folder of the tree
};

void PrintTo(const UnusableLibrary& c, std::ostream* os) { *os << c.name; }

class UnusableShortcutLibrary : public SetupRunTest, public testing::WithParamInterface<UnusableLibrary> {};

TEST_P(UnusableShortcutLibrary, CopiesAllFilesThenReportsTheShortcutFailure) {
  const std::string empty = user_.tree / "empty";
  MakeFolderPath(empty);
  std::optional<std::string> folder = GetParam().folder;
  // An optional without a value never equals the text, so the unknown folder passes through
  // unchanged.
  if (folder == "{empty}") folder = empty;
  platform::ShortcutLibrary library(folder);
  EXPECT_FALSE(Install(library));
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kShortcutFailed});
  // A shortcut failure does not undo the copy: the files stay installed.
  ExpectInstalledFrom(install_);
  ExpectNoLinks();
}

// The cases are a folder without the library, a library lacking the needed function, no folder at
// all, and a relative folder. The last is refused because "." would let the current directory
// decide what gets loaded.
INSTANTIATE_TEST_SUITE_P(Cases, UnusableShortcutLibrary,
                         testing::Values(UnusableLibrary{"Missing", "{empty}"},
                                         UnusableLibrary{"WithoutTheFunction", std::string(HOLLOW_DIR)},
                                         UnusableLibrary{"FolderUnknown", std::nullopt},
                                         UnusableLibrary{"RelativeFolder", std::string(".")}),
                         [](const testing::TestParamInfo<UnusableLibrary>& info) { return info.param.name; });

TEST_F(SetupRunTest, ALibraryPlantedInTheCurrentDirectoryIsNeverLoaded) {
  // The planted file is also the source of the installed Vb5stkit.so.
  // The fixture in its place has no write bits; only root could copy over it.
  ASSERT_TRUE(platform::DeleteFile(user_.source + "/Vb5stkit.so"));
  ASSERT_TRUE(platform::CopyFileKeepingMode(std::string(PLANTED_DIR) + "/Vb5stkit.so", user_.source + "/Vb5stkit.so"));
  const std::string empty = user_.tree / "empty";
  MakeFolderPath(empty);
  // Points at an empty folder. The load has to fail there and not fall back to the library of the
  // same name in the current directory.
  platform::ShortcutLibrary missing{empty};
  EXPECT_FALSE(Install(missing));
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kShortcutFailed});
  EXPECT_FALSE(PlantedLibraryRan());

  dialogs_.Clear();
  // All files are in place by now, the planted library among them, so this run only makes the
  // links. It must use the library from VB5STKIT_DIR, not the copy it has just installed.
  EXPECT_TRUE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kInstalled});
  EXPECT_EQ(LinkTarget(user_.sendTo + "/ブランチウィック"), install_ + "/Branchwick");
  EXPECT_FALSE(PlantedLibraryRan());
}

// Creating a folder below a plain file fails for every user, root included, so this needs no
// special permissions.
TEST_F(SetupRunTest, ALinkTheLibraryCannotMakeIsReportedNotCompleted) {
  // The Send To folder would have to go below a plain file.
  user_.MakeFile(user_.tree / "plain", "x");
  ::setenv("BRANCHWICK_SENDTO_DIR", (user_.tree / "plain/scripts").c_str(), 1);
  EXPECT_FALSE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kShortcutFailed});
  ExpectInstalledFrom(install_);
}

TEST_F(SetupRunTest, APathThatCannotBeLookedUpIsNotFound) {
  // Without root, the test would own the locked folder and could look inside it.
  if (::geteuid() != 0) GTEST_SKIP() << "a folder of another user is needed; the tests run as root in CI";
  // The unprivileged user must be able to pass through the root of the tree, so that "locked" is
  // the only barrier.
  ASSERT_EQ(::chmod(user_.tree.root().c_str(), 0755), 0);
  user_.tree.MakeFolders({"locked"});
  ASSERT_EQ(::chmod((user_.tree / "locked").c_str(), 0700), 0);
  const std::string path = user_.tree / "locked/inner/" + version::kInstallFolderName;
  const auto result = RunUnprivileged([&] {
    platform::RecordingDialogs dialogs(kCaption);
    std::string text = path;
    // Calls the path check alone, so neither files nor a library are needed. A lookup that is
    // refused is not the same as a missing folder: it gives the not-found message and puts the
    // focus back on the path, with no offer to create anything.
    const bool confirmed = setup::ConfirmInstallFolder(text, dialogs);
    const std::vector<Event> expected = {Message(kPathNotFound + std::string("\r\n") + path), Focus("txtPath(0)")};
    // The outcome travels back as a number, 0 for a match, and is checked outside.
    return !confirmed && dialogs.events == expected ? 0 : 1;
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 0);
}

TEST_F(SetupRunTest, AHalfWrittenCopyIsRemovedSoTheNextRunCopiesItAgain) {
  SmallMount small(install_, "size=64k");
  if (!small.mounted()) GTEST_SKIP() << small.reason();
  // 512 KiB is eight times the 64 KiB mount, so the copy starts and then runs out of space. A
  // partial file left behind would count as already installed and be skipped by the next run.
  user_.MakeFile(user_.source + "/Branchwick", std::string(512 * 1024, 'b'), 0755);
  EXPECT_FALSE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kCopyFailed});
  EXPECT_FALSE(Exists(install_ + "/Branchwick"));
}

struct Pick {
  // No value means the picker was cancelled, and the text must then stay as it was.
  std::optional<std::string> picked;
  std::string text;
};

// A separator is added only where the picked folder lacks one: "/opt/apps" and "/opt/apps/" give
// the same result, "/" does not become "//", and an empty pick is treated like "/".
TEST_F(SetupRunTest, BrowsingAppendsTheInstallFolderName) {
  for (const Pick& pick : {Pick{"/opt/apps", "/opt/apps/" + std::string(version::kInstallFolderName)},
                           Pick{"/", "/" + std::string(version::kInstallFolderName)},
                           Pick{"/opt/apps/", "/opt/apps/" + std::string(version::kInstallFolderName)},
                           Pick{"", "/" + std::string(version::kInstallFolderName)}, Pick{std::nullopt, "unchanged"}}) {
    SetupState state;
    state.pathText = "unchanged";
    // The dialogs are shared by all picks, so without this the events of earlier rounds would pile
    // up.
    dialogs_.Clear();
    dialogs_.pickedFolders = {pick.picked};
    setup_form::BrowseInstallFolder(state, dialogs_);
    EXPECT_EQ(state.pathText, pick.text);
    EXPECT_EQ(dialogs_.events, (std::vector<Event>{{Kind::Picker, kCaption, kPickInstallFolder}}));
    // The picker is opened without a starting folder, even though the path box holds text.
    EXPECT_EQ(dialogs_.pickerStarts, std::vector<std::string>{""});
  }
}

}  // namespace

namespace {

// A FIFO would block open() until someone opened its other end; the alarm
// ends a hanging run instead of waiting for the test timeout.
class FifoInTheWay : public SetupRunTest, public testing::WithParamInterface<std::string> {};

TEST_P(FifoInTheWay, IsACopyFailureNotAHang) {
  // "install" puts the FIFO where the copy would be written, "source" where it would be read. The
  // source already has a ReadMe.txt, which must go before mkfifo can take its name.
  const std::string fifo = (GetParam() == "install" ? install_ : user_.source) + "/ReadMe.txt";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ::alarm(20);
  EXPECT_FALSE(Install());
  ::alarm(0);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kCopyFailed});
  struct stat info {};
  // lstat looks at the entry itself without opening it. The FIFO must still be there, so cleaning
  // up after a failed copy may not delete something Setup did not create.
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  ExpectNoLinks();
}

INSTANTIATE_TEST_SUITE_P(Cases, FifoInTheWay, testing::Values("install", "source"));

// Setup may replace links of its own but not a real file under a link's name. The files were
// copied before the links were tried, so they stay.
TEST_F(SetupRunTest, AScriptOfTheUsersInTheSendToFolderIsAShortcutFailure) {
  MakeFolderPath(user_.sendTo);
  user_.MakeFile(user_.sendTo + "/フォルダ構成コピー", "mine", 0755);
  EXPECT_FALSE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kShortcutFailed});
  EXPECT_EQ(ReadWhole(user_.sendTo + "/フォルダ構成コピー"), "mine");
  ExpectInstalledFrom(install_);
}

}  // namespace

namespace {

TEST_F(SetupRunTest, AFileOfTheUsersUnderTheRecordsNameIsACopyFailureAndStays) {
  user_.MakeFile(install_ + "/Branchwick.record", "the user's own notes");
  EXPECT_FALSE(Install());
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kCopyFailed});
  EXPECT_EQ(ReadWhole(install_ + "/Branchwick.record"), "the user's own notes");
  // Branchwick is the first file copied, so its absence shows that the record is settled before
  // any copying. Setup does not install files it could not list.
  EXPECT_FALSE(Exists(install_ + "/Branchwick"));
}

TEST_F(SetupRunTest, TheRecordNamesWhatWasCopiedAndMadeOnly) {
  user_.MakeFile(install_ + "/ReadMe.txt", "the user's own notes");
  EXPECT_TRUE(Install());
  const auto record = ReadWhole(install_ + "/Branchwick.record");
  ASSERT_TRUE(record);
  for (const char* line : {"file /Branchwick\n", "file /Copy\n", "file /Vb5stkit.so\n", "file /Uninstall\n"}) {
    EXPECT_NE(record->find(line), std::string::npos) << line;
  }
  EXPECT_EQ(record->find("/ReadMe.txt"), std::string::npos);
  EXPECT_NE(record->find("link " + user_.sendTo + "/フォルダ構成コピー\n"), std::string::npos);
  EXPECT_NE(record->find("script " + user_.sendTo + "/フォルダ構成テンプレート\n"), std::string::npos);
}

TEST_F(SetupRunTest, TheThreeAreLinksAndTheTemplateWindowsEntryAScript) {
  EXPECT_TRUE(Install());
  for (const std::string& name : {"ブランチウィック", "フォルダ構成コピー", "フォルダ構成貼り付け"})
    EXPECT_TRUE(LinkTarget(user_.sendTo + "/" + name)) << name;
  EXPECT_EQ(ReadWhole(user_.sendTo + "/フォルダ構成テンプレート"),
            "#!/bin/sh\n# Made by Branchwick's Setup; its Uninstall removes it.\nexport BRANCHWICK_TEMPLATE_WINDOW=1\n"
            "exec '" +
                install_ + "/Create' \"$@\"\n");
}

TEST_F(SetupRunTest, ALibraryThatCannotMakeTheTemplateWindowsEntryIsAShortcutFailure) {
  // The stranger makes the three, as far as Setup can tell, but lacks the
  // call for an entry with a setting.
  platform::ShortcutLibrary planted{std::string(PLANTED_DIR)};
  EXPECT_FALSE(Install(planted));
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kShortcutFailed});
  EXPECT_EQ(ReadWhole(mark_), "loaded\ncalled\ncalled\ncalled\n");
  ExpectInstalledFrom(install_);
}

}  // namespace

namespace {

// The constants are what Setup shows; each stands exactly as written.
TEST(SetupMessagesTest, EachTextIsExactlyItsOwn) {
  using namespace setup_message;
  // Most tests above compare with the constants themselves and would follow a wrong text without
  // failing; the literals here would not. kAskCreate starts in mid-sentence because the path is
  // shown on the line before it.
  const std::vector<std::pair<std::string, std::string>> pinned = {
      {kEmptyPath, "インストール先パスを入力して下さい。"},
      {kAskCreate, "は存在しません。作成しますか？"},
      {kPathNotFound, "指定されたパスが見つかりません。"},
      {kCopyFailed, "ファイルのコピーに失敗しました。"},
      {kShortcutFailed, "ショートカットの作成に失敗しました。"},
      {kPickInstallFolder, "インストール先を選択して下さい"},
      {kInstalled, "インストールが完了しました"},
  };
  for (const auto& [shown, written] : pinned) EXPECT_EQ(shown, written);
}

}  // namespace
