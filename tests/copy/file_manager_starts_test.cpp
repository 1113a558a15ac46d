// The real Copy and Create started as each file manager starts them: the
// arguments, the current folder and the variables it sets. No GVfs and no
// session bus here, so a remote location finds a local path only through the
// case's own kio-fuse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shared/names/folder_list_text.h"
#include "tests/support/fake_kio_fuse.h"
#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

using folder_list_text::Entry;
using Environment = std::map<std::string, std::optional<std::string>>;

class FileManagerStartsTest : public testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFolders({"runtime", "work/a", "work/b c", "work/資料", "home/remoteA/x", "mounted/remoteA", "src/s/t"});
    ::chmod((tree / "runtime").c_str(), 0700);
  }

  // The variables of the file manager's own, over a bare session: nothing of
  // the test's own desktop gets through.
  Environment With(const Environment& set) const {
    Environment environment = {{"GIO_USE_VFS", "local"},
                               {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                               {"XDG_RUNTIME_DIR", tree / "runtime"}};
    for (const char* manager : {"NAUTILUS", "NEMO", "CAJA"}) {
      environment[std::string(manager) + "_SCRIPT_SELECTED_URIS"] = std::nullopt;
      environment[std::string(manager) + "_SCRIPT_CURRENT_URI"] = std::nullopt;
    }
    for (const auto& [name, value] : set) environment[name] = value;
    return environment;
  }

  // The program started in `folder` with these arguments.
  std::vector<std::string> StartedIn(const std::string& folder, const std::string& program,
                                     const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && exec \"$@\"", tree / folder,
                                     x_peer::DistProgram(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }

  std::string Uri(const std::string& relative) const { return "file://" + tree / relative; }

  TempTree tree;
};

struct Start {
  const char* name;
  std::string folder;  // where it starts, below the tree
  std::vector<std::string> arguments;
  Environment variables;
  std::vector<std::string> copied;  // below the tree; empty: refused, the clipboard kept
};

TEST_F(FileManagerStartsTest, CopyTakesTheSelectionEachFileManagerNames) {
  const std::string list = Uri("work/a") + "\n" + Uri("work/b%20c") + "\n" + Uri("work/%E8%B3%87%E6%96%99") + "\n";
  const std::vector<Start> starts = {
      {"GNOME Files: names in the current folder and the list",
       "work",
       {"a", "b c"},
       {{"NAUTILUS_SCRIPT_SELECTED_URIS", Uri("work/a") + "\n" + Uri("work/b%20c") + "\n"},
        {"NAUTILUS_SCRIPT_CURRENT_URI", Uri("work")}},
       {"work/a", "work/b c"}},
      {"GNOME Files: the list alone",
       "home",
       {},
       {{"NAUTILUS_SCRIPT_SELECTED_URIS", list}},
       {"work/a", "work/b c", "work/資料"}},
      {"Nemo: the list alone", "home", {}, {{"NEMO_SCRIPT_SELECTED_URIS", list}}, {"work/a", "work/b c", "work/資料"}},
      {"Caja: the list alone", "home", {}, {{"CAJA_SCRIPT_SELECTED_URIS", list}}, {"work/a", "work/b c", "work/資料"}},
      {"Nemo on the empty space of a folder",
       "home",
       {},
       {{"NEMO_SCRIPT_SELECTED_URIS", ""}, {"NEMO_SCRIPT_CURRENT_URI", Uri("work")}},
       {"work"}},
      {"Dolphin and Thunar: URLs", "home", {Uri("work/b%20c"), tree / "work/a"}, {}, {"work/b c", "work/a"}},
      {"GNOME Files on a remote folder without a local path: bare names in the home folder",
       "home",
       {"remoteA"},
       {{"NAUTILUS_SCRIPT_SELECTED_URIS", "sftp://srv/home/u/remoteA\n"},
        {"NAUTILUS_SCRIPT_CURRENT_URI", "sftp://srv/home/u"}},
       {}},
      {"Thunar on a remote folder without a local path: its URL", "home", {"sftp://srv/home/u/remoteA"}, {}, {}},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.name);
    x_peer::SetClipboard("kept");
    x_peer::Child copy(StartedIn(s.folder, "Copy", s.arguments), {}, With(s.variables));
    if (s.copied.empty()) {
      EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Copy"));
      EXPECT_EQ(copy.Wait().exit, 1);
      EXPECT_EQ(x_peer::ReadClipboard(), "kept");
      continue;
    }
    const auto outcome = copy.Wait();
    EXPECT_EQ(outcome.exit, 0) << outcome.err;
    std::string text;
    for (const std::string& folder : s.copied) text += Entry(tree / folder);
    EXPECT_EQ(x_peer::ReadClipboard(), text);
  }
}

// Dolphin hands a remote URL; kio-fuse names the folder it mounts it on.
TEST_F(FileManagerStartsTest, CopyTakesThePathKioFuseMountsARemoteUrlOn) {
  FakeKioFuse kioFuse(tree / "runtime", "sftp://srv/home/u/", tree / "mounted/");
  ASSERT_FALSE(kioFuse.Address().empty());
  x_peer::Child copy(StartedIn("home", "Copy", {"sftp://srv/home/u/remoteA"}), {},
                     With({{"DBUS_SESSION_BUS_ADDRESS", kioFuse.Address()}}));
  const auto outcome = copy.Wait();
  EXPECT_EQ(outcome.exit, 0) << outcome.err;
  EXPECT_EQ(x_peer::ReadClipboard(), Entry(tree / "mounted/remoteA"));
}

// A local folder of the remote one's name in the home folder stays as it was,
// and so does the clipboard; with the list alone Create pastes where it names.
TEST_F(FileManagerStartsTest, CreateFollowsGnomeFilesListNeverTheHomesFolderOfTheSameName) {
  const std::string copied = Entry(tree / "src/s");
  x_peer::SetClipboard(copied);
  x_peer::Child refused(StartedIn("home", "Create", {"remoteA"}), {},
                        With({{"NAUTILUS_SCRIPT_SELECTED_URIS", "sftp://srv/home/u/remoteA\n"},
                              {"NAUTILUS_SCRIPT_CURRENT_URI", "sftp://srv/home/u"}}));
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));
  EXPECT_EQ(refused.Wait().exit, 1);
  EXPECT_EQ(tree.Folders("home/remoteA"), std::vector<std::string>{"/x"});
  EXPECT_EQ(x_peer::ReadClipboard(), copied);

  x_peer::Child pasted(StartedIn("home", "Create", {}), {},
                       With({{"NAUTILUS_SCRIPT_SELECTED_URIS", Uri("work/b%20c") + "\n"}}));
  EXPECT_TRUE(x_peer::CloseMessageBox("Branchwick_Create"));  // 作成に成功しました。
  EXPECT_EQ(pasted.Wait().exit, 0);
  EXPECT_EQ(tree.Folders("work/b c"), (std::vector<std::string>{"/s", "/s/t"}));
  EXPECT_EQ(tree.Folders("home/remoteA"), std::vector<std::string>{"/x"});
}

}  // namespace
