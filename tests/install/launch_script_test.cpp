// The script that stands in a scripts folder for an entry with a setting:
// it starts its program as written from any path, and only a text word for
// word as we write it reads back as ours.
#include "platform/shortcuts/launch_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/install_tree.h"
#include "tests/support/temp_tree.h"

namespace {

const std::string kSetting = "BRANCHWICK_TEMPLATE_WINDOW=1";

struct SettingCase {
  std::string name;
  std::string setting;
  bool plain;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class Settings : public testing::TestWithParam<SettingCase> {};

TEST_P(Settings, ArePlainOnlyWithAShellNameAndAValueNothingReadsIntoIt) {
  EXPECT_EQ(platform::IsPlainSetting(GetParam().setting), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Settings,
    testing::Values(SettingCase{"Ours", kSetting, true}, SettingCase{"EmptyValue", "A=", true},
                    SettingCase{"PathLikeValue", "A_1=/x/y.z,a:b+c-d", true}, SettingCase{"Empty", "", false},
                    SettingCase{"NoEquals", "A", false}, SettingCase{"NoName", "=1", false},
                    SettingCase{"NameWithADigitFirst", "1A=1", false}, SettingCase{"NameWithADash", "A-B=1", false},
                    SettingCase{"Space", "A=a b", false}, SettingCase{"Quote", "A='a'", false},
                    SettingCase{"Dollar", "A=$HOME", false}, SettingCase{"Percent", "A=%f", false},
                    SettingCase{"Semicolon", "A=a;b", false}, SettingCase{"LineBreak", "A=a\nB=b", false},
                    SettingCase{"Backslash", "A=a\\b", false}, SettingCase{"TwoSettings", "A=1 B=2", false}),
    [](const testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

TEST(SettingEntrySuffix, IsTheVariableInLowerCaseWithoutTheSuitesPrefix) {
  EXPECT_EQ(platform::SettingEntrySuffix(kSetting), "-template-window");
  EXPECT_EQ(platform::SettingEntrySuffix("OTHER_MODE=2"), "-other-mode");
  EXPECT_EQ(platform::SettingEntrySuffix(""), "");
}

class LaunchScriptTest : public testing::Test {
 protected:
  std::string Write(const std::string& text, mode_t mode = 0755) {
    const std::string path = tree_ / "script";
    ::unlink(path.c_str());
    user_.MakeFile(path, text, mode);
    return path;
  }

  InstallTree user_;
  TempTree tree_;
};

TEST_F(LaunchScriptTest, StartsItsProgramWithTheSettingFromAnyPath) {
  // A quote, a space, a backslash, shell characters, Japanese letters and
  // Shift-JIS bytes in the program's folder.
  const std::string folder = tree_ / "a 'b' \"c\" \\d $e `f` テンプレ \x83\x76";
  MakeFolderPath(folder);
  const std::string said = tree_ / "said";
  const std::string program = folder + "/Create";
  user_.MakeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$BRANCHWICK_TEMPLATE_WINDOW\" \"$@\" > '" + said + "'\n",
                 0755);
  const std::string script = Write(platform::LaunchScriptText(program, kSetting));
  ASSERT_EQ(std::system(("'" + script + "' 'x y' '' \"it's\"").c_str()), 0);
  EXPECT_EQ(ReadWhole(said), program + "\n1\nx y\n\nit's\n");

  const auto read = platform::ReadLaunchScript(script);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->target, program);
  EXPECT_EQ(read->setting, kSetting);
}

struct Altered {
  std::string name;
  std::string text;  // what stands in place of the script for /opt/x/Create
};

void PrintTo(const Altered& c, std::ostream* os) { *os << c.name; }

class AnAlteredScript : public LaunchScriptTest, public testing::WithParamInterface<Altered> {};

TEST_P(AnAlteredScript, IsNotOurs) { EXPECT_EQ(platform::ReadLaunchScript(Write(GetParam().text)), std::nullopt); }

const std::string kOurs = platform::LaunchScriptText("/opt/x/Create", kSetting);

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnAlteredScript,
                         testing::Values(Altered{"Empty", ""}, Altered{"ALineAdded", kOurs + "echo more\n"},
                                         Altered{"ALineBreakLess", kOurs.substr(0, kOurs.size() - 1)},
                                         Altered{"CommentChanged", Replaced(kOurs, "# Made", "# made")},
                                         Altered{"ASecondCommand", Replaced(kOurs, "exec '", "rm -rf ~; exec '")},
                                         Altered{"ArgumentsUnquoted", Replaced(kOurs, "\"$@\"", "$@")},
                                         Altered{"TargetUnquoted",
                                                 Replaced(Replaced(kOurs, "'/opt", "/opt"), "Create'", "Create")},
                                         Altered{"ALooseQuote", Replaced(kOurs, "/opt/x", "/opt/'x")},
                                         Altered{"SettingNotPlain", Replaced(kOurs, "WINDOW=1", "WINDOW=$(id)")},
                                         Altered{"NoTarget", Replaced(kOurs, "'/opt/x/Create'", "''")}),
                         [](const testing::TestParamInfo<Altered>& info) { return info.param.name; });

TEST_F(LaunchScriptTest, OnlyARegularFileIsRead) {
  const std::string script = Write(kOurs);
  const std::string link = tree_ / "link";
  ASSERT_EQ(::symlink(script.c_str(), link.c_str()), 0);
  EXPECT_EQ(platform::ReadLaunchScript(link), std::nullopt);
  const std::string fifo = tree_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(platform::ReadLaunchScript(fifo), std::nullopt);
  EXPECT_TRUE(platform::ReadLaunchScript(script));
}

}  // namespace
