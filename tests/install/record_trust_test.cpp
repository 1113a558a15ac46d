// Uninstall reads the record Setup kept as a list of claims: a record it
// cannot read whole removes nothing, and a line that names something of the
// user's, wherever and whatever it is, removes nothing of theirs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "Install/setup_messages.h"
#include "Uninstall/uninstall_form.h"
#include "Uninstall/uninstall_messages.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/shortcuts/install_record.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/version.h"
#include "tests/install/install_runs.h"
#include "tests/support/install_tree.h"

namespace {

// The members are public because the functions stored in Damage and Crafted are not part of the
// class, yet call AddToRecord and ApplicationEntry on the running test.
class RecordTrustTest : public testing::Test {
 public:
  void SetUp() override {
    for (const char* manager : {"nemo", "caja", "dolphin", "thunar"}) FakeProgram(bin_, manager);
    ::setenv("PATH", bin_.c_str(), 1);
    // Each test begins with a complete install for all four file managers, so the record has real
    // lines before it is damaged or extended.
    ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
  }

  std::string Record() const { return platform::RecordPath(install_); }
  // Appends the text exactly as given. The caller supplies the newline, and ALastLineCutOff leaves
  // it out on purpose.
  void AddToRecord(const std::string& text) const { std::ofstream(Record(), std::ios::app) << text; }
  std::string ApplicationEntry() const { return user_.data + "/applications/branchwick.desktop"; }

  InstallTree user_;
  std::string bin_ = user_.tree / "bin";
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
};

// One way to spoil the record. make gets the running test and the record's path, and acts after
// Setup has finished.
struct Damage {
  std::string name;
  std::function<void(const RecordTrustTest&, const std::string& record)> make;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class ADamagedRecord : public RecordTrustTest, public testing::WithParamInterface<Damage> {};

TEST_P(ADamagedRecord, RemovesNothingAndTheRunFails) {
  GetParam().make(*this, Record());
  // Taken after the damage, so the damaged record belongs to the expected state. The snapshot
  // starts at the root of the tree and covers the install folder as well as the user's menus; it
  // compares names, kinds and link targets, not file contents.
  const auto before = TreeSnapshot(user_.tree.root());
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{uninstall_message::kFailed});
  EXPECT_EQ(TreeSnapshot(user_.tree.root()), before);
}

TEST_F(RecordTrustTest, ADamagedRecordWithBothBoxesClearedIsNoFailure) {
  AddToRecord("garbage\n");
  UninstallState state;
  // With nothing to remove, the record's state does not matter, and the run ends with the usual
  // message instead of kFailed.
  state.removeFiles = state.removeShortcuts = false;
  platform::RecordingDialogs dialogs("Branchwick_Uninstall");
  uninstall_form::ClickOk(state, dialogs, install_);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{UninstalledMessage()});
}

void ReplaceFirstLine(const std::string& record, const std::string& line) {
  auto text = ReadWhole(record);
  ASSERT_TRUE(text);
  // Replaces the text up to the first newline and keeps the newline itself. An empty line given
  // here leaves the record starting with a blank line, with all later lines intact.
  text->replace(0, text->find('\n'), line);
  std::ofstream(record, std::ios::trunc) << *text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ADamagedRecord,
    testing::Values(
        Damage{"FirstLineEdited", [](const auto&, const std::string& r) { ReplaceFirstLine(r, "# my own notes"); }},
        Damage{"FirstLineEmptied", [](const auto&, const std::string& r) { ReplaceFirstLine(r, ""); }},
        Damage{"AnUnknownWord", [](const auto& t, const std::string&) { t.AddToRecord("lnk /somewhere\n"); }},
        Damage{"ALineWithoutAPath", [](const auto& t, const std::string&) { t.AddToRecord("entry\n"); }},
        Damage{"ARelativePath", [](const auto& t, const std::string&) { t.AddToRecord("link somewhere/x\n"); }},
        Damage{"AnEmptyLine", [](const auto& t, const std::string&) { t.AddToRecord("\n"); }},
        Damage{"AFileOfMoreThanOneName", [](const auto& t, const std::string&) { t.AddToRecord("file /a/b\n"); }},
        Damage{"ALastLineCutOff", [](const auto& t, const std::string&) { t.AddToRecord("link /x/y"); }},
        Damage{"AFifoInItsPlace",
               [](const auto&, const std::string& r) {
                 ASSERT_EQ(::unlink(r.c_str()), 0);
                 // Opening a FIFO for reading waits for a writer, and none comes. Reading the
                 // record without first looking at what kind of file it is would hang this test
                 // rather than fail it.
                 ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0);
               }},
        Damage{"AFolderInItsPlace",
               [](const auto&, const std::string& r) {
                 ASSERT_EQ(::unlink(r.c_str()), 0);
                 // A folder can be opened for reading on Linux, but reading from it fails, so a
                 // successful open alone does not mean there is a record.
                 ASSERT_EQ(::mkdir(r.c_str(), 0755), 0);
               }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A line of a well-formed record that names something of the user's.
struct Crafted {
  std::string name;
  // The first word of the record line, which says what kind of thing the path is claimed to be;
  // the test joins it to the path with a space.
  std::string word;
  // Makes the user's item from what Setup made; returns its path.
  std::function<std::string(const RecordTrustTest&, const InstallTree&, const std::string& install)> make;
};

void PrintTo(const Crafted& c, std::ostream* os) { *os << c.name; }

// What stands at path: where a link points, or what a file holds.
std::optional<std::string> Describe(const std::string& path) {
  // The link is asked about first, because reading through it would describe the program it points
  // to, which Uninstall removes.
  if (auto target = LinkTarget(path)) return "-> " + *target;
  return ReadWhole(path);
}

class ACraftedLine : public RecordTrustTest, public testing::WithParamInterface<Crafted> {};

TEST_P(ACraftedLine, LeavesTheUsersItemAndRemovesWhatSetupMade) {
  const std::string path = GetParam().make(*this, user_, install_);
  const auto mine = Describe(path);
  // Produces a line in the form Setup writes, such as "link", a space and the path of home +
  // "/bin/branchwick". The record stays readable, so the refusal has to come from looking at the
  // item itself.
  AddToRecord(GetParam().word + " " + path + "\n");
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
  // For a link into the install folder the target may be gone by now, but the link itself must
  // still stand.
  EXPECT_TRUE(Exists(path)) << path;
  EXPECT_EQ(Describe(path), mine);
  // Guards against passing by doing nothing: one doubtful line must not keep Uninstall from
  // removing what Setup made.
  EXPECT_FALSE(Exists(ApplicationEntry()));
  EXPECT_FALSE(Exists(user_.sendTo + "/ブランチウィック"));
}

// Gives the copy the same bytes as Setup's file, so that only its place or name tells them apart.
// Call it while the install is still there.
std::string CopyOf(const InstallTree& user, const std::string& from, const std::string& to) {
  MakeFolderPath(platform::FolderOf(to));
  const auto text = ReadWhole(from);
  EXPECT_TRUE(text) << from;
  user.MakeFile(to, text.value_or(""));
  return to;
}

// The target is not checked, but something already standing at path makes symlink fail, and the
// test with it.
std::string LinkAt(const std::string& path, const std::string& target) {
  MakeFolderPath(platform::FolderOf(path));
  EXPECT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ACraftedLine,
    testing::Values(Crafted{"TheUsersOwnLinkIntoTheFolder", "link",
                            [](const auto&, const InstallTree& u, const std::string& install) {
                              return LinkAt(u.home + "/bin/branchwick", install + "/Branchwick");
                            }},
                    Crafted{"ALinkInAScriptsFolderUnderAnotherName", "link",
                            [](const auto&, const InstallTree& u, const std::string& install) {
                              return LinkAt(u.sendTo + "/my copy", install + "/Copy");
                            }},
                    Crafted{"AMarkedEntryElsewhere", "entry",
                            [](const auto& t, const InstallTree& u, const std::string&) {
                              return CopyOf(u, t.ApplicationEntry(), u.home + "/Desktop/branchwick.desktop");
                            }},
                    Crafted{"AMarkedEntryInAMenuFolderUnderAnotherName", "entry",
                            [](const auto& t, const InstallTree& u, const std::string&) {
                              return CopyOf(u, t.ApplicationEntry(), u.data + "/applications/my-branchwick.desktop");
                            }},
                    Crafted{"ACopyOfTheIconElsewhere", "icon",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              return CopyOf(u, u.data + "/icons/hicolor/scalable/apps/branchwick.svg",
                                            u.home + "/Pictures/branchwick.svg");
                            }},
                    Crafted{"ACopyOfThePlanIconElsewhere", "icon",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              return CopyOf(u,
                                            u.data +
                                                "/icons/hicolor/scalable/mimetypes/application-x-branchwick-plan.svg",
                                            u.home + "/Pictures/plan.svg");
                            }},
                    Crafted{"ACopyOfTheMimePackageElsewhere", "mime",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              return CopyOf(u, u.data + "/mime/packages/branchwick.xml", u.home + "/branchwick.xml");
                            }},
                    Crafted{"TheUsersLinkNamedLikeALauncher", "launcher",
                            [](const auto&, const InstallTree& u, const std::string& install) {
                              return LinkAt(u.home + "/bin/Copy", install + "/Copy");
                            }},
                    Crafted{"TheUsersScriptInPlaceOfTheTemplateWindowsEntry", "script",
                            [](const auto&, const InstallTree& u, const std::string& install) {
                              const std::string path = u.sendTo + "/フォルダ構成テンプレート";
                              u.MakeFile(path, "#!/bin/sh\nexec '" + install + "/Create' \"$@\"\n", 0755);
                              return path;
                            }},
                    Crafted{"OurScriptUnderAnotherNameInAScriptsFolder", "script",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              return CopyOf(u, u.sendTo + "/フォルダ構成テンプレート", u.sendTo + "/my template");
                            }},
                    Crafted{"OurScriptOutsideTheScriptsFolders", "script",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              return CopyOf(u, u.sendTo + "/フォルダ構成テンプレート",
                                            u.home + "/bin/フォルダ構成テンプレート");
                            }},
                    Crafted{"AnEmptyFolderOfTheUsers", "folder",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              MakeFolderPath(u.home + "/projects/empty");
                              return u.home + "/projects/empty";
                            }},
                    Crafted{"AFileOfTheUsersAsADatabaseFile", "database",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              u.MakeFile(u.home + "/notes.txt", "mine");
                              return u.home + "/notes.txt";
                            }},
                    Crafted{"AnEmptyCacheOfTheUsersElsewhere", "cache",
                            [](const auto&, const InstallTree& u, const std::string&) {
                              MakeFolderPath(u.home + "/apps");
                              u.MakeFile(u.home + "/apps/mimeinfo.cache", "[MIME Cache]\n");
                              return u.home + "/apps/mimeinfo.cache";
                            }}),
    [](const testing::TestParamInfo<Crafted>& info) { return info.param.name; });

TEST_F(RecordTrustTest, ARecordOfAnEarlierVersionIsStillRead) {
  // The record as it was before folders, launchers and the MIME type.
  std::string text = "# Branchwick install record\n";
  for (const char* entry : {"/Branchwick", "/ReadMe.txt", "/Copy", "/Create", "/Setup", "/Uninstall", "/Vb5stkit.so"})
    text += std::string("file ") + entry + "\n";
  // One link is listed, though Setup made more. The checks below keep to things this shorter
  // record names.
  text += "link " + user_.sendTo + "/ブランチウィック\n";
  text += "icon " + user_.data + "/icons/hicolor/scalable/apps/branchwick.svg\n";
  text += "entry " + ApplicationEntry() + "\n";
  // Overwrites the record Setup has just written, while the files it made remain in place.
  std::ofstream(Record(), std::ios::trunc) << text;
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
  EXPECT_FALSE(Exists(user_.sendTo + "/ブランチウィック"));
  EXPECT_FALSE(Exists(ApplicationEntry()));
  EXPECT_FALSE(Exists(install_ + "/Copy"));
  // The record lists Uninstall like the other files, yet the run leaves it in the folder and still
  // counts as complete.
  EXPECT_TRUE(Exists(install_ + "/Uninstall"));
}

}  // namespace
