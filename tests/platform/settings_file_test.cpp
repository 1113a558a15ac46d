#include "platform/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_tree.h"

namespace {

// A configuration folder of the test's own as $XDG_CONFIG_HOME.
class SettingsFileTest : public testing::Test {
 protected:
  SettingsFileTest() { ::setenv("XDG_CONFIG_HOME", (tree_ / "config").c_str(), 1); }
  ~SettingsFileTest() override { ::unsetenv("XDG_CONFIG_HOME"); }

  std::string File() const { return tree_ / "config/tool/settings"; }

  TempTree tree_;
};

TEST_F(SettingsFileTest, WhatIsWrittenReadsBackByteForByte) {
  const platform::Settings settings = {{"plan-folder", "/home/u/案件 100%/a=b\nc\r"}, {"other", ""}};
  ASSERT_TRUE(platform::WriteSettings("tool", settings));
  EXPECT_EQ(platform::ReadSettings("tool"), settings);
  std::ifstream in(File(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "other=\nplan-folder=/home/u/案件 100%25/a%3Db%0Ac%0D\n");
  // Replaced whole: nothing of the write stays beside it.
  ASSERT_TRUE(platform::WriteSettings("tool", {{"other", "x"}}));
  EXPECT_EQ(platform::ReadSettings("tool"), (platform::Settings{{"other", "x"}}));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tree_ / "config/tool")) {
    names.push_back(entry.path().filename());
  }
  EXPECT_EQ(names, std::vector<std::string>{"settings"});
}

struct DamagedCase {
  std::string name;
  std::string text;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSettings : public SettingsFileTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettings, AreNone) {
  tree_.MakeFile("config/tool/settings", GetParam().text);
  EXPECT_EQ(platform::ReadSettings("tool"), platform::Settings{});
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSettings,
                         testing::Values(DamagedCase{"no_equals", "a=1\nrubbish\n"}, DamagedCase{"no_name", "=1\n"},
                                         DamagedCase{"bad_escape", "a=%zz\n"}, DamagedCase{"cut_escape", "a=%4\n"},
                                         DamagedCase{"no_last_line_end", "a=1"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsFileTest, AMissingFileOrFolderIsNone) {
  EXPECT_EQ(platform::ReadSettings("tool"), platform::Settings{});
  tree_.MakeFolders({"config/tool/settings"});
  EXPECT_EQ(platform::ReadSettings("tool"), platform::Settings{});
  EXPECT_FALSE(platform::WriteSettings("tool", {{"a", "1"}}));
}

}  // namespace
