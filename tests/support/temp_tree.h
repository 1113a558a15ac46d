#pragma once

#include <string>
#include <vector>

// A real folder tree in a fresh temp dir, removed again at the end of the test.
class TempTree {
 public:
  TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;
  ~TempTree();

  // The absolute path of the tree's top folder, without a trailing "/".
  const std::string& root() const { return root_; }
  // root() + "/" + relative.
  std::string operator/(const std::string& relative) const;

  // Makes the folders (with their parents) of each relative path.
  void MakeFolders(const std::vector<std::string>& relatives) const;
  void MakeFile(const std::string& relative, const std::string& content = "") const;
  void MakeLink(const std::string& relative, const std::string& target) const;

  // Every folder below `relative`, as paths relative to it that begin with
  // "/", sorted by bytes; links are not followed.
  std::vector<std::string> Folders(const std::string& relative = "") const;

 private:
  std::string root_;
};

// Makes one folder and its parents; fails the test on a refusal.
void MakeFolderPath(const std::string& path);
