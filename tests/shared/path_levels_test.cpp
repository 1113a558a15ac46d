#include "shared/making/path_levels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/recording/recording_dialogs.h"
#include "shared/shared_messages.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_tree.h"

namespace {

const std::string kMalformed = shared_message::kMalformedPath;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// gtest builds a new fixture for each test, so each starts with its own tree and no recorded
// events.
class CreatePathLevelsTest : public testing::Test {
 protected:
  TempTree tree_;
  platform::RecordingDialogs dialogs_{"Branchwick"};
};

TEST_F(CreatePathLevelsTest, MakesThreeMissingLevelsTopDown) {
  // Not const, because CreatePathLevels may change the text it is given.
  std::string path = tree_ / "a/b/c";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Attempted);
  EXPECT_EQ(tree_.Folders(), (std::vector<std::string>{"/a", "/a/b", "/a/b/c"}));
  EXPECT_TRUE(dialogs_.events.empty());
}

TEST_F(CreatePathLevelsTest, RemovesOneTrailingSeparatorFromTheCallersText) {
  tree_.MakeFolders({"a"});
  std::string path = tree_ / "a/b/";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Attempted);
  // The caller's own string loses the slash, so later use of it sees the path that was made.
  EXPECT_EQ(path, tree_ / "a/b");
  EXPECT_TRUE(Exists(tree_ / "a/b"));
}

TEST_F(CreatePathLevelsTest, RefusesTwoTrailingSeparatorsNamingThePath) {
  std::string path = tree_ / "a//";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Refused);
  // The message names the path with both slashes, so the text is reported as given and not after
  // one has been removed.
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{tree_ / "a//" + "\r\n" + kMalformed});
  // The form of the path is refused before any level is made; not even "a" exists.
  EXPECT_TRUE(tree_.Folders().empty());
}

// A last level that is refused, with the one message it must give.
struct RefusedCase {
  std::string last;
  std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.last; }

// Takes the tree and dialogs from the fixture and adds a parameter to them.
class RefusedLastLevel : public CreatePathLevelsTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLastLevel, LeavesTheUpperLevelsInPlace) {
  std::string path = tree_ / "new/" + GetParam().last;
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Refused);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{GetParam().message});
  // The parent is made before the last name is judged, so "new" stays although the call as a whole
  // is refused.
  EXPECT_EQ(tree_.Folders(), std::vector<std::string>{"/new"});
}

// A forbidden character and a leading dot get the name message, but a name of spaces only counts
// as a malformed path.
INSTANTIATE_TEST_SUITE_P(Names, RefusedLastLevel,
                         testing::Values(RefusedCase{"bad*name", folder_name::FolderNameMessage()},
                                         RefusedCase{".git", folder_name::FolderNameMessage()},
                                         RefusedCase{"   ", kMalformed}));

TEST_F(CreatePathLevelsTest, AcceptsAPathDirectlyUnderTheRoot) {
  // The empty parent is the root; the existing /tmp is tried again unnoticed.
  std::string path = "/tmp";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Attempted);
  EXPECT_TRUE(dialogs_.events.empty());
}

TEST_F(CreatePathLevelsTest, RefusesATextWithoutSeparator) {
  for (std::string path : {"a", "", "   "}) {
    // The recorder is shared by the three rounds; without this the second round would see two
    // messages.
    dialogs_.Clear();
    EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Refused) << path;
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kMalformed});
  }
}

TEST_F(CreatePathLevelsTest, RefusesAParentOfSpacesOnly) {
  // The separator is there, so the refusal comes from the blank parent and not from a missing
  // slash.
  std::string path = "   /a";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Refused);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kMalformed});
}

TEST_F(CreatePathLevelsTest, GoesThroughADotFolderThatExists) {
  // A new folder called ".local" would be refused for its leading dot. As it exists already, the
  // name rule is not applied to it and only "lib" is judged.
  tree_.MakeFolders({".local"});
  std::string path = tree_ / ".local/lib";
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_), path_levels::PathLevelsResult::Attempted);
  EXPECT_TRUE(Exists(tree_ / ".local/lib"));
}

TEST_F(CreatePathLevelsTest, SetupsRuleLetsABackslashThrough) {
  std::string path = tree_ / "a\\b";
  // Only the rule passed here differs from the second call, which uses the default rule and
  // refuses the same kind of name.
  EXPECT_EQ(path_levels::CreatePathLevels(path, dialogs_, folder_name::NameRule::WithoutBackslash),
            path_levels::PathLevelsResult::Attempted);
  EXPECT_TRUE(Exists(tree_ / "a\\b"));
  std::string refused = tree_ / "c\\d";
  EXPECT_EQ(path_levels::CreatePathLevels(refused, dialogs_), path_levels::PathLevelsResult::Refused);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{folder_name::FolderNameMessage()});
}

// Runs CreatePathLevels as an unprivileged user on a folder with the given
// mode, so the system refuses as it would for anyone but root.
path_levels::PathLevelsResult RunInLockedFolder(const TempTree& tree, mode_t mode, const std::string& below) {
  // Lets the unprivileged user pass through the tree's root, so that only the locked folder can
  // refuse.
  EXPECT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  tree.MakeFolders({"locked"});
  // The mode is set after the folder is made, and on the folder itself, so that it applies exactly
  // as given.
  EXPECT_EQ(::chmod((tree / "locked").c_str(), mode), 0);
  const std::string target = tree / ("locked/" + below);
  // The call's outcome comes back as a plain int, so the enum is cast to one here and back again
  // below.
  const auto result = RunUnprivileged([&] {
    platform::RecordingDialogs dialogs("Branchwick");
    std::string path = target;
    const path_levels::PathLevelsResult made = path_levels::CreatePathLevels(path, dialogs);
    // Neither refusal may show a message of its own.
    return dialogs.events.empty() ? static_cast<int>(made) : 100;
  });
  EXPECT_TRUE(result);
  // 100 marks both a dialog that was shown and a run that gave no result; it equals neither result
  // the callers expect, so their comparison fails.
  return static_cast<path_levels::PathLevelsResult>(result.value_or(100));
}

TEST_F(CreatePathLevelsTest, ALevelTheSystemRefusesStillAnswersAttempted) {
  // Mode 0555 allows lookup but no writing: the parent is found, making x fails, and the answer is
  // the same as for success. Callers must check for the folder themselves, as the next line does.
  EXPECT_EQ(RunInLockedFolder(tree_, 0555, "x"), path_levels::PathLevelsResult::Attempted);
  EXPECT_FALSE(Exists(tree_ / "locked/x"));
}

TEST_F(CreatePathLevelsTest, ALookupTheSystemRefusesIsLeftToTheCaller) {
  // Mode 0 also denies search, so it cannot even be told whether x exists. That gives a result of
  // its own instead of treating x as missing.
  EXPECT_EQ(RunInLockedFolder(tree_, 0, "x/y"), path_levels::PathLevelsResult::LookupFailed);
}

}  // namespace
