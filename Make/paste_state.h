#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"

// Create's state for its whole run.
struct PasteState {
  std::vector<std::string> sourceFolders;  // from the clipboard, without their "/"
  std::vector<std::string> targetFolders;  // from the command line, without their "/"
  std::string currentSource;               // the walk appends the separator
  std::string currentTarget;
  std::string sourceRootName;              // "/b" for /a/b; empty for the root, whose contents go directly in
  std::vector<std::string> structureList;  // relative folders of the current pair, parents first
  // A folder could not be made or walked: the run goes on but does not claim success.
  bool somethingFailed = false;
  std::size_t foldersHandled = 0;  // entries of every pair so far, for the progress reports
  // Folders made so far under each target, refused entries not counted.
  std::unordered_map<std::string, std::size_t> foldersMadeUnder;
  // The next " (n)" to try for a taken name, by its full path: every lower
  // number was found taken earlier in this run.
  std::unordered_map<std::string, int> nextNumber;
  // The folders this run made directly in a target, by the target's
  // identity: every walk leaves them out, with all below them, so that each
  // pair sees the sources as they were before the paste began.
  struct MadeInTarget {
    platform::FolderIdentity target;
    std::unordered_set<std::string> names;
  };
  std::vector<MadeInTarget> madeInTargets;
  // A refusal every later entry of the current target would meet as well
  // (full disk, read-only file system, the target gone): its other pairs are skipped.
  bool targetEnded = false;
  bool stopped = false;  // the user asked to stop: nothing more is made, no success
  // The current target, held open beside the calling thread before its pair
  // is made, and where it lies (both may wait on a share); the pair's making
  // takes it, and opens the target itself when there is none.
  std::shared_ptr<platform::HeldFolder> heldTarget;
  bool heldTargetOnLocalDisk = false;
  // Filling in: a planned folder found existing as a folder (looked at
  // without following a link) is entered instead of numbered, and only what
  // is missing below it is made. The counts are of every target so far.
  bool fillInExisting = false;
  // By entry, as planned (fields unfilled): its last name holds {連番:N},
  // numbered when it is made. Empty for walked folders, whose names are made
  // as found; unknown, every filled name that reads so is numbered.
  std::optional<std::vector<bool>> serialEntries;
  std::size_t foldersMade = 0;
  std::size_t foldersFound = 0;
};
