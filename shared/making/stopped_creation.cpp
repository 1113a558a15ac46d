#include "shared/making/stopped_creation.h"

#include "platform/user_dialogs.h"
#include "shared/shared_messages.h"

namespace stopped_creation {

std::string StoppedMessage(const std::vector<MadeUnder>& made) {
  std::string message = shared_message::kStopped;
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (i > 0) message += platform::kLineBreak;
    message += shared_message::kFoldersMade + std::to_string(made[i].folders) + shared_message::kFoldersUnit;
    message += platform::kLineBreak;
    message += made[i].target;
  }
  return message;
}

}  // namespace stopped_creation
