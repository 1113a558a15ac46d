#include "shared/send_to/selected_items.h"

#include "platform/path_syntax.h"
#include "platform/remote_paths.h"
#include "shared/making/path_routines.h"
#include "shared/names/uri_text.h"

namespace selected_items {
namespace {

std::string Reached(const std::string& uri) {
  if (!uri_text::IsUri(uri)) return uri;
  if (auto path = uri_text::LocalFilePath(uri)) return *path;
  return platform::LocalPathOfRemoteUri(uri).value_or(uri);
}

std::string LastName(const std::string& item) {
  return uri_text::IsUri(item) ? uri_text::UriLastName(item) : std::string(platform::LastComponent(item));
}

// The file manager hands one argument per selected item, each named after
// its location; a list that does not match came from elsewhere (a terminal
// started by a script inherits it).
bool NamesTheArguments(const std::vector<std::string>& uris, const std::vector<std::string>& arguments) {
  if (uris.size() != arguments.size()) return false;
  for (std::size_t i = 0; i < uris.size(); ++i) {
    if (LastName(arguments[i]) != uri_text::UriLastName(uris[i])) return false;
  }
  return true;
}

bool IsSameLocalPath(const std::string& argument, const std::string& reached) {
  return !uri_text::IsUri(argument) && !uri_text::IsUri(reached) &&
         path::ExpandLongPath(argument) == path::ExpandLongPath(reached);
}

}  // namespace

std::vector<std::string> SelectedItems(const std::vector<std::string>& arguments,
                                       const std::optional<platform::ScriptSelection>& script) {
  std::vector<std::string> uris = script ? uri_text::UriListItems(script->selectedUris) : std::vector<std::string>{};
  std::vector<std::string> items;
  if (arguments.empty()) {
    // Run on the empty space of a folder: that folder.
    if (uris.empty() && script && !script->currentUri.empty()) uris.push_back(script->currentUri);
    for (const std::string& uri : uris) items.push_back(Reached(uri));
    return items;
  }
  if (NamesTheArguments(uris, arguments)) {
    // An argument is kept, as the user's own spelling of the item, only where
    // it is the very path the list names.
    for (std::size_t i = 0; i < uris.size(); ++i) {
      const std::string reached = Reached(uris[i]);
      items.push_back(IsSameLocalPath(arguments[i], reached) ? arguments[i] : reached);
    }
    return items;
  }
  for (const std::string& argument : arguments) items.push_back(Reached(argument));
  return items;
}

}  // namespace selected_items
