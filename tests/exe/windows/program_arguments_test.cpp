// The built Branchwick reads every argument as part of its path, also those
// that Qt would take for its own options.
#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"
#include "tests/support/x_peer.h"

namespace {

struct ArgumentsCase {
  std::string name;
  std::vector<std::string> after;  // what follows the folder's path
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

// The first window of that name to show, and whether it is a dialog.
std::optional<bool> FirstWindowIsADialog(const std::string& name) {
  const x_peer::Outcome found =
      x_peer::Run({"timeout", "15", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + name + "$"});
  if (found.exit != 0 || found.out.empty()) return std::nullopt;
  const std::string window = found.out.substr(0, found.out.find('\n'));
  const x_peer::Outcome type = x_peer::Run({"xprop", "-id", window, "_NET_WM_WINDOW_TYPE"});
  return type.out.find("_NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos;
}

class ProgramArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

// The folder src exists; with the arguments after it the path names a file,
// so Branchwick answers with its message box before the main window shows.
// Had Qt taken them, src alone would be planned and the main window show.
TEST_P(ProgramArgumentsTest, QtOptionsStayPartOfThePath) {
  TempTree tree;
  tree.MakeFolders({"src/a"});
  std::vector<std::string> argv = {x_peer::DistProgram("Branchwick"), tree / "src"};
  std::string path = tree / "src";
  for (const std::string& argument : GetParam().after) {
    argv.push_back(argument);
    path += " " + argument;
  }
  tree.MakeFile(path.substr(tree.root().size() + 1));
  x_peer::Child branchwick(argv, {}, {{"QT_QPA_PLATFORM", "xcb"}});
  EXPECT_EQ(FirstWindowIsADialog("Branchwick"), true);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramArgumentsTest,
                         testing::Values(ArgumentsCase{"reverse", {"-reverse"}},
                                         ArgumentsCase{"style", {"-style", "fusion"}},
                                         ArgumentsCase{"platform", {"-platform", "offscreen"}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
