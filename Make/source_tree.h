#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Make/paste_state.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "platform/work_progress.h"

namespace create {

// Hears of the walk's entries while it goes, for a paste that makes them meanwhile.
class WalkListener {
 public:
  virtual ~WalkListener() = default;
  // After each entry appended to `entries` (structureList): may take the
  // entries so far and leave the list empty.
  virtual void EntriesFound(std::vector<std::string>& entries) = 0;
  // The folder the entries are made in, once folders may be made there
  // while the walk goes on; asked at each listed folder.
  virtual std::optional<platform::FolderIdentity> Target() = 0;
  // Was `name` made in the target since the walk began?
  virtual bool MadeInTarget(const std::string& name) = 0;
};

// Lists the current source's structure into structureList: its own name
// first, then every folder below it, parents before children. A walk that
// meets a target (a source that holds it) leaves out what this run made
// there, in earlier pairs or through the listener meanwhile, so it lists what
// was there before the paste.
bool ListSourceTree(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress = nullptr,
                    WalkListener* listener = nullptr);

// Lists the folders below `folder` (one listing per folder, links not
// followed, a folder already on the walk path not entered). The separator is
// appended to `folder` in place. False after its message when the folder
// itself cannot be listed, and silently when a stop was asked through
// `progress` (then `stopped` is set).
bool WalkSourceTree(PasteState& state, std::string& folder, platform::UserDialogs& dialogs,
                    platform::WorkProgress* progress = nullptr, WalkListener* listener = nullptr);

}  // namespace create
