#include "Make/paste_structures.h"

#include "Make/create_messages.h"
#include "Make/creation_pipeline.h"
#include "Make/folder_list_reader.h"
#include "Make/listed_folders.h"
#include "Make/source_tree.h"
#include "shared/folder_arguments.h"

namespace paste {

bool PasteStructures(PasteState& state, const std::vector<std::string>& items, platform::Clipboard& clipboard,
                     platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  platform::ClipboardRead read = clipboard.GetText();
  if (read.status == platform::ClipboardStatus::NoDisplay || read.status == platform::ClipboardStatus::CannotOpen) {
    dialogs.ShowMessage(create_message::kCreationFailed);
    return false;
  }
  // An empty clipboard, or one without text, reads as the empty text.
  std::string text = std::move(read.text);
  if (!ReadFolderListText(state.sourceFolders, text, dialogs)) return false;

  std::vector<std::string> targets;
  if (!folder_arguments::ParseFolderArguments(items, targets, folder_arguments::ReadOnlyHidden::Refuse, dialogs))
    return false;
  if (!JoinFolderList(targets, text, dialogs)) return false;
  if (!ReadFolderListText(state.targetFolders, text, dialogs)) return false;

  for (const std::string& target : state.targetFolders) {
    state.currentTarget = target;
    state.targetEnded = false;
    for (const std::string& source : state.sourceFolders) {
      state.currentSource = source;
      if (!PasteStructurePair(state, dialogs, progress)) return false;
      // Its one message was shown; the next target may still take folders.
      if (state.targetEnded) break;
    }
  }
  // After any refusal the folders made stay, but the run does not claim success.
  if (state.somethingFailed) return false;
  dialogs.ShowMessage(create_message::kCreated);
  return true;
}

bool PasteStructurePair(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (!CheckTargetFolder(state.currentTarget, dialogs)) return false;
  // The folders are made while the walk goes on.
  CreationPipeline pipeline(state, dialogs, progress);
  const bool listed = ListSourceTree(state, dialogs, pipeline.WalkProgress(), &pipeline);
  // An unreadable source makes nothing; a stopped walk nothing more.
  if (!listed) state.structureList.clear();
  const bool numbered = pipeline.Finish(state.structureList);
  return listed && numbered && !state.stopped;
}

}  // namespace paste
