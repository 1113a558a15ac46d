#include "shared/names/folder_list_text.h"

#include <gtest/gtest.h>

namespace {

using folder_list_text::DecodePath;
using folder_list_text::Entry;

TEST(FolderListEntry, WritesSeparatorsAsBackslashAndEscapesWhatCouldBeMistaken) {
  struct Case {
    std::string path;
    std::string entry;
  };
  // Bytes that are not valid UTF-8 are escaped one by one, while valid characters stay readable.
  // The path with a null byte needs its length of 6, or the string would end at the null.
  const std::vector<Case> cases = {
      {"/home/u/data/2003", "\\home\\u\\data\\2003/"},
      {"/", "\\/"},
      {"/a b", "\\a b/"},
      {"/100%", "\\100%25/"},
      {"/back\\slash", "\\back%5Cslash/"},
      {"/line\nbreak\r", "\\line%0Abreak%0D/"},
      {"/tab\tdel\x7f", "\\tab%09del%7F/"},
      {std::string("/nul\0x", 6), "\\nul%00x/"},
      {"/写真/日本語", "\\写真\\日本語/"},
      {"/sjis\x83\x74\x83\x48", "\\sjis%83t%83H/"},  // Shift-JIS フォ
      {"/cut\xe6\x97", "\\cut%E6%97/"},              // a sequence cut short
      {"/overlong\xc0\xaf", "\\overlong%C0%AF/"},
      {"/surrogate\xed\xa0\x80", "\\surrogate%ED%A0%80/"},
      {"/max\xf4\x8f\xbf\xbf", "\\max\xf4\x8f\xbf\xbf/"},  // U+10FFFF
      {"/beyond\xf4\x90\x80\x80", "\\beyond%F4%90%80%80/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(c.path), c.entry) << c.path;
}

TEST(FolderListEntry, DecodesBackEveryByte) {
  std::vector<std::string> paths = {"/%41", "/%", "/%%", "/a\\b/c", "/\xff\xfe\xfd", "/写真 %2F"};
  std::string every;
  for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
  paths.push_back(every);
  for (const std::string& path : paths) {
    const std::string entry = Entry(path);
    ASSERT_EQ(entry.back(), '/');
    const std::string written = entry.substr(0, entry.size() - 1);
    // The closing slash must be the only one, so that it marks the end of the path without doubt.
    EXPECT_EQ(written.find('/'), std::string::npos) << path;
    EXPECT_EQ(DecodePath(written), path);
  }
}

TEST(FolderListEntry, ReaderKeepsPercentWithoutTwoHexDigits) {
  struct Case {
    std::string written;
    std::string path;
  };
  // In %%41 the first percent sign is followed by %4, which is not hex, so it stays; reading goes
  // on at %41, which gives A.
  const std::vector<Case> cases = {
      {"\\a%", "/a%"},     {"\\a%4", "/a%4"},       {"\\a%4G", "/a%4G"},
      {"\\a%zz", "/a%zz"}, {"\\a%2f", "/a/"},       {"\\a%5c", "/a\\"},
      {"\\a%%41", "/a%A"}, {"C:\\data", "C:/data"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePath(c.written), c.path) << c.written;
}

}  // namespace
