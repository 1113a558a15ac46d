#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The URIs file managers name locations by: in their scripts' environment
// (one a line) and, for entries that ask for URLs, on the command line.
namespace uri_text {

// A scheme followed by "://" (file:///home/u, sftp://host/x): a URI, not a path.
bool IsUri(std::string_view text);

// The URIs of a list, one a line; blank lines and a CR before the line end are dropped.
std::vector<std::string> UriListItems(std::string_view list);

// The path of a file:// URI on this machine (no host, or localhost), its
// escapes undone, a final "/" kept; nothing for any other URI.
std::optional<std::string> LocalFilePath(std::string_view uri);

// The last name of the URI's path, its escapes undone: the bare name a file
// manager hands a script for that location.
std::string UriLastName(std::string_view uri);

// The URI as a reader takes it in a message: its escapes undone where that
// gives UTF-8 text without control characters, else as it was written.
std::string ShownUri(std::string_view uri);

}  // namespace uri_text
