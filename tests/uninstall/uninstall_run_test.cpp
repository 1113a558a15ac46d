#include "Uninstall/uninstall_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "Uninstall/uninstall_form.h"
#include "Uninstall/uninstall_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/install/install_lists.h"
#include "shared/version.h"
#include "tests/support/install_tree.h"
#include "tests/support/privileges.h"

namespace {

const std::string kCaption = "Branchwick_Uninstall";
// The two sentences reach the dialogs as one message, joined by CR LF.
const std::string kDone =
    uninstall_message::kUninstalled + std::string("\r\n") + uninstall_message::kRemoveUninstallToo;
using uninstall_message::kFailed;
// In the order of install_lists::SendToShortcuts(), since SetUp pairs the two by index. The
// leading "/" lets each name be appended straight to a folder.
const std::vector<std::string> kLinks = {"/ブランチウィック", "/フォルダ構成コピー", "/フォルダ構成貼り付け"};
// The installed files without "/Uninstall", which has to stay and is checked on its own. The order
// counts: the test of a failed deletion expects the files to go in this sequence.
const std::vector<std::string> kPrograms = {"/Branchwick", "/ReadMe.txt", "/Copy", "/Create", "/Setup", "/Vb5stkit.so"};

// What Setup leaves: the seven files in the install folder and three links,
// beside a script of the user's own that must stay.
class UninstallRunTest : public testing::Test {
 protected:
  // A failed ASSERT in here also keeps the test's body from running, so no test works on half an
  // install.
  void SetUp() override {
    MakeFolderPath(install_);
    MakeFolderPath(user_.sendTo);
    for (const std::string& entry : install_lists::InstallFiles())
      user_.MakeFile(install_ + entry, InstallTree::Content(entry));
    for (size_t i = 0; i < kLinks.size(); ++i) {
      const std::string target = install_ + install_lists::SendToShortcuts()[i].programEntry;
      ASSERT_EQ(::symlink(target.c_str(), (user_.sendTo + kLinks[i]).c_str()), 0);
    }
    user_.MakeFile(user_.sendTo + "/my own script", "mine", 0755);
  }

  // Returns those of `names` that exist, in their given order, so a result can be compared with
  // kLinks or kPrograms directly.
  std::vector<std::string> Present(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<std::string> present;
    for (const std::string& name : names) {
      if (Exists(folder + name)) present.push_back(name);
    }
    return present;
  }

  // Presses OK without a window. `state` is passed by reference because the run also writes to it,
  // such as its installFolder.
  void Uninstall(UninstallState& state) { uninstall_form::ClickOk(state, dialogs_, install_); }

  // Must be declared before install_, whose initializer already uses the tree.
  InstallTree user_;
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
  platform::RecordingDialogs dialogs_{kCaption};
};

// One setting of the two boxes; `name` becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Boxes {
  std::string name;
  bool files;
  bool shortcuts;
};

// googletest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const Boxes& c, std::ostream* os) { *os << c.name; }

class CheckBoxes : public UninstallRunTest, public testing::WithParamInterface<Boxes> {};

// The same single message is expected in all four cases, even with both boxes off. Comparing
// `events` and not just the texts also pins the caption and rules out a dialog of another kind.
TEST_P(CheckBoxes, RemoveWhatTheyNameAndNeverTheUninstaller) {
  UninstallState state;
  state.removeFiles = GetParam().files;
  state.removeShortcuts = GetParam().shortcuts;
  Uninstall(state);
  EXPECT_EQ(dialogs_.events, (std::vector<platform::RecordingDialogs::Event>{
                                 {platform::RecordingDialogs::Kind::Message, kCaption, kDone}}));
  EXPECT_EQ(Present(install_, kPrograms), GetParam().files ? std::vector<std::string>{} : kPrograms);
  // With files on and shortcuts off the links may have lost their targets, so this needs Exists to
  // count a dangling link as present.
  EXPECT_EQ(Present(user_.sendTo, kLinks), GetParam().shortcuts ? std::vector<std::string>{} : kLinks);
  EXPECT_TRUE(Exists(install_ + "/Uninstall"));
  EXPECT_EQ(ReadWhole(user_.sendTo + "/my own script"), "mine");
  EXPECT_EQ(state.installFolder, install_);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxes,
                         testing::Values(Boxes{"Both", true, true}, Boxes{"FilesOnly", true, false},
                                         Boxes{"ShortcutsOnly", false, true}, Boxes{"None", false, false}),
                         [](const testing::TestParamInfo<Boxes>& info) { return info.param.name; });

// A state left at its defaults asks for both files and shortcuts; here the second part finds
// nothing to do, and that still counts as success.
TEST_F(UninstallRunTest, ShortcutsAlreadyGoneAreSkipped) {
  for (const std::string& link : kLinks) ::unlink((user_.sendTo + link).c_str());
  UninstallState state;
  Uninstall(state);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kDone});
  EXPECT_TRUE(Present(install_, kPrograms).empty());
}

TEST_F(UninstallRunTest, ASendToFolderThatWasNeverMadeIsNoFailure) {
  ::setenv("BRANCHWICK_SENDTO_DIR", (user_.tree / "never/made").c_str(), 1);
  UninstallState state;
  Uninstall(state);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kDone});
}

// With the targets deleted first the links dangle, so the uninstaller may not decide by whether a
// link's program can be opened.
TEST_F(UninstallRunTest, LinksWhoseProgramsAreGoneAreRemovedToo) {
  for (const std::string& entry : kPrograms) ::unlink((install_ + entry).c_str());
  UninstallState state;
  Uninstall(state);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kDone});
  EXPECT_TRUE(Present(user_.sendTo, kLinks).empty());
}

// The first folder has the word in the middle of its path, the second adds a path without it; both
// must come back unchanged.
TEST_F(UninstallRunTest, TheSendToFolderIsTakenWholeWhereverSendtoOccursInIt) {
  // No cut after "sendto": such a cut would miss the real folder.
  for (const std::string folder : {"SendTo-user/nautilus/scripts", "no-such-word/scripts"}) {
    const std::string sendTo = user_.tree / folder;
    MakeFolderPath(sendTo);
    ::setenv("BRANCHWICK_SENDTO_DIR", sendTo.c_str(), 1);
    // The targets are the install folder plus the link's own name, which are no installed files.
    // It is enough for removal that a link leads into the install folder.
    for (const std::string& link : kLinks) ASSERT_EQ(::symlink((install_ + link).c_str(), (sendTo + link).c_str()), 0);
    std::string found;
    ASSERT_TRUE(uninstall::GetSendToFolder(found));
    EXPECT_EQ(found, sendTo);
    UninstallState state;
    // Shortcuts only, so that the install is still whole for the second folder.
    state.removeFiles = false;
    EXPECT_TRUE(uninstall::UninstallSuite(state, install_));
    EXPECT_TRUE(Present(sendTo, kLinks).empty()) << folder;
  }
}

TEST_F(UninstallRunTest, FilesGoFromTheUninstallersFolderNotTheCurrentDirectory) {
  const std::string elsewhere = user_.tree / "elsewhere";
  MakeFolderPath(elsewhere);
  user_.MakeFile(elsewhere + "/Setup", "another program's Setup", 0755);
  user_.MakeFile(elsewhere + "/ReadMe.txt", "another read-me");
  // From here on a deletion by bare relative name would hit the other program's Setup and
  // ReadMe.txt.
  ChangeDirectory(elsewhere);
  UninstallState state;
  Uninstall(state);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kDone});
  EXPECT_EQ(ReadWhole(elsewhere + "/Setup"), "another program's Setup");
  EXPECT_EQ(ReadWhole(elsewhere + "/ReadMe.txt"), "another read-me");
  EXPECT_TRUE(Present(install_, kPrograms).empty());
}

// Both boxes are on, yet without a folder neither part may start: links and files are all still
// there after the one failure message.
TEST_F(UninstallRunTest, AnUnknownOwnFolderFailsWithoutDeletingAnything) {
  UninstallState state;
  uninstall_form::ClickOk(state, dialogs_, std::nullopt);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kFailed});
  EXPECT_EQ(Present(install_, kPrograms), kPrograms);
  EXPECT_EQ(Present(user_.sendTo, kLinks), kLinks);
}

TEST_F(UninstallRunTest, AFailedDeletionStopsTheRunAndKeepsWhatWasDeleted) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user is needed; the tests run as root in CI";
  // In a sticky folder the unprivileged run may delete only its own files:
  // Setup stays root's, so its deletion fails.
  ASSERT_EQ(::chmod(user_.tree.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((user_.tree / "apps").c_str(), 0755), 0);
  // Anyone may write here, but the sticky bit lets only a file's owner, the folder's owner or root
  // delete it.
  ASSERT_EQ(::chmod(install_.c_str(), 01777), 0);
  for (const std::string& entry : kPrograms) {
    if (entry != "/Setup") {
      // Vb5stkit.so is handed over as well, so it could be deleted. That it remains shows that the
      // run stopped at Setup, after Branchwick, ReadMe.txt, Copy and Create had gone.
      ASSERT_EQ(::lchown((install_ + entry).c_str(), UnprivilegedUid(), 0), 0);
    }
  }
  const std::string folder = install_;
  const auto result = RunUnprivileged([&] {
    platform::RecordingDialogs dialogs(kCaption);
    UninstallState state;
    state.removeShortcuts = false;
    uninstall_form::ClickOk(state, dialogs, folder);
    // The outcome is reduced to a number, 0 for exactly one failure message, which the checks
    // below read from the result.
    return dialogs.Messages() == std::vector<std::string>{kFailed} ? 0 : 1;
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 0);
  EXPECT_EQ(Present(install_, kPrograms), (std::vector<std::string>{"/Setup", "/Vb5stkit.so"}));
  EXPECT_TRUE(Exists(install_ + "/Uninstall"));
}

TEST_F(UninstallRunTest, AFailedShortcutDeletionLeavesTheProgramFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user is needed; the tests run as root in CI";
  ASSERT_EQ(::chmod(user_.tree.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(user_.sendTo.c_str(), 01777), 0);
  // lchown changes the link itself and not the program behind it, and the link's owner is what the
  // sticky folder looks at. So the first link can be deleted, while the second is still root's and
  // ends the run.
  ASSERT_EQ(::lchown((user_.sendTo + kLinks[0]).c_str(), UnprivilegedUid(), 0), 0);
  const std::string folder = install_;
  const auto result = RunUnprivileged([&] {
    platform::RecordingDialogs dialogs(kCaption);
    UninstallState state;
    uninstall_form::ClickOk(state, dialogs, folder);
    return dialogs.Messages() == std::vector<std::string>{kFailed} ? 0 : 1;
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 0);
  EXPECT_EQ(Present(user_.sendTo, kLinks), (std::vector<std::string>{kLinks[1], kLinks[2]}));
  EXPECT_EQ(Present(install_, kPrograms), kPrograms);
}

}  // namespace

namespace {

// An install made before the record: its files go as before, but a name in
// the Send To folder goes only while it links into this install.
struct NotOurs {
  std::string name;
  std::function<void(const std::string& path)> make;
};

void PrintTo(const NotOurs& c, std::ostream* os) { *os << c.name; }

class WithoutARecord : public UninstallRunTest, public testing::WithParamInterface<NotOurs> {};

TEST_P(WithoutARecord, ASendToNameThatIsNotOurLinkStays) {
  const std::string path = user_.sendTo + kLinks[0];
  // The old link must go first: symlink would refuse an existing name, and writing a script would
  // go through the link into the installed program.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  GetParam().make(path);
  // Both are noted because each case shows in a different one: a script in its content, a link in
  // its target.
  const auto before = ReadWhole(path);
  const auto pointsAt = LinkTarget(path);
  UninstallState state;
  Uninstall(state);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kDone});
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(ReadWhole(path), before);
  EXPECT_EQ(LinkTarget(path), pointsAt);
  // The two untouched links are still this install's, so they go while the foreign entry keeps its
  // place.
  EXPECT_EQ(Present(user_.sendTo, kLinks), std::vector<std::string>{kLinks[0]});
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutARecord,
                         testing::Values(NotOurs{"TheUsersOwnScript",
                                                 [](const std::string& path) {
                                                   std::ofstream(path) << "#!/bin/sh\necho mine\n";
                                                   ::chmod(path.c_str(), 0755);
                                                 }},
                                         NotOurs{"ALinkOfASecondInstall",
                                                 [](const std::string& path) {
                                                   // The target ends in the same folder name and
                                                   // program as a link of this install, so comparing
                                                   // only the end of the path would delete it wrongly.
                                                   ASSERT_EQ(::symlink(("/elsewhere/" +
                                                                        std::string(version::kInstallFolderName) +
                                                                        "/Branchwick")
                                                                           .c_str(),
                                                                       path.c_str()),
                                                             0);
                                                 }}),
                         [](const testing::TestParamInfo<NotOurs>& info) { return info.param.name; });

}  // namespace

namespace {

// The constants are what Uninstall shows; each stands exactly as written.
TEST(UninstallMessagesTest, EachTextIsExactlyItsOwn) {
  using namespace uninstall_message;
  // Written out in full, because the other tests compare with the constants themselves and would
  // pass whatever those said.
  const std::vector<std::pair<std::string, std::string>> pinned = {
      {kUninstalled, "アンインストールが完了しました。"},
      {kRemoveUninstallToo, "完全に削除する場合はUninstallも削除して下さい。"},
      {kFailed, "アンインストールに失敗しました。"},
  };
  for (const auto& [shown, written] : pinned) EXPECT_EQ(shown, written);
}

}  // namespace
