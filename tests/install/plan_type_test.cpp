// The plan file type: Setup registers it for the user and lists it in the
// application entry, so a file manager opens a plan with Branchwick;
// Uninstall takes both back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Install/setup_messages.h"
#include "platform/shortcuts/mime_registration.h"
#include "shared/version.h"
#include "tests/install/desktop_entry.h"
#include "tests/install/install_runs.h"
#include "tests/support/install_tree.h"

namespace {

class PlanTypeTest : public testing::Test {
 protected:
  void SetUp() override {
    // One file manager is enough: its Send To entry is compared with the application entry, which
    // alone may carry the plan type.
    FakeProgram(bin_, "thunar");
    // update-mime-database and xdg-mime are the system's.
    ::setenv("PATH", (bin_ + ":/usr/bin:/bin").c_str(), 1);
  }

  // What a command of the desktop says in this user's environment.
  static std::string Said(const std::string& command) {
    // A command that is missing or fails without output yields an empty string, since its error
    // output is thrown away. The final newline is kept, so callers compare with
    // "branchwick.desktop\n".
    std::string said;
    if (FILE* reader = ::popen((command + " 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, reader) != nullptr) said += buffer;
      ::pclose(reader);
    }
    return said;
  }
  static std::string DefaultApplication() { return Said("xdg-mime query default application/x-branchwick-plan"); }
  // The default as GLib reads it (GNOME Files, Nemo, Caja and Thunar open a
  // file through GLib): from the applications folder's MIME cache.
  static std::string GlibDefaultApplication() {
    // LC_ALL=C keeps the answer in English, which the prefix test below depends on.
    const std::string said = Said("LC_ALL=C gio mime application/x-branchwick-plan");
    const std::string line = said.substr(0, said.find('\n'));
    if (!line.starts_with("Default application for ")) return "";
    // Takes what follows the last ": ", so a first line ending in ": branchwick.desktop" gives
    // "branchwick.desktop" without a newline. Any other first line, such as one saying that there
    // is no default, has already given "".
    return line.substr(line.rfind(": ") + 2);
  }
  std::string ContentType(const std::string& path) const {
    // The path goes to the shell in single quotes: spaces and Japanese names are fine, a single
    // quote in the path is not.
    return Said("gio info -a standard::content-type '" + path + "'");
  }

  std::string Package() const { return user_.data + "/mime/packages/branchwick.xml"; }
  std::string TypeFile() const { return user_.data + "/mime/application/x-branchwick-plan.xml"; }
  std::string ApplicationEntry() const { return user_.data + "/applications/branchwick.desktop"; }
  std::string EntryCache() const { return user_.data + "/applications/mimeinfo.cache"; }
  std::string PlanIcon() const {
    return user_.data + "/icons/hicolor/scalable/mimetypes/application-x-branchwick-plan.svg";
  }

  InstallTree user_;
  std::string bin_ = user_.tree / "bin";
  std::string install_ = user_.tree / "apps/" + version::kInstallFolderName;
};

TEST_F(PlanTypeTest, SetupRegistersTheTypeAndBranchwickOpensIt) {
  ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
  const auto package = ReadWhole(Package());
  ASSERT_TRUE(package);
  for (const char* part : {"<mime-type type=\"application/x-branchwick-plan\">", "<glob pattern=\"*.bwplan\"/>",
                           "<comment xml:lang=\"ja\">Branchwick プラン</comment>",
                           "<sub-class-of type=\"text/plain\"/>", "<generic-icon name=\"text-x-generic\"/>"})
    EXPECT_NE(package->find(part), std::string::npos) << part;
  // The database was brought up to date.
  EXPECT_TRUE(Exists(TypeFile()));
  EXPECT_TRUE(Exists(user_.data + "/mime/mime.cache"));

  const auto entry = ReadWhole(ApplicationEntry()).value_or("");
  EXPECT_EQ(DesktopValue(entry, "Desktop Entry", "MimeType"), "application/x-branchwick-plan;");
  EXPECT_EQ(ExpandExec(DesktopValue(entry, "Desktop Entry", "Exec").value_or(""), {"/p/年度 計画.bwplan"}),
            (std::vector<std::string>{install_ + "/Branchwick", "/p/年度 計画.bwplan"}));
  EXPECT_EQ(ValidatorErrors(ApplicationEntry()), std::vector<std::string>{});
  // The Send To entries take folders, as before.
  EXPECT_EQ(DesktopValue(ReadWhole(user_.data + "/Thunar/sendto/branchwick.desktop").value_or(""), "Desktop Entry",
                         "MimeType"),
            std::nullopt);

  EXPECT_EQ(DefaultApplication(), "branchwick.desktop\n");
  EXPECT_EQ(GlibDefaultApplication(), "branchwick.desktop");
  user_.MakeFile(user_.tree / "年度.bwplan", "/2026年度\n");
  EXPECT_NE(ContentType(user_.tree / "年度.bwplan").find("standard::content-type: application/x-branchwick-plan"),
            std::string::npos);
  // A file manager shows the type's own icon, with a text document to fall back on.
  EXPECT_EQ(ReadWhole(PlanIcon()), std::optional<std::string>(platform::PlanIcon()));
  const std::string icons = Said("gio info -a standard::icon '" + user_.tree / "年度.bwplan" + "'");
  EXPECT_NE(icons.find("application-x-branchwick-plan, "), std::string::npos) << icons;
  EXPECT_NE(icons.find("text-x-generic"), std::string::npos) << icons;
}

TEST_F(PlanTypeTest, UninstallTakesTheTypeBack) {
  ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
  ASSERT_EQ(DefaultApplication(), "branchwick.desktop\n");
  ASSERT_EQ(GlibDefaultApplication(), "branchwick.desktop");
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
  EXPECT_FALSE(Exists(Package()));
  EXPECT_FALSE(Exists(TypeFile()));
  EXPECT_FALSE(Exists(ApplicationEntry()));
  EXPECT_FALSE(Exists(PlanIcon()));
  EXPECT_FALSE(Exists(user_.data + "/icons"));
  EXPECT_EQ(DefaultApplication(), "");
  EXPECT_NE(GlibDefaultApplication(), "branchwick.desktop");
  // The database Setup's update made goes with the last package, the
  // entries' cache with the entry.
  EXPECT_FALSE(Exists(user_.data + "/mime"));
  EXPECT_FALSE(Exists(EntryCache()));
}

// A cache that was there before, or that an entry of the user's needs, stays,
// brought up to date without ours.
TEST_F(PlanTypeTest, ACacheTheUserNeedsStaysWithoutOurType) {
  const std::string mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=true %f\nMimeType=application/x-mine;\n";
  // The order of the passes matters. mine.desktop is made in the second and stays in the tree, so
  // the other way round it would also be in the cache of the "there before" pass. Unlinking the
  // cache at the end lets each pass start without the last one's.
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "there before" : "made after Setup");
    MakeFolderPath(user_.data + "/applications");
    if (before) user_.MakeFile(EntryCache(), "[MIME Cache]\n");
    ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
    EXPECT_EQ(GlibDefaultApplication(), "branchwick.desktop");
    if (!before) {
      user_.MakeFile(user_.data + "/applications/mine.desktop", mine);
      // Rebuilds the cache as the desktop would after the user adds an application, so it now
      // lists both entries.
      ASSERT_EQ(std::system(("update-desktop-database '" + user_.data + "/applications'").c_str()), 0);
    }
    EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
    const auto cache = ReadWhole(EntryCache());
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->find("branchwick"), std::string::npos) << *cache;
    // The user's type must be in the cache exactly when mine.desktop exists: absent in the first
    // pass, where before is true, and present in the second.
    EXPECT_EQ(cache->find("application/x-mine=mine.desktop;") != std::string::npos, !before) << *cache;
    EXPECT_NE(GlibDefaultApplication(), "branchwick.desktop");
    ::unlink(EntryCache().c_str());
  }
}

TEST_F(PlanTypeTest, APackageOfTheUsersKeepsTheDatabaseUpToDate) {
  ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
  // Added after Setup, and the test does not update the database itself. The x-mine.xml expected
  // below can therefore come only from the update that Uninstall runs.
  user_.MakeFile(user_.data + "/mime/packages/mine.xml",
                 "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
                 "<mime-type type=\"application/x-mine\"><glob pattern=\"*.mine\"/></mime-type></mime-info>\n");
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
  EXPECT_FALSE(Exists(TypeFile()));
  EXPECT_TRUE(Exists(user_.data + "/mime/application/x-mine.xml"));
  EXPECT_TRUE(Exists(user_.data + "/mime/mime.cache"));
}

TEST_F(PlanTypeTest, TheTypeStaysWhileASecondInstallsEntryOpensIt) {
  const std::string second = user_.tree / "other/" + version::kInstallFolderName;
  ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
  ASSERT_EQ(RunSetup(second), std::vector<std::string>{setup_message::kInstalled});
  // Both installs share one package and one application entry, and the entry now starts the
  // second. Removing the first must leave the type, as it would otherwise vanish under a working
  // entry; removing the second then takes it away.
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
  EXPECT_TRUE(Exists(Package()));
  EXPECT_TRUE(Exists(TypeFile()));
  EXPECT_EQ(DefaultApplication(), "branchwick.desktop\n");
  EXPECT_EQ(GlibDefaultApplication(), "branchwick.desktop");
  EXPECT_EQ(RunUninstall(second), std::vector<std::string>{UninstalledMessage()});
  EXPECT_FALSE(Exists(Package()));
  EXPECT_EQ(DefaultApplication(), "");
  EXPECT_NE(GlibDefaultApplication(), "branchwick.desktop");
}

TEST_F(PlanTypeTest, WithoutTheDatabaseProgramThePackageIsStillWritten) {
  ::setenv("PATH", bin_.c_str(), 1);
  // PATH holds nothing but the faked thunar, so neither the MIME database nor the entry cache can
  // be updated. Setup still counts as successful, and Uninstall must clear the package and its
  // folders without those programs.
  ASSERT_EQ(RunSetup(install_), std::vector<std::string>{setup_message::kInstalled});
  EXPECT_TRUE(Exists(Package()));
  EXPECT_FALSE(Exists(TypeFile()));
  EXPECT_FALSE(Exists(EntryCache()));
  EXPECT_EQ(RunUninstall(install_), std::vector<std::string>{UninstalledMessage()});
  EXPECT_FALSE(Exists(user_.data + "/mime"));
}

}  // namespace
