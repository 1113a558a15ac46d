// Saving a whole text file: where it lands, what stays beside it, and what is
// refused, on real folders.
#include "platform/text_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "tests/support/folder_contents.h"
#include "tests/support/privileges.h"
#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

namespace {

using platform::ReplaceFileText;

constexpr char kOld[] = "/old\n";
constexpr char kNew[] = "/2026年度\n/2026年度/01_見積\n";

const std::string kLongestName = std::string(247, 'n') + ".bwplan";

struct SaveCase {
  const char* what;
  std::function<void(const TempTree&)> before;  // makes what is there before the save
  std::string saved;                            // the path saved to, below the tree's "in"
  int error;                                    // what ReplaceFileText answers
  std::string landed;                           // the file that holds the text afterwards, if any
  std::string kept;                             // a file that still holds the old text, if any
  std::vector<std::string> names;               // all that is in "in" afterwards
  bool unprivileged = false;                    // run as a user that permission bits stop
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }

void OldFile(const TempTree& tree, const std::string& name) { tree.MakeFile("in/" + name, kOld); }

const SaveCase kSaveCases[] = {
    {"a new file with the longest name", [](const TempTree&) {}, kLongestName, 0, kLongestName, "", {kLongestName}},
    {"a file with the longest name replaced",
     [](const TempTree& t) { OldFile(t, kLongestName); },
     kLongestName,
     0,
     kLongestName,
     "",
     {kLongestName}},
    {"a file replaced",
     [](const TempTree& t) { OldFile(t, "plan.bwplan"); },
     "plan.bwplan",
     0,
     "plan.bwplan",
     "",
     {"plan.bwplan"}},
    {"through a link to the file it names",
     [](const TempTree& t) {
       OldFile(t, "plan.bwplan");
       t.MakeLink("in/link.bwplan", "plan.bwplan");
     },
     "link.bwplan",
     0,
     "plan.bwplan",
     "",
     {"link.bwplan", "plan.bwplan"}},
    {"a dangling link makes the file it names",
     [](const TempTree& t) { t.MakeLink("in/link.bwplan", "named.bwplan"); },
     "link.bwplan",
     0,
     "named.bwplan",
     "",
     {"link.bwplan", "named.bwplan"}},
    {"a dangling chain of links, one relative to a folder elsewhere",
     [](const TempTree& t) {
       t.MakeFolders({"elsewhere"});
       t.MakeLink("in/link.bwplan", "../elsewhere/next.bwplan");
       t.MakeLink("elsewhere/next.bwplan", "named.bwplan");
     },
     "link.bwplan",
     0,
     "../elsewhere/named.bwplan",
     "",
     {"link.bwplan"}},
    {"a link that names itself",
     [](const TempTree& t) { t.MakeLink("in/loop.bwplan", "loop.bwplan"); },
     "loop.bwplan",
     ELOOP,
     "",
     "",
     {"loop.bwplan"}},
    {"a folder",
     [](const TempTree& t) { t.MakeFolders({"in/plan.bwplan"}); },
     "plan.bwplan",
     EISDIR,
     "",
     "",
     {"plan.bwplan"}},
    {"a FIFO",
     [](const TempTree& t) { ASSERT_EQ(::mkfifo((t / "in/plan.bwplan").c_str(), 0666), 0); },
     "plan.bwplan",
     EINVAL,
     "",
     "",
     {"plan.bwplan"}},
    {"a file anyone may write in a folder no one may",
     [](const TempTree& t) {
       OldFile(t, "plan.bwplan");
       ASSERT_EQ(::chmod((t / "in/plan.bwplan").c_str(), 0666), 0);
       ASSERT_EQ(::chmod((t / "in").c_str(), 0555), 0);
     },
     "plan.bwplan",
     platform::kFolderNotWritable,
     "",
     "plan.bwplan",
     {"plan.bwplan"},
     true},
    {"a new file in a folder no one may write",
     [](const TempTree& t) { ASSERT_EQ(::chmod((t / "in").c_str(), 0555), 0); },
     "plan.bwplan",
     platform::kFolderNotWritable,
     "",
     "",
     {},
     true},
};

class SaveTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveTest, LandsWhereItShouldAndLeavesNothingBeside) {
  const SaveCase& c = GetParam();
  TempTree tree;
  ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
  tree.MakeFolders({"in"});
  c.before(tree);
  const std::string saved = tree / ("in/" + c.saved);
  if (c.unprivileged) {
    const auto matched = RunUnprivileged([&] { return ReplaceFileText(saved, kNew) == c.error ? 0 : 1; });
    ASSERT_TRUE(matched);
    EXPECT_EQ(*matched, 0);
  } else {
    EXPECT_EQ(ReplaceFileText(saved, kNew), c.error);
  }
  if (!c.landed.empty()) {
    EXPECT_EQ(FileContent(tree / ("in/" + c.landed)), kNew);
  }
  if (!c.kept.empty()) {
    EXPECT_EQ(FileContent(tree / ("in/" + c.kept)), kOld);
  }
  EXPECT_EQ(NamesIn(tree / "in"), c.names);
}

INSTANTIATE_TEST_SUITE_P(Saving, SaveTest, testing::ValuesIn(kSaveCases));

TEST(SaveTest, TheReasonOfAFolderThatTakesNoNewFileNamesTheFolder) {
  EXPECT_EQ(platform::SystemReason(platform::kFolderNotWritable), "保存先のフォルダに書き込めません。");
}

// A user-space share has no files without a name: a short one beside the file serves.
TEST(SaveTest, OnAShareWithoutUnnamedFilesTheLongestNameSavesAndNothingStaysBeside) {
  TempTree tree;
  tree.MakeFolders({"backing", "share"});
  const SlowShare share(tree / "backing", tree / "share", 0);
  if (!share.mounted()) GTEST_SKIP() << share.reason();
  const int unnamed = ::open((tree / "share").c_str(), O_TMPFILE | O_WRONLY, 0666);
  ASSERT_LT(unnamed, 0) << "the share has files without a name";
  const std::string saved = tree / ("share/" + kLongestName);
  for (const char* round : {"made", "replaced"}) {
    SCOPED_TRACE(round);
    EXPECT_EQ(ReplaceFileText(saved, kNew + std::string(round)), 0);
    EXPECT_EQ(FileContent(tree / ("backing/" + kLongestName)), kNew + std::string(round));
    EXPECT_EQ(NamesIn(tree / "backing"), std::vector<std::string>{kLongestName});
  }
}

// The file-size limit kills the saving process in the middle of its write.
TEST(SaveTest, ASaveKilledInTheMiddleLeavesTheOldFileAlone) {
  TempTree tree;
  tree.MakeFolders({"in"});
  OldFile(tree, "plan.bwplan");
  const std::string saved = tree / "in/plan.bwplan";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{1 << 16, 1 << 16};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ReplaceFileText(saved, std::string(1 << 20, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(FileContent(saved), kOld);
  EXPECT_EQ(NamesIn(tree / "in"), std::vector<std::string>{"plan.bwplan"});
}

}  // namespace
