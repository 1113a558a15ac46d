/*
 * Owns a uniquely named folder under the system's temp directory and removes it with all its
 * content at the end. The helpers take paths relative to that root and resolve them through
 * operator/, so a leading slash still means inside the tree.
 */
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace stdfs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (stdfs::temp_directory_path() / "branchwick-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ignored;
  // Give back write and search bits a test may have taken away, so all of it can go.
  for (auto it = stdfs::recursive_directory_iterator(root_, stdfs::directory_options::skip_permission_denied, ignored);
       it != stdfs::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator enters a folder only on the next increment, so restoring its bits here comes in
    // time. Links are passed over because chmod would change their target.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(root_.c_str(), 0755);
  stdfs::remove_all(root_, ignored);
}

std::string TempTree::operator/(const std::string& relative) const {
  if (relative.empty()) return root_;
  // Both "a/b" and "/a/b" give root_ followed by "/a/b".
  return relative.front() == '/' ? root_ + relative : root_ + "/" + relative;
}

void MakeFolderPath(const std::string& path) {
  std::error_code error;
  stdfs::create_directories(path, error);
  // A failed assertion returns from this function only, so MakeFolders goes on with its remaining
  // folders.
  ASSERT_FALSE(error) << path << ": " << error.message();
}

void TempTree::MakeFolders(const std::vector<std::string>& relatives) const {
  for (const auto& relative : relatives) MakeFolderPath(*this / relative);
}

void TempTree::MakeFile(const std::string& relative, const std::string& content) const {
  const stdfs::path path = *this / relative;
  stdfs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void TempTree::MakeLink(const std::string& relative, const std::string& target) const {
  ASSERT_EQ(::symlink(target.c_str(), (*this / relative).c_str()), 0) << relative;
}

std::vector<std::string> TempTree::Folders(const std::string& relative) const {
  const std::string top = *this / relative;
  std::vector<std::string> found;
  std::error_code error;
  for (auto it = stdfs::recursive_directory_iterator(top, error); !error && it != stdfs::recursive_directory_iterator();
       it.increment(error)) {
    // Cutting off top leaves a leading slash: with top "/tmp/t", the folder "/tmp/t/a/b" is listed
    // as "/a/b".
    if (it->is_directory() && !it->is_symlink()) found.push_back(it->path().string().substr(top.size()));
  }
  // Directory iteration has no fixed order, so sorting makes results comparable.
  std::sort(found.begin(), found.end());
  return found;
}
