#include "Make/paste_structures.h"

#include <new>
#include <optional>

#include "Make/create_messages.h"
#include "Make/creation_pipeline.h"
#include "Make/folder_list_reader.h"
#include "Make/listed_folders.h"
#include "Make/plan_paste.h"
#include "Make/source_tree.h"
#include "platform/plan_type.h"
#include "shared/making/filled_in.h"
#include "shared/names/plan_file_text.h"
#include "shared/send_to/folder_arguments.h"

namespace create {

namespace {

// The walked sources, each under every target, target by target.
bool PasteSourcesUnderTargets(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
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
  return true;
}

// The run itself; memory running short anywhere in it is met by the caller.
bool PasteWithinMemory(PasteState& state, const std::vector<std::string>& items, platform::Clipboard& clipboard,
                       platform::UserDialogs& dialogs, platform::WorkProgress* progress,
                       const filled_names::FieldInputs* fields) {
  // A plan wins over the text beside it: Branchwick offers its plan with an
  // outline for editors, which is no folder list.
  // A plan gets the bound of a plan file, kept while it comes.
  platform::ClipboardRead read =
      clipboard.GetBoundedData(std::string(platform::kPlanMimeType), plan_file::kMaxFileBytes, progress);
  const bool isPlan = read.status == platform::ClipboardStatus::Ok;
  if (read.status == platform::ClipboardStatus::NoText) read = clipboard.GetText();
  switch (read.status) {
    case platform::ClipboardStatus::Ok:
    case platform::ClipboardStatus::NoText:
      break;
    case platform::ClipboardStatus::Stopped:
      state.stopped = true;
      return false;
    case platform::ClipboardStatus::TooLarge:
      dialogs.ShowMessage(create_message::kClipboardPlanTooLarge);
      return false;
    case platform::ClipboardStatus::NoDisplay:
    case platform::ClipboardStatus::CannotOpen:
      dialogs.ShowMessage(create_message::kCreationFailed);
      return false;
  }
  // An empty clipboard, or one without text, reads as the empty text.
  std::optional<std::vector<std::string>> planned;
  if (isPlan) {
    if (!ReadClipboardPlan(read.text, planned.emplace(), dialogs)) return false;
    // Up to the bound of a plan file, held no longer than it is read.
    read.text = std::string();
  } else if (!ReadFolderListText(state.sourceFolders, read.text, dialogs)) {
    return false;
  }

  std::vector<std::string> targets;
  if (!folder_arguments::ParseFolderArguments(items, targets, folder_arguments::ReadOnlyHidden::Refuse, dialogs))
    return false;
  std::string text;
  if (!JoinFolderList(targets, text, dialogs)) return false;
  if (!ReadFolderListText(state.targetFolders, text, dialogs)) return false;

  if (planned) {
    // Fields are filled for every target before anything is made.
    if (!FillAndMakePlan(state, *planned, fields, dialogs, progress)) return false;
  } else if (!PasteSourcesUnderTargets(state, dialogs, progress)) {
    return false;
  }
  // After any refusal the folders made stay, but the run does not claim success.
  if (state.somethingFailed) return false;
  dialogs.ShowMessage(state.fillInExisting ? filled_in::SucceededMessage({state.foldersMade, state.foldersFound})
                                           : std::string(create_message::kCreated));
  return true;
}

}  // namespace

bool PasteStructures(PasteState& state, const std::vector<std::string>& items, platform::Clipboard& clipboard,
                     platform::UserDialogs& dialogs, platform::WorkProgress* progress,
                     const filled_names::FieldInputs* fields) {
  try {
    return PasteWithinMemory(state, items, clipboard, dialogs, progress, fields);
  } catch (const std::bad_alloc&) {
    // A refusal like any other: nothing more is made, and what the run held is given back before the box.
    state.structureList = {};
    dialogs.ShowMessage(create_message::kOutOfMemory);
    return false;
  }
}

bool PasteStructurePair(PasteState& state, platform::UserDialogs& dialogs, platform::WorkProgress* progress) {
  if (!CheckTargetFolder(state.currentTarget, dialogs)) return false;
  if (!HoldTargetBeside(state, progress)) return false;
  // A walk's count is its own until the pair's total is known.
  if (progress != nullptr) progress->SetTotal(0);
  // The folders are made while the walk goes on.
  CreationPipeline pipeline(state, dialogs, progress);
  const bool listed = ListSourceTree(state, dialogs, pipeline.WalkProgress(), &pipeline);
  // An unreadable source makes nothing; a stopped walk nothing more.
  if (!listed) state.structureList.clear();
  const bool numbered = pipeline.Finish(state.structureList);
  return listed && numbered && !state.stopped;
}

}  // namespace create
