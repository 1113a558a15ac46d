#include "shared/send_to/selected_items.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/fake_kio_fuse.h"
#include "tests/support/temp_tree.h"
#include "tests/support/without_remote_services.h"

namespace {

using platform::ScriptSelection;

class SelectedItemsTest : public testing::Test {
 protected:
  void SetUp() override {
    WithoutRemoteServices(tree / "runtime");
    tree.MakeFolders({"runtime", "home/remoteA", "home/a", "home/my data", "home/資料", "other/a", "mounted/remoteA"});
  }
  void TearDown() override { ::chdir(before.c_str()); }

  std::string Uri(const std::string& relative) const { return "file://" + tree / relative; }

  TempTree tree;
  const std::string before = std::filesystem::current_path();
};

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<ScriptSelection> script;
  std::vector<std::string> items;
};

TEST_F(SelectedItemsTest, Table) {
  const std::string home = tree / "home";
  ASSERT_EQ(::chdir(home.c_str()), 0);
  const std::vector<Case> cases = {
      {"no file manager's list: the arguments", {"a", "my data"}, std::nullopt, {"a", "my data"}},
      {"an empty variable: the arguments", {"a"}, ScriptSelection{"", ""}, {"a"}},
      {"an empty variable and no arguments: nothing", {}, ScriptSelection{"", ""}, {}},
      {"no arguments: the list, its escapes undone",
       {},
       ScriptSelection{Uri("home/a") + "\n" + Uri("home/my%20data") + "\n" + Uri("home/%E8%B3%87%E6%96%99") + "\n",
                       Uri("home")},
       {home + "/a", home + "/my data", home + "/資料"}},
      {"the empty space of a folder: the current folder", {}, ScriptSelection{"", Uri("home/a/")}, {home + "/a/"}},
      {"bare names in the home folder for a remote selection: the remote location, never the home's folder",
       {"remoteA"},
       ScriptSelection{"sftp://srv/home/u/remoteA\n", "sftp://srv/home/u"},
       {"sftp://srv/home/u/remoteA"}},
      {"arguments that are the list's own paths stay as given",
       {"a", "my data"},
       ScriptSelection{Uri("home/a") + "\n" + Uri("home/my%20data") + "\n", Uri("home")},
       {"a", "my data"}},
      {"an argument that resolves to another folder of the same name: the list's",
       {"a"},
       ScriptSelection{Uri("other/a") + "\n", Uri("other")},
       {tree / "other/a"}},
      {"a list that names other items came from elsewhere: the arguments",
       {home + "/my data"},
       ScriptSelection{"sftp://srv/x\n", "sftp://srv"},
       {home + "/my data"}},
      {"URLs on the command line: file:// as paths, a remote one without a path as it is",
       {Uri("home/my%20data"), "sftp://srv/x", "a"},
       std::nullopt,
       {home + "/my data", "sftp://srv/x", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(selected_items::SelectedItems(c.arguments, c.script), c.items);
  }
}

// Dolphin hands remote URLs; kio-fuse names the folder it mounts them on.
TEST_F(SelectedItemsTest, ARemoteUrlBecomesThePathKioFuseMountsItOn) {
  FakeKioFuse kioFuse(tree / "runtime", "sftp://srv/home/u/", tree / "mounted/");
  ASSERT_FALSE(kioFuse.Address().empty());
  ::setenv("DBUS_SESSION_BUS_ADDRESS", kioFuse.Address().c_str(), 1);
  const std::string home = tree / "home";
  ASSERT_EQ(::chdir(home.c_str()), 0);
  EXPECT_EQ(selected_items::SelectedItems({"sftp://srv/home/u/remoteA", "smb://elsewhere/x"}, std::nullopt),
            (std::vector<std::string>{tree / "mounted/remoteA", "smb://elsewhere/x"}));
  EXPECT_EQ(selected_items::SelectedItems({"remoteA"}, ScriptSelection{"sftp://srv/home/u/remoteA\n", ""}),
            std::vector<std::string>{tree / "mounted/remoteA"});
}

}  // namespace
