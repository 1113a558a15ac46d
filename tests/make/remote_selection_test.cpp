// Copy and Create on a selection the file manager names by URI: bare names
// in the home folder never stand for the remote folders of those names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Copy/copy_folder_list.h"
#include "Make/paste_structures.h"
#include "platform/recording/recording_dialogs.h"
#include "shared/names/folder_list_text.h"
#include "shared/send_to/selected_items.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/temp_tree.h"
#include "tests/support/without_remote_services.h"

namespace {

using folder_list_text::Entry;

const std::string kUnreachable =
    "次の場所をこのパソコンのフォルダとして開けません。\r\nsftp://srv/home/u/remoteA\r\n"
    "GNOME Files・Nemo・Caja・Thunar では GVfs の FUSE サービス（Debian・Ubuntu のパッケージ gvfs-fuse）を、"
    "Dolphin では kio-fuse（パッケージ kio-fuse）をインストールして、ログインし直すと開けるようになります。";

// GNOME Files on sftp://srv/home/u without a local path: bare names, the
// script started in the home folder, the locations in the URI list.
const platform::ScriptSelection kRemoteSelection{"sftp://srv/home/u/remoteA\n", "sftp://srv/home/u"};

class RemoteSelectionTest : public testing::Test {
 protected:
  void SetUp() override {
    WithoutRemoteServices(tree / "runtime");
    tree.MakeFolders({"runtime", "home/remoteA/x/y", "src/b/c", "mounted/remoteA"});
    ASSERT_EQ(::chdir((tree / "home").c_str()), 0);
  }
  void TearDown() override { ::chdir(before.c_str()); }

  TempTree tree;
  const std::string before = std::filesystem::current_path();
  FakeClipboard clipboard;
  platform::RecordingDialogs dialogs{"Branchwick_Create"};
};

TEST_F(RemoteSelectionTest, WithoutALocalPathCopyRefusesByNameAndLeavesTheClipboard) {
  clipboard.held = "kept";
  const auto items = selected_items::SelectedItems({"remoteA"}, kRemoteSelection);
  EXPECT_FALSE(copy::CopyFolderList(items, clipboard, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kUnreachable});
  EXPECT_EQ(clipboard.sets, 0);
  EXPECT_EQ(clipboard.held, "kept");
}

TEST_F(RemoteSelectionTest, WithoutALocalPathCreateRefusesByNameAndTheHomesFolderStaysUntouched) {
  clipboard.held = Entry(tree / "src/b");
  PasteState state;
  const auto items = selected_items::SelectedItems({"remoteA"}, kRemoteSelection);
  EXPECT_FALSE(create::PasteStructures(state, items, clipboard, dialogs));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kUnreachable});
  EXPECT_EQ(tree.Folders("home/remoteA"), (std::vector<std::string>{"/x", "/x/y"}));
  EXPECT_EQ(clipboard.held, Entry(tree / "src/b"));
  EXPECT_EQ(clipboard.sets, 0);
}

}  // namespace
