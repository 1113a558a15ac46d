#include "shared/making/filled_in.h"

#include "platform/user_dialogs.h"
#include "shared/shared_messages.h"

namespace filled_in {

std::string SucceededMessage(const Counts& counts) {
  return std::string(shared_message::kCreated) + std::string(platform::kLineBreak) + shared_message::kFoldersMade +
         std::to_string(counts.made) + shared_message::kFoldersUnit + shared_message::kFoldersFound +
         std::to_string(counts.found) + shared_message::kFoldersUnit;
}

}  // namespace filled_in
