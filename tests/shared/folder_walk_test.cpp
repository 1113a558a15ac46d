#include "shared/making/folder_walk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "tests/support/privileges.h"
#include "tests/support/temp_tree.h"

namespace {

// Every folder found, as a path below the top, and every folder refused.
class Recorder : public folders::WalkVisitor {
 public:
  // The length includes the top's trailing slash, so what is left after the cut starts with a
  // name, as in "a/x".
  explicit Recorder(std::size_t topLength) : topLength_(topLength) {}
  // The folder arrives with its trailing slash, so joining it to the name needs no separator.
  void Found(const std::string& folder, const std::string& name) override {
    found.push_back(folder.substr(topLength_) + name);
    // Runs inside the callback, so a test can alter the tree between the report of a folder and
    // its listing.
    if (onFound) onFound(found.back());
  }
  void Unreadable(const std::string& folder, bool top) override {
    unreadable.push_back(folder.substr(topLength_) + (top ? " (top)" : ""));
  }
  std::vector<std::string> found;
  std::vector<std::string> unreadable;
  // Called with each found folder before it is listed.
  std::function<void(const std::string& found)> onFound;

 private:
  std::size_t topLength_;
};

TEST(WalkFolders, WalksDepthFirstInPlanOrder) {
  TempTree tree;
  // Capital B sorts between a and b, so the order ignores case first. The hidden ".h" and the link
  // "up" must not appear in either list.
  tree.MakeFolders({"top/b/y", "top/B", "top/a/x", "top/.h/i"});
  tree.MakeLink("top/a/up", tree / "top");
  const std::string top = tree / "top/";
  for (const bool deep : {true, false}) {
    Recorder recorder(top.size());
    EXPECT_EQ(folders::WalkFolders(top, deep, recorder, nullptr), folders::WalkEnd::Complete);
    const std::vector<std::string> expected =
        deep ? std::vector<std::string>{"a", "a/x", "B", "b", "b/y"} : std::vector<std::string>{"a", "B", "b"};
    EXPECT_EQ(recorder.found, expected);
    EXPECT_TRUE(recorder.unreadable.empty());
  }
  // A top that cannot be listed is reported to the visitor once as well as through the end result.
  Recorder recorder(top.size());
  EXPECT_EQ(folders::WalkFolders(tree / "missing/", true, recorder, nullptr), folders::WalkEnd::TopUnreadable);
  EXPECT_EQ(recorder.unreadable.size(), 1u);
}

TEST(WalkFolders, AFolderSwappedForALinkBeforeItIsListedIsNotEntered) {
  TempTree tree;
  tree.MakeFolders({"top/a/x", "top/b/y", "elsewhere/e"});
  const std::string top = tree / "top/";
  Recorder recorder(top.size());
  // The swap happens when b is reported, after a and a/x are finished. The name b then leads to a
  // folder holding e, which must not be found.
  recorder.onFound = [&](const std::string& found) {
    if (found != "b") return;
    ASSERT_EQ(::rename((tree / "top/b").c_str(), (tree / "top/b.moved").c_str()), 0);
    tree.MakeLink("top/b", tree / "elsewhere");
  };
  EXPECT_EQ(folders::WalkFolders(top, true, recorder, nullptr), folders::WalkEnd::Complete);
  EXPECT_EQ(recorder.found, (std::vector<std::string>{"a", "a/x", "b"}));
  // Reported as an unreadable folder below the top, without the "(top)" mark, and the walk still
  // ends as Complete.
  EXPECT_EQ(recorder.unreadable, std::vector<std::string>{"b/"});
}

TEST(WalkFolders, AFolderAlreadyOnTheWalkPathIsFoundButNotEntered) {
  TempTree tree;
  tree.MakeFolders({"top/a/loop", "top/a/m", "top/z"});
  // With a mounted on a/loop, the two are the same folder. Entering it would find a/loop/loop and
  // a/loop/m.
  BindMount loop(tree / "top/a", tree / "top/a/loop");
  // Mounting can be refused where the tests run, so the test is skipped then rather than failed.
  if (!loop.mounted()) GTEST_SKIP() << loop.reason();
  const std::string top = tree / "top/";
  Recorder recorder(top.size());
  EXPECT_EQ(folders::WalkFolders(top, true, recorder, nullptr), folders::WalkEnd::Complete);
  EXPECT_EQ(recorder.found, (std::vector<std::string>{"a", "a/loop", "a/m", "z"}));
  // Staying out of the loop is not counted as a failure to read.
  EXPECT_TRUE(recorder.unreadable.empty());
}

}  // namespace
