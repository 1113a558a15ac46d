/*
 * Checks the file system layer against real folders, links, modes and small mounts, because its
 * results depend on how Linux answers. The tests cover lookups and listings by path, creation with
 * its result codes, folders held open while their paths change, and copying and deleting files.
 * Checks on permissions run through RunUnprivileged, as root passes over mode bits; checks that
 * need a mount or root are skipped where these are not to be had. A recurring rule is that a link
 * is followed only where the caller named it, never on the way below a held folder.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/path_syntax.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_tree.h"

namespace {

using namespace platform;

// The system hands out folder entries in no fixed order, so lists are sorted before they are
// compared.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileAttributes, FollowLinksAndMarkDotNamesAndMissingWriteBits) {
  TempTree tree;
  tree.MakeFolders({"folder", ".hidden", "\xff\xfe"});
  tree.MakeFile("file.txt");
  tree.MakeLink("link", tree / "folder");
  tree.MakeLink("dangling", tree / "nowhere");
  tree.MakeFolders({"locked"});
  ASSERT_EQ(::chmod((tree / "locked").c_str(), 0555), 0);

  struct Case {
    std::string path;
    std::optional<int> value;
  };
  // The values are sums: 16 for a folder, 2 more for a dot name (18) and 1 more when the write
  // bits are missing (17); a file gives 32. A link has the value of what it leads to, so one that
  // leads nowhere has none. A separator at the end changes nothing.
  const std::vector<Case> cases = {
      {tree / "folder", 16},
      {tree / "folder/", 16},
      {tree / ".hidden", 18},
      {tree / ".hidden/", 18},
      {tree / "\xff\xfe", 16},
      {tree / "file.txt", 32},
      {tree / "link", 16},
      {tree / "locked", 17},
      {tree / "dangling", std::nullopt},
      {tree / "missing", std::nullopt},
      {"", std::nullopt},
      {"/", 16},
  };
  for (const Case& c : cases) EXPECT_EQ(FileAttributes(c.path), c.value) << c.path;
}

TEST(ReadSubfolderNames, ListsFoldersOnlyWithoutDotNamesOrLinks) {
  TempTree tree;
  tree.MakeFolders({"b", "a", ".git", "sp ace", "\xff\xfe"});
  tree.MakeFile("file");
  tree.MakeLink("to-a", tree / "a");
  // A link to itself; a listing that followed links would fail on it.
  tree.MakeLink("loop", tree / "loop");
  const auto names = ReadSubfolderNames(tree.root());
  ASSERT_TRUE(names);
  EXPECT_EQ(Sorted(*names), Sorted({"a", "b", "sp ace", "\xff\xfe"}));
}

TEST(ReadSubfolderNames, FailsForMissingOrUnreadableFolders) {
  TempTree tree;
  EXPECT_FALSE(ReadSubfolderNames(tree / "missing"));
  tree.MakeFile("file");
  EXPECT_FALSE(ReadSubfolderNames(tree / "file"));
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  // With sub-folders and without: an empty folder is opened all the same.
  for (const char* folder : {"closed", "closed-empty"}) {
    tree.MakeFolders({std::string(folder) + "/inner"});
    // Removing "inner" leaves a folder with nothing in it. It must still be refused and not be
    // reported as empty.
    if (std::string(folder) == "closed-empty") ASSERT_EQ(::rmdir((tree / folder + "/inner").c_str()), 0);
    ASSERT_EQ(::chmod((tree / folder).c_str(), 0), 0);
    const std::string closed = tree / folder;
    // The number comes back in an optional, so a run that gave no answer is told apart from the
    // expected 0.
    const auto result = RunUnprivileged([&] { return ReadSubfolderNames(closed) ? 1 : 0; });
    ASSERT_TRUE(result) << folder;
    EXPECT_EQ(*result, 0) << folder;
  }
}

TEST(ReadSubfolderNames, AFolderWithoutSubfoldersListsEmptyUntilOneIsMade) {
  TempTree tree;
  tree.MakeFolders({"leaf", "hidden/.git"});
  tree.MakeFile("leaf/file");
  tree.MakeLink("leaf/link", tree / "hidden");
  // An optional without a value is unequal to any vector, so this also shows that the reading
  // succeeded.
  EXPECT_EQ(ReadSubfolderNames(tree / "leaf"), std::vector<std::string>{});
  EXPECT_EQ(ReadSubfolderNames(tree / "hidden"), std::vector<std::string>{});
  tree.MakeFolders({"leaf/new"});
  // The earlier empty result must not be remembered: a folder made since then has to appear.
  EXPECT_EQ(ReadSubfolderNames(tree / "leaf"), std::vector<std::string>{"new"});
  // Held while "new" still exists, listed after it is gone: the listing shows the state when it is
  // asked for, not when the folder was opened.
  HeldFolder held = HeldFolder::Named(tree / "leaf");
  ASSERT_EQ(::rmdir((tree / "leaf/new").c_str()), 0);
  const auto listing = held.Listing();
  ASSERT_TRUE(listing);
  EXPECT_TRUE(listing->subfolders.empty());
}

// One row of the error table: the errno that goes in, the code the programs compare and the number
// a user sees. Code and number are checked separately because errors without a code of their own
// show their errno.
struct CodeCase {
  int errnum;
  int code;
  int shown;  // the number a message shows
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodeCase. It makes a failing row show its errno.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << "errno " << c.errnum; }

class FolderCreationResultTest : public testing::TestWithParam<CodeCase> {};

TEST_P(FolderCreationResultTest, MapsTheSystemErrorOntoItsCode) {
  const CreationResult result = FolderCreationResult(GetParam().errnum);
  EXPECT_EQ(result.code, GetParam().code);
  EXPECT_EQ(result.systemError, GetParam().errnum);
  EXPECT_EQ(result.ShownNumber(), GetParam().shown);
}

// EIO is 5 and ENODEV 19, as access denied and write protection are: they
// still show their own number, but are neither of those codes.
INSTANTIATE_TEST_SUITE_P(
    Table, FolderCreationResultTest,
    testing::Values(CodeCase{0, creation_code::kCreated, 0}, CodeCase{EEXIST, creation_code::kAlreadyExists, 183},
                    CodeCase{ENOENT, creation_code::kPathNotFound, 3},
                    CodeCase{ENOTDIR, creation_code::kPathNotFound, 3},
                    CodeCase{ENAMETOOLONG, creation_code::kNameTooLong, 206},
                    CodeCase{EACCES, creation_code::kAccessDenied, 5}, CodeCase{EPERM, creation_code::kAccessDenied, 5},
                    CodeCase{EROFS, creation_code::kWriteProtected, 19},
                    CodeCase{ENOSPC, creation_code::kDiskFull, 112}, CodeCase{EDQUOT, creation_code::kDiskFull, 112},
                    CodeCase{ELOOP, creation_code::kLinkLoop, 1921}, CodeCase{EINVAL, creation_code::kBadName, 123},
                    CodeCase{EIO, creation_code::kOther, EIO}, CodeCase{ENODEV, creation_code::kOther, ENODEV},
                    CodeCase{EMLINK, creation_code::kOther, EMLINK}));

TEST(CreateFolder, ReportsTheCodesTheProgramsTellApart) {
  TempTree tree;
  tree.MakeFile("file");
  tree.MakeLink("loop", tree / "loop");
  // Grows by 201 characters at a time until it exceeds kPathLimit. Each part is short enough by
  // itself, so only the whole path can be too long.
  std::string longPath = tree.root();
  while (longPath.size() <= kPathLimit) longPath += "/" + std::string(200, 'p');

  EXPECT_EQ(CreateFolder(tree / "new").code, creation_code::kCreated);
  EXPECT_TRUE(std::filesystem::is_directory(tree / "new"));
  // Depends on the line that made "new" before it: the second attempt must report the existing
  // folder.
  EXPECT_EQ(CreateFolder(tree / "new").code, creation_code::kAlreadyExists);
  EXPECT_EQ(CreateFolder(tree / "missing/x").code, creation_code::kPathNotFound);
  EXPECT_EQ(CreateFolder(tree / "file/x").code, creation_code::kPathNotFound);
  // One byte more than the 255 that Linux file systems commonly allow for a name.
  EXPECT_EQ(CreateFolder(tree / std::string(256, 'n')).code, creation_code::kNameTooLong);
  EXPECT_EQ(CreateFolder(longPath).code, creation_code::kNameTooLong);
  EXPECT_EQ(CreateFolder(tree / "loop/x").code, creation_code::kLinkLoop);
  // These bytes are not valid UTF-8; names are passed on as bytes and not refused for it.
  EXPECT_EQ(CreateFolder(tree / "\xff\xfe").code, creation_code::kCreated);
  EXPECT_TRUE(std::filesystem::is_directory(tree / "\xff\xfe"));
}

TEST(CreateFolder, ReportsAccessDeniedForAFolderWithoutWriteBits) {
  TempTree tree;
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  tree.MakeFolders({"locked"});
  ASSERT_EQ(::chmod((tree / "locked").c_str(), 0555), 0);
  const std::string target = tree / "locked/x";
  // Root may write in spite of the mode, so only an ordinary user meets the refusal.
  const auto code = RunUnprivileged([&] { return CreateFolder(target).code; });
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, creation_code::kAccessDenied);
}

TEST(CreateFolder, ReportsWriteProtectedAndDiskFullOnSmallMounts) {
  TempTree tree;
  tree.MakeFolders({"ro", "full"});
  SmallMount readOnly(tree / "ro", "size=64k", true);
  if (!readOnly.mounted()) GTEST_SKIP() << readOnly.reason();
  EXPECT_EQ(CreateFolder(tree / "ro/x").code, creation_code::kWriteProtected);

  // Four inodes, one of them taken by the root of the mount, leave room for only a few folders.
  // They run out long before the 100 attempts do.
  SmallMount full(tree / "full", "size=64k,nr_inodes=4");
  // The first mount has shown that mounting is permitted, so a failure here is an error and no
  // reason to skip.
  ASSERT_TRUE(full.mounted()) << full.reason();
  // Starts as kCreated so that the loop is entered; the first other code ends it and is the one
  // checked.
  int code = creation_code::kCreated;
  for (int i = 0; i < 100 && code == creation_code::kCreated; ++i) {
    code = CreateFolder(tree / ("full/" + std::to_string(i))).code;
  }
  EXPECT_EQ(code, creation_code::kDiskFull);
}

TEST(ReadFolderListing, GivesTheSameIdentityForEveryPathToAFolder) {
  TempTree tree;
  tree.MakeFolders({"a/x", "b"});
  tree.MakeLink("link", tree / "a");
  const auto a = ReadFolderListing(tree / "a");
  const auto viaLink = ReadFolderListing(tree / "link/");
  const auto b = ReadFolderListing(tree / "b");
  ASSERT_TRUE(a && viaLink && b);
  // The identity belongs to the folder and not to the path, so a link gives the same one. This is
  // how a folder reached by two paths can be recognised.
  EXPECT_EQ(a->identity, viaLink->identity);
  EXPECT_NE(a->identity, b->identity);
  EXPECT_EQ(a->subfolders, std::vector<std::string>{"x"});
  EXPECT_FALSE(ReadFolderListing(tree / "missing"));
}

// A HeldFolder keeps hold of the folder itself and carries the result of opening it. Creations go
// below what is held, so later changes to its path don't lead them elsewhere.
TEST(HeldFolder, MakesBelowItselfAndNeverGoesThroughALink) {
  TempTree tree;
  tree.MakeFolders({"top/sub", "elsewhere"});
  tree.MakeFile("top/file");
  tree.MakeLink("top/link", tree / "elsewhere");
  tree.MakeLink("named", tree / "top");
  // The folder the user named may be a link: it is followed once.
  const HeldFolder top = HeldFolder::Named(tree / "named");
  ASSERT_EQ(top.Result().code, creation_code::kCreated);
  EXPECT_EQ(top.MakeBelow("new").code, creation_code::kCreated);
  EXPECT_EQ(top.MakeBelow("new").code, creation_code::kAlreadyExists);
  EXPECT_EQ(top.Below("sub").Result().code, creation_code::kCreated);
  struct Case {
    const char* name;
    int code;
  };
  // A link is refused like a file or a missing name, though it leads to a real folder. "." and
  // ".." have a code of their own, since they are no names of something below.
  for (const Case& c : {Case{"link", creation_code::kPathNotFound}, Case{"file", creation_code::kPathNotFound},
                        Case{"missing", creation_code::kPathNotFound}, Case{"..", creation_code::kBadName},
                        Case{".", creation_code::kBadName}}) {
    const HeldFolder below = top.Below(c.name);
    EXPECT_EQ(below.Result().code, c.code) << c.name;
    // Below a folder that could not be held, every creation reports why.
    EXPECT_EQ(below.MakeBelow("x").code, c.code) << c.name;
  }
  EXPECT_TRUE(tree.Folders("elsewhere").empty());
  // Held, the folder keeps taking folders after its path was renamed.
  const HeldFolder sub = top.Below("sub");
  ASSERT_EQ(::rename((tree / "top/sub").c_str(), (tree / "top/moved").c_str()), 0);
  // The old path now leads to "elsewhere", so a creation that went by path would land there and be
  // seen by the check that follows.
  tree.MakeLink("top/sub", tree / "elsewhere");
  EXPECT_EQ(sub.MakeBelow("kept").code, creation_code::kCreated);
  EXPECT_TRUE(std::filesystem::is_directory(tree / "top/moved/kept"));
  EXPECT_TRUE(tree.Folders("elsewhere").empty());
  EXPECT_EQ(HeldFolder::Named(tree / "top/file").Result().code, creation_code::kPathNotFound);
}

TEST(HeldFolder, AReachedFolderIsNeverALinkAndListsWhatItHolds) {
  TempTree tree;
  tree.MakeFolders({"top/sub/x", "top/sub/y", "elsewhere/e"});
  tree.MakeFile("top/sub/file");
  tree.MakeLink("top/sub/link", tree / "elsewhere");
  tree.MakeLink("top/link", tree / "elsewhere");
  // A separator at the end normally makes the system follow a link, so both spellings are tried.
  for (const char* path : {"top/link", "top/link/"}) {
    HeldFolder link = HeldFolder::Reached(tree / path);
    // Only the refusal is required; which code it carries is left open.
    EXPECT_NE(link.Result().code, creation_code::kCreated) << path;
    EXPECT_FALSE(link.Listing()) << path;
  }
  EXPECT_EQ(HeldFolder::Reached(tree / "top/sub/file").Result().code, creation_code::kPathNotFound);
  HeldFolder sub = HeldFolder::Reached(tree / "top/sub/");
  ASSERT_EQ(sub.Result().code, creation_code::kCreated);
  const auto byPath = ReadFolderListing(tree / "top/sub");
  ASSERT_TRUE(byPath);
  // The listing is the held folder's, even after its path names another.
  ASSERT_EQ(::rename((tree / "top/sub").c_str(), (tree / "top/moved").c_str()), 0);
  tree.MakeLink("top/sub", tree / "elsewhere");
  // A directory handle that was read to its end gives nothing more until it is rewound, so the
  // second round shows that each listing starts from the beginning.
  for (int again = 0; again < 2; ++again) {
    auto held = sub.Listing();
    ASSERT_TRUE(held) << again;
    std::sort(held->subfolders.begin(), held->subfolders.end());
    EXPECT_EQ(held->subfolders, (std::vector<std::string>{"x", "y"})) << again;
    EXPECT_EQ(held->identity, byPath->identity) << again;
  }
  HeldFolder below = HeldFolder::Named(tree / "top").Below("moved");
  const auto listed = below.Listing();
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->identity, byPath->identity);
  // "sub" is a link by now: going there from the held "top" gives no listing, while "moved" just
  // above did.
  EXPECT_FALSE(HeldFolder::Named(tree / "top").Below("sub").Listing());
}

TEST(HeldFolder, ListsASubfolderBelowItNeverThroughALinkAndNeverPastItsPermissions) {
  TempTree tree;
  tree.MakeFolders({"top/full/x", "top/leaf", "top/closed", "top/others", "elsewhere"});
  tree.MakeFile("top/file");
  tree.MakeLink("top/link", tree / "elsewhere");
  const HeldFolder top = HeldFolder::Named(tree / "top");
  // Each case twice: the second time the file system is known.
  for (int again = 0; again < 2; ++again) {
    // Declared inside the loop, so each round begins without an opened folder. It is required
    // after "full", where it must serve to go further down; after "leaf" nothing is asked of it.
    std::optional<HeldFolder> opened;
    const auto full = top.ListingBelow("full", opened);
    ASSERT_TRUE(full && opened) << again;
    EXPECT_EQ(full->subfolders, std::vector<std::string>{"x"});
    EXPECT_EQ(full->identity, ReadFolderListing(tree / "top/full")->identity);
    EXPECT_EQ(opened->Below("x").Result().code, creation_code::kCreated);
    const auto leaf = top.ListingBelow("leaf", opened);
    ASSERT_TRUE(leaf) << again;
    EXPECT_TRUE(leaf->subfolders.empty());
    EXPECT_EQ(leaf->identity, ReadFolderListing(tree / "top/leaf")->identity);
    for (const char* name : {"link", "file", "missing", ".", ".."}) {
      EXPECT_FALSE(top.ListingBelow(name, opened)) << name;
    }
  }
  EXPECT_TRUE(tree.Folders("elsewhere").empty());
  // The checks above need no special rights and have already run; only the rest depends on root.
  if (::geteuid() != 0) GTEST_SKIP() << "an unprivileged owner needs root";
  // Its own folder the user may not read, and another's that it may.
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  // A group of -1 leaves the group as it is. The ordinary user now owns a folder that it may enter
  // and write to but, with mode 0333, not read.
  ASSERT_EQ(::chown((tree / "top/closed").c_str(), UnprivilegedUid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod((tree / "top/closed").c_str(), 0333), 0);
  ASSERT_EQ(::chmod((tree / "top/others").c_str(), 0755), 0);
  // Each failing check sets its own bit, so the result names them together: 6 would mean that
  // "closed" was listed and "others" was not.
  const auto result = RunUnprivileged([&] {
    // Opened again in here, under the ordinary user's rights; the outer "top" was opened as root.
    const HeldFolder top = HeldFolder::Named(tree / "top");
    std::optional<HeldFolder> opened;
    int wrong = 0;
    for (int again = 0; again < 2; ++again) {
      if (!top.ListingBelow("full", opened)) wrong |= 1;
      if (top.ListingBelow("closed", opened)) wrong |= 2;
      if (!top.ListingBelow("others", opened)) wrong |= 4;
    }
    return wrong;
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 0);
}

TEST(LookUpPath, FindsFilesFoldersAndDotNamesFollowingLinks) {
  TempTree tree;
  tree.MakeFolders({"folder", ".local"});
  tree.MakeFile("file");
  tree.MakeLink("link", tree / "folder");
  tree.MakeLink("dangling", tree / "nowhere");
  EXPECT_EQ(LookUpPath(tree / "folder"), true);
  EXPECT_EQ(LookUpPath(tree / "folder/"), true);
  EXPECT_EQ(LookUpPath(tree / ".local"), true);
  EXPECT_EQ(LookUpPath(tree / "file"), true);
  EXPECT_EQ(LookUpPath(tree / "link"), true);
  EXPECT_EQ(LookUpPath("/"), true);
  // With a separator at its end the path asks for a folder, and a file is none.
  EXPECT_EQ(LookUpPath(tree / "file/"), false);
  EXPECT_EQ(LookUpPath(tree / "dangling"), false);
  EXPECT_EQ(LookUpPath(tree / "missing"), false);
  EXPECT_EQ(LookUpPath(""), false);
}

TEST(LookUpPath, FailsWhenTheSystemRefusesTheLookup) {
  TempTree tree;
  tree.MakeLink("loop", tree / "loop");
  // No value means that the question could not be answered, here because of a link loop and below
  // because of a name that is too long. It must not be taken for false, which says that nothing is
  // there.
  EXPECT_EQ(LookUpPath(tree / "loop/x"), std::nullopt);
  EXPECT_EQ(LookUpPath(tree / std::string(256, 'n')), std::nullopt);
}

TEST(IsPlainFile, CountsFilesAndLinksButNotFoldersOrDotNames) {
  TempTree tree;
  tree.MakeFolders({"folder"});
  tree.MakeFile("file");
  tree.MakeFile(".dotfile");
  tree.MakeLink("dangling", tree / "nowhere");
  tree.MakeLink("to-folder", tree / "folder");
  EXPECT_TRUE(IsPlainFile(tree / "file"));
  EXPECT_TRUE(IsPlainFile(tree / "dangling"));
  // The link itself is looked at and not its target, so one to a folder or to nowhere counts as
  // well.
  EXPECT_TRUE(IsPlainFile(tree / "to-folder"));
  EXPECT_FALSE(IsPlainFile(tree / "folder"));
  EXPECT_FALSE(IsPlainFile(tree / ".dotfile"));
  EXPECT_FALSE(IsPlainFile(tree / "missing"));
}

TEST(CopyFileKeepingMode, CopiesContentAndModeBits) {
  TempTree tree;
  const std::string content(200000, 'x');
  tree.MakeFile("program", content);
  ASSERT_EQ(::chmod((tree / "program").c_str(), 0751), 0);
  // This mask would cut 0751 down to 0700, so the copy has to set its mode and not rely on how the
  // file is created. The mask belongs to the process and is put back before the first check that
  // could end the test.
  const mode_t saved = ::umask(077);
  const bool copied = CopyFileKeepingMode(tree / "program", tree / "copy");
  ::umask(saved);
  ASSERT_TRUE(copied);
  struct stat info {};
  ASSERT_EQ(::stat((tree / "copy").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0751u);
  std::ifstream in(tree / "copy", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
  EXPECT_FALSE(CopyFileKeepingMode(tree / "missing", tree / "other"));
  // A copy that fails for want of its source must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(tree / "other"));
}

TEST(DeleteFile, RemovesAFileOrALinkButNotAFolder) {
  TempTree tree;
  tree.MakeFolders({"folder"});
  tree.MakeFile("file");
  tree.MakeLink("link", tree / "folder");
  EXPECT_TRUE(DeleteFile(tree / "file"));
  // Removes the link and not what it leads to, as the next check shows.
  EXPECT_TRUE(DeleteFile(tree / "link"));
  EXPECT_TRUE(std::filesystem::exists(tree / "folder"));
  EXPECT_FALSE(DeleteFile(tree / "folder"));
  // The file went with the first deletion, so a second one reports false.
  EXPECT_FALSE(DeleteFile(tree / "file"));
}

TEST(ProcessPlaces, CurrentDirectoryAndProgramFolder) {
  TempTree tree;
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(tree.root().c_str()), 0);
  // getcwd gives a path free of links, so the root is resolved before it is compared.
  EXPECT_EQ(CurrentDirectory(), std::filesystem::canonical(tree.root()).string());
  ASSERT_EQ(::chdir(saved), 0);
  const auto folder = RunningProgramFolder();
  ASSERT_TRUE(folder);
  // On Linux this link leads to the program that is running, here the test itself.
  EXPECT_EQ(*folder, std::filesystem::canonical("/proc/self/exe").parent_path().string());
  EXPECT_EQ(RunningProgramPath(), std::filesystem::canonical("/proc/self/exe").string());
}

TEST(RealPath, FollowsEveryLinkAndDropsDotNames) {
  TempTree tree;
  tree.MakeFolders({"x", "y/z"});
  tree.MakeLink("x/link", tree / "y/z");
  const std::string real = std::filesystem::canonical(tree.root()).string();
  EXPECT_EQ(RealPath(tree / "x/link"), real + "/y/z");
  // The link is followed before ".." is applied: the result is the parent of "y/z", which is "y",
  // and not "x", where the link stands.
  EXPECT_EQ(RealPath(tree / "x/link/.."), real + "/y");
  EXPECT_EQ(RealPath(tree / "x//./link/"), real + "/y/z");
  // Every part has to exist. Simply striking out "missing/.." would wrongly give the root.
  EXPECT_EQ(RealPath(tree / "missing/.."), std::nullopt);
}

TEST(PathsWithANulByte, NameNothing) {
  TempTree tree;
  tree.MakeFolders({"a"});
  tree.MakeFile("f");
  // Cut at the NUL these would name the existing "a" and "f".
  const std::string folder = tree / std::string("a\0b", 3);
  const std::string file = tree / std::string("f\0g", 3);
  EXPECT_EQ(FileAttributes(folder), std::nullopt);
  EXPECT_EQ(ReadSubfolderNames(folder), std::nullopt);
  EXPECT_EQ(LookUpPath(folder), std::nullopt);
  // Creation answers with a code, so the NUL shows as kBadName, and no folder "new" may be left
  // from the part before it.
  EXPECT_EQ(CreateFolder(tree / std::string("new\0x", 5)).code, creation_code::kBadName);
  EXPECT_FALSE(std::filesystem::exists(tree / "new"));
  EXPECT_FALSE(IsPlainFile(file));
  EXPECT_FALSE(DeleteFile(file));
  EXPECT_FALSE(CopyFileKeepingMode(file, tree / "copy"));
  // "f" has to survive, since a deletion cut at the NUL would have removed it.
  EXPECT_TRUE(std::filesystem::exists(tree / "f"));
}

}  // namespace
