#include "shared/names/uri_text.h"

#include <gtest/gtest.h>

namespace {

TEST(UriListItems, OneALineBlankLinesAndCarriageReturnsDropped) {
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"an empty variable", "", {}},
      {"only line ends", "\n\n", {}},
      {"one item with its line end", "file:///home/u/a\n", {"file:///home/u/a"}},
      {"several items, the last without a line end",
       "file:///home/u/a\nsftp://srv/b%20c\nsmb://srv/share/d",
       {"file:///home/u/a", "sftp://srv/b%20c", "smb://srv/share/d"}},
      {"CR LF and a blank line", "file:///a\r\n\r\nfile:///b\r\n", {"file:///a", "file:///b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(uri_text::UriListItems(c.list), c.items);
  }
}

TEST(UriText, ReadsEachKindOfItem) {
  struct Case {
    const char* text;
    bool isUri;
    std::optional<std::string> localPath;
    std::string lastName;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"file:///home/u/a", true, "/home/u/a", "a", "file:///home/u/a"},
      {"file:///home/u/my%20data", true, "/home/u/my data", "my data", "file:///home/u/my data"},
      {"file:///home/u/100%25", true, "/home/u/100%", "100%", "file:///home/u/100%"},
      {"file:///home/u/%E8%B3%87%E6%96%99", true, "/home/u/資料", "資料", "file:///home/u/資料"},
      // Japanese written as it is, and a "%" without two hex digits.
      {"file:///home/u/資料 100%", true, "/home/u/資料 100%", "資料 100%", "file:///home/u/資料 100%"},
      {"file:///home/u/work/", true, "/home/u/work/", "work", "file:///home/u/work/"},
      {"file://localhost/srv/a", true, "/srv/a", "a", "file://localhost/srv/a"},
      {"FILE:///srv/a", true, "/srv/a", "a", "FILE:///srv/a"},
      {"file://other-host/srv/a", true, std::nullopt, "a", "file://other-host/srv/a"},
      {"sftp://user@srv:22/home/u/remoteA", true, std::nullopt, "remoteA", "sftp://user@srv:22/home/u/remoteA"},
      {"smb://srv/share/%E5%85%B1%E6%9C%89/", true, std::nullopt, "共有", "smb://srv/share/共有/"},
      {"dav://srv/a?x=1#y", true, std::nullopt, "a", "dav://srv/a?x=1#y"},
      // Bytes that are not UTF-8 (Shift-JIS) or a line break are shown as written.
      {"sftp://srv/%83%76", true, std::nullopt, "\x83\x76", "sftp://srv/%83%76"},
      {"sftp://srv/a%0Ab", true, std::nullopt, "a\nb", "sftp://srv/a%0Ab"},
      {"/home/u/a", false, std::nullopt, "", ""},
      {"remoteA", false, std::nullopt, "", ""},
      {"a://b", true, std::nullopt, "", "a://b"},
      {"1x://b", false, std::nullopt, "", ""},
      {"dir with space://x", false, std::nullopt, "", ""},
      {"://x", false, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(uri_text::IsUri(c.text), c.isUri);
    EXPECT_EQ(uri_text::LocalFilePath(c.text), c.localPath);
    if (!c.isUri) continue;
    EXPECT_EQ(uri_text::UriLastName(c.text), c.lastName);
    EXPECT_EQ(uri_text::ShownUri(c.text), c.shown);
  }
}

}  // namespace
