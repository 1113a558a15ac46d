#include "platform/shortcuts/shortcut_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "platform/file_system.h"
#include "platform/shortcuts/launch_script.h"
#include "platform/shortcuts/user_folders.h"
#include "shared/version.h"
#include "tests/support/install_tree.h"

namespace {

using platform::LinkOutcome;

class ShortcutLibraryTest : public testing::Test {
 protected:
  // Lets most tests leave out the arguments, since a link with any is refused.
  LinkOutcome Link(const std::string& folder, const std::string& name, const std::string& target,
                   const std::string& arguments = "") {
    return library_.CreateShellLink(folder, name, target, arguments);
  }

  InstallTree user_;
  // Given a full path, as the library is not loaded from a relative one. Building the object loads
  // nothing yet.
  platform::ShortcutLibrary library_{std::string(VB5STKIT_DIR)};
};

struct SendToRule {
  // Becomes the last part of the gtest name, so it has to be unique and made of letters, digits or
  // underscores.
  std::string name;
  std::optional<std::string> sendTo;  // relative to the tree, or unset
  std::optional<std::string> data;    // the same; "relative" is kept as it is
  std::string expected;
};

// gtest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const SendToRule& c, std::ostream* os) { *os << c.name; }

class SendToFolderRule : public ShortcutLibraryTest, public testing::WithParamInterface<SendToRule> {};

TEST_P(SendToFolderRule, NamesTheFolderTheLinkIsMadeIn) {
  const SendToRule& c = GetParam();
  // Unset and empty are different states, so a missing value removes the variable. A value with a
  // leading slash is placed below the tree, as "/data" is; "relative" is passed on unchanged so
  // that it stays a relative path.
  auto set = [&](const char* name, const std::optional<std::string>& value) {
    if (!value) {
      ::unsetenv(name);
    } else {
      ::setenv(name, (value->starts_with('/') ? user_.tree / *value : *value).c_str(), 1);
    }
  };
  set("BRANCHWICK_SENDTO_DIR", c.sendTo);
  set("XDG_DATA_HOME", c.data);
  const std::string expected = user_.tree / c.expected;
  // The chosen folder wins even with XDG_DATA_HOME set. Without it the data folder gets
  // "/nautilus/scripts" appended, with no doubled slash for "/data/", and an unset or relative
  // data folder falls back to .local/share below home.
  EXPECT_EQ(platform::SendToFolder(), expected);
  // The Send To folder is made when missing, with the levels above it.
  EXPECT_EQ(Link("../../SendTo", "ブランチウィック",
                 "/opt/" + std::string(version::kInstallFolderName) + "/Branchwick"),
            LinkOutcome::Made);
  EXPECT_EQ(LinkTarget(expected + "/ブランチウィック"),
            "/opt/" + std::string(version::kInstallFolderName) + "/Branchwick");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendToFolderRule,
    testing::Values(SendToRule{"ChosenFolder", "/chosen/to", "/data", "/chosen/to"},
                    SendToRule{"DataHome", std::nullopt, "/data", "/data/nautilus/scripts"},
                    SendToRule{"DataHomeWithSeparator", std::nullopt, "/data/", "/data/nautilus/scripts"},
                    SendToRule{"DataHomeUnset", std::nullopt, std::nullopt, "/home/.local/share/nautilus/scripts"},
                    SendToRule{"DataHomeRelative", std::nullopt, "relative", "/home/.local/share/nautilus/scripts"}),
    [](const testing::TestParamInfo<SendToRule>& info) { return info.param.name; });

TEST_F(ShortcutLibraryTest, TheDefaultInstallParentIsBelowHome) {
  // The result ends in a slash, so the install folder name can be appended directly.
  EXPECT_EQ(platform::DefaultInstallParent(), user_.home + "/.local/lib/");
}

TEST_F(ShortcutLibraryTest, ALinkReplacesOneOfTheSameName) {
  EXPECT_EQ(Link("SendTo", "フォルダ構成コピー", "/old/Copy"), LinkOutcome::Made);
  // The second call meets the link made by the first and must point it at the new target. A link
  // to an unrelated program is treated differently, as TheirLinkToAnotherProgram shows below.
  EXPECT_EQ(Link("SendTo", "フォルダ構成コピー", "/new/Copy"), LinkOutcome::Made);
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成コピー"), "/new/Copy");
  // No half-made link is left behind under another name.
  EXPECT_EQ(user_.tree.Folders("sendto"), std::vector<std::string>{});
  EXPECT_EQ(::access((user_.sendTo + "/.フォルダ構成コピー.new-" + std::to_string(::getpid())).c_str(), F_OK), -1);
}

TEST_F(ShortcutLibraryTest, AFolderOfTheLinksNameIsLeftAlone) {
  // The folder has content, so the last check would notice if it were emptied or removed to make
  // room for the link.
  MakeFolderPath(user_.sendTo + "/ブランチウィック/inside");
  EXPECT_EQ(Link("SendTo", "ブランチウィック", "/opt/Branchwick"), LinkOutcome::NotMade);
  EXPECT_TRUE(Exists(user_.sendTo + "/ブランチウィック/inside"));
}

TEST_F(ShortcutLibraryTest, ALinkCannotCarryArguments) {
  // A symbolic link stores only a path and has no place for arguments. The call is refused
  // outright rather than making a link that silently drops them.
  EXPECT_EQ(Link("SendTo", "ブランチウィック", "/opt/Branchwick", "--x"), LinkOutcome::NotMade);
  EXPECT_FALSE(Exists(user_.sendTo + "/ブランチウィック"));
}

TEST_F(ShortcutLibraryTest, ARelativeTargetIsMadeAbsolute) {
  // The target is resolved against the current directory, here user_.source. A link that kept the
  // relative text would be read from the folder that holds the link and lead elsewhere.
  EXPECT_EQ(Link("SendTo", "ブランチウィック", "apps/Branchwick"), LinkOutcome::Made);
  EXPECT_EQ(LinkTarget(user_.sendTo + "/ブランチウィック"), user_.source + "/apps/Branchwick");
}

TEST_F(ShortcutLibraryTest, AnyOtherFolderMustExist) {
  const std::string other = user_.tree / "other";
  // Only the Send To folder is created on demand; the same call succeeds once this folder exists,
  // with or without a closing slash.
  EXPECT_EQ(Link(other, "a", "/opt/a"), LinkOutcome::NotMade);
  MakeFolderPath(other);
  EXPECT_EQ(Link(other + "/", "a", "/opt/a"), LinkOutcome::Made);
  EXPECT_EQ(LinkTarget(other + "/a"), "/opt/a");
  // A link placed elsewhere must not create the Send To folder as a side effect.
  EXPECT_FALSE(Exists(user_.sendTo));
}

TEST_F(ShortcutLibraryTest, ABadLinkNameIsRefused) {
  // None of these can name a new entry in the folder: the first is empty, the dots mean existing
  // directories, and "a/b" would reach into another folder.
  for (const char* name : {"", ".", "..", "a/b"}) {
    EXPECT_EQ(Link("SendTo", name, "/opt/a"), LinkOutcome::NotMade) << name;
  }
}

TEST_F(ShortcutLibraryTest, TheLibraryIsLoadedOnTheFirstLinkOnly) {
  EXPECT_FALSE(library_.Loaded());
  EXPECT_EQ(Link("SendTo", "a", "/opt/a"), LinkOutcome::Made);
  EXPECT_TRUE(library_.Loaded());
}

TEST_F(ShortcutLibraryTest, AFolderGivenRelativelyIsNeverSearched) {
  // The current directory holds a working library; only a full path loads.
  // The fixture in its place has no write bits; only root could copy over it.
  ASSERT_TRUE(platform::DeleteFile(user_.source + "/Vb5stkit.so"));
  ASSERT_TRUE(platform::CopyFileKeepingMode(std::string(VB5STKIT_DIR) + "/Vb5stkit.so", user_.source + "/Vb5stkit.so"));
  for (const char* folder : {".", "", "source"}) {
    platform::ShortcutLibrary relative{std::string(folder)};
    // LibraryUnavailable differs from NotMade: here no link was tried, because there was no
    // library to ask.
    EXPECT_EQ(relative.CreateShellLink("SendTo", "a", "/opt/a", ""), LinkOutcome::LibraryUnavailable) << folder;
    EXPECT_FALSE(relative.Loaded());
  }
  // An unknown folder is treated like an unusable one and does not fall back to a search.
  platform::ShortcutLibrary unknown{std::nullopt};
  EXPECT_EQ(unknown.CreateShellLink("SendTo", "a", "/opt/a", ""), LinkOutcome::LibraryUnavailable);
}

TEST_F(ShortcutLibraryTest, ALibraryThatTurnsUpIsLoadedOnTheNextCall) {
  const std::string later = user_.tree / "later";
  MakeFolderPath(later);
  platform::ShortcutLibrary library{later};
  // The folder exists but is still empty. This failure must not be remembered, because the same
  // object has to succeed after the copy below.
  EXPECT_EQ(library.CreateShellLink("SendTo", "a", "/opt/a", ""), LinkOutcome::LibraryUnavailable);
  ASSERT_TRUE(platform::CopyFileKeepingMode(std::string(VB5STKIT_DIR) + "/Vb5stkit.so", later + "/Vb5stkit.so"));
  EXPECT_EQ(library.CreateShellLink("SendTo", "a", "/opt/a", ""), LinkOutcome::Made);
}

}  // namespace

namespace {

// One obstacle, as a pair of steps run around the same Link call. Both take the tree as a
// parameter because the table is built before any fixture exists.
struct InTheWay {
  std::string name;
  std::function<void(const InstallTree&)> make;   // puts something of the user's in the way
  std::function<void(const InstallTree&)> check;  // it is still there as it was
};

void PrintTo(const InTheWay& c, std::ostream* os) { *os << c.name; }

class SomethingOfTheUsersInTheWay : public ShortcutLibraryTest, public testing::WithParamInterface<InTheWay> {};

TEST_P(SomethingOfTheUsersInTheWay, IsNeverReplaced) {
  // The obstacle has to be in place before the link is tried, and the check runs afterwards on the
  // same tree.
  GetParam().make(user_);
  EXPECT_EQ(Link("../../SendTo", "フォルダ構成コピー", "/opt/" + std::string(version::kInstallFolderName) + "/Copy"),
            LinkOutcome::NotMade);
  GetParam().check(user_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SomethingOfTheUsersInTheWay,
    testing::Values(InTheWay{"TheirScript",
                             [](const InstallTree& u) {
                               MakeFolderPath(u.sendTo);
                               // The contents and the mode are both set explicitly, so the check
                               // can tell an untouched script from a rewritten one or one with
                               // changed permissions.
                               u.MakeFile(u.sendTo + "/フォルダ構成コピー", "#!/bin/sh\necho mine\n", 0755);
                             },
                             [](const InstallTree& u) {
                               EXPECT_EQ(ReadWhole(u.sendTo + "/フォルダ構成コピー"), "#!/bin/sh\necho mine\n");
                               EXPECT_EQ(ModeOf(u.sendTo + "/フォルダ構成コピー"), 0755u);
                             }},
                    InTheWay{"TheirLinkToAnotherProgram",
                             [](const InstallTree& u) {
                               MakeFolderPath(u.sendTo);
                               // ASSERT_EQ leaves only this lambda, not the test that called it,
                               // and it needs a function returning void.
                               ASSERT_EQ(::symlink("/usr/bin/their-tool", (u.sendTo + "/フォルダ構成コピー").c_str()),
                                         0);
                             },
                             [](const InstallTree& u) {
                               EXPECT_EQ(LinkTarget(u.sendTo + "/フォルダ構成コピー"), "/usr/bin/their-tool");
                             }},
                    InTheWay{"AScriptsFolderThatLinksElsewhere",
                             [](const InstallTree& u) {
                               MakeFolderPath(u.tree / "theirs");
                               // Here the Send To folder is itself a link, so a shortcut made
                               // through it would land in the user's own "theirs" folder. The call
                               // must refuse, and that folder must stay empty.
                               ASSERT_EQ(::symlink((u.tree / "theirs").c_str(), u.sendTo.c_str()), 0);
                             },
                             [](const InstallTree& u) {
                               EXPECT_EQ(u.tree.Folders("theirs"), std::vector<std::string>{});
                               EXPECT_FALSE(Exists(u.tree / "theirs/フォルダ構成コピー"));
                             }}),
    [](const testing::TestParamInfo<InTheWay>& info) { return info.param.name; });

}  // namespace

namespace {

const std::string kTemplateWindow = "BRANCHWICK_TEMPLATE_WINDOW=1";

class ShortcutWithSettingTest : public ShortcutLibraryTest {
 protected:
  LinkOutcome Script(const std::string& folder, const std::string& target,
                     const std::string& setting = kTemplateWindow) {
    return library_.CreateShellLinkWithEnvironment(folder, "フォルダ構成テンプレート", target, setting);
  }
  std::optional<platform::LaunchScript> Made(const std::string& folder) const {
    return platform::ReadLaunchScript(folder + "/フォルダ構成テンプレート");
  }
};

TEST_F(ShortcutWithSettingTest, IsAScriptThatReplacesOnlyAnEarlierOneOfOurs) {
  EXPECT_EQ(Script("../../SendTo", "/old/Create"), LinkOutcome::Made);
  EXPECT_EQ(Script("../../SendTo", "/new/Create"), LinkOutcome::Made);
  const auto script = Made(user_.sendTo);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->target, "/new/Create");
  EXPECT_EQ(script->setting, kTemplateWindow);
  EXPECT_EQ(ModeOf(user_.sendTo + "/フォルダ構成テンプレート"), 0755u);
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成テンプレート"), std::nullopt);
  // One of ours for another program, or with another setting, is not replaced.
  EXPECT_EQ(Script("../../SendTo", "/new/Copy"), LinkOutcome::NotMade);
  EXPECT_EQ(Script("../../SendTo", "/new/Create", "BRANCHWICK_OTHER=1"), LinkOutcome::NotMade);
  EXPECT_EQ(Made(user_.sendTo)->target, "/new/Create");
  // A link of ours of that name is no script of ours.
  ASSERT_EQ(::unlink((user_.sendTo + "/フォルダ構成テンプレート").c_str()), 0);
  EXPECT_EQ(Link("SendTo", "フォルダ構成テンプレート", "/new/Create"), LinkOutcome::Made);
  EXPECT_EQ(Script("SendTo", "/new/Create"), LinkOutcome::NotMade);
  EXPECT_EQ(LinkTarget(user_.sendTo + "/フォルダ構成テンプレート"), "/new/Create");
}

TEST_F(ShortcutWithSettingTest, ASettingThatIsNotPlainIsRefused) {
  for (const char* setting : {"", "BRANCHWICK_TEMPLATE_WINDOW", "BRANCHWICK_TEMPLATE_WINDOW=$(id)", "A=1 B=2"}) {
    EXPECT_EQ(Script("SendTo", "/opt/Create", setting), LinkOutcome::NotMade) << setting;
  }
  EXPECT_FALSE(Exists(user_.sendTo));
}

TEST_F(ShortcutWithSettingTest, AnyOtherFolderMustExistAndGetsTheScriptAlone) {
  const std::string other = user_.tree / "other";
  EXPECT_EQ(Script(other, "/opt/Create"), LinkOutcome::NotMade);
  MakeFolderPath(other);
  EXPECT_EQ(Script(other, "/opt/Create"), LinkOutcome::Made);
  EXPECT_EQ(Made(other)->target, "/opt/Create");
  EXPECT_FALSE(Exists(user_.sendTo));
}

TEST_F(ShortcutWithSettingTest, ALibraryWithoutItIsUnavailableForThisCallAlone) {
  for (const char* folder : {PLANTED_DIR, HOLLOW_DIR}) {
    platform::ShortcutLibrary older{std::string(folder)};
    EXPECT_EQ(older.CreateShellLinkWithEnvironment("SendTo", "a", "/opt/Create", kTemplateWindow),
              LinkOutcome::LibraryUnavailable)
        << folder;
    EXPECT_TRUE(older.Loaded());
  }
  platform::ShortcutLibrary planted{std::string(PLANTED_DIR)};
  EXPECT_EQ(planted.CreateShellLink("SendTo", "a", "/opt/a", ""), LinkOutcome::Made);
  EXPECT_EQ(planted.CreateShellLinkWithEnvironment("SendTo", "a", "/opt/Create", kTemplateWindow),
            LinkOutcome::LibraryUnavailable);
  platform::ShortcutLibrary unknown{std::nullopt};
  EXPECT_EQ(unknown.CreateShellLinkWithEnvironment("SendTo", "a", "/opt/Create", kTemplateWindow),
            LinkOutcome::LibraryUnavailable);
}

}  // namespace
