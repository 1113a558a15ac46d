#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

// A user of the suite inside a temp tree: home, data, config and Send To
// folders of their own (through HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and
// BRANCHWICK_SENDTO_DIR), and a source folder with the seven install files
// as the current directory. PATH is restored at the end, so a test may
// change it.
class InstallTree {
 public:
  InstallTree();
  InstallTree(const InstallTree&) = delete;
  InstallTree& operator=(const InstallTree&) = delete;
  ~InstallTree();

  TempTree tree;
  std::string home;
  std::string data;
  std::string config;
  std::string sendTo;
  std::string source;

  // The small file each install entry stands for, and its mode.
  static std::string Content(const std::string& entry);
  static mode_t FixtureMode(const std::string& entry);

  void MakeFile(const std::string& path, const std::string& content, mode_t mode = 0644) const;

 private:
  std::string oldDirectory_;
  std::vector<std::pair<std::string, std::optional<std::string>>> oldVariables_;
};

// What a file holds; nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path);
mode_t ModeOf(const std::string& path);
// Where a link points; nothing when the path is no link.
std::optional<std::string> LinkTarget(const std::string& path);
bool Exists(const std::string& path);  // without following a link
void ChangeDirectory(const std::string& path);
