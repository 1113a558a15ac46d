// Desktop entries start the program from any install path: one that an
// Exec line cannot name as it is (a "%", which GLib looks up before it undoes
// "%%"; bytes that are not UTF-8, which a desktop entry cannot hold) is
// started through a link of ours at a plain path. Where there is none, Setup
// says the shortcuts failed.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Install/setup_messages.h"
#include "shared/version.h"
#include "tests/install/desktop_entry.h"
#include "tests/install/install_runs.h"
#include "tests/install/local_files_exec.h"
#include "tests/support/install_tree.h"

namespace {

struct Program {
  std::string name;
  std::string entryName;  // of its desktop entries
};

const std::vector<Program> kPrograms = {{"Branchwick", "branchwick.desktop"},
                                        {"Copy", "branchwick-copy.desktop"},
                                        {"Create", "branchwick-create.desktop"}};

class ExecPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* manager : {"dolphin", "thunar"}) FakeProgram(bin_, manager);
    ::setenv("PATH", bin_.c_str(), 1);
    // Each program tells that it ran, and with what.
    for (const Program& p : kPrograms) {
      user_.MakeFile(user_.source + "/" + p.name,
                     "#!/bin/sh\nprintf '%s\\n' " + p.name + " \"$@\" > '" + ran_ + ".new'\nmv '" + ran_ + ".new' '" +
                         ran_ + "'\n",
                     0755);
    }
  }

  struct Entry {
    std::string path;
    std::string group;  // that holds its Exec line
    std::string program;
  };

  std::vector<Entry> Entries() const {
    std::vector<Entry> entries = {{user_.data + "/applications/branchwick.desktop", "Desktop Entry", "Branchwick"}};
    for (const Program& p : kPrograms) {
      entries.push_back({user_.data + "/Thunar/sendto/" + p.entryName, "Desktop Entry", p.name});
      entries.push_back({user_.data + "/kio/servicemenus/" + p.entryName,
                         "Desktop Action " + p.entryName.substr(0, p.entryName.size() - 8), p.name});
    }
    return entries;
  }

  // What gio launch started, as the program itself wrote it.
  std::string Launched(const std::string& entry, const std::string& file) {
    ::unlink(ran_.c_str());
    const std::string command = "PATH=/usr/bin:/bin gio launch '" + entry + "' '" + file + "' 2>&1; echo \"exit $?\"";
    std::string said;
    if (FILE* reader = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, reader) != nullptr) said += buffer;
      ::pclose(reader);
    }
    if (said != "exit 0\n") return said;
    // gio hands the program over and returns; wait for what it writes.
    for (int waited = 0; waited < 200 && !Exists(ran_); ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ReadWhole(ran_).value_or("the program never ran");
  }

  InstallTree user_;
  std::string bin_ = user_.tree / "bin";
  std::string ran_ = user_.tree / "ran";
};

struct OddPath {
  std::string name;
  std::string folder;  // below the tree
};

void PrintTo(const OddPath& c, std::ostream* os) { *os << c.name; }

class AnInstallPathAnEntryCannotName : public ExecPathsTest, public testing::WithParamInterface<OddPath> {};

TEST_P(AnInstallPathAnEntryCannotName, GetsEntriesThatStartTheProgram) {
  const std::string install = user_.tree / GetParam().folder + "/" + version::kInstallFolderName;
  ASSERT_EQ(RunSetup(install), std::vector<std::string>{setup_message::kInstalled});
  for (const Entry& entry : Entries()) {
    const auto text = ReadWhole(entry.path);
    ASSERT_TRUE(text) << entry.path;
    const auto exec = DesktopValue(*text, entry.group, "Exec");
    ASSERT_TRUE(exec) << entry.path;
    // The program the Exec line names, by the desktop-entry rules, is ours.
    const auto argv = ExpandExecOnLocalFiles(*exec, {"/x/a b"});
    ASSERT_FALSE(argv.empty()) << entry.path;
    EXPECT_TRUE(argv[0].starts_with("/")) << argv[0];
    EXPECT_EQ(::access(argv[0].c_str(), X_OK), 0) << argv[0];
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(argv[0].c_str(), resolved), nullptr) << argv[0];
    EXPECT_EQ(resolved, install + "/" + entry.program) << entry.path;
  }
  for (const char* entry : {"/applications/branchwick.desktop", "/Thunar/sendto/branchwick-create.desktop"})
    EXPECT_EQ(ValidatorErrors(user_.data + entry), std::vector<std::string>{}) << entry;
  EXPECT_EQ(Launched(user_.data + "/applications/branchwick.desktop", "/x/a b"), "Branchwick\n/x/a b\n");
  EXPECT_EQ(Launched(user_.data + "/Thunar/sendto/branchwick-copy.desktop", "/x/a b"), "Copy\n/x/a b\n");
  EXPECT_EQ(Launched(user_.data + "/Thunar/sendto/branchwick-create.desktop", "/x/c"), "Create\n/x/c\n");

  // Uninstall takes the links back with their folders.
  EXPECT_EQ(RunUninstall(install), std::vector<std::string>{UninstalledMessage()});
  EXPECT_EQ(user_.tree.Folders("data"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, AnInstallPathAnEntryCannotName,
                         testing::Values(OddPath{"Percent", "100%"}, OddPath{"PercentCodes", "a %f %F %u %%"},
                                         // プラン in Shift-JIS
                                         OddPath{"ShiftJis", "\x83\x76\x83\x89\x83\x93"},
                                         OddPath{"ShiftJisAndPercent", "\x83\x76\x83\x89\x83\x93 100%"}),
                         [](const testing::TestParamInfo<OddPath>& info) { return info.param.name; });

TEST_F(ExecPathsTest, WithoutAPlainPlaceForTheLinksTheShortcutsFail) {
  ::setenv("XDG_DATA_HOME", (user_.tree / "data 100%").c_str(), 1);
  const std::string install = user_.tree / "100%/" + version::kInstallFolderName;
  EXPECT_EQ(RunSetup(install), std::vector<std::string>{setup_message::kShortcutFailed});
}

TEST_F(ExecPathsTest, APlainPathIsNamedAsItIs) {
  const std::string install = user_.tree / "plain/" + version::kInstallFolderName;
  ASSERT_EQ(RunSetup(install), std::vector<std::string>{setup_message::kInstalled});
  EXPECT_EQ(DesktopValue(ReadWhole(user_.data + "/Thunar/sendto/branchwick-copy.desktop").value_or(""), "Desktop Entry",
                         "Exec"),
            "\"" + install + "/Copy\" %U");
  EXPECT_FALSE(Exists(user_.data + "/branchwick"));
  EXPECT_EQ(Launched(user_.data + "/Thunar/sendto/branchwick-copy.desktop", "/x/a"), "Copy\n/x/a\n");
  // A remote folder without a local path reaches Copy as its URL, for Copy to name.
  EXPECT_EQ(Launched(user_.data + "/Thunar/sendto/branchwick-copy.desktop", "sftp://srv/x"), "Copy\nsftp://srv/x\n");
}

}  // namespace
