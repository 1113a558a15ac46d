#pragma once

#include <stdlib.h>

#include <string>

#include "tests/support/slow_share.h"
#include "tests/support/temp_tree.h"

// The plan file hung.bwplan on our simulated share, which never answers a
// request for it (until the share ends or Answer), and a link to it as the
// template "hung" in a data folder of the test's own, set as $XDG_DATA_HOME.
// The configuration folder is the test's own too, so the share never
// becomes the folder last used in the user's settings.
class HungPlanShare {
 public:
  explicit HungPlanShare(const TempTree& tree)
      : tree_(tree), share_(Prepared(tree) / "backing", tree / "mount", 1000, false, "hung.bwplan") {
    ::setenv("XDG_DATA_HOME", (tree / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tree / "config").c_str(), 1);
  }
  ~HungPlanShare() {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
  }
  HungPlanShare(const HungPlanShare&) = delete;
  HungPlanShare& operator=(const HungPlanShare&) = delete;

  SlowShare& share() { return share_; }
  std::string path() const { return tree_ / "mount/hung.bwplan"; }

 private:
  static const TempTree& Prepared(const TempTree& tree) {
    tree.MakeFolders({"mount", "data/branchwick/templates"});
    tree.MakeFile("backing/hung.bwplan", "/h\n");
    tree.MakeLink("data/branchwick/templates/hung.bwplan", tree / "mount/hung.bwplan");
    return tree;
  }

  const TempTree& tree_;
  SlowShare share_;
};
