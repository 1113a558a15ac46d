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
  std::string setting;    // that its entries start it with, through env
};

const std::string kTemplateWindow = "BRANCHWICK_TEMPLATE_WINDOW=1";
const std::vector<Program> kPrograms = {{"Branchwick", "branchwick.desktop", ""},
                                        {"Copy", "branchwick-copy.desktop", ""},
                                        {"Create", "branchwick-create.desktop", ""},
                                        {"Create", "branchwick-create-template-window.desktop", kTemplateWindow}};

// A word of a shell command line that stands for text, whatever bytes it holds.
std::string ShellWord(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

class ExecPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* manager : {"dolphin", "thunar"}) FakeProgram(bin_, manager);
    ::setenv("PATH", bin_.c_str(), 1);
    // Each program tells that it ran, and with what; and in which window
    // when its environment asks for the template window.
    for (const Program& p : kPrograms) {
      user_.MakeFile(user_.source + "/" + p.name,
                     "#!/bin/sh\nprintf '%s\\n' " + p.name +
                         " ${BRANCHWICK_TEMPLATE_WINDOW:+template=$BRANCHWICK_TEMPLATE_WINDOW} \"$@\" > '" + ran_ +
                         ".new'\nmv '" + ran_ + ".new' '" + ran_ + "'\n",
                     0755);
    }
  }

  struct Entry {
    std::string path;
    std::string group;  // that holds its Exec line
    std::string program;
    std::string setting;
  };

  std::vector<Entry> Entries() const {
    std::vector<Entry> entries = {{user_.data + "/applications/branchwick.desktop", "Desktop Entry", "Branchwick"}};
    for (const Program& p : kPrograms) {
      entries.push_back({user_.data + "/Thunar/sendto/" + p.entryName, "Desktop Entry", p.name, p.setting});
      entries.push_back({user_.data + "/kio/servicemenus/" + p.entryName,
                         "Desktop Action " + p.entryName.substr(0, p.entryName.size() - 8), p.name, p.setting});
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
    // The program the Exec line names, by the desktop-entry rules, is ours;
    // with a setting env comes first and sets it.
    auto argv = ExpandExecOnLocalFiles(*exec, {"/x/a b"});
    if (!entry.setting.empty()) {
      ASSERT_GE(argv.size(), 2u) << entry.path;
      EXPECT_EQ(argv[0], "env");
      EXPECT_EQ(argv[1], entry.setting);
      argv.erase(argv.begin(), argv.begin() + 2);
    }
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
  EXPECT_EQ(Launched(user_.data + "/Thunar/sendto/branchwick-create-template-window.desktop", "/x/c"),
            "Create\ntemplate=1\n/x/c\n");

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

namespace {

// The template window's entry from an install path with a space, quotes and
// Japanese letters: every form of it starts the installed Create with the
// setting, and with what the file manager hands over as for any entry: the
// arguments, the selection variables and, for a script, the current folder.
TEST_F(ExecPathsTest, TheTemplateEntryStartsTheInstalledCreateInItsTemplateWindow) {
  for (const char* manager : {"nemo", "caja"}) FakeProgram(bin_, manager);
  user_.MakeFile(user_.source + "/Create",
                 "#!/bin/sh\npwd > '" + ran_ +
                     ".in'\nprintf '%s\\n' \"window=${BRANCHWICK_TEMPLATE_WINDOW-unset}\" "
                     "\"nautilus=${NAUTILUS_SCRIPT_SELECTED_URIS-unset}\" \"nemo=${NEMO_SCRIPT_SELECTED_URIS-unset}\" "
                     "\"caja=${CAJA_SCRIPT_SELECTED_URIS-unset}\" \"$@\" > '" +
                     ran_ + ".new'\nmv '" + ran_ + ".new' '" + ran_ + "'\n",
                 0755);
  const std::string install = user_.tree / "テンプレ 'a' \"b\" c/" + version::kInstallFolderName;
  ASSERT_EQ(RunSetup(install), std::vector<std::string>{setup_message::kInstalled});
  const std::string here = user_.tree / "here";
  MakeFolderPath(here);
  const auto run = [&](const std::string& words) {
    ::unlink(ran_.c_str());
    const std::string command = "cd " + ShellWord(here) + " && PATH=/usr/bin:/bin " + words + " 2>&1";
    std::string said;
    if (FILE* reader = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, reader) != nullptr) said += buffer;
      ::pclose(reader);
    }
    return said + ReadWhole(ran_).value_or("the program never ran");
  };

  const std::string selection =
      "NAUTILUS_SCRIPT_SELECTED_URIS='file:///x/a%20b\n' NEMO_SCRIPT_SELECTED_URIS='file:///x/n\n' "
      "CAJA_SCRIPT_SELECTED_URIS='file:///x/c\n' ";
  for (const std::string& script : {user_.sendTo, user_.data + "/nemo/scripts", user_.config + "/caja/scripts"}) {
    EXPECT_EQ(run(selection + ShellWord(script + "/フォルダ構成テンプレート") + " 'a b' c"),
              "window=1\nnautilus=file:///x/a%20b\n\nnemo=file:///x/n\n\ncaja=file:///x/c\n\na b\nc\n")
        << script;
    EXPECT_EQ(ReadWhole(ran_ + ".in"), here + "\n") << script;
  }

  const auto exec =
      DesktopValue(ReadWhole(user_.data + "/kio/servicemenus/branchwick-create-template-window.desktop").value_or(""),
                   "Desktop Action branchwick-create-template-window", "Exec");
  ASSERT_TRUE(exec);
  std::string words;
  for (const std::string& word : ExpandExecOnLocalFiles(*exec, {"/x/a b", "/x/c"})) words += ShellWord(word) + " ";
  EXPECT_EQ(run(words), "window=1\nnautilus=unset\nnemo=unset\ncaja=unset\n/x/a b\n/x/c\n");
  EXPECT_EQ(Launched(user_.data + "/Thunar/sendto/branchwick-create-template-window.desktop", "/x/a b"),
            "window=1\nnautilus=unset\nnemo=unset\ncaja=unset\n/x/a b\n");

  EXPECT_EQ(RunUninstall(install), std::vector<std::string>{UninstalledMessage()});
  for (const std::string& script : {user_.sendTo, user_.data + "/nemo/scripts", user_.config + "/caja/scripts"})
    EXPECT_FALSE(Exists(script + "/フォルダ構成テンプレート")) << script;
  EXPECT_EQ(user_.tree.Folders("data"), std::vector<std::string>{});
}

}  // namespace
