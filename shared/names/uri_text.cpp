#include "shared/names/uri_text.h"

#include <algorithm>
#include <cctype>

#include "platform/path_syntax.h"
#include "shared/names/folder_list_text.h"

namespace uri_text {
namespace {

constexpr std::string_view kSchemeEnd = "://";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%" and two hex digits give their byte; any other "%" stays.
std::string WithoutEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size() && HexValue(text[at + 1]) >= 0 && HexValue(text[at + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// What follows "scheme://" up to the query or fragment: the host and the path.
std::string_view AuthorityAndPath(std::string_view uri) {
  std::string_view rest = uri.substr(uri.find(kSchemeEnd) + kSchemeEnd.size());
  return rest.substr(0, rest.find_first_of("?#"));
}

}  // namespace

bool IsUri(std::string_view text) {
  const auto end = text.find(kSchemeEnd);
  if (end == std::string_view::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

std::vector<std::string> UriListItems(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const auto end = list.find('\n');
    std::string_view line = list.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) items.emplace_back(line);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return items;
}

std::optional<std::string> LocalFilePath(std::string_view uri) {
  if (!IsUri(uri) || Lower(uri.substr(0, uri.find(kSchemeEnd))) != "file") return std::nullopt;
  const std::string_view rest = AuthorityAndPath(uri);
  const auto pathStart = rest.find(platform::kSeparator);
  const std::string host = Lower(rest.substr(0, pathStart));
  if (pathStart == std::string_view::npos || (!host.empty() && host != "localhost")) return std::nullopt;
  return WithoutEscapes(rest.substr(pathStart));
}

std::string UriLastName(std::string_view uri) {
  std::string_view rest = AuthorityAndPath(uri);
  const auto pathStart = rest.find(platform::kSeparator);
  if (pathStart == std::string_view::npos) return {};
  return WithoutEscapes(platform::LastComponent(rest.substr(pathStart)));
}

std::string ShownUri(std::string_view uri) {
  const std::string plain = WithoutEscapes(uri);
  const bool readable = folder_list_text::IsUtf8(plain) &&
                        std::none_of(plain.begin(), plain.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  return readable ? plain : std::string(uri);
}

}  // namespace uri_text
